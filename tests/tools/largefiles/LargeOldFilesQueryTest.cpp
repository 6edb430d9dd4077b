/*
 * Checks the query that filters and sorts scanned file records, the size, age and kind rules
 * behind it, and the age sections a result is split into. Dates are counted back from fixedNow, so
 * no result depends on the clock. Many tests are tables whose loop builds a fresh record or query
 * per row. `matches` judges one record and `ordersBefore` a pair; later tests use these two as the
 * yardstick for `apply`, first on plain lists and then on a prepared LargeOldRecordSet, which
 * answers with indices that recordsAt turns back into records.
 */
#include "tools/largefiles/LargeOldFilesQuery.h"
#include "platform/foundation/UniformTypes.h"
#include "tools/largefiles/InventoryFileKind.h"
#include "tools/largefiles/LargeOldAgeGroup.h"
#include "tools/largefiles/LargeOldFileBands.h"
#include "tools/largefiles/LargeOldRecordSet.h"
#include "tools/largefiles/LargeOldRecordValues.h"
#include "tools/largefiles/LargeOldRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace corvane;
using test::daysBeforeNow;
using test::fixedNow;
using test::idsOf;
using test::largeOldRecord;

TEST(LargeOldFilesQuery, StoredValuesReadBothWays)
{
    // Sizes are stored in decimal bytes, so 5 GB is 5 × 1000³. A number that is no exact choice,
    // such as 1, reads as nothing and isn't rounded to the nearest.
    EXPECT_EQ(storedValue(LargeFileMinimum::fiveGB), 5'000'000'000);
    EXPECT_EQ(largeFileMinimumFromStoredValue(500'000'000), LargeFileMinimum::fiveHundredMB);
    EXPECT_EQ(largeFileMinimumFromStoredValue(1), std::nullopt);
    // A year counts as 365 days without leap days: 3 × 365 × 86,400 = 94,608,000 seconds. `any`
    // has no threshold at all, which differs from a threshold of 0.
    EXPECT_EQ(thresholdSeconds(FileAgeMinimum::threeYears), 94'608'000);
    EXPECT_EQ(thresholdSeconds(FileAgeMinimum::any), std::nullopt);
    // Ages are stored in days, unlike the seconds of the threshold. 90 days is the length of no
    // choice here, so it reads as nothing.
    EXPECT_EQ(fileAgeMinimumFromStoredValue(365), FileAgeMinimum::oneYear);
    EXPECT_EQ(fileAgeMinimumFromStoredValue(90), std::nullopt);
    EXPECT_EQ(inventoryFileKindFromString(u"imagesAndVideo"), InventoryFileKind::imagesAndVideo);
    // Stored names must match in case as well, so a capital first letter is enough to be unknown.
    EXPECT_EQ(inventoryFileKindFromString(u"ImagesAndVideo"), std::nullopt);
    EXPECT_EQ(label(InventoryFileKind::imagesAndVideo), QStringLiteral("Images & Video"));
    EXPECT_EQ(largeOldFilesSortFromString(u"accessDate"), LargeOldFilesSort::accessDate);
    EXPECT_EQ(largeOldFileAccessBandFromString(u"oneWeekAgo"), LargeOldFileAccessBand::oneWeekAgo);
    EXPECT_EQ(largeOldAgeGroupFromString(u"twoYearsPlus"), LargeOldAgeGroup::twoYearsPlus);
    // The heading comes in two parts, the first ending in a space, and text() gives them as one
    // string.
    EXPECT_EQ(heading(LargeOldAgeGroup::twoYearsPlus),
              (LargeOldAgeHeading{QStringLiteral("Not opened in "), QStringLiteral("2+ years")}));
    EXPECT_EQ(heading(LargeOldAgeGroup::oneToTwoYears).text(), QStringLiteral("Not opened in 1–2 years"));
    EXPECT_EQ(heading(LargeOldAgeGroup::unknown).text(), QStringLiteral("Last opened date unknown"));
}

TEST(LargeOldFilesQuery, FilterIdentities)
{
    // The id is the filter's type, followed by a dot and the value where the type carries one. A
    // default-made filter is the same as `all`.
    const struct {
        LargeOldFilesFilter filter;
        const char* id;
    } cases[] = {
        {LargeOldFilesFilter::all(), "all"},
        {LargeOldFilesFilter(), "all"},
        {LargeOldFilesFilter::selected(), "selected"},
        {LargeOldFilesFilter::kind(InventoryFileKind::imagesAndVideo), "kind.imagesAndVideo"},
        {LargeOldFilesFilter::size(LargeOldFileSizeBand::large), "size.large"},
        {LargeOldFilesFilter::access(LargeOldFileAccessBand::oneWeekAgo), "access.oneWeekAgo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.filter.id(), QLatin1String(c.id)) << c.id;
    EXPECT_EQ(LargeOldFilesFilter::kind(InventoryFileKind::audio), LargeOldFilesFilter::kind(InventoryFileKind::audio));
    // Equality looks at the value as well as the type: two kind filters differ when their kinds
    // do.
    EXPECT_NE(LargeOldFilesFilter::kind(InventoryFileKind::audio), LargeOldFilesFilter::kind(InventoryFileKind::other));
    EXPECT_NE(LargeOldFilesFilter::all(), LargeOldFilesFilter::selected());
}

// Last used a given number of days ago (none: never), with every date rule at once.
TEST(LargeOldFilesQuery, DatesFallIntoMinimumsBandsAndGroups)
{
    struct Case {
        const char* name;
        // Without a value the record gets no date, which must put it in no band and in the unknown
        // group.
        std::optional<double> daysAgo;
        bool passesSixMonths;
        std::optional<LargeOldFileAccessBand> band;
        LargeOldAgeGroup group;
    };
    using Band = LargeOldFileAccessBand;
    using Group = LargeOldAgeGroup;
    // The rows sit on both sides of each limit, and a limit belongs to the older side: exactly 30
    // days is already oneMonthAgo. Six months means 180 days for the minimum and the band but 182
    // for the group, so 181.9 days passes the minimum and still groups as threeToSixMonths. A
    // future date counts as recent.
    const Case cases[] = {
        {"730 days", 730, true, Band::sixMonthsAgo, Group::twoYearsPlus},
        {"729.9 days", 729.9, true, Band::sixMonthsAgo, Group::oneToTwoYears},
        {"365 days", 365, true, Band::sixMonthsAgo, Group::oneToTwoYears},
        {"182 days", 182, true, Band::sixMonthsAgo, Group::sixToTwelveMonths},
        {"181.9 days", 181.9, true, Band::sixMonthsAgo, Group::threeToSixMonths},
        {"180 days", 180, true, Band::sixMonthsAgo, Group::threeToSixMonths},
        {"179.9 days", 179.9, false, Band::oneMonthAgo, Group::threeToSixMonths},
        {"91 days", 91, false, Band::oneMonthAgo, Group::threeToSixMonths},
        {"90.9 days", 90.9, false, Band::oneMonthAgo, Group::oneToThreeMonths},
        {"30 days", 30, false, Band::oneMonthAgo, Group::oneToThreeMonths},
        {"29.9 days", 29.9, false, Band::oneWeekAgo, Group::lastMonth},
        {"7 days", 7, false, Band::oneWeekAgo, Group::lastMonth},
        {"6.9 days", 6.9, false, Band::lastWeek, Group::lastMonth},
        {"now", 0, false, Band::lastWeek, Group::lastMonth},
        {"a day in the future", -1, false, Band::lastWeek, Group::lastMonth},
        {"never used", std::nullopt, false, std::nullopt, Group::unknown},
    };
    for (const Case& c : cases) {
        FileInventoryRecord record = largeOldRecord(QStringLiteral("a"), 1);
        if (c.daysAgo)
            record.lastAccessDate = daysBeforeNow(*c.daysAgo);
        LargeOldFilesQuery query;
        // Asked first with a real minimum, which a record without a date can't pass.
        query.minimumAge = FileAgeMinimum::sixMonths;
        EXPECT_EQ(query.matches(record, fixedNow), c.passesSixMonths) << c.name;
        // With `any` the date isn't looked at, so even the record that was never used passes.
        query.minimumAge = FileAgeMinimum::any;
        EXPECT_TRUE(query.matches(record, fixedNow)) << c.name;
        // Trying each band shows that they don't overlap: just the expected one may hold the date.
        // Where the row expects none, the comparison with the empty optional is false for all of
        // them.
        for (Band band : allLargeOldFileAccessBands) {
            EXPECT_EQ(contains(band, record.lastAccessDate, fixedNow), band == c.band)
                << c.name << " in " << toString(band).toStdString();
        }
        EXPECT_EQ(largeOldAgeGroup(record, fixedNow), c.group) << c.name;
    }
}

TEST(LargeOldFilesQuery, LastUsedIsTheAccessDateElseTheModificationDate)
{
    FileInventoryRecord modifiedOnly = largeOldRecord(QStringLiteral("modified"), 1);
    // 400 days lies between 365 and 730, which gives oneToTwoYears from the modification date
    // alone.
    modifiedOnly.modificationDate = daysBeforeNow(400);
    EXPECT_EQ(largeOldAgeGroup(modifiedOnly, fixedNow), LargeOldAgeGroup::oneToTwoYears);

    FileInventoryRecord both = modifiedOnly;
    // The access date takes over once there is one. Here it is also the newer date, so the group
    // moves from oneToTwoYears to lastMonth.
    both.lastAccessDate = daysBeforeNow(3);
    EXPECT_EQ(largeOldAgeGroup(both, fixedNow), LargeOldAgeGroup::lastMonth);

    EXPECT_EQ(largeOldLastUsedDate(modifiedOnly), modifiedOnly.modificationDate);
    EXPECT_EQ(largeOldLastUsedDate(both), both.lastAccessDate);

    FileInventoryRecord createdOnly = largeOldRecord(QStringLiteral("created"), 1);
    // A creation date is no sign of use: 800 days would be twoYearsPlus if it counted, but the
    // record stays unknown.
    createdOnly.creationDate = daysBeforeNow(800);
    EXPECT_EQ(largeOldAgeGroup(createdOnly, fixedNow), LargeOldAgeGroup::unknown);
    EXPECT_EQ(largeOldLastUsedDate(createdOnly), std::nullopt);
    // The minimum uses the same date as the groups: 400 days passes 365, 3 days doesn't, and a
    // record with only a creation date fails for lack of any.
    LargeOldFilesQuery oneYear;
    oneYear.minimumAge = FileAgeMinimum::oneYear;
    EXPECT_TRUE(oneYear.matches(modifiedOnly, fixedNow));
    EXPECT_FALSE(oneYear.matches(both, fixedNow));
    EXPECT_FALSE(oneYear.matches(createdOnly, fixedNow));
}

TEST(LargeOldFilesQuery, MatchesEachTest)
{
    using Mutate = std::function<void(LargeOldFilesQuery&, FileInventoryRecord&)>;
    struct Case {
        const char* name;
        Mutate mutate;
        bool matches;
    };
    // Each row starts from a default query, which lets the record through, so a `false` comes from
    // what the row sets.
    const Case cases[] = {
        {"nothing asked", [](auto&, auto&) {}, true},
        {"exactly 100 MB",
         [](LargeOldFilesQuery& q, FileInventoryRecord& r) {
             // The minimum is inclusive: 100,000,000 bytes pass and the next row's 99,999,999
             // don't.
             q.minimumSize = LargeFileMinimum::oneHundredMB;
             r.logicalSize = r.allocatedSize = 100'000'000;
         },
         true},
        {"one byte short of 100 MB",
         [](LargeOldFilesQuery& q, FileInventoryRecord& r) {
             q.minimumSize = LargeFileMinimum::oneHundredMB;
             r.logicalSize = r.allocatedSize = 99'999'999;
         },
         false},
        {"logical size alone passes 5 GB",
         [](LargeOldFilesQuery& q, FileInventoryRecord& r) {
             // Either size may pass on its own. A file can be long yet take up no blocks, as a
             // sparse one does, and this row and the next cover both directions.
             q.minimumSize = LargeFileMinimum::fiveGB;
             r.logicalSize = 6'000'000'000;
             r.allocatedSize = 0;
         },
         true},
        {"allocated size alone passes 1 GB",
         [](LargeOldFilesQuery& q, FileInventoryRecord& r) {
             q.minimumSize = LargeFileMinimum::oneGB;
             r.logicalSize = 10;
             r.allocatedSize = 1'000'000'000;
         },
         true},
        {"kind restriction",
         [](LargeOldFilesQuery& q, FileInventoryRecord& r) {
             q.fileKind = InventoryFileKind::audio;
             r.contentType = QStringLiteral("public.mp3");
         },
         true},
        {"other kind restricted away",
         [](LargeOldFilesQuery& q, FileInventoryRecord& r) {
             // The record's kind comes from its content type here, so a JPEG is judged as an image
             // and kept out by the audio restriction.
             q.fileKind = InventoryFileKind::audio;
             r.contentType = QStringLiteral("public.jpeg");
         },
         false},
        {"selected with no ticks", [](LargeOldFilesQuery& q, auto&) { q.filter = LargeOldFilesFilter::selected(); },
         false},
        {"selected and ticked",
         [](LargeOldFilesQuery& q, FileInventoryRecord& r) {
             q.filter = LargeOldFilesFilter::selected();
             // The ticks are compared by record id, so the row takes the id from the record
             // itself.
             q.selectedRecordIDs = {r.id};
         },
         true},
        {"ticked but filter all",
         [](LargeOldFilesQuery& q, FileInventoryRecord&) { q.selectedRecordIDs = {QStringLiteral("other")}; }, true},
        {"kind filter",
         [](LargeOldFilesQuery& q, FileInventoryRecord& r) {
             q.filter = LargeOldFilesFilter::kind(InventoryFileKind::imagesAndVideo);
             r.contentType = QStringLiteral("org.matroska.mkv");
         },
         true},
        {"kind filter and another kind restriction",
         [](LargeOldFilesQuery& q, FileInventoryRecord& r) {
             // The filter and the kind restriction must both hold: the video passes the filter but
             // isn't a document, so it is dropped.
             q.filter = LargeOldFilesFilter::kind(InventoryFileKind::imagesAndVideo);
             q.fileKind = InventoryFileKind::documents;
             r.contentType = QStringLiteral("org.matroska.mkv");
         },
         false},
        {"medium from exactly 1 GB",
         [](LargeOldFilesQuery& q, FileInventoryRecord& r) {
             // Size bands include their lower limit and exclude the upper one. Medium runs from
             // 1,000,000,000 to 3,999,999,999 bytes, and 4,000,000,000 is already large.
             q.filter = LargeOldFilesFilter::size(LargeOldFileSizeBand::medium);
             r.logicalSize = r.allocatedSize = 1'000'000'000;
         },
         true},
        {"medium up to 3,999,999,999",
         [](LargeOldFilesQuery& q, FileInventoryRecord& r) {
             q.filter = LargeOldFilesFilter::size(LargeOldFileSizeBand::medium);
             r.logicalSize = r.allocatedSize = 3'999'999'999;
         },
         true},
        {"large from exactly 4 GB",
         [](LargeOldFilesQuery& q, FileInventoryRecord& r) {
             q.filter = LargeOldFilesFilter::size(LargeOldFileSizeBand::large);
             r.logicalSize = r.allocatedSize = 4'000'000'000;
         },
         true},
        {"small below 1 GB only",
         [](LargeOldFilesQuery& q, FileInventoryRecord& r) {
             // The same 1 GB that medium accepts must be refused here, or a file would show up in
             // two bands.
             q.filter = LargeOldFilesFilter::size(LargeOldFileSizeBand::small);
             r.logicalSize = r.allocatedSize = 1'000'000'000;
         },
         false},
        {"access band of the modification date",
         [](LargeOldFilesQuery& q, FileInventoryRecord& r) {
             // Bands fall back to the modification date just as the groups do: 10 days lies
             // between 7 and 30.
             q.filter = LargeOldFilesFilter::access(LargeOldFileAccessBand::oneWeekAgo);
             r.modificationDate = daysBeforeNow(10);
         },
         true},
        {"no date is in no access band",
         [](LargeOldFilesQuery& q, FileInventoryRecord&) {
             // A missing date isn't treated as recent, so even the newest band leaves the record
             // out.
             q.filter = LargeOldFilesFilter::access(LargeOldFileAccessBand::lastWeek);
         },
         false},
        {"search ignores case",
         [](LargeOldFilesQuery& q, FileInventoryRecord& r) {
             q.searchText = QStringLiteral("RESUME");
             r.displayName = QStringLiteral("resume.pdf");
         },
         true},
        {"search keeps accents",
         [](LargeOldFilesQuery& q, FileInventoryRecord& r) {
             // Accents count although case doesn't: a plain "resume" must not find "résumé".
             q.searchText = QStringLiteral("resume");
             r.displayName = QStringLiteral("résumé.pdf");
         },
         false},
        {"search takes canonically equal spellings",
         [](LargeOldFilesQuery& q, FileInventoryRecord& r) {
             q.searchText = QStringLiteral("résumé");
             // Here each accent is a separate combining mark after a plain e, and the R is a
             // capital. It still matches the one-character spelling, so the comparison needs
             // normalising as well as case folding.
             r.displayName = QStringLiteral("Re\u0301sume\u0301.pdf");
         },
         true},
        {"search in the relative path",
         [](LargeOldFilesQuery& q, FileInventoryRecord& r) {
             // The slash can only be found in the path, since the display name has no folder in
             // it.
             q.searchText = QStringLiteral("movies/");
             r.displayName = QStringLiteral("clip.mov");
             r.relativePath = QStringLiteral("Movies/clip.mov");
         },
         true},
        {"a space is searched as typed",
         [](LargeOldFilesQuery& q, FileInventoryRecord& r) {
             // Neither the name nor the path has a space, so nothing is found. Trimming the text
             // would leave an empty search, which asks for nothing and would let the record
             // through.
             q.searchText = QStringLiteral(" ");
             r.displayName = QStringLiteral("clip.mov");
             r.relativePath = QStringLiteral("Movies/clip.mov");
         },
         false},
        {"a space finds a space",
         [](LargeOldFilesQuery& q, FileInventoryRecord& r) {
             q.searchText = QStringLiteral(" ");
             r.displayName = QStringLiteral("clip.mov");
             // The space in the folder name is enough for a match, though the display name has
             // none.
             r.relativePath = QStringLiteral("My Movies/clip.mov");
         },
         true},
        {"surrounding spaces are not trimmed",
         [](LargeOldFilesQuery& q, FileInventoryRecord& r) {
             // If the leading space were trimmed, "clip" would be found in both the name and the
             // path.
             q.searchText = QStringLiteral(" clip");
             r.displayName = QStringLiteral("clip.mov");
             r.relativePath = QStringLiteral("clip.mov");
         },
         false},
    };
    for (const Case& c : cases) {
        LargeOldFilesQuery query;
        FileInventoryRecord record = largeOldRecord(QStringLiteral("r"), 1);
        c.mutate(query, record);
        EXPECT_EQ(query.matches(record, fixedNow), c.matches) << c.name;
        // `apply` on a list of one must agree with `matches`: one id comes back for a match and
        // none otherwise.
        EXPECT_EQ(idsOf(query.apply({record}, fixedNow)).size(), c.matches ? 1 : 0) << c.name;
    }
}

TEST(LargeOldFilesQuery, KindOfARecordIsItsCategoryElseItsContentType)
{
    struct Case {
        const char* category;
        std::optional<QString> contentType;
        InventoryFileKind kind;
    };
    // The types are derived from file names, so the table also covers how an extension, such as
    // the capital CR2, turns into a type and then a kind.
    const auto typeOf = [](const char* fileName) { return contentTypeOfFileName(QString::fromLatin1(fileName)); };
    // A known category wins over the type: "Package Managers" makes even photo.jpg a developer
    // file. It has to match exactly, so "xcode" falls through to the type of clip.mov. Types that
    // fit no kind, and records without a type, end up as `other`.
    const Case cases[] = {
        {"Package Managers", typeOf("photo.jpg"), InventoryFileKind::developer},
        {"Package Managers", std::nullopt, InventoryFileKind::developer},
        {"Xcode", typeOf("clip.mov"), InventoryFileKind::developer},
        {"xcode", typeOf("clip.mov"), InventoryFileKind::imagesAndVideo},
        {"", typeOf("Report.pdf"), InventoryFileKind::documents},
        {"", typeOf("Talk.key"), InventoryFileKind::documents},
        {"", typeOf("table.csv"), InventoryFileKind::documents},
        {"", typeOf("Budget.xlsx"), InventoryFileKind::documents},
        {"", typeOf("notes.txt"), InventoryFileKind::documents},
        {"", typeOf("Trip.mkv"), InventoryFileKind::imagesAndVideo},
        {"", typeOf("shot.CR2"), InventoryFileKind::imagesAndVideo},
        {"", typeOf("song.flac"), InventoryFileKind::audio},
        {"", typeOf("backup.zip"), InventoryFileKind::archives},
        {"", typeOf("Installer.dmg"), InventoryFileKind::archives},
        {"", typeOf("main.swift"), InventoryFileKind::developer},
        {"", typeOf("tool.py"), InventoryFileKind::developer},
        {"", typeOf("blob.unknownext"), InventoryFileKind::other},
        {"", QStringLiteral("public.database"), InventoryFileKind::other},
        {"", QStringLiteral("com.example.unregistered"), InventoryFileKind::other},
        {"", std::nullopt, InventoryFileKind::other},
    };
    for (const Case& c : cases) {
        FileInventoryRecord record = largeOldRecord(QStringLiteral("r"), 1);
        record.category = QString::fromLatin1(c.category);
        record.contentType = c.contentType;
        EXPECT_EQ(inventoryFileKind(record), c.kind) << c.category << " " << c.contentType.value_or("-").toStdString();
    }
}

TEST(LargeOldFilesQuery, SortsBySizeNameOrLastUse)
{
    // The path isn't set here but left to largeOldRecord; the rows that break ties by path count
    // on it following the id.
    const auto record = [](const char* id, qint64 size, const char* name, std::optional<double> daysAgo) {
        FileInventoryRecord r = largeOldRecord(QString::fromLatin1(id), size);
        r.displayName = QString::fromLatin1(name);
        if (daysAgo)
            r.lastAccessDate = daysBeforeNow(*daysAgo);
        return r;
    };
    struct Case {
        const char* name;
        LargeOldFilesSort sort;
        QList<FileInventoryRecord> records;
        QStringList expected;
    };
    // Names ignore case and compare digits by value, so "clip 2.mov" goes before "Clip 10.mov".
    // Equal names aren't split by size: the 1-byte record stays ahead of the 9-byte one given
    // after it. Sorting by last use does have further steps: for one date the size 7 comes first,
    // then the two of size 5 by path.
    const Case cases[] = {
        {"size: largest first, equal sizes by path",
         LargeOldFilesSort::size,
         {record("b", 5, "x", 1), record("c", 9, "x", 1), record("a", 5, "x", 1)},
         {"c", "a", "b"}},
        {"size: paths in name order",
         LargeOldFilesSort::size,
         {record("Photos 10", 5, "x", 1), record("Photos 2", 5, "x", 1)},
         {"Photos 2", "Photos 10"}},
        {"name: digits by value",
         LargeOldFilesSort::name,
         {record("1", 1, "Clip 10.mov", 1), record("2", 9, "clip 2.mov", 1), record("3", 5, "Archive.zip", 1)},
         {"3", "2", "1"}},
        {"name: equal names keep input order",
         LargeOldFilesSort::name,
         {record("small", 1, "same.mov", 1), record("big", 9, "same.mov", 1)},
         {"small", "big"}},
        {"last use: oldest first, never used before all",
         LargeOldFilesSort::accessDate,
         {record("recent", 9, "x", 1), record("never", 1, "x", std::nullopt), record("old", 5, "x", 400)},
         {"never", "old", "recent"}},
        {"last use: one date goes largest first, then by path",
         LargeOldFilesSort::accessDate,
         {record("b", 5, "x", 10), record("a", 5, "x", 10), record("c", 7, "x", 10)},
         {"c", "a", "b"}},
    };
    for (const Case& c : cases) {
        LargeOldFilesQuery query;
        query.sort = c.sort;
        const QList<FileInventoryRecord> sorted = query.apply(c.records, fixedNow);
        EXPECT_EQ(idsOf(sorted), c.expected) << c.name;
        // Checks neighbours against the pairwise rule, asking only that the later one doesn't
        // belong first, since equal records order neither way.
        for (qsizetype index = 1; index < sorted.size(); ++index)
            EXPECT_FALSE(query.ordersBefore(sorted[index], sorted[index - 1])) << c.name;
    }
}

// The set sorts by places worked out once, the pairwise rule collates: both must give one
// order, and records neither orders before the other keep their input order.
TEST(LargeOldFilesQuery, ApplyOrdersAsOrdersBeforeSays)
{
    // Names that are easy to order in two ways: pairs that differ in case, two spellings of one
    // accented word, numbers with and without a leading zero, an empty name and one that starts
    // with a space.
    const QStringList names = {"b10",   "B2",   "b2",     "a",       "A",       "résumé", "Re\u0301sume\u0301",
                               "file1", "file", "file01", "Zebra 3", "zebra 3", "",       " x"};
    QList<FileInventoryRecord> records;
    // Going round the 14 names twice gives 28 records in which each name occurs twice, so sorting
    // by name has ties to keep in input order.
    for (qsizetype index = 0; index < 2 * names.size(); ++index) {
        // The id is the position in the input, which the tie check below reads back. Sizes are
        // only 100, 99 and 98, so many are equal and the next rule has to decide.
        FileInventoryRecord record = largeOldRecord(QString::number(index), 100 - index % 3);
        record.displayName = names[index % names.size()];
        // Shifted by five places, so the path order isn't the name order: the first record is
        // named "b10" but has "résumé" as its path.
        record.relativePath = names[(index + 5) % names.size()];
        // Each fourth record has no date and the others share five dates, so sorting by last use
        // meets both missing and equal ones.
        if (index % 4 != 0)
            record.lastAccessDate = daysBeforeNow(double(index % 5));
        records.append(record);
    }
    for (LargeOldFilesSort sort : allLargeOldFilesSorts) {
        LargeOldFilesQuery query;
        query.sort = sort;
        const QList<FileInventoryRecord> sorted = query.apply(records, fixedNow);
        // The query has no conditions, so none may be lost. It has to be an ASSERT, since a lost
        // record would slip past the neighbour checks below.
        ASSERT_EQ(sorted.size(), records.size());
        for (qsizetype index = 1; index < sorted.size(); ++index) {
            const FileInventoryRecord& before = sorted[index - 1];
            const FileInventoryRecord& after = sorted[index];
            // No later record may belong before the one ahead of it.
            EXPECT_FALSE(query.ordersBefore(after, before)) << toString(sort).toStdString() << " at " << index;
            // Neither goes before the other, so this is a tie and only the input order may decide.
            if (!query.ordersBefore(before, after)) {
                // Compared as numbers, because as text "10" would come before "9".
                EXPECT_LT(before.id.toInt(), after.id.toInt()) << toString(sort).toStdString() << " at " << index;
            }
        }
    }
}

// A set prepared once answers every later query as the records themselves would.
TEST(LargeOldFilesQuery, PreparedSetAnswersLikeItsRecords)
{
    QList<FileInventoryRecord> records;
    const char* types[] = {"public.mp3", "org.matroska.mkv", "com.adobe.pdf", "public.zip-archive"};
    for (int index = 0; index < 40; ++index) {
        // Sizes run from 100 to 700 MB and repeat every seven records, so all lie in the small
        // band and sorting by size has many ties.
        FileInventoryRecord record = largeOldRecord(QStringLiteral("r%1").arg(index), 100'000'000LL * (index % 7 + 1));
        // Names repeat every nine records and the trips below every four, which gives equal names
        // under different paths.
        record.displayName = QStringLiteral("Clip %1.mov").arg(index % 9);
        record.relativePath = QStringLiteral("Movies/Trip %1/%2").arg(index % 4).arg(record.displayName);
        record.contentType = QString::fromLatin1(types[index % 4]);
        // Each fifth record has no date. The others grow older by 20.5 days a step, so r8 at 164
        // days is outside the sixMonthsAgo band and r9 at 184.5 days is inside.
        if (index % 5 != 0)
            record.lastAccessDate = daysBeforeNow(index * 20.5);
        records.append(record);
    }
    // A set less some of its records answers as one made of the records left.
    const QSet<QString> gone{QStringLiteral("r3"), QStringLiteral("r10"), QStringLiteral("r11"), QStringLiteral("r39")};
    QList<FileInventoryRecord> left = records;
    left.removeIf([&gone](const FileInventoryRecord& record) { return gone.contains(record.id); });
    const LargeOldRecordSet whole(records);
    // Each set is paired with the plain list it must answer like, so the loops below treat the
    // full set and the reduced one alike.
    const std::pair<LargeOldRecordSet, QList<FileInventoryRecord>> sets[] = {{whole, records},
                                                                             {whole.without(gone), left}};
    const LargeOldFilesFilter filters[] = {LargeOldFilesFilter::all(), LargeOldFilesFilter::selected(),
                                           LargeOldFilesFilter::kind(InventoryFileKind::audio),
                                           LargeOldFilesFilter::size(LargeOldFileSizeBand::small),
                                           LargeOldFilesFilter::access(LargeOldFileAccessBand::sixMonthsAgo)};
    for (const auto& [set, listed] : sets) {
        for (LargeOldFilesSort sort : allLargeOldFilesSorts) {
            for (const LargeOldFilesFilter& filter : filters) {
                // No search, one whose words occur only in the path, and one found in the name,
                // both typed in another case than the records use.
                for (const QString& search : {QString(), QStringLiteral("TRIP 2"), QStringLiteral("clip 3")}) {
                    LargeOldFilesQuery query;
                    query.sort = sort;
                    query.filter = filter;
                    query.searchText = search;
                    query.minimumAge = FileAgeMinimum::any;
                    // The ticks matter only to the `selected` filter; for the others they must
                    // change nothing.
                    query.selectedRecordIDs = {QStringLiteral("r3"), QStringLiteral("r8"), QStringLiteral("r21")};
                    // The expected result is worked out the slow way, from `matches` and
                    // `ordersBefore` alone, so it owes nothing to what the set has prepared.
                    QList<FileInventoryRecord> expected;
                    for (const FileInventoryRecord& record : listed) {
                        if (query.matches(record, fixedNow))
                            expected.append(record);
                    }
                    // Has to be stable: records that order neither way must keep their input
                    // order, as `apply` keeps them.
                    std::stable_sort(expected.begin(), expected.end(),
                                     [&query](const auto& a, const auto& b) { return query.ordersBefore(a, b); });
                    // For a set, `apply` gives positions and not records, and they hold only for
                    // the set that was asked.
                    const QList<qsizetype> indices = query.apply(set, fixedNow);
                    EXPECT_EQ(idsOf(set.recordsAt(indices)), idsOf(expected))
                        << toString(sort).toStdString() << " " << filter.id().toStdString() << " \""
                        << search.toStdString() << "\" of " << listed.size();
                }
            }
        }
        // Each record is found by its id, as a search of the records finds it.
        for (const QString& id : {QStringLiteral("r0"), QStringLiteral("r3"), QStringLiteral("r39"), QString()}) {
            const auto searched = std::find_if(listed.cbegin(), listed.cend(),
                                               [&id](const FileInventoryRecord& record) { return record.id == id; });
            const FileInventoryRecord* found = set.find(id);
            // `find` gives null for an unknown id. The ASSERT makes sure both searches agree
            // before either result is dereferenced.
            ASSERT_EQ(found != nullptr, searched != listed.cend()) << id.toStdString();
            if (found) {
                EXPECT_EQ(*found, *searched);
            }
        }
    }
}

TEST(LargeOldFilesQuery, SectionsFollowGroupOrderLargestFirst)
{
    const auto record = [](const char* id, qint64 size, std::optional<double> daysAgo) {
        FileInventoryRecord r = largeOldRecord(QString::fromLatin1(id), size);
        if (daysAgo)
            r.lastAccessDate = daysBeforeNow(*daysAgo);
        return r;
    };
    struct Case {
        const char* name;
        QList<FileInventoryRecord> records;
        QList<std::pair<LargeOldAgeGroup, QStringList>> expected;
    };
    // Sections run from the oldest group to the newest with unknown last, and groups without
    // records are left out. Within a section the largest comes first: "old-big" at 9 before
    // "old-small" at 2, while the two of size 5 stay as they were given.
    const Case cases[] = {
        {"none dated is one unknown section",
         {record("a", 1, std::nullopt), record("b", 9, std::nullopt)},
         {{LargeOldAgeGroup::unknown, {"b", "a"}}}},
        {"empty gives no section", {}, {}},
        {"groups in order, equal sizes in input order",
         {record("new", 5, 1), record("unknown", 1, std::nullopt), record("old-small", 2, 800),
          record("old-big", 9, 900), record("new-twin", 5, 2)},
         {{LargeOldAgeGroup::twoYearsPlus, {"old-big", "old-small"}},
          {LargeOldAgeGroup::lastMonth, {"new", "new-twin"}},
          {LargeOldAgeGroup::unknown, {"unknown"}}}},
    };
    for (const Case& c : cases) {
        // Each section is reduced to its group and ids, so that whole results can be compared with
        // a plain ==.
        QList<std::pair<LargeOldAgeGroup, QStringList>> sections;
        for (const LargeOldAgeSection& section : largeOldAgeSections(c.records, fixedNow))
            sections.append({section.group, idsOf(section.records)});
        EXPECT_EQ(sections, c.expected) << c.name;

        // The same of a set, given its records in reverse: positions name them.
        const LargeOldRecordSet set(c.records);
        // The reversed order must show in the result where sizes are equal: in the last row
        // new-twin now goes before new, although the set holds them the other way round.
        QList<qsizetype> reversed;
        for (qsizetype index = c.records.size() - 1; index >= 0; --index)
            reversed.append(index);
        QList<std::pair<LargeOldAgeGroup, QStringList>> fromSet;
        // Sections of a set hold positions in the set, not places in the list passed in, so
        // recordsAt can resolve them directly.
        for (const LargeOldAgeIndexSection& section : largeOldAgeSections(set, reversed, fixedNow))
            fromSet.append({section.group, idsOf(set.recordsAt(section.indices))});
        QList<FileInventoryRecord> reversedRecords = set.recordsAt(reversed);
        QList<std::pair<LargeOldAgeGroup, QStringList>> fromReversed;
        for (const LargeOldAgeSection& section : largeOldAgeSections(reversedRecords, fixedNow))
            fromReversed.append({section.group, idsOf(section.records)});
        // Compared with the sections of the reversed records and not with c.expected, whose ties
        // follow the original order.
        EXPECT_EQ(fromSet, fromReversed) << c.name;
    }
}
