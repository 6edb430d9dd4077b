/*
 * Checks the rules that turn one set of similar photos into what its view shows: burst or
 * lookalikes, title, keeper, grid, badges, click ranges and texts. Most cases sit in tables whose
 * name column is printed when a check fails. The helpers build photos from seconds after one fixed
 * base time, so expected dates and spans can be worked out by hand. The last test sends a group
 * through SimilarSetRecord and back, and compares the fields on the way and at the end.
 */
#include "tools/photos/view/SimilarSetRules.h"

#include "tools/photos/SimilarSetRecord.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

// 2024-03-01 10:15:00 UTC.
constexpr qint64 setBase = 1'709'288'100;

FileTimestamp at(double secondsAfterBase)
{
    // Splits the seconds into a whole part and nanoseconds. Flooring keeps the fraction from going
    // negative, and rounding absorbs the error of the double: 10.001 becomes 10 seconds and
    // 1,000,000 nanoseconds instead of falling just short.
    const auto whole = qint64(std::floor(secondsAfterBase));
    return {setBase + whole, qint32(std::llround((secondsAfterBase - double(whole)) * 1e9))};
}

PhotoItem setPhoto(const QString& id, std::optional<FileTimestamp> captured = {}, qint64 bytes = 1000,
                   double megapixels = 12)
{
    // Photos are undated unless a capture date is given; the creation and modification dates are
    // left for the tests to set. The megapixels are stored separately from the width and height,
    // so a test can change them without touching the 4000 by 3000 size.
    PhotoItem photo;
    photo.id = id;
    photo.url = QUrl::fromLocalFile(QStringLiteral("/home/bob/Pictures/") + id + QStringLiteral(".jpg"));
    photo.displayName = id + QStringLiteral(".jpg");
    photo.relativePath = photo.displayName;
    photo.fileSize = bytes;
    photo.allocatedSize = bytes;
    photo.megapixels = megapixels;
    photo.width = 4000;
    photo.height = 3000;
    photo.capturedDate = captured;
    return photo;
}

// Photos "p0", "p1", … taken at these seconds after the base; a NaN leaves a photo undated.
std::vector<PhotoItem> takenAt(std::initializer_list<double> seconds)
{
    std::vector<PhotoItem> photos;
    for (const double second : seconds) {
        // The id is taken before the photo is added, so numbering starts at p0.
        const QString id = QStringLiteral("p") + QString::number(photos.size());
        // NaN does not compare equal even to itself, so the marker has to be found with isnan.
        photos.push_back(std::isnan(second) ? setPhoto(id) : setPhoto(id, at(second)));
    }
    return photos;
}

SimilarPhotoGroup setOf(std::vector<PhotoItem> photos, int score = 90)
{
    // The default score of 90 is where "90% alike" in the expected subtitles comes from.
    return {QStringLiteral("set"), score, std::move(photos)};
}

constexpr double undated = std::numeric_limits<double>::quiet_NaN();

TEST(SimilarSetRules, BurstsAreFullyDatedSetsTakenWithinTenSecondsAndTheSubtitleSaysSo)
{
    struct Case {
        const char* name;
        std::vector<PhotoItem> photos;
        bool burst;
        const char* subtitle;
    };
    // The limit applies to the exact span between the earliest and latest photo, not to the
    // rounded seconds of the subtitle: 10.001 seconds would round to 10, yet it is no burst. The
    // subtitle never says 0 seconds, so 0.4 is shown as 1. One undated photo is enough to rule a
    // burst out, and so is an empty set, while a single dated photo passes with a span of zero.
    const Case cases[] = {
        {"ten seconds exactly", takenAt({0, 10.0}), true, "Burst of 2 · taken within 10 seconds"},
        {"one millisecond more", takenAt({0, 10.001}), false, "2 lookalikes · 90% alike"},
        {"under a second", takenAt({0, 0.4}), true, "Burst of 2 · taken within 1 second"},
        {"1.4 rounds down", takenAt({0, 1.4}), true, "Burst of 2 · taken within 1 second"},
        {"a half rounds away from zero", takenAt({0, 1.5}), true, "Burst of 2 · taken within 2 seconds"},
        {"1.6 rounds up", takenAt({1.6, 0}), true, "Burst of 2 · taken within 2 seconds"},
        {"one dated photo", takenAt({3}), true, "Burst of 1 · taken within 1 second"},
        {"one photo undated", takenAt({0, undated, 1}), false, "3 lookalikes · 90% alike"},
        {"no dates", takenAt({undated, undated}), false, "2 lookalikes · 90% alike"},
        {"no photos", {}, false, "0 lookalikes · 90% alike"},
        {"large counts stay plain digits", std::vector<PhotoItem>(1200, setPhoto("same")), false,
         "1,200 lookalikes · 90% alike"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isBurstSet(c.photos), c.burst) << c.name;
        // The subtitles hold a middle dot outside ASCII, so they are read as UTF-8.
        EXPECT_EQ(similarSetSubtitle(setOf(c.photos)), QString::fromUtf8(c.subtitle)) << c.name;
        EXPECT_EQ(SimilarSetFilter{SimilarSetFilter::all}.matches(setOf(c.photos)), true) << c.name;
        EXPECT_EQ(SimilarSetFilter{SimilarSetFilter::bursts}.matches(setOf(c.photos)), c.burst) << c.name;
        // The expected value is the opposite of the burst filter's, so a set falls under exactly
        // one of the two, and an empty set counts as lookalikes.
        EXPECT_EQ(SimilarSetFilter{SimilarSetFilter::lookalikes}.matches(setOf(c.photos)), !c.burst) << c.name;
    }
}

TEST(SimilarSetRules, APhotosDateIsItsCapturedElseCreatedElseModifiedDate)
{
    // The three dates differ by a second each, so the result shows which one was picked.
    PhotoItem all = setPhoto("all", at(1));
    all.creationDate = at(2);
    all.modificationDate = at(3);
    PhotoItem created = setPhoto("created");
    created.creationDate = at(4);
    created.modificationDate = at(5);
    PhotoItem modified = setPhoto("modified");
    modified.modificationDate = at(6);
    const PhotoItem none = setPhoto("none");
    // One date comes back per dated photo, in set order. The photo without any date is skipped and
    // leaves no gap.
    EXPECT_EQ(similarSetDates({all, none, created, modified}), (std::vector<FileTimestamp>{at(1), at(4), at(6)}));
    // A creation date makes a photo dated for the burst test too.
    EXPECT_TRUE(isBurstSet({created, modified}));
}

TEST(SimilarSetRules, TheTitleIsTheEarliestDateInTheLocaleElseTheFirstNameElseSimilarPhotos)
{
    // Locale and zone are passed in, so the titles do not depend on the settings of the machine
    // running the test.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale britain(QLocale::English, QLocale::UnitedKingdom);
    const QTimeZone utc = QTimeZone::utc();
    const QTimeZone tokyo("Asia/Tokyo");
    // The zone comes from the system's time zone data. Where that lacks it, the test stops here
    // with a clear failure instead of a wrong title further on.
    ASSERT_TRUE(tokyo.isValid());
    struct Case {
        const char* name;
        std::vector<PhotoItem> photos;
        QLocale locale;
        QTimeZone zone;
        const char* title;
    };
    // The earliest date wins wherever it stands in the set: with one photo undated and the others
    // three days and one day after the base, the title is the day after March 1. The name of the
    // first photo is used when no photo is dated.
    const Case cases[] = {
        {"month first", takenAt({30, 5}), us, utc, "Mar 1, 2024"},
        {"day first", takenAt({5}), britain, utc, "1 Mar 2024"},
        // 10:15 UTC plus 14 hours is already the next day in Tokyo.
        {"the user's zone", takenAt({14 * 3600}), us, tokyo, "Mar 2, 2024"},
        {"an undated photo takes the earliest dated", takenAt({undated, 86400 * 3, 86400}), us, utc, "Mar 2, 2024"},
        {"no dates", takenAt({undated, undated}), us, utc, "p0.jpg"},
        {"no photos", {}, us, utc, "Similar photos"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(similarSetTitle(c.photos, c.locale, c.zone), QString::fromLatin1(c.title)) << c.name;
}

TEST(SimilarSetRules, TheKeeperIsTheUntickedBestElseTheFirstUntickedElseTheBestAllTheSame)
{
    // The sizes 100, 200 and 400 add up to a different sum for each combination, so the bytes to
    // free show exactly which photos were counted.
    const std::vector<PhotoItem> photos = {setPhoto("a", {}, 100), setPhoto("b", {}, 200), setPhoto("c", {}, 400)};
    const PhotoItem& best = photos[2];
    struct Case {
        const char* name;
        std::optional<PhotoItem> best;
        QSet<QString> ticks;
        const char* keeper; // empty: none
        QStringList grid;
        qint64 toFree;
    };
    // Ticking the best photo hands the role to the first unticked one in set order: ticks on a and
    // c leave b, and free 100 + 400 = 500 bytes. With everything ticked the best is shown again,
    // and without a best there is no keeper, so the grid holds all three.
    const Case cases[] = {
        {"best unticked", best, {}, "c", {"a", "b"}, 0},
        {"a policy ticked best", best, {"c"}, "a", {"b", "c"}, 400},
        {"best ticked and the first too", best, {"a", "c"}, "b", {"a", "c"}, 500},
        // Shown as kept although ticked, and its bytes still count.
        {"every photo ticked", best, {"a", "b", "c"}, "c", {"a", "b"}, 700},
        {"no best, nothing ticked", std::nullopt, {}, "a", {"b", "c"}, 0},
        {"no best, every photo ticked", std::nullopt, {"a", "b", "c"}, "", {"a", "b", "c"}, 700},
        {"ticks of other sets", best, {"elsewhere"}, "c", {"a", "b"}, 0},
    };
    for (const Case& c : cases) {
        const std::optional<PhotoItem> keeper = similarSetKeeper(photos, c.best, c.ticks);
        EXPECT_EQ(keeper ? keeper->id : QString(), QString::fromLatin1(c.keeper)) << c.name;
        QStringList grid;
        // The grid is built from the keeper just found, so the two together show each photo of the
        // set once.
        for (const PhotoItem& photo : similarSetGridPhotos(photos, keeper))
            grid << photo.id;
        EXPECT_EQ(grid, c.grid) << c.name;
        // The bytes depend on the ticks alone, not on the keeper. Ticks on ids outside the set add
        // nothing.
        EXPECT_EQ(similarSetBytesToFree(photos, c.ticks), c.toFree) << c.name;
    }
    EXPECT_EQ(similarSetKeeper({}, std::nullopt, {}), std::nullopt);
}

TEST(SimilarSetRules, TheKeeperWidthAndColumnsFollowTheBodyWidth)
{
    struct Case {
        double width;
        double keeper;
        int columns;
    };
    // The expected widths fit 48 percent of the body width less 26, held between 190 and 300. For
    // 500 that is 474 × 0.48 = 227.52; for 400 it is 179.52, raised to 190; for 700 it is 323.52,
    // cut to 300. The second column appears between 564 and 565.
    for (const Case& c : {Case{700, 300, 2}, Case{500, 227.52, 1}, Case{400, 190, 1}, Case{0, 190, 1},
                          Case{1200, 300, 2}, Case{564, 258.24, 1}, Case{565, 258.72, 2}, Case{651, 300, 2}}) {
        const SimilarSetBodyLayout layout = similarSetBodyLayout(c.width);
        // The width is a product of doubles, so it is compared with a small tolerance.
        EXPECT_NEAR(layout.keeperWidth, c.keeper, 1e-9) << c.width;
        EXPECT_EQ(layout.columns, c.columns) << c.width;
    }
}

TEST(SimilarSetRules, TheBadgeComparesAGridPhotoWithTheKeeper)
{
    const PhotoItem keeper = setPhoto("keeper", {}, 1000, 14);
    struct Case {
        const char* name;
        PhotoItem photo;
        const char* badge;
    };
    // Resolution is judged before file size: 10 megapixels against 14 is "Smaller" although the
    // file is five times as large. The limit is 0.8 × 14 = 11.2 megapixels. After that, a file
    // under seven tenths of the keeper's bytes is of lower quality, and exactly 700 of 1,000 is
    // not.
    const Case cases[] = {
        {"fewer megapixels", setPhoto("p", {}, 5000, 10), "Smaller"},
        {"just under 0.8 of them", setPhoto("p", {}, 1000, 11.1), "Smaller"},
        {"just over 0.8 of them", setPhoto("p", {}, 1000, 11.3), "Near-identical"},
        {"690 of 1,000 bytes", setPhoto("p", {}, 690, 14), "Lower quality"},
        {"699 of 1,000 bytes", setPhoto("p", {}, 699, 14), "Lower quality"},
        {"700 of 1,000 bytes", setPhoto("p", {}, 700, 14), "Near-identical"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(similarSetComparisonBadge(c.photo, keeper), QString::fromLatin1(c.badge)) << c.name;

    // Seven tenths with the remainder dropped: 7 × 15 / 10 = 10, so 10 bytes are not lower.
    EXPECT_EQ(similarSetComparisonBadge(setPhoto("p", {}, 10, 14), setPhoto("k", {}, 15, 14)),
              QStringLiteral("Near-identical"));
    // A keeper too large to multiply by seven still compares.
    const qint64 huge = std::numeric_limits<qint64>::max() - 5;
    // Seven times this size would overflow a 64-bit integer. Half of the keeper's bytes is below
    // seven tenths and must still come out as lower.
    EXPECT_EQ(similarSetComparisonBadge(setPhoto("p", {}, huge / 2, 14), setPhoto("k", {}, huge, 14)),
              QStringLiteral("Lower quality"));
    EXPECT_EQ(similarSetComparisonBadge(setPhoto("p", {}, huge, 14), setPhoto("k", {}, huge, 14)),
              QStringLiteral("Near-identical"));

    // Without a keeper: the resolution label.
    PhotoItem small = setPhoto("p");
    small.width = 800;
    small.height = 600;
    EXPECT_EQ(similarSetComparisonBadge(small, std::nullopt), QStringLiteral("800×600"));
    // The height is still 600 here: one missing dimension is enough to make the resolution
    // unknown.
    small.width = 0;
    EXPECT_EQ(similarSetComparisonBadge(small, std::nullopt), QStringLiteral("Unknown resolution"));
}

TEST(SimilarSetRules, AShiftClickFromThePhotoClickedLastTicksTheRangeAndAnythingElseToggles)
{
    const QStringList grid = {"1", "2", "3", "4", "5"};
    struct Case {
        const char* name;
        std::optional<QString> last;
        const char* clicked;
        bool shift;
        QSet<QString> selection;
        std::optional<QSet<QString>> range;
    };
    // Both ends must be in the grid, or there is no range. A range runs in either direction,
    // includes both ends and is added to the selection: from 4 back to 2 with 3 and 9 ticked gives
    // 2, 3, 4 and 9, so a tick outside the grid survives.
    const Case cases[] = {
        {"Shift with no earlier click", std::nullopt, "1", true, {}, std::nullopt},
        {"Shift from the first to the fourth",
         QStringLiteral("1"),
         "4",
         true,
         {"1"},
         QSet<QString>{"1", "2", "3", "4"}},
        {"backwards, unticking none", QStringLiteral("4"), "2", true, {"3", "9"}, QSet<QString>{"2", "3", "4", "9"}},
        {"onto itself", QStringLiteral("3"), "3", true, {}, QSet<QString>{"3"}},
        {"without Shift", QStringLiteral("1"), "4", false, {}, std::nullopt},
        {"the last photo left the grid", QStringLiteral("keeper"), "2", true, {}, std::nullopt},
        {"a photo outside the grid", QStringLiteral("2"), "keeper", true, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(similarSetTileClick(grid, c.last, QString::fromLatin1(c.clicked), c.shift, c.selection).range,
                  c.range)
            << c.name;
    }
}

TEST(SimilarSetRules, TheRowPillAndFolderTexts)
{
    // The spaces within each part are non-breaking and those around the dot are ordinary, so a
    // narrow row can wrap between the parts but not inside one. The second part is left out when
    // nothing is to be removed.
    EXPECT_EQ(similarSetRowCountText(5, 2), QStringLiteral("5\u00A0photos · 2\u00A0to\u00A0remove"));
    EXPECT_EQ(similarSetRowCountText(5, 0), QStringLiteral("5\u00A0photos"));
    EXPECT_EQ(similarSetRowCountText(1200, 1000), QStringLiteral("1,200\u00A0photos · 1,000\u00A0to\u00A0remove"));
    EXPECT_EQ(similarSetRowCountText(1, 0), QStringLiteral("1\u00A0photo"));
    // Sizes are counted in decimal units, 1,000,000 bytes to the megabyte.
    EXPECT_EQ(similarSetToFreeText(1'200'000), QStringLiteral("1.2 MB to free"));

    struct Case {
        BurstFanFolderPhase phase;
        std::optional<QString> tag;
        qint64 moved;
        const char* label;
    };
    // The tag is read out only while idle. Scanning replaces the whole label even when a tag is
    // present, and the done label depends on the number moved.
    const Case cases[] = {
        {BurstFanFolderPhase::idle, std::nullopt, 0, "Similar Photos folder"},
        {BurstFanFolderPhase::idle, QStringLiteral("never checked"), 0, "Similar Photos folder, never checked"},
        {BurstFanFolderPhase::scanning, QStringLiteral("never checked"), 0, "Comparing photos"},
        {BurstFanFolderPhase::done, std::nullopt, 1, "1 photo moved to the Trash"},
        {BurstFanFolderPhase::done, std::nullopt, 1200, "1,200 photos moved to the Trash"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(burstFanFolderLabel(c.phase, c.tag, c.moved), QString::fromLatin1(c.label));
}

TEST(SimilarSetRules, APhotoRecordReadsAsThePhotoToTheMillisecond)
{
    // The 250,000,000 nanoseconds are exactly 250 milliseconds, so the date loses nothing as a
    // QDateTime, which holds no finer part than milliseconds.
    PhotoItem file = setPhoto("file", FileTimestamp{setBase, 250'000'000}, 123'456'789, 12.5);
    file.modificationDate = FileTimestamp{setBase + 60, 0};
    // This photo has just a creation date, while the file has a captured and a modification date.
    // Between them each date is present once and absent once.
    PhotoItem library = setPhoto("photos:ABC");
    library.url = QUrl(QStringLiteral("photos-asset://library/ABC"));
    library.assetIdentifier = QStringLiteral("ABC");
    library.creationDate = FileTimestamp{setBase, 0};
    const SimilarPhotoGroup group{QStringLiteral("g"), 87, {file, library}};

    const SimilarSetRecord record(group);
    const QList<SimilarPhotoRecord> photos = record.items();
    // Stops the test on a wrong count, because the checks below index both records.
    ASSERT_EQ(photos.size(), 2);
    EXPECT_FALSE(photos[0].isLibraryPhoto());
    EXPECT_EQ(photos[0].assetIdentifier(), QString());
    EXPECT_TRUE(photos[1].isLibraryPhoto());
    EXPECT_EQ(photos[1].assetIdentifier(), QStringLiteral("ABC"));
    // What the views read, each date to the millisecond and absent where the photo has none.
    EXPECT_EQ(photos[0].capturedDate(), file.capturedDate->toDateTime());
    EXPECT_EQ(photos[0].capturedDate().time().msec(), 250);
    EXPECT_TRUE(photos[0].hasModificationDate());
    EXPECT_FALSE(photos[1].hasModificationDate());
    // A missing date reads as an invalid QDateTime, in step with the flag checked above it.
    EXPECT_FALSE(photos[1].modificationDate().isValid());
    EXPECT_TRUE(photos[1].hasCreationDate());
    // The record hands the size out as a double, which holds whole numbers of this magnitude
    // exactly.
    EXPECT_EQ(photos[0].allocatedSize(), double(file.allocatedSize));
    EXPECT_EQ(photos[0].megapixels(), 12.5);
    // Turns the record back into a group, which must match the original in id, score, photo order
    // and the fields compared below.
    const SimilarPhotoGroup back = record.group();
    EXPECT_EQ(back.id, group.id);
    EXPECT_EQ(back.similarityScorePercentage, 87);
    ASSERT_EQ(back.items.size(), 2u);
    for (std::size_t index = 0; index < 2; ++index) {
        const PhotoItem& read = back.items[index];
        const PhotoItem& original = group.items[index];
        EXPECT_EQ(read.id, original.id);
        EXPECT_EQ(read.url, original.url);
        EXPECT_EQ(read.displayName, original.displayName);
        EXPECT_EQ(read.allocatedSize, original.allocatedSize);
        EXPECT_EQ(read.megapixels, original.megapixels);
        EXPECT_EQ(read.width, original.width);
        EXPECT_EQ(read.assetIdentifier, original.assetIdentifier);
        EXPECT_EQ(read.capturedDate, original.capturedDate);
        EXPECT_EQ(read.creationDate, original.creationDate);
        EXPECT_EQ(read.modificationDate, original.modificationDate);
    }
}

} // namespace
} // namespace corvane
