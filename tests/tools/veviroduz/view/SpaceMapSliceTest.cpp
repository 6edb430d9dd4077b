/*
 * Checks how a list of folder items becomes map slices: which items get a slice of their own,
 * which are folded into a closing "other" slice, and what colour each slice takes. The first test
 * pins the colours of the folder kinds, and the slice tests then compare against those tones
 * instead of repeating colour values. Items are built in memory, so no disk is read. Table rows
 * carry a label or kind name that is printed when a check fails.
 */
#include "tools/veviroduz/view/SpaceMapSlice.h"

#include "SpaceMapTestItems.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace corvane {
namespace {

using test::spaceMapFile;
using test::spaceMapItem;

// Reduces the slices to their ids in order, so a single comparison covers which slices exist, how
// they are sorted and where "other" falls.
QStringList sliceIDs(const std::vector<SpaceMapSlice>& slices)
{
    QStringList ids;
    for (const SpaceMapSlice& slice : slices)
        ids << slice.id;
    return ids;
}

TEST(SpaceMapTone, EveryKindTakesItsFolderIconColours)
{
    struct Case {
        LFFolderKind kind;
        QRgb top;
        QRgb bottom;
        QRgb back;
    };
    // Two pairs of rows are equal on purpose of the check: iCloud has the colours of desktop, and
    // plain has those of unix. A slice compared with the plain tone therefore cannot be told from
    // a unix one.
    const Case cases[] = {
        {LFFolderKind::users, 0x169B98, 0x0D7474, 0x08585A},
        {LFFolderKind::applications, 0x9160E6, 0x6F3BC8, 0x5527A3},
        {LFFolderKind::system, 0x77777F, 0x4A4A50, 0x3A3A40},
        {LFFolderKind::library, 0xDDA43A, 0xB9801A, 0x8F5E10},
        {LFFolderKind::documents, 0x4580EA, 0x2459C8, 0x1C47A0},
        {LFFolderKind::downloads, 0x27A062, 0x167A47, 0x0F5A36},
        {LFFolderKind::desktop, 0x5AB4E8, 0x2F8CC8, 0x1C6B9C},
        {LFFolderKind::movies, 0xE56450, 0xC2402B, 0x9C2F1C},
        {LFFolderKind::music, 0xE86C9B, 0xC8406F, 0x9A2752},
        {LFFolderKind::pictures, 0xE27628, 0xC2530B, 0xA9480B},
        {LFFolderKind::developer, 0x7A7AE6, 0x4E4EC8, 0x34349A},
        {LFFolderKind::iCloud, 0x5AB4E8, 0x2F8CC8, 0x1C6B9C},
        {LFFolderKind::unix, 0x97A4B8, 0x6F7D92, 0x4E5A6B},
        {LFFolderKind::plain, 0x97A4B8, 0x6F7D92, 0x4E5A6B},
    };
    // A kind added to allFolderKinds() stops the test here until it gets a row of its own.
    ASSERT_EQ(std::size(cases), allFolderKinds().size());
    for (const Case& c : cases) {
        const SpaceMapTone tone = SpaceMapTone::of(c.kind);
        const std::string label = toString(c.kind).toStdString();
        // fromRgb() ignores the alpha bits, so a plain 0xRRGGBB value compares as an opaque
        // colour.
        EXPECT_EQ(tone.top, QColor::fromRgb(c.top)) << label;
        EXPECT_EQ(tone.bottom, QColor::fromRgb(c.bottom)) << label;
        EXPECT_EQ(tone.back, QColor::fromRgb(c.back)) << label;
        // rgb() reports an opaque alpha byte, so the mask drops it and leaves the check for black
        // alone.
        EXPECT_EQ(tone.text.rgb() & 0xFFFFFF, 0u) << label;
        // The tolerance leaves room for alpha kept in 8 bits: 0.32 becomes 82/255, about 0.3216,
        // which is 0.0016 off.
        EXPECT_NEAR(tone.text.alphaF(), 0.32, 0.002) << label;
    }
}

TEST(SpaceMapSlice, ALongFolderFoldsItsSmallestItemsIntoOtherAndFilesUseUpAPosition)
{
    // Sizes 160, 150, ... 10 bytes; position 3 is a file.
    std::vector<VevirOduzItem> items;
    // The sizes already fall with the index, so slice N is item N and the position checks below
    // can index both lists alike.
    for (int index = 0; index < 16; ++index) {
        const QString name = QStringLiteral("item%1").arg(index);
        const qint64 bytes = 160 - 10 * index;
        items.push_back(index == 3 ? spaceMapFile(name + QStringLiteral(".txt"), bytes) : spaceMapItem(name, bytes));
    }
    // With a limit of 14, items 0 to 13 keep their own slices and the last two, of 20 and 10
    // bytes, are folded: 14 + 1 = 15 slices.
    const std::vector<SpaceMapSlice> slices = SpaceMapSlice::slices(items, 14);

    ASSERT_EQ(slices.size(), 15u);
    const SpaceMapSlice& other = slices.back();
    EXPECT_EQ(other.id, QStringLiteral("other"));
    EXPECT_EQ(other.title, QStringLiteral("Other"));
    EXPECT_EQ(other.bytes, 20 + 10);
    // "Other" stands for several items, so it carries none, while an ordinary slice gives back the
    // item it was made from.
    EXPECT_FALSE(other.item.has_value());
    EXPECT_EQ(other.color, SpaceMapTone::of(LFFolderKind::plain));

    // The first three ordinary folders take the rotation's first three colours.
    EXPECT_EQ(slices[0].color, SpaceMapTone::of(LFFolderKind::documents));
    EXPECT_EQ(slices[1].color, SpaceMapTone::of(LFFolderKind::library));
    EXPECT_EQ(slices[2].color, SpaceMapTone::of(LFFolderKind::users));
    // The file is plain but still uses up position 3, so the next folder takes the fifth rotation
    // colour, the developer one, and not the fourth.
    EXPECT_EQ(slices[3].color, SpaceMapTone::of(LFFolderKind::plain));
    EXPECT_EQ(slices[4].color.top, QColor(0x7A7AE6));
    // Eight positions on, the rotation starts again.
    EXPECT_EQ(slices[8].color, SpaceMapTone::of(LFFolderKind::documents));

    const SpaceMapSlice& fourth = slices[3];
    EXPECT_EQ(fourth.id, QStringLiteral("item3.txt"));
    EXPECT_EQ(fourth.title, QStringLiteral("item3.txt"));
    EXPECT_EQ(fourth.bytes, 130);
    ASSERT_TRUE(fourth.item.has_value());
    EXPECT_EQ(*fourth.item, items[3]);
}

TEST(SpaceMapSlice, OnlyPositiveItemsCountAndOtherAppearsOnlyForARest)
{
    using Items = std::vector<VevirOduzItem>;
    struct Case {
        const char* label;
        Items items;
        // Counts only the slices of single items; "other" comes on top, so three items with a
        // limit of 2 give three slices.
        int limit;
        QStringList ids;
        qint64 otherBytes; // 0: no "Other"
    };
    // Zero-byte items are dropped before the limit applies, so they never bring up an "other".
    // That slice stays last even when it is the largest, as with 4 bytes after a 2-byte item. A
    // limit of -1 works like 0: both items fold, 2 + 3 = 5.
    const Case cases[] = {
        {"empty", {}, 14, {}, 0},
        {"all zero", {spaceMapItem("a", 0), spaceMapFile("b", 0)}, 14, {}, 0},
        {"zero items add nothing to Other",
         {spaceMapItem("a", 5), spaceMapItem("b", 0), spaceMapItem("c", 0)},
         1,
         {"a"},
         0},
        {"exactly the limit",
         {spaceMapItem("a", 3), spaceMapItem("b", 2), spaceMapItem("c", 1)},
         3,
         {"a", "b", "c"},
         0},
        {"one over the limit",
         {spaceMapItem("a", 3), spaceMapItem("b", 2), spaceMapItem("c", 1)},
         2,
         {"a", "b", "other"},
         1},
        {"largest first, equal sizes in their input order",
         {spaceMapItem("small", 1), spaceMapItem("tieA", 7), spaceMapItem("big", 9), spaceMapItem("tieB", 7)},
         14,
         {"big", "tieA", "tieB", "small"},
         0},
        {"Other may be the largest",
         {spaceMapItem("a", 2), spaceMapItem("b", 2), spaceMapItem("c", 2)},
         1,
         {"a", "other"},
         4},
        {"a negative limit shows no item", {spaceMapItem("a", 2), spaceMapItem("b", 3)}, -1, {"other"}, 5},
        {"the rest saturates rather than wraps",
         {spaceMapItem("a", 9), spaceMapItem("b", std::numeric_limits<qint64>::max()),
          spaceMapItem("c", std::numeric_limits<qint64>::max())},
         0,
         {"other"},
         std::numeric_limits<qint64>::max()},
    };
    for (const Case& c : cases) {
        const std::vector<SpaceMapSlice> slices = SpaceMapSlice::slices(c.items, c.limit);
        EXPECT_EQ(sliceIDs(slices), c.ids) << c.label;
        // The id check above does not stop the test on failure, so back() needs its own guard
        // against an empty list.
        if (c.otherBytes > 0 && !slices.empty()) {
            EXPECT_EQ(slices.back().bytes, c.otherBytes) << c.label;
        }
    }
}

TEST(SpaceMapSlice, NamedFoldersKeepTheirColourAndUnixOrPlainOnesTakeTheRotation)
{
    struct Case {
        const char* label;
        VevirOduzItem first; // the item at position 0
        VevirOduzItem second; // at position 1
        // Names the tone expected, not always the kind of the item: "stuff" at position 1 is no
        // library folder, but library is the second colour of the rotation.
        LFFolderKind firstKind;
        LFFolderKind secondKind;
    };
    // The rotation goes by position, not by how many folders have used it. "Applications" keeps
    // its own colour at position 0, yet "usr" after it still gets the second colour.
    const Case cases[] = {
        {"a file first still uses position 0", spaceMapFile("notes.pdf", 9), spaceMapItem("stuff", 5),
         LFFolderKind::plain, LFFolderKind::library},
        {"Music in any letter case, at any position", spaceMapItem("stuff", 9), spaceMapItem("mUSIC", 5),
         LFFolderKind::documents, LFFolderKind::music},
        {"a top-level usr is unix, so it takes the rotation", spaceMapItem("Applications", 9), spaceMapItem("usr", 5),
         LFFolderKind::applications, LFFolderKind::library},
        {"a nested Downloads keeps its colour", spaceMapItem("Users/tester/Downloads", 9),
         spaceMapItem("Users/tester/opt", 5), LFFolderKind::downloads, LFFolderKind::library},
        {"a link and other kinds are plain", spaceMapItem("Music", 9, VevirOduzItemKind::symbolicLink),
         spaceMapItem("Library", 5, VevirOduzItemKind::other), LFFolderKind::plain, LFFolderKind::plain},
    };
    for (const Case& c : cases) {
        const std::vector<VevirOduzItem> items{c.first, c.second};
        const std::vector<SpaceMapSlice> slices = SpaceMapSlice::slices(items, 14);
        // Has to be fatal, since both slices are indexed next.
        ASSERT_EQ(slices.size(), 2u) << c.label;
        EXPECT_EQ(slices[0].color, SpaceMapTone::of(c.firstKind)) << c.label;
        EXPECT_EQ(slices[1].color, SpaceMapTone::of(c.secondKind)) << c.label;
    }
}

} // namespace
} // namespace corvane
