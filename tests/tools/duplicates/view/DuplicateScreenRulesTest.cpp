/*
 * Checks the plain rules and texts behind the duplicates screen with tables of inputs and expected
 * answers, without opening a window or touching the disk. One builder makes a group of four copies
 * with a clone and a hard link in it; the selection rules are run on that group with different
 * ticks, and altered copies of it serve the layout and record tests. The text tests hand in the
 * home folder, locale and time zone where the answer depends on them, so the machine's own
 * settings do not decide the result. The last test wraps a group in the record that QML holds and
 * checks that the whole group comes back out of it.
 */
#include "tools/duplicates/DuplicateGroup.h"
#include "tools/duplicates/view/DuplicateCopyRules.h"
#include "tools/duplicates/view/DuplicateGroupRecord.h"
#include "tools/duplicates/view/DuplicateScreenTexts.h"

#include <QDateTime>
#include <QLocale>
#include <QMetaProperty>
#include <QTimeZone>
#include <QUrl>

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

// Logical and allocated size are set to the same number, so a test that needs them to differ has
// to change the item afterwards. Without a private size the copy counts with its allocated size;
// with one, the smaller number decides what removing it frees. The id also makes up the file name,
// so it has to be plain Latin-1 text.
DuplicateFileItem screenCopy(const char* id, qint64 allocated, std::optional<qint64> privateSize = std::nullopt,
                             bool hardLink = false)
{
    DuplicateFileItem item;
    item.id = QString::fromLatin1(id);
    item.url = QByteArray("/home/bob/") + id + ".jpg";
    item.displayName = QString::fromLatin1(id) + QStringLiteral(".jpg");
    item.logicalSize = allocated;
    item.allocatedSize = allocated;
    item.privateSize = privateSize;
    item.isHardLink = hardLink;
    return item;
}

// Four copies: a plain one, one sharing most of its blocks with a clone, a hard link of the
// first, and another plain one.
DuplicateGroup screenGroup()
{
    DuplicateGroup group;
    group.id = QStringLiteral("4096:ab");
    group.fullHash = group.id;
    group.fileSize = 4096;
    // The order is part of the fixture: the keeper is the first unticked copy in this order, and
    // Shift ranges run along it. Removing the four frees 4096 + 1024 + 0 + 4096 = 9216 bytes.
    group.items = {screenCopy("a", 4096), screenCopy("b", 4096, 1024), screenCopy("c", 4096, std::nullopt, true),
                   screenCopy("d", 4096)};
    return group;
}

// Turns a table's short list into the set the rules take. Order and repeats are lost, so results
// compare equal whichever way the ticks were gathered.
QSet<QString> ids(const std::vector<const char*>& names)
{
    QSet<QString> set;
    for (const char* name : names)
        set.insert(QString::fromLatin1(name));
    return set;
}

TEST(DuplicateCopyRulesTest, TheKeeperIsTheFirstUntickedCopyOnceSomeButNotAllAreTicked)
{
    struct Case {
        std::vector<const char*> ticked;
        const char* keeper; // empty: none
        qint64 bytesToFree;
    };
    // Ticking a and b frees 4096 + 1024 = 5120 bytes and leaves c as the first unticked copy, so a
    // hard link can be the keeper too. With nothing ticked, or everything, there is no keeper, yet
    // the bytes are still summed when everything is ticked.
    const Case cases[] = {
        {{}, "", 0},
        {{"b"}, "a", 1024}, // a private size below the allocated one counts
        {{"a"}, "b", 4096},
        {{"a", "b"}, "c", 5120},
        {{"c"}, "a", 0}, // a hard link frees nothing
        {{"a", "b", "c", "d"}, "", 9216},
        // Ticks of other groups are not this group's.
        {{"x", "y"}, "", 0},
    };
    const DuplicateGroup group = screenGroup();
    for (const Case& c : cases) {
        const QSet<QString> selection = ids(c.ticked);
        // A missing keeper becomes a null QString, which Qt compares as equal to an empty one, so
        // the table can write both answers as plain text. The selection is printed on failure
        // because the loop gives no other hint of the case.
        EXPECT_EQ(duplicateKeeperID(group, selection).value_or(QString()), QString::fromLatin1(c.keeper))
            << QStringList(selection.values()).join(',').toStdString();
        EXPECT_EQ(duplicateBytesToFree(group, selection), c.bytesToFree)
            << QStringList(selection.values()).join(',').toStdString();
    }
    // The sum stops at the largest count instead of wrapping.
    DuplicateGroup huge = group;
    // Copies a and d have no private size, so the allocated size set here is what counts for them.
    // Two such sizes add up to almost twice what a qint64 holds, and overflow of a signed sum is
    // undefined in C++, so the rule has to stop before adding. The change is made to a copy to
    // leave the shared group as it was.
    for (DuplicateFileItem& item : huge.items)
        item.allocatedSize = std::numeric_limits<qint64>::max() - 1;
    EXPECT_EQ(duplicateBytesToFree(huge, ids({"a", "d"})), std::numeric_limits<qint64>::max());
}

TEST(DuplicateCopyRulesTest, ShiftRangesAddEveryCopyBetweenTheTwoAndTakeNoneAway)
{
    struct Case {
        const char* anchor;
        const char* clicked;
        std::vector<const char*> before;
        // The optional keeps "no range can be made" apart from a range that yields a set, and the
        // caller falls back to toggling the clicked copy on the former.
        std::optional<std::vector<const char*>> after; // none: a plain toggle
    };
    // The result is the earlier selection joined with the copies between anchor and click, both
    // ends included, whichever of the two comes first. With b and x ticked, a range from a to c
    // gives a, b, c and x: b is not toggled off, and x stays although the group does not hold it.
    const Case cases[] = {
        {"a", "d", {}, std::vector<const char*>{"a", "b", "c", "d"}},
        {"d", "b", {}, std::vector<const char*>{"b", "c", "d"}},
        // Ticked copies inside and outside the range stay ticked.
        {"a", "c", {"b", "x"}, std::vector<const char*>{"a", "b", "c", "x"}},
        {"b", "b", {}, std::vector<const char*>{"b"}},
        // An anchor that left the group, or a copy of another group: a plain toggle.
        {"gone", "c", {}, std::nullopt},
        {"a", "elsewhere", {}, std::nullopt},
    };
    const DuplicateGroup group = screenGroup();
    for (const Case& c : cases) {
        const std::optional<QSet<QString>> next = duplicateRangeSelection(
            group, ids(c.before), QString::fromLatin1(c.anchor), QString::fromLatin1(c.clicked));
        // Has to be an ASSERT: the block below dereferences both optionals after testing only one,
        // which is right only if they agree.
        ASSERT_EQ(next.has_value(), c.after.has_value()) << c.anchor << "→" << c.clicked;
        if (next) {
            EXPECT_EQ(*next, ids(*c.after)) << c.anchor << "→" << c.clicked;
        }
    }
}

TEST(DuplicateCopyRulesTest, PairsAndGrids)
{
    DuplicateGroup group = screenGroup();
    struct LayoutCase {
        std::size_t copies;
        bool pair;
    };
    for (const LayoutCase c : {LayoutCase{0, false}, LayoutCase{1, false}, LayoutCase{2, true}, LayoutCase{3, false},
                               LayoutCase{4, false}}) {
        // A fresh copy for each count, since resize() drops the copies past the end and a later,
        // larger count would otherwise be filled up with blank items.
        DuplicateGroup sized = group;
        sized.items.resize(c.copies);
        EXPECT_EQ(duplicateGroupShowsPair(sized), c.pair) << c.copies;
    }

    // Round and round the four turns: the fifth card turns as the first.
    const double tilts[] = {-1.2, 0.8, -0.6, 1.0, -1.2, 0.8, -0.6, 1.0, -1.2};
    // Nine positions cover two full rounds and the start of a third: position 8 is 8 mod 4 = 0 and
    // gets -1.2 again. The values are compared exactly, so the tilt has to be looked up, not
    // computed with rounding.
    for (int position = 0; position < 9; ++position)
        EXPECT_EQ(duplicateCopyCardTilt(position), tilts[position]) << position;

    struct GridCase {
        double width;
        DuplicateGridColumns columns;
    };
    // The numbers imply a gap of 18 between columns: two columns of 200 need 418, four need 4 ×
    // 200 + 3 × 18 = 854. At 900 the four columns share 900 - 54 = 846, which is 211.5 each. At
    // 852 only three fit; they could be 272 wide but stop at 260. A width of 0 still gives one
    // column, so a division by the count cannot hit zero.
    const GridCase grids[] = {
        {0, {1, 0}},     {150, {1, 150}}, // narrower than one column: the one column takes what there is
        {200, {1, 200}}, {300, {1, 260}}, // never wider than 260
        {418, {2, 200}}, {560, {2, 260}},   {852, {3, 260}}, // four of 200 need 854
        {854, {4, 200}}, {900, {4, 211.5}},
    };
    for (const GridCase& c : grids) {
        // The count has to match exactly, while the width comes out of a division and is compared
        // with the few units in the last place that EXPECT_DOUBLE_EQ allows.
        const DuplicateGridColumns columns = duplicateGridColumns(c.width);
        EXPECT_EQ(columns.count, c.columns.count) << c.width;
        EXPECT_DOUBLE_EQ(columns.width, c.columns.width) << c.width;
    }
}

TEST(DuplicateScreenTextsTest, ChipsSayTheTypeInFourCapitals)
{
    struct Case {
        const char* extension;
        const char* label;
    };
    // Longer extensions are cut after four characters, shorter ones are not padded, and capitals
    // are made whatever the case of the input. A file without an extension gets a word of its own,
    // so that a chip is not left blank.
    const Case cases[] = {
        {"jpeg", "JPEG"}, {"markdown", "MARK"}, {"", "FILE"}, {"Pdf", "PDF"}, {"7z", "7Z"}, {"tar", "TAR"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(duplicateExtensionChipLabel(QString::fromLatin1(c.extension)), QString::fromLatin1(c.label));
}

TEST(DuplicateScreenTextsTest, OnlyAPathInTheHomeFolderStartsWithATilde)
{
    struct Case {
        const char* path;
        const char* home;
        const char* shown;
    };
    // The home folder may come with or without its trailing slash. The match has to end at a path
    // separator, or /home/bobby would be shown as ~by. A home folder of "/" shortens nothing,
    // although every absolute path lies below it.
    const Case cases[] = {
        {"/home/bob/Documents/a.pdf", "/home/bob", "~/Documents/a.pdf"},
        {"/home/bob/Documents/a.pdf", "/home/bob/", "~/Documents/a.pdf"},
        {"/home/bob", "/home/bob", "~"},
        // A folder whose name only begins like the home folder's is not in it.
        {"/home/bobby/x", "/home/bob", "/home/bobby/x"},
        {"/srv/data/a.pdf", "/home/bob", "/srv/data/a.pdf"},
        {"/home/bob/a.pdf", "", "/home/bob/a.pdf"},
        {"/a.pdf", "/", "/a.pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(duplicateDisplayPath(QString::fromLatin1(c.path), QString::fromLatin1(c.home)),
                  QString::fromLatin1(c.shown))
            << c.path << " in " << c.home;
}

TEST(DuplicateScreenTextsTest, CountsSizesDatesAndLabels)
{
    EXPECT_EQ(duplicateCopiesText(3), QStringLiteral("3 copies"));
    EXPECT_EQ(duplicateCopiesText(0), QStringLiteral("0 copies"));
    EXPECT_EQ(duplicateIdenticalCopiesText(12), QStringLiteral("12 identical copies · "));
    // The flag swaps the wording for a group whose entries are hard links of one file: calling
    // them copies would promise space that removing them does not free.
    EXPECT_EQ(duplicateCopiesText(2, true), QStringLiteral("2 names of one file"));
    EXPECT_EQ(duplicateIdenticalCopiesText(3, true), QStringLiteral("3 names of one file · "));
    // Sizes are told in decimal units: 1,500,000 bytes are 1.5 MB, where units of 1024 would give
    // about 1.43.
    EXPECT_EQ(duplicateToFreeText(1'500'000), QStringLiteral("1.5 MB to free"));
    EXPECT_EQ(duplicateScanningDetail(QStringLiteral("Deep Scan")),
              QStringLiteral("Deep Scan scan · comparing sizes, fingerprints and full contents"));

    // Passing the locale keeps month names and the order of day and year the same on a machine set
    // to another language.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // 23:30 UTC on 4 March is already the 5th east of it.
    const FileTimestamp late =
        FileTimestamp::fromDateTime(QDateTime(QDate(2024, 3, 4), QTime(23, 30), QTimeZone::utc()));
    EXPECT_EQ(duplicateModifiedText(late, english, QTimeZone::utc()), QStringLiteral("Modified Mar 4, 2024"));
    // The zone is an offset in seconds: 3600 is one hour east, which turns 23:30 on the 4th into
    // 00:30 on the 5th. Formatting in UTC regardless of the zone passed would fail here.
    EXPECT_EQ(duplicateModifiedText(late, english, QTimeZone(3600)), QStringLiteral("Modified Mar 5, 2024"));
    // A missing date gives no text at all, which lets the card leave the line out.
    EXPECT_EQ(duplicateModifiedText(std::nullopt, english, QTimeZone::utc()), std::nullopt);

    struct LabelCase {
        TwinsFolderPhase phase;
        std::optional<QString> tag;
        qint64 moved;
        const char* label;
    };
    // The tag is added in the idle phase alone: the same tag during a scan leaves the label at
    // "Comparing files". The moved count matters only when done; 1 takes the singular, 0 the
    // plural, and 1204 gets a thousands separator.
    const LabelCase labels[] = {
        {TwinsFolderPhase::idle, std::nullopt, 0, "Duplicates folder"},
        {TwinsFolderPhase::idle, QStringLiteral("never checked"), 0, "Duplicates folder, never checked"},
        {TwinsFolderPhase::scanning, QStringLiteral("never checked"), 0, "Comparing files"},
        {TwinsFolderPhase::done, std::nullopt, 0, "0 copies moved to the Trash"},
        {TwinsFolderPhase::done, std::nullopt, 1, "1 copy moved to the Trash"},
        {TwinsFolderPhase::done, std::nullopt, 1204, "1,204 copies moved to the Trash"},
    };
    for (const LabelCase& c : labels)
        EXPECT_EQ(twinsFolderLabel(c.phase, c.tag, c.moved), QString::fromUtf8(c.label));
}

TEST(DuplicateGroupRecordTest, AGroupReadsAsTheViewsNeedItAndKeepsEveryCopyWhole)
{
    DuplicateGroup group = screenGroup();
    // Only the first copy gets a date and only the second a package flag and a name outside ASCII,
    // so each property is read once set and once unset.
    group.items[0].modificationDate = FileTimestamp{1'700'000'000, 123'000'000};
    group.items[1].url = QByteArray("/home/bob/Ünïcode name.tar.gz");
    group.items[1].isPackage = true;
    const DuplicateGroupRecord record(group);
    EXPECT_EQ(record.displayName(), QStringLiteral("a.jpg"));
    EXPECT_EQ(record.copyCount(), 4);
    // Sizes are handed out as double because JavaScript numbers are doubles; whole byte counts
    // stay exact up to 2^53.
    EXPECT_EQ(record.wastedBytes(), double(group.wastedBytes()));
    const QList<DuplicateCopyRecord> items = record.items();
    // Stops the test here on a wrong count, since the at() calls below would be out of range.
    ASSERT_EQ(items.size(), qsizetype(group.items.size()));
    const DuplicateCopyRecord& second = items.at(1);
    EXPECT_EQ(second.path(), QStringLiteral("/home/bob/Ünïcode name.tar.gz"));
    EXPECT_EQ(second.url(), QUrl::fromLocalFile(QStringLiteral("/home/bob/Ünïcode name.tar.gz")));
    // Only the part after the last dot counts, so .tar.gz gives gz. The display name still ends in
    // .jpg, which shows that the extension is taken from the path.
    EXPECT_EQ(second.pathExtension(), QStringLiteral("gz"));
    EXPECT_EQ(second.effectiveSize(), 1024.0);
    EXPECT_TRUE(second.isPackage());
    // QML has no optional, so a missing date shows twice: as a flag that is false and as an
    // invalid QDateTime.
    EXPECT_FALSE(second.hasModificationDate());
    EXPECT_FALSE(second.modificationDate().isValid());
    EXPECT_TRUE(items.at(0).hasModificationDate());
    EXPECT_EQ(items.at(0).modificationDate().toSecsSinceEpoch(), 1'700'000'000);

    // What the rules and the ignore actions get back is the group itself, not a copy of it.
    EXPECT_EQ(record.group(), group);
    for (std::size_t index = 0; index < group.items.size(); ++index) {
        const DuplicateCopyRecord& copy = items.at(qsizetype(index));
        EXPECT_EQ(copy.item(), group.items[index]);
        EXPECT_EQ(copy.hasPrivateSize(), group.items[index].privateSize.has_value());
        // A missing private size reads as 0, the same as a copy that holds nothing alone;
        // hasPrivateSize() is what tells the two apart.
        EXPECT_EQ(copy.privateSize(), double(group.items[index].privateSize.value_or(0)));
    }

    // The record QML holds reads the same through the meta-object.
    const QVariant held = QVariant::fromValue(record);
    EXPECT_EQ(held.value<DuplicateGroupRecord>(), record);
    const QMetaObject& meta = DuplicateGroupRecord::staticMetaObject;
    // The record is a gadget, not a QObject, so its properties are read with readOnGadget() on its
    // address. Were the property renamed, indexOfProperty() would give -1 and the read 0 instead
    // of 4, so the test would fail without crashing.
    EXPECT_EQ(meta.property(meta.indexOfProperty("copyCount")).readOnGadget(&record).toInt(), 4);
}

} // namespace
} // namespace corvane
