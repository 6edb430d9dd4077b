/*
 * Checks how duplicate groups are filtered by category and search text and then sorted. The order
 * can be had by comparing two groups directly or through keys worked out beforehand for a whole
 * list, and both ways must agree. The keys can take the places of names from a name order built
 * over a full scan, which also serves a list that has lost copies since. Results come back as
 * groups or as positions in the list given, and a stop request leaves them empty.
 */
#include "tools/duplicates/DuplicateGroupOrder.h"

#include "platform/foundation/AppError.h"
#include "tools/duplicates/DuplicateTestSupport.h"

#include <gtest/gtest.h>

#include <stop_token>

namespace corvane {
namespace {

using test::duplicateCopy;
using test::duplicateGroup;

// The groups' keys in the order given.
QStringList keysOf(const std::vector<DuplicateGroup>& groups)
{
    QStringList keys;
    for (const DuplicateGroup& group : groups)
        keys.append(group.id);
    return keys;
}

// Without a date the copy stays as duplicateCopy made it, which the newest order treats as
// undated.
DuplicateFileItem datedCopy(const QString& path, qint64 allocatedSize, std::optional<qint64> modified)
{
    DuplicateFileItem item = duplicateCopy(path, allocatedSize);
    if (modified)
        item.modificationDate = FileTimestamp{*modified, 0};
    return item;
}

// Groups that tell the orders apart: sizes, copy counts and dates that tie in places.
std::vector<DuplicateGroup> orderFixture()
{
    // img10 and report share the latest date 50 but differ in their older one, 20 and 10, so an
    // order that looked at the wrong copy would show. The group without copies has no file to take
    // a name, date or size from and must still get a place in each order.
    return {
        duplicateGroup(QStringLiteral("img10"),
                       {datedCopy(QStringLiteral("/h/Pictures/IMG_10.jpg"), 100, 50),
                        datedCopy(QStringLiteral("/h/Desktop/IMG_10.jpg"), 100, 20)}),
        duplicateGroup(QStringLiteral("img2"),
                       {datedCopy(QStringLiteral("/h/Pictures/IMG_2.jpg"), 100, std::nullopt),
                        datedCopy(QStringLiteral("/h/Desktop/IMG_2.jpg"), 100, std::nullopt),
                        datedCopy(QStringLiteral("/h/Old/IMG_2.jpg"), 100, std::nullopt)}),
        duplicateGroup(QStringLiteral("report"),
                       {datedCopy(QStringLiteral("/h/Documents/report.pdf"), 900, 50),
                        datedCopy(QStringLiteral("/h/Downloads/report.pdf"), 900, 10)}),
        duplicateGroup(QStringLiteral("archive"),
                       {datedCopy(QStringLiteral("/h/Downloads/archive.zip"), 100, 70),
                        datedCopy(QStringLiteral("/h/Desktop/archive.zip"), 100, 70)}),
        duplicateGroup(QStringLiteral("notes"),
                       {datedCopy(QStringLiteral("/h/Documents/notes"), 300, std::nullopt),
                        datedCopy(QStringLiteral("/h/Desktop/notes"), 300, std::nullopt)}),
        duplicateGroup(QStringLiteral("empty"), {}),
    };
}

// Where the value sorted by is equal, the name decides. Four groups have two copies each, for
// example, and come out as archive, img10, notes, report, which isn't their order in the fixture.
TEST(DuplicateGroupOrderTest, EachSortOrderWithItsTies)
{
    struct Case {
        DuplicateSortOption option;
        QStringList expected;
    };
    // The size of a group is the sum over its copies: report counts 2 x 900 and img2 3 x 100. That
    // puts img2 above archive and img10, although a single file takes 100 in all three.
    const Case cases[] = {
        // 1,800 / 600 / 300 / 200 / 200 (tie: archive before IMG_10 by name) / 0.
        {DuplicateSortOption::size, {"report", "notes", "img2", "archive", "img10", "empty"}},
        // Numbers inside names by value; the empty group is named "Duplicate item".
        {DuplicateSortOption::name, {"archive", "empty", "img2", "img10", "notes", "report"}},
        {DuplicateSortOption::copies, {"img2", "archive", "img10", "notes", "report", "empty"}},
        // Latest first; IMG_10 and report tie at 50 and go by name; undated groups last, by name.
        {DuplicateSortOption::newest, {"archive", "img10", "report", "empty", "img2", "notes"}},
    };
    const std::vector<DuplicateGroup> groups = orderFixture();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(toString(testCase.option).toStdString());
        // The category all and an empty search let every group through, so only the sorting can
        // change the result.
        EXPECT_EQ(keysOf(filteredAndSorted(groups, DuplicateCategory::all, QString(), testCase.option)),
                  testCase.expected);
    }
}

// The pairwise comparison works from the two groups themselves and is the reference for the keys.
// Keys are asked by position, so the indexes must refer to the same list the keys were built from.
TEST(DuplicateGroupOrderTest, TheWorkedOutKeysOrderAsThePairwiseComparison)
{
    std::vector<DuplicateGroup> groups = orderFixture();
    // Equal names and a name that differs only in case.
    groups.push_back(duplicateGroup(
        QStringLiteral("img10-again"),
        {duplicateCopy(QStringLiteral("/x/IMG_10.jpg")), duplicateCopy(QStringLiteral("/y/IMG_10.jpg"))}));
    groups.push_back(duplicateGroup(
        QStringLiteral("upper"),
        {duplicateCopy(QStringLiteral("/x/ARCHIVE.zip")), duplicateCopy(QStringLiteral("/y/ARCHIVE.zip"))}));
    // Names placed here, placed once for the whole scan, and a scan that never saw a name.
    const DuplicateNameOrder scanNames(groups);
    const DuplicateNameOrder otherScan({duplicateGroup(QStringLiteral("x"), {duplicateCopy(QStringLiteral("/a"))})});
    // With nullptr the keys have nothing but the groups to go by. otherScan was built from the
    // single file /a, so it can't place the names in this list, and the keys must still order them
    // correctly.
    const DuplicateNameOrder* namings[] = {nullptr, &scanNames, &otherScan};
    for (const DuplicateNameOrder* names : namings) {
        const DuplicateGroupOrderKeys keys(groups, names);
        for (const DuplicateSortOption option : allDuplicateSortOptions) {
            for (std::size_t left = 0; left < groups.size(); ++left) {
                // Starting at 0 compares each pair in both directions and each group with itself,
                // a case in which a strict order has to answer false. Eight groups give 64 checks
                // for each option and naming.
                for (std::size_t right = 0; right < groups.size(); ++right) {
                    SCOPED_TRACE(
                        (toString(option) + QLatin1Char(' ') + groups[left].id + QLatin1Char(' ') + groups[right].id)
                            .toStdString());
                    EXPECT_EQ(keys.precedes(left, right, option),
                              areInIncreasingOrder(groups[left], groups[right], option));
                }
            }
        }
    }
}

TEST(DuplicateGroupOrderTest, AGroupKeepsItsPlaceByNameWhenItsFirstCopyIsHidden)
{
    const std::vector<DuplicateGroup> detected{
        duplicateGroup(QStringLiteral("m"),
                       {duplicateCopy(QStringLiteral("/a/zebra.txt")), duplicateCopy(QStringLiteral("/b/apple.txt")),
                        duplicateCopy(QStringLiteral("/c/apple.txt"))}),
        duplicateGroup(QStringLiteral("k"),
                       {duplicateCopy(QStringLiteral("/a/kiwi.txt")), duplicateCopy(QStringLiteral("/b/kiwi.txt"))}),
    };
    // Only the copy of the list made below loses an item, so names goes on describing the full
    // scan.
    const DuplicateNameOrder names(detected);
    // The first copy of "m" is gone: the group is "apple.txt" now and comes first.
    std::vector<DuplicateGroup> shown = detected;
    // The group keeps its id m while its name changes from zebra.txt to apple.txt. Sorting by the
    // old name would give 1, 0, since kiwi comes before zebra.
    shown[0].items.erase(shown[0].items.begin());
    const DuplicateGroupOrderKeys keys(shown, &names);
    EXPECT_EQ(filteredAndSortedPositions(shown, keys, DuplicateCategory::all, QString(), DuplicateSortOption::name),
              (std::vector<std::size_t>{0, 1}));
    // A name the scan didn't contain gives an empty optional and no made-up rank, so a caller has
    // to check before comparing.
    EXPECT_EQ(names.rank(QStringLiteral("nothing.txt")), std::nullopt);
}

// The search runs over whole paths, so folder names and slashes count, and one matching copy is
// enough to bring in its group.
TEST(DuplicateGroupOrderTest, CategoryAndSearchFilters)
{
    struct Case {
        const char* name;
        DuplicateCategory category;
        QString search;
        QStringList expected; // by name
    };
    // The text img_1 is part of IMG_10 but not of IMG_2. Searching for desktop alone would find
    // img10, img2, archive and notes, none of which falls under documents, and report has no copy
    // there, so the two filters together leave nothing. The group without copies has no path to
    // match and appears only while the search is blank.
    const Case cases[] = {
        {"everything", DuplicateCategory::all, QString(), {"archive", "empty", "img2", "img10", "notes", "report"}},
        {"spaces count as empty",
         DuplicateCategory::all,
         QStringLiteral("  \t\n "),
         {"archive", "empty", "img2", "img10", "notes", "report"}},
        {"the first copy's category", DuplicateCategory::pictures, QString(), {"img2", "img10"}},
        {"a group without copies is other", DuplicateCategory::other, QString(), {"empty", "notes"}},
        {"a folder name finds every group with a copy in it",
         DuplicateCategory::all,
         QStringLiteral("downloads"),
         {"archive", "report"}},
        {"letter case aside, trimmed", DuplicateCategory::all, QStringLiteral(" img_1 "), {"img10"}},
        {"category and search together", DuplicateCategory::documents, QStringLiteral("desktop"), QStringList()},
        {"a folder only one copy lies in", DuplicateCategory::all, QStringLiteral("/old/"), {"img2"}},
    };
    const std::vector<DuplicateGroup> groups = orderFixture();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(keysOf(filteredAndSorted(groups, testCase.category, testCase.search, DuplicateSortOption::name)),
                  testCase.expected);
    }
}

TEST(DuplicateGroupOrderTest, SearchMeetsAccentsAndNamesThatAreNotPlainText)
{
    // A decomposed "é" in the path, a name the file system gives as bytes that are not UTF-8.
    DuplicateFileItem decomposed = duplicateCopy(QStringLiteral("/h/Cafe\u0301/menu.pdf"));
    DuplicateFileItem latin1 = duplicateCopy(QStringLiteral("/h/a.txt"));
    // The hex escape ends at the slash. A letter from a to f directly after it would be read as
    // part of the number.
    latin1.url = QByteArray("/h/caf\xe9/b.txt");
    const std::vector<DuplicateGroup> groups{
        duplicateGroup(QStringLiteral("menu"), {decomposed, duplicateCopy(QStringLiteral("/h/x/menu.pdf"))}),
        duplicateGroup(QStringLiteral("bytes"), {latin1, duplicateCopy(QStringLiteral("/h/y/b.txt"))}),
    };
    const auto found = [&](const QString& text) {
        return keysOf(filteredAndSorted(groups, DuplicateCategory::all, text, DuplicateSortOption::name));
    };
    // Letter case and the form of the accent are both evened out, so U+00C9 matches an e followed
    // by U+0301. The other group isn't found, because its lone byte 0xE9 is not taken for an é.
    EXPECT_EQ(found(QStringLiteral("CAF\u00C9")), QStringList{"menu"}); // composed finds decomposed
    EXPECT_EQ(found(QStringLiteral("cafe/")), QStringList()); // an accent counts
    EXPECT_EQ(found(QStringLiteral("/H/")), (QStringList{"bytes", "menu"}));
}

TEST(DuplicateGroupOrderTest, AStoppedRefreshGivesNothing)
{
    // The stop is requested before the first call, so the outcome doesn't depend on timing.
    std::stop_source stop;
    stop.request_stop();
    EXPECT_TRUE(filteredAndSorted(orderFixture(), DuplicateCategory::all, QString(), DuplicateSortOption::size,
                                  stop.get_token())
                    .empty());
    const std::vector<DuplicateGroup> groups = orderFixture();
    // Built without a token and therefore complete, so the empty result of the last check comes
    // from the positions call itself.
    const DuplicateGroupOrderKeys keys(groups);
    // A constructor has no empty result to return and throws, while the two functions give an
    // empty list. Such a list can mean stopped as well as no match, and a caller that must tell
    // these apart has to ask the token.
    EXPECT_THROW(DuplicateGroupOrderKeys(groups, nullptr, stop.get_token()), CancellationError);
    EXPECT_TRUE(filteredAndSortedPositions(groups, keys, DuplicateCategory::all, QString(), DuplicateSortOption::size,
                                           stop.get_token())
                    .empty());
}

} // namespace
} // namespace corvane
