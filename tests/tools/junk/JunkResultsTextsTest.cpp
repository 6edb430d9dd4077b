#include "tools/junk/JunkResultsTexts.h"
#include "tools/junk/JunkPageTexts.h"

#include "JunkResultBuilders.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using namespace test;

class JunkResultsTextsTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(saved); }

    QLocale saved;
};

JunkCleanupItem blocked(JunkCleanupItem item, bool byRunningApp = false)
{
    item.cleanupBlockReason = QStringLiteral("Kept for a reason.");
    item.isBlockedByRunningApplication = byRunningApp;
    return item;
}

JunkCleanupItem grouped(JunkCleanupItem item, const QString& group)
{
    item.groupIdentifier = group;
    item.groupDisplayName = group;
    return item;
}

QList<C> categoriesIn(const QList<JunkCleanupCategoryResult>& list)
{
    QList<C> categories;
    for (const JunkCleanupCategoryResult& category : list)
        categories.append(category.category);
    return categories;
}

TEST_F(JunkResultsTextsTest, SectionsSplitByRebuildingAndCleanableKeepingTheFixedOrderOnTies)
{
    struct Case {
        const char* name;
        QList<JunkCleanupItem> items;
        QList<C> rebuilds, yourCall, lookOnly;
    };
    const QList<Case> cases{
        {"only rebuilding categories",
         {makeItem("a", C::oldLogs, 10), makeItem("b", C::applicationCaches, 30)},
         {C::applicationCaches, C::oldLogs},
         {},
         {}},
        {"a rebuilding category without cleanable items stays under its heading",
         {blocked(makeItem("a", C::browserCaches, 50)), makeItem("b", C::systemCaches, 10)},
         {C::browserCaches, C::systemCaches},
         {},
         {}},
        {"equal sizes keep the category order",
         {makeItem("b", C::browserCaches, 20), makeItem("a", C::applicationCaches, 20)},
         {C::applicationCaches, C::browserCaches},
         {},
         {}},
        {"the others by what is cleanable",
         {makeItem("t", C::trash, 5), blocked(makeItem("l", C::systemLogs, 9)), makeItem("x", C::xcodeArchives, 7)},
         {},
         {C::xcodeArchives, C::trash},
         {C::systemLogs}},
    };
    for (const Case& c : cases) {
        const JunkResultsSections sections = junkResultsSections(resultOf(c.items));
        EXPECT_EQ(categoriesIn(sections.rebuilds), c.rebuilds) << c.name;
        EXPECT_EQ(categoriesIn(sections.yourCall), c.yourCall) << c.name;
        EXPECT_EQ(categoriesIn(sections.lookOnly), c.lookOnly) << c.name;
    }
}

TEST_F(JunkResultsTextsTest, TheShownCategoryIsTheFocusedOneWhileTheResultHoldsIt)
{
    const JunkResultsSections sections =
        junkResultsSections(resultOf({makeItem("t", C::trash, 50), makeItem("a", C::oldLogs, 5)}));
    EXPECT_EQ(shownCategory(sections, std::nullopt), C::oldLogs);
    EXPECT_EQ(shownCategory(sections, C::trash), C::trash);
    EXPECT_EQ(shownCategory(sections, C::browserCaches), C::oldLogs);
    EXPECT_EQ(shownCategory(JunkResultsSections{}, C::trash), std::nullopt);
}

TEST_F(JunkResultsTextsTest, TheBreakdownNeverGoesBelowZero)
{
    constexpr qint64 GB = 1'000'000'000;
    struct Case {
        const char* name;
        qint64 total, selected, quitTicked, open, lookOnly;
        JunkBreakdown expected;
    };
    const QList<Case> cases{
        {"every part", 10 * GB, 3 * GB, 1 * GB, 3 * GB, 2 * GB, {4 * GB, 2 * GB, 2 * GB, 2 * GB}},
        {"ticked, open and look-only beyond the total", 10, 6, 0, 3, 4, {6, 3, 0, 4}},
        {"more quit-ticked than open", 10, 0, 5, 3, 0, {5, 0, 5, 0}},
        {"nothing", 0, 0, 0, 0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(junkBreakdown(c.total, c.selected, c.quitTicked, c.open, c.lookOnly), c.expected) << c.name;
}

TEST_F(JunkResultsTextsTest, NamesAndCounts)
{
    EXPECT_EQ(openAppList({}), QString());
    EXPECT_EQ(openAppList({"A"}), QStringLiteral("A"));
    EXPECT_EQ(openAppList({"A", "B"}), QStringLiteral("A and B"));
    EXPECT_EQ(openAppList({"A", "B", "C"}), QStringLiteral("A, B and 1 more"));
    EXPECT_EQ(openAppList({"A", "B", "C", "D"}), QStringLiteral("A, B and 2 more"));

    const QList<std::pair<const char*, const char*>> names{
        {"aa.bb.cc", "Bb"},     {"aa.bb.cc.app", "Bb"},   {"Aa.bb.cc", "Aa.bb.cc"},     {"aa.bb", "aa.bb"},
        {"a.b c.d", "a.b c.d"}, {"My App.app", "My App"}, {"com.tinyApp.x", "TinyApp"},
    };
    for (const auto& [given, expected] : names)
        EXPECT_EQ(readableAppName(QString::fromUtf8(given)), QString::fromUtf8(expected)) << given;

    EXPECT_EQ(foundFilesCaption(1), QStringLiteral("in 1 file \u00B7 nothing personal"));
    EXPECT_EQ(foundFilesCaption(1234), QStringLiteral("in 1,234 files \u00B7 nothing personal"));
    EXPECT_EQ(oneClickNote(0), std::nullopt);
    EXPECT_EQ(oneClickNote(1), QStringLiteral("1 byte in one click"));
    EXPECT_EQ(cleanBarSelectionCount(0), QStringLiteral(" selected \u00B7 0 kinds"));
    EXPECT_EQ(cleanBarSelectionCount(1), QStringLiteral(" selected \u00B7 1 kind"));
    EXPECT_EQ(cleanBarButtonTitle(true, 0), QStringLiteral("Clean"));
    EXPECT_EQ(cleanBarButtonTitle(false, 2'000'000), QStringLiteral("Clean 2 MB"));
}

TEST_F(JunkResultsTextsTest, CategoryCaptionsAndTheOpenAppsInPlaceOfThem)
{
    const JunkCleanupScanResult result = resultOf({
        grouped(makeItem("s1", C::applicationCaches, 1), "Safari"),
        grouped(makeItem("m1", C::applicationCaches, 1), "Mail"),
        grouped(makeItem("n1", C::applicationCaches, 1), "Notes"),
        grouped(makeItem("p1", C::applicationCaches, 1), "Pages"),
        makeItem("d1", C::xcodeDeviceSupport, 1),
        makeItem("d2", C::xcodeDeviceSupport, 1),
        makeItem("o", C::oldLogs, 1),
    });
    const JunkCleanupCategoryResult& caches = result.categories[0];
    ASSERT_EQ(caches.groups.size(), 4);
    EXPECT_EQ(categoryCaption(caches), QStringLiteral("4 apps"));
    EXPECT_EQ(categoryCaption(result.categories[1]), QStringLiteral("Older than 30 days"));
    EXPECT_EQ(categoryCaption(result.categories[2]), QStringLiteral("2 device builds"));

    QHash<QString, QString> blockers;
    EXPECT_EQ(categorySubtitle(caches, blockers), QStringLiteral("4 apps"));
    blockers.insert(caches.groups[0].id, QStringLiteral("Safari.app"));
    EXPECT_EQ(categorySubtitle(caches, blockers), QStringLiteral("Safari is open"));
    blockers.insert(caches.groups[1].id, QStringLiteral("Mail"));
    EXPECT_EQ(categorySubtitle(caches, blockers), QStringLiteral("Safari and Mail are open"));
    blockers.insert(caches.groups[2].id, QStringLiteral("Notes"));
    blockers.insert(caches.groups[3].id, QStringLiteral("Pages"));
    EXPECT_EQ(categorySubtitle(caches, blockers), QStringLiteral("Safari, Mail and 2 more are open"));
}

TEST_F(JunkResultsTextsTest, GroupRowsListTwelveFilesOrAllOfThemAndCountTheRest)
{
    QList<JunkCleanupItem> caches;
    for (int i = 0; i < 13; ++i)
        caches.append(grouped(makeItem(QStringLiteral("c%1").arg(i), C::applicationCaches, 100 - i), "App"));
    caches.last().isFolderGroup = true;
    caches.last().fileCount = 240;
    QList<JunkCleanupItem> trash;
    for (int i = 0; i < 40; ++i)
        trash.append(grouped(makeItem(QStringLiteral("t%1").arg(i), C::trash, 1), "Trash"));
    const JunkCleanupScanResult result = resultOf(caches + trash);
    const JunkCleanupGroup& cacheGroup = result.categories[0].groups[0];
    const JunkCleanupGroup& trashGroup = result.categories[1].groups[0];

    EXPECT_EQ(listedItemCount(cacheGroup), 12);
    EXPECT_EQ(moreFileCount(cacheGroup), 240);
    EXPECT_EQ(moreFilesText(1), QStringLiteral("1 more files come with this group."));
    EXPECT_EQ(listedItemCount(trashGroup), 40);
    EXPECT_EQ(moreFileCount(trashGroup), 0);

    const QString cacheCount = groupCountPhrase(cacheGroup.itemCount, cacheGroup.folderCount);
    EXPECT_EQ(groupSubtitle(cacheGroup.category, cacheCount, cacheGroup.subtitle, true),
              QStringLiteral("Open now \u00B7 252 files"));
    EXPECT_EQ(groupSubtitle(cacheGroup.category, cacheCount, cacheGroup.subtitle, false), QStringLiteral("252 files"));
    EXPECT_EQ(groupSubtitle(C::trash, groupCountPhrase(trashGroup.itemCount, trashGroup.folderCount),
                            QStringLiteral("Emptied by you"), false),
              QStringLiteral("40 files \u00B7 Emptied by you"));

    JunkCleanupItem folder = makeItem("f", C::trash, 1);
    EXPECT_EQ(folderFilesSuffix(folder), QString());
    folder.isFolderGroup = true;
    EXPECT_EQ(folderFilesSuffix(folder), QStringLiteral("  \u00B7  1 file"));
}

TEST_F(JunkResultsTextsTest, AWholeFolderFoundAsOneItemCountsAsAFolder)
{
    JunkCleanupItem derivedData = grouped(makeItem("MyApp-abc", C::xcodeDerivedData, 500), "MyApp");
    derivedData.isDirectory = true;
    JunkCleanupItem oldStuff = grouped(makeItem("Old Stuff", C::trash, 300), "Old Stuff");
    oldStuff.isDirectory = true;
    JunkCleanupItem report = grouped(makeItem("report.pdf", C::trash, 200), "Old Stuff");
    // A folder of many files that stands for them keeps counting files.
    JunkCleanupItem cacheFolder = grouped(makeItem("Cache", C::applicationCaches, 100), "App");
    cacheFolder.isDirectory = true;
    cacheFolder.isFolderGroup = true;
    cacheFolder.fileCount = 3;
    const JunkCleanupScanResult result = resultOf({derivedData, oldStuff, report, cacheFolder});
    const auto phraseOf = [&](JunkCleanupCategory category) {
        for (const JunkCleanupCategoryResult& shown : result.categories) {
            if (shown.category == category)
                return groupCountPhrase(shown.groups[0].itemCount, shown.groups[0].folderCount);
        }
        return QString();
    };
    EXPECT_EQ(phraseOf(C::xcodeDerivedData), QStringLiteral("1 folder"));
    EXPECT_EQ(phraseOf(C::trash), QStringLiteral("1 folder, 1 file"));
    EXPECT_EQ(phraseOf(C::applicationCaches), QStringLiteral("3 files"));
    EXPECT_EQ(groupCountPhrase(4, 4), QStringLiteral("4 folders"));
    EXPECT_EQ(groupCountPhrase(0, 0), QStringLiteral("0 files"));
}

TEST_F(JunkResultsTextsTest, TheSafetyOfACategory)
{
    EXPECT_EQ(junkSafety(C::systemLogs, false), JunkSafety::lookOnly);
    EXPECT_EQ(junkSafety(C::oldLogs, false), JunkSafety::lookOnly);
    EXPECT_EQ(junkSafety(C::systemLogs, true), JunkSafety::lookFirst);
    EXPECT_EQ(junkSafety(C::oldLogs, true), JunkSafety::rebuildsItself);
    EXPECT_EQ(junkSafety(C::xcodeCaches, true), JunkSafety::rebuildsItself);
}

TEST_F(JunkResultsTextsTest, AHandedOverFolderFocusesTheCategoryWithMostBytesThereAndOpensFewGroups)
{
    const auto at = [](const char* id, C category, qint64 bytes, const char* folder, const char* group) {
        return grouped(makeItem(QString::fromUtf8(id), category, bytes, QString::fromUtf8(folder)),
                       QString::fromUtf8(group));
    };
    const JunkCleanupScanResult result = resultOf({
        at("a", C::applicationCaches, 10, "/h/Library/Caches/one", "one"),
        at("b", C::applicationCaches, 10, "/h/Library/Caches/two", "two"),
        at("c", C::applicationCaches, 10, "/h/Library/Caches/three", "three"),
        at("l1", C::oldLogs, 5, "/h/Library/Logs", "l1"),
        at("l2", C::oldLogs, 5, "/h/Library/Logs", "l2"),
        at("t1", C::trash, 1, "/h/.Trash", "t1"),
        at("t2", C::trash, 1, "/h/.Trash", "t2"),
        at("t3", C::trash, 1, "/h/.Trash", "t3"),
        at("t4", C::trash, 1, "/h/.Trash", "t4"),
        at("t5", C::trash, 1, "/h/.Trash", "t5"),
    });
    const auto groupId = [&](const char* name) {
        for (const JunkCleanupCategoryResult& found : result.categories) {
            for (const JunkCleanupGroup& group : found.groups) {
                if (group.displayName == QString::fromUtf8(name))
                    return group.id;
            }
        }
        return QString();
    };

    EXPECT_EQ(result.focusTarget(QStringLiteral("/elsewhere")), std::nullopt);
    EXPECT_EQ(result.focusTarget(QStringLiteral("/h/Library/Cache")), std::nullopt) << "a prefix of a name";
    // One group of three: that group opens.
    const auto inOne = result.focusTarget(QStringLiteral("/h/Library/Caches/one/"));
    ASSERT_TRUE(inOne);
    EXPECT_EQ(inOne->category, C::applicationCaches);
    EXPECT_EQ(inOne->groupIDs, QSet<QString>{groupId("one")});
    // Around every item: the caches weigh most; all three of their groups open.
    const auto around = result.focusTarget(QStringLiteral("/h"));
    ASSERT_TRUE(around);
    EXPECT_EQ(around->category, C::applicationCaches);
    EXPECT_TRUE(around->groupIDs.isEmpty()) << "every group of the category";
    // Both groups of a two-group category: only the category.
    const auto logs = result.focusTarget(QStringLiteral("/h/Library/Logs"));
    ASSERT_TRUE(logs);
    EXPECT_EQ(logs->category, C::oldLogs);
    EXPECT_TRUE(logs->groupIDs.isEmpty());
    // Five groups: only the category.
    const auto trash = result.focusTarget(QStringLiteral("/h/.Trash"));
    ASSERT_TRUE(trash);
    EXPECT_EQ(trash->category, C::trash);
    EXPECT_TRUE(trash->groupIDs.isEmpty());
    // A folder inside an item's folder finds the item.
    const auto inside = result.focusTarget(QStringLiteral("/h/Library/Caches/two/b/deeper"));
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->groupIDs, QSet<QString>{groupId("two")});
}

TEST_F(JunkResultsTextsTest, PageTexts)
{
    EXPECT_EQ(junkCleanDialogTitle(1), QStringLiteral("Clean 1 item?"));
    EXPECT_EQ(junkCleanDialogTitle(1204), QStringLiteral("Clean 1,204 items?"));
    EXPECT_EQ(junkCleanDialogDetail(1), QStringLiteral("From 1 category"));
    EXPECT_EQ(junkCleanDialogDetail(3), QStringLiteral("From 3 categories"));

    const QString changed = QStringLiteral("The file changed after the scan.");
    const QString running = QStringLiteral("The related application is currently running.");
    const struct {
        qint64 deleted, skipped, failed;
        QStringList skipReasons, failureReasons;
        const char16_t* detail;
    } doneDetails[] = {
        {1, 0, 0, {}, {}, u"freed and available right away"},
        {1,
         1,
         2,
         {},
         {},
         u"freed and available right away \u00B7 1 item was left alone \u00B7 2 items couldn\u2019t be removed"},
        {1, 2, 0, {}, {}, u"freed and available right away \u00B7 2 items were left alone"},
        // Each item left alone says why, each reason once.
        {3,
         2,
         0,
         {changed, changed},
         {},
         u"freed and available right away \u00B7 2 items were left alone: The file changed after the scan."},
        {1,
         2,
         0,
         {changed, running},
         {},
         u"freed and available right away \u00B7 2 items were left alone: The file changed after the scan. The related "
         u"application is currently running."},
        // Nothing removed: nothing was freed to be available, so only why.
        {0, 1, 0, {changed}, {}, u"1 item was left alone: The file changed after the scan."},
        {0,
         1,
         1,
         {changed},
         {running},
         u"1 item was left alone: The file changed after the scan. \u00B7 1 item couldn\u2019t be removed: The related "
         u"application is currently running."},
    };
    for (const auto& example : doneDetails) {
        EXPECT_EQ(junkDoneDetail(example.deleted, example.skipped, example.failed, example.skipReasons,
                                 example.failureReasons),
                  QString::fromUtf16(example.detail));
    }

    const QList<std::pair<qint64, std::optional<QString>>> notes{
        {159'999'999, std::nullopt},
        {160'000'000, QStringLiteral("about 20 songs\u2019 worth of space")},
        {3'999'999'999, QStringLiteral("about 499 songs\u2019 worth of space")},
        {4'000'000'000, QStringLiteral("about 2 movies\u2019 worth of space")},
        {12'345'678'901, QStringLiteral("about 6 movies\u2019 worth of space")},
        {20'000'000'000'000, QStringLiteral("about 10000 movies\u2019 worth of space")},
    };
    for (const auto& [bytes, note] : notes)
        EXPECT_EQ(junkDoneNote(bytes), note) << bytes;

    EXPECT_EQ(cleaningFraction(5, 0), 0.0);
    EXPECT_EQ(cleaningFraction(0, 10), 0.0);
    EXPECT_EQ(cleaningFraction(5, 10), 0.5);
    EXPECT_EQ(cleaningFraction(12, 10), 1.0);
    EXPECT_EQ(scanningDetail(1234), QStringLiteral("found so far \u00B7 1,234 items checked"));
    EXPECT_EQ(cleaningDetail(2'000'000, 3, 1200), QStringLiteral("freed of 2 MB \u00B7 3 of 1,200 files"));
}

} // namespace
} // namespace corvane
