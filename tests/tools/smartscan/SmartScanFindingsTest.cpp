/*
 * Checks how raw scan results become the findings a user sees, and how an owner identifier leads
 * to an installed application and its running instances. The fixture builds a view model over a
 * temporary folder, with callbacks that read the fixture's own tables whenever the model asks.
 * junkResult expands short item shapes into a categorised result, which goes through junkFindings
 * or heldAppFindings and is checked by rule identifier, order, size, count and risk. Leftover
 * findings are checked through static functions, and once with a scan and a removal on real files
 * in a fixture home. Except for the static functions, make has to run before the model is used.
 */
#include "tools/smartscan/SmartScanViewModel.h"

#include "SmartScanFixtures.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "support/HomeFixture.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "tools/junk/JunkCleanupService.h"
#include "ui/remove/FakeRunningApplication.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;
using namespace corvane::smartscan_fixtures;
using test::HomeFixture;
using test::ScopedHome;
using test::TemporaryDirectory;

namespace {

using corvane::test::fixedNow;
// Owners these tests expect to be treated as chat apps. The exact text becomes the tail of the
// "chatapp." rule identifiers, so spelling and case matter.
const QString slack = QStringLiteral("com.tinyspeck.slackmacgap");
const QString discord = QStringLiteral("com.hnc.Discord");

// A junk item of its own group, named after the group; cleanable unless its app is open.
struct JunkItemShape {
    // Designated initialisers have to follow declaration order, so moving a member here breaks the
    // tables below.
    JunkCleanupCategory category = JunkCleanupCategory::applicationCaches;
    qint64 bytes = 0;
    // Absent means the item names no owner. A present but null string is a different input, and
    // one test passes both.
    std::optional<QString> owner;
    // Any count above 1 also makes junkResult mark the item as a folder group.
    qint64 fileCount = 1;
    bool heldByOpenApp = false;
    // Serves as the display name too. When the owner is not an installed app, a held finding takes
    // its name from here without the suffix: "Tool.app" becomes "Tool".
    QString group = QStringLiteral("Group");
};

// Sorts the shapes into categories in the order of allJunkCleanupCategories, whatever order the
// test lists them in, and leaves out categories without a shape. Inside a category the test's
// order is kept.
JunkCleanupScanResult junkResult(const QList<JunkItemShape>& shapes)
{
    QList<JunkCleanupCategoryResult> categories;
    int index = 0;
    for (JunkCleanupCategory category : allJunkCleanupCategories) {
        QList<JunkCleanupItem> items;
        for (const JunkItemShape& shape : shapes) {
            if (shape.category != category)
                continue;
            // The index advances only for a shape that matches and is never reset, so ids are
            // unique across the whole result. They follow the category order, not the position in
            // the test's list.
            JunkCleanupItem item = junkItem(QStringLiteral("item%1").arg(index++), category, shape.bytes, shape.group);
            item.groupDisplayName = shape.group;
            item.ownerBundleIdentifier = shape.owner;
            item.fileCount = shape.fileCount;
            item.isFolderGroup = shape.fileCount > 1;
            if (shape.heldByOpenApp) {
                item.isBlockedByRunningApplication = true;
                item.cleanupBlockReason = QStringLiteral("The app is open.");
            }
            items.append(item);
        }
        if (!items.isEmpty())
            categories.append(JunkCleanupCategoryResult(category, items));
    }
    return JunkCleanupScanResult(categories, shapes.size(), 0, reportDate);
}

// Keeps the order and any duplicates, so a single list comparison checks which findings came, how
// many and in what sequence.
QStringList ruleIdentifiersOf(const QList<ScanFinding>& findings)
{
    QStringList identifiers;
    for (const ScanFinding& finding : findings)
        identifiers.append(finding.ruleIdentifier);
    return identifiers;
}

// A view model over a temporary folder whose installed applications and running instances the
// test gives; every owner lookup is recorded.
class SmartScanFindingsTest : public ::testing::Test {
protected:
    // With given, lookups are answered from the installed table and logged. With inFolders the
    // environment keeps its own lookup, so bundles have to exist on disk and lookups stays empty.
    enum class Applications { given, inFolders };

    // Stores the model in the fixture and replaces any earlier one, so the returned reference
    // lasts until the next call or the end of the test. The callbacks read installed and running
    // at the time of the call, which lets a test fill those tables after make.
    SmartScanViewModel& make(Applications applications = Applications::given)
    {
        SmartScanViewModel::Environment environment = temporaryEnvironment(dir, diskWork, fixedNow);
        if (applications == Applications::given) {
            environment.applicationBundlePath = [this](const QString& bundleIdentifier) -> std::optional<QString> {
                // Logged before the search, so misses are recorded as well as hits and a test can
                // see which identifiers were tried, in order.
                lookups.append(bundleIdentifier);
                const auto found = installed.constFind(bundleIdentifier);
                if (found == installed.constEnd())
                    return std::nullopt;
                return *found;
            };
        }
        environment.runningApplications = [this] { return running; };
        // The environment is moved into the model here, so the callbacks have to be replaced
        // before this point.
        model = std::make_unique<SmartScanViewModel>(
            nullptr, AuthorizedRootStore(defaults),
            std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("test")), std::move(environment));
        return *model;
    }

    // Member order matters. The defaults file lies inside this folder, so the folder is created
    // first and destroyed last. The model is declared last and destroyed first, while the
    // coordinator and the tables its callbacks read still exist.
    TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    DiskWorkCoordinator diskWork;
    QHash<QString, QString> installed; // bundle identifier → bundle path
    QStringList lookups;
    RunningApplicationInstances running;
    std::unique_ptr<SmartScanViewModel> model;
};

TEST_F(SmartScanFindingsTest, AJunkCategoryCountsItemsAndAChatAppCountsFiles)
{
    SmartScanViewModel& viewModel = make();
    // Two items holding 4 and 6 files: counted as items they make 2, counted as files 10, so the
    // two ways of counting cannot be confused.
    const QList<JunkItemShape> folders{{.bytes = 400'000, .fileCount = 4}, {.bytes = 600'000, .fileCount = 6}};
    const QList<ScanFinding> category = viewModel.junkFindings(junkResult(folders));
    ASSERT_EQ(category.size(), 1);
    EXPECT_EQ(category[0].ruleIdentifier, QStringLiteral("junk.applicationCaches"));
    EXPECT_EQ(category[0].itemCount, 2);
    EXPECT_EQ(category[0].bytes, 1'000'000);

    // The same shapes with only an owner added, so any difference comes from the chat app rule.
    // The sizes add up to 400,000 + 600,000 = 1,000,000 bytes, exactly enough for a chat app
    // finding.
    QList<JunkItemShape> slackFolders = folders;
    for (JunkItemShape& shape : slackFolders)
        shape.owner = slack;
    const QList<ScanFinding> chatApp = viewModel.junkFindings(junkResult(slackFolders));
    ASSERT_EQ(chatApp.size(), 1);
    const ScanFinding& finding = chatApp[0];
    EXPECT_EQ(finding.ruleIdentifier, QStringLiteral("chatapp.com.tinyspeck.slackmacgap"));
    EXPECT_EQ(finding.itemCount, 10);
    EXPECT_EQ(finding.bytes, 1'000'000);
    EXPECT_EQ(finding.name, QStringLiteral("Slack"));
    EXPECT_EQ(finding.category, QStringLiteral("System Junk"));
    EXPECT_EQ(finding.explanation, QStringLiteral("Images and files from your workspaces"));
    EXPECT_EQ(finding.possibleEffect, QStringLiteral("Slack downloads them again when you open the chat."));
    EXPECT_EQ(finding.risk, CleanupRisk::low);
    EXPECT_FALSE(finding.isRecoverable);
}

TEST_F(SmartScanFindingsTest, AChatAppFindingNeedsAMillionBytesAndItsItemsNeverCountTwice)
{
    SmartScanViewModel& viewModel = make();
    // One byte below the limit and exactly on it, which shows that the limit is inclusive.
    const struct {
        qint64 slackBytes;
        QStringList expected;
    } cases[] = {
        {999'999, {QStringLiteral("junk.applicationCaches")}},
        {1'000'000, {QStringLiteral("junk.applicationCaches"), QStringLiteral("chatapp.com.tinyspeck.slackmacgap")}},
    };
    for (const auto& c : cases) {
        // The item of an ordinary owner keeps the category finding alive in both rounds, so there
        // is something to show whether the chat app's bytes leaked into it.
        const QList<ScanFinding> findings = viewModel.junkFindings(junkResult({
            {.bytes = 300, .owner = QStringLiteral("com.example.editor")},
            {.bytes = c.slackBytes, .owner = slack},
        }));
        EXPECT_EQ(ruleIdentifiersOf(findings), c.expected) << c.slackBytes;
        // The category holds only what no chat app took.
        ASSERT_FALSE(findings.isEmpty());
        // Still 300 when the chat app is too small for a finding: its 999,999 bytes are then
        // reported nowhere and do not go back to the category.
        EXPECT_EQ(findings[0].bytes, 300) << c.slackBytes;
        EXPECT_EQ(findings[0].itemCount, 1) << c.slackBytes;
    }
}

TEST_F(SmartScanFindingsTest, CategoryFindingsComeInCategoryOrderThenChatAppsThenHeldAppsEachLargestFirst)
{
    SmartScanViewModel& viewModel = make();
    // The chat apps and the held apps are each listed smaller first, so the expected order cannot
    // come from the input. Developer caches give no finding despite 90,000,000 bytes, and a
    // browser cache of 0 bytes gives none either.
    const QList<ScanFinding> findings = viewModel.junkFindings(junkResult({
        {.category = JunkCleanupCategory::trash, .bytes = 5},
        {.category = JunkCleanupCategory::oldLogs, .bytes = 7},
        {.category = JunkCleanupCategory::developerCaches, .bytes = 90'000'000},
        {.category = JunkCleanupCategory::browserCaches, .bytes = 0},
        {.category = JunkCleanupCategory::applicationCaches, .bytes = 2'000'000, .owner = slack},
        {.category = JunkCleanupCategory::browserCaches,
         .bytes = 3'000'000,
         .owner = discord,
         .group = QStringLiteral("D")},
        {.bytes = 2'000'000,
         .owner = QStringLiteral("com.example.small"),
         .heldByOpenApp = true,
         .group = QStringLiteral("Small.app")},
        {.category = JunkCleanupCategory::systemCaches,
         .bytes = 4'000'000,
         .owner = QStringLiteral("com.example.large"),
         .heldByOpenApp = true,
         .group = QStringLiteral("Large.app")},
    }));
    // Size orders findings only inside a group: logs of 7 bytes and trash of 5 still come before a
    // chat app of 3,000,000. Application, browser and system caches have no category finding of
    // their own, because their items with any bytes all went to a chat app or a held app.
    EXPECT_EQ(ruleIdentifiersOf(findings),
              (QStringList{
                  QStringLiteral("junk.oldLogs"),
                  QStringLiteral("junk.trash"),
                  QStringLiteral("chatapp.com.hnc.Discord"),
                  QStringLiteral("chatapp.com.tinyspeck.slackmacgap"),
                  QStringLiteral("held.com.example.large"),
                  QStringLiteral("held.com.example.small"),
              }));
}

TEST_F(SmartScanFindingsTest, EachSmartScanJunkCategoryHasItsRiskAndTheOthersGiveNoFinding)
{
    SmartScanViewModel& viewModel = make();
    // The loop runs over this table and not over allJunkCleanupCategories, so a new category is
    // covered only once it has a row here.
    const struct {
        JunkCleanupCategory category;
        std::optional<CleanupRisk> risk; // none: no finding
    } cases[] = {
        {JunkCleanupCategory::applicationCaches, CleanupRisk::low},
        {JunkCleanupCategory::browserCaches, CleanupRisk::low},
        {JunkCleanupCategory::developerCaches, std::nullopt},
        {JunkCleanupCategory::systemCaches, CleanupRisk::low},
        {JunkCleanupCategory::oldLogs, CleanupRisk::low},
        {JunkCleanupCategory::systemLogs, CleanupRisk::moderate},
        {JunkCleanupCategory::crashReports, CleanupRisk::low},
        {JunkCleanupCategory::brokenLoginItems, CleanupRisk::moderate},
        {JunkCleanupCategory::languageFiles, std::nullopt},
        {JunkCleanupCategory::universalBinaries, std::nullopt},
        {JunkCleanupCategory::trash, CleanupRisk::moderate},
        {JunkCleanupCategory::xcodeSimulatorRuntimes, std::nullopt},
        {JunkCleanupCategory::xcodeArchives, std::nullopt},
        {JunkCleanupCategory::xcodeDeviceSupport, std::nullopt},
        {JunkCleanupCategory::xcodeDerivedData, std::nullopt},
        {JunkCleanupCategory::xcodeCaches, std::nullopt},
    };
    for (const auto& c : cases) {
        // A cleanable item and a held one of an app that would otherwise make a finding.
        const QList<ScanFinding> findings = viewModel.junkFindings(junkResult({
            {.category = c.category, .bytes = 2'000},
            {.category = c.category,
             .bytes = 60'000'000,
             .owner = QStringLiteral("com.example.open"),
             .heldByOpenApp = true},
        }));
        // The held item is 60,000,000 bytes, far above what a held app needs, so an empty list
        // shows that the category filter applies to held apps too.
        if (!c.risk) {
            EXPECT_TRUE(findings.isEmpty()) << toString(c.category).toStdString();
            continue;
        }
        // The category finding comes first and the held app second. The bytes checked below are
        // 2,000, so the blocked item's 60,000,000 are not counted in the category.
        ASSERT_EQ(findings.size(), 2) << toString(c.category).toStdString();
        const ScanFinding& finding = findings[0];
        EXPECT_EQ(finding.risk, *c.risk) << toString(c.category).toStdString();
        EXPECT_EQ(finding.ruleIdentifier, QStringLiteral("junk.") + toString(c.category));
        EXPECT_EQ(finding.name, title(c.category));
        EXPECT_EQ(finding.explanation, subtitle(c.category));
        EXPECT_EQ(finding.possibleEffect, possibleEffect(c.category));
        EXPECT_EQ(finding.category, QStringLiteral("System Junk"));
        EXPECT_EQ(finding.bytes, 2'000);
        EXPECT_FALSE(finding.isRecoverable);
        EXPECT_TRUE(finding.breakdowns.isEmpty());
        EXPECT_FALSE(finding.opens);
    }
}

TEST_F(SmartScanFindingsTest, AnItemCountsItsPrivateBytesElseItsAllocatedSizeElseItsLength)
{
    SmartScanViewModel& viewModel = make();
    // The first size available wins, in the order of the fields. A private size of 0 is a real
    // answer and not a missing one, so the second row gives no finding despite 9,000 allocated
    // bytes. An allocated size of 0 does fall through, which gives 8,000 in the last row.
    const struct {
        std::optional<qint64> privateBytes;
        qint64 allocated;
        qint64 logical;
        qint64 counted; // 0: no finding
    } cases[] = {
        {7'000, 9'000, 8'000, 7'000},
        {0, 9'000, 8'000, 0},
        {std::nullopt, 9'000, 8'000, 9'000},
        {std::nullopt, 0, 8'000, 8'000},
    };
    for (const auto& c : cases) {
        // A shape cannot express the three sizes, so an item made from one serves as a template
        // and its sizes are overwritten below.
        JunkCleanupScanResult result = junkResult({{.bytes = 1}});
        JunkCleanupItem item = result.categories[0].cleanableItems[0];
        item.privateBytes = c.privateBytes;
        item.allocatedSize = c.allocated;
        item.logicalSize = c.logical;
        // The result is built again from the edited item, because the item above is a copy and
        // changing it leaves the first result as it was.
        result = JunkCleanupScanResult({JunkCleanupCategoryResult(item.category, {item})}, 1, 0, reportDate);
        const QList<ScanFinding> findings = viewModel.junkFindings(result);
        if (c.counted == 0) {
            EXPECT_TRUE(findings.isEmpty());
            continue;
        }
        ASSERT_EQ(findings.size(), 1);
        EXPECT_EQ(findings[0].bytes, c.counted);
    }
}

TEST_F(SmartScanFindingsTest, ALeftoverNamesItsItemsAndAtMostThreeKindsInOrder)
{
    // The logical size is doubled so that adding up the wrong field shows: the first case would
    // give 300 and not 150. Random ids keep items of one kind apart.
    const auto item = [](ApplicationDataCategory category, qint64 bytes) {
        OwnedApplicationItem made = ownedItem(QUuid::createUuid().toString(), bytes);
        made.category = category;
        made.candidate.logicalSize = bytes * 2; // never counted
        return made;
    };
    using Kind = ApplicationDataCategory;
    // The text gives the number of items, then up to three distinct kinds, alphabetically in these
    // rows. The first case has five kinds and shows Cache, Cookies and Logs; the other two are cut
    // without a mark. In the last case two cache items count twice in "4 items" but are named
    // once.
    const struct {
        QList<OwnedApplicationItem> items;
        QString explanation;
        qint64 bytes;
    } cases[] = {
        {{item(Kind::preferences, 10), item(Kind::cache, 20), item(Kind::logs, 30), item(Kind::cookies, 40),
          item(Kind::webKit, 50)},
         QStringLiteral("5 items \u00B7 Cache, Cookies, Logs"),
         150},
        {{item(Kind::webKit, 4'096)}, QStringLiteral("1 item \u00B7 Web Data"), 4'096},
        {{item(Kind::applicationSupport, 1), item(Kind::cache, 2), item(Kind::preferences, 3)},
         QStringLiteral("3 items \u00B7 Application Support, Cache, Preferences"),
         6},
        {{item(Kind::cache, 1), item(Kind::cache, 2), item(Kind::launchAgent, 3), item(Kind::httpStorage, 4)},
         QStringLiteral("4 items \u00B7 Cache, HTTP Storage, Launch Agent"),
         10},
    };
    for (const auto& c : cases) {
        AppLeftoverFinding leftover;
        leftover.bundleIdentifier = QStringLiteral("com.example.gone");
        leftover.displayName = QStringLiteral("Gone");
        leftover.items = c.items;
        const ScanFinding finding = SmartScanViewModel::leftoverFinding(leftover);
        EXPECT_EQ(finding.explanation, c.explanation);
        // The size covers all items, including those whose kind was cut from the text: 10 + 20 +
        // 30 + 40 + 50 = 150.
        EXPECT_EQ(finding.bytes, c.bytes);
        EXPECT_EQ(finding.itemCount, c.items.size());
        EXPECT_EQ(finding.name, QStringLiteral("Gone"));
        EXPECT_EQ(finding.category, QStringLiteral("App Leftovers"));
        EXPECT_EQ(finding.possibleEffect, QStringLiteral("Its settings and data go if you install it again."));
        EXPECT_EQ(finding.risk, CleanupRisk::moderate);
        // Unlike the junk findings in these tests, a leftover counts as recoverable.
        EXPECT_TRUE(finding.isRecoverable);
        EXPECT_EQ(finding.ruleIdentifier, QStringLiteral("leftover.com.example.gone"));
    }
}

TEST_F(SmartScanFindingsTest, ALivePlaceholderStillLooksAndStartsTicked)
{
    const ScanFinding live = SmartScanViewModel::liveFinding(QStringLiteral("System Junk"), 5);
    EXPECT_EQ(live.name, QStringLiteral("System Junk"));
    EXPECT_EQ(live.category, QStringLiteral("System Junk"));
    EXPECT_EQ(live.explanation, QStringLiteral("Still looking\u2026"));
    EXPECT_TRUE(live.possibleEffect.isEmpty());
    EXPECT_EQ(live.bytes, 5);
    EXPECT_EQ(live.itemCount, 0);
    EXPECT_EQ(live.risk, CleanupRisk::low);
    EXPECT_FALSE(live.isRecoverable);
    // The identifier is built from the title, so it stays the same from one call to the next.
    EXPECT_EQ(live.ruleIdentifier, QStringLiteral("live.System Junk"));
    // Two calls with the same title and bytes still give different ids, so a placeholder cannot be
    // recognised by its id once it has been made again.
    EXPECT_NE(live.id, SmartScanViewModel::liveFinding(QStringLiteral("System Junk"), 5).id);
}

TEST_F(SmartScanFindingsTest, DeveloperFindingsInThePlacesSystemJunkReportsAreDropped)
{
    // One finding for each of nine places. Five of them, Diagnostics, Application Caches, Browser
    // Caches, Logs and Trash, are places that the junk scan reports itself, so keeping them would
    // count the same files twice.
    QList<ScanFinding> developer;
    for (const QString& place :
         {QStringLiteral("Xcode"), QStringLiteral("Diagnostics"), QStringLiteral("Application Caches"),
          QStringLiteral("Temporary Resources"), QStringLiteral("Browser Caches"), QStringLiteral("Package Managers"),
          QStringLiteral("Logs"), QStringLiteral("Trash"), QStringLiteral("Device Backups")}) {
        ScanFinding made = finding(QStringLiteral("developer.") + place, 1);
        made.category = place;
        developer.append(made);
    }
    QStringList kept;
    for (const ScanFinding& made : SmartScanViewModel::removingJunkOverlap(developer))
        kept.append(made.category);
    // The survivors stay in the order they were given.
    EXPECT_EQ(kept,
              (QStringList{QStringLiteral("Xcode"), QStringLiteral("Temporary Resources"),
                           QStringLiteral("Package Managers"), QStringLiteral("Device Backups")}));
}

TEST_F(SmartScanFindingsTest, TheProductionLeftoverScanOffersARemovedAppsLibraryDataAndItsRemovalTrashesIt)
{
    const HomeFixture home;
    // Declared after the home fixture, so it is undone before that fixture is destroyed.
    const ScopedHome scopedHome(home.homePath());
    // One app is still installed and the other has left only its data behind. Both have a folder
    // in Application Support, so the scan has to tell them apart by what is installed.
    home.addApplication({.name = QStringLiteral("Present"),
                         .bundleIdentifier = QStringLiteral("com.example.present"),
                         .parentFolder = home.addDirectory(QStringLiteral("Applications"))});
    home.addFile(QStringLiteral("Library/Application Support/com.example.present/state.json"), "{}");
    home.addFile(QStringLiteral("Library/Application Support/com.example.gone/state.json"), QByteArray(4096, 'x'));
    home.addFile(QStringLiteral("Library/Caches/com.example.gone/cache.db"), QByteArray(4096, 'x'));

    SmartScanViewModel& viewModel = make();
    const ApplicationLeftoverScanService service = ApplicationLeftoverScanService::standard(home.homePath());
    // leftoverScan() returns a callable and the second pair of parentheses runs it;
    // leftoverRemover() below works the same way.
    const AppLeftoverScanResult result = viewModel.leftoverScan()(service, {});
    ASSERT_EQ(result.findings.size(), 1);
    const AppLeftoverFinding& gone = result.findings.first();
    EXPECT_EQ(gone.bundleIdentifier, QStringLiteral("com.example.gone"));
    EXPECT_TRUE(gone.assessment.isSelectable());
    ASSERT_EQ(gone.items.size(), 2);
    // Uses the finding that the scan produced, so the size offered here can be compared with the
    // size that the removal reports.
    const ScanFinding offered = SmartScanViewModel::leftoverFinding(gone);
    EXPECT_EQ(offered.ruleIdentifier, QStringLiteral("leftover.com.example.gone"));
    // A lower bound, because the two files hold 2 × 4,096 = 8,192 bytes but may take up more than
    // that on disk.
    EXPECT_GE(offered.bytes, 8192);

    const AppLeftoverRemoval removal =
        viewModel.leftoverRemover()(gone.items, {gone}, RemovalMode::moveToTrash, service, service.libraryRoot, {});
    QCoreApplication::processEvents(); // the disk-work turn goes back on this thread
    EXPECT_EQ(removal.removedItemIdentifiers.size(), 2);
    // What the removal reports as freed has to match what was offered, so both sides must measure
    // an item in the same way.
    EXPECT_EQ(removal.removedBytes, offered.bytes);
    EXPECT_EQ(removal.itemsLeftInTrash, 0);
    EXPECT_FALSE(QFileInfo::exists(home.libraryPath(QStringLiteral("Caches/com.example.gone"))));
    // Finding the folder in the home trash shows that it was moved and not deleted. Both leftover
    // folders have this name, so the check proves that one of them arrived under it, while the
    // count above covers both.
    EXPECT_TRUE(QFileInfo::exists(home.path(QStringLiteral(".local/share/Trash/files/com.example.gone"))));
    EXPECT_TRUE(QFileInfo::exists(home.libraryPath(QStringLiteral("Application Support/com.example.present"))));
}

TEST_F(SmartScanFindingsTest, AHeldAppNeedsAMillionBytesAndFiftyMillionWithoutANoteToStartTicked)
{
    SmartScanViewModel& viewModel = make();
    // The rows sit on either side of two limits. 999,999 bytes give no finding and 1,000,000 give
    // one of moderate risk; 49,999,999 are still moderate and 50,000,000 are low. The first two
    // owners stay moderate at 80,000,000 and 900,000,000, so for them size alone does not lower
    // the risk.
    const struct {
        QString owner;
        qint64 bytes;
        std::optional<CleanupRisk> risk; // none: no finding
    } cases[] = {
        {QStringLiteral("dev.warp.Warp-Stable"), 80'000'000, CleanupRisk::moderate},
        {QStringLiteral("com.jetbrains.intellij"), 900'000'000, CleanupRisk::moderate},
        {QStringLiteral("com.example.big"), 50'000'000, CleanupRisk::low},
        {QStringLiteral("com.example.mid"), 49'999'999, CleanupRisk::moderate},
        {QStringLiteral("com.example.edge"), 1'000'000, CleanupRisk::moderate},
        {QStringLiteral("com.example.edge"), 999'999, std::nullopt},
    };
    for (const auto& c : cases) {
        const QList<ScanFinding> findings = viewModel.heldAppFindings(junkResult({
            {.bytes = c.bytes,
             .owner = c.owner,
             .fileCount = 3,
             .heldByOpenApp = true,
             .group = QStringLiteral("Tool.app")},
        }));
        if (!c.risk) {
            EXPECT_TRUE(findings.isEmpty()) << c.bytes;
            continue;
        }
        ASSERT_EQ(findings.size(), 1) << c.owner.toStdString();
        const ScanFinding& finding = findings[0];
        EXPECT_EQ(finding.risk, *c.risk) << c.owner.toStdString() << " " << c.bytes;
        EXPECT_EQ(finding.ruleIdentifier, QStringLiteral("held.") + c.owner);
        // No app is installed in this test, so the name falls back to the group without its
        // suffix, and the rule identifier uses the owner as given.
        EXPECT_EQ(finding.name, QStringLiteral("Tool"));
        EXPECT_EQ(finding.category, QStringLiteral("System Junk"));
        EXPECT_EQ(finding.explanation, QStringLiteral("Open now \u00B7 its cache can go once it quits"));
        EXPECT_EQ(finding.possibleEffect, QStringLiteral("Tool is asked to quit when you clean, then opens again."));
        EXPECT_EQ(finding.bytes, c.bytes);
        // One item of three files counts as 3: held apps count files, as chat apps do, while
        // categories count items.
        EXPECT_EQ(finding.itemCount, 3);
        EXPECT_FALSE(finding.isRecoverable);
    }
}

TEST_F(SmartScanFindingsTest, OnlyBlockedItemsOfSmartScanCategoriesCountAndTheirFilesAddUp)
{
    SmartScanViewModel& viewModel = make();
    const QString owner = QStringLiteral("com.example.open");
    // Only the first two shapes count. Neither reaches a million bytes alone, but across
    // categories they make 600,000 + 500,000 = 1,100,000 bytes and 10 + 5 = 15 files. Each of the
    // others has 9,000,000 bytes, enough to show if let in, and drops out for one reason: a
    // category that smart scan leaves out, an item that is not blocked, no owner, or a null owner.
    const QList<ScanFinding> findings = viewModel.heldAppFindings(junkResult({
        {.bytes = 600'000, .owner = owner, .fileCount = 10, .heldByOpenApp = true},
        {.category = JunkCleanupCategory::systemCaches,
         .bytes = 500'000,
         .owner = owner,
         .fileCount = 5,
         .heldByOpenApp = true},
        {.category = JunkCleanupCategory::languageFiles, .bytes = 9'000'000, .owner = owner, .heldByOpenApp = true},
        {.category = JunkCleanupCategory::developerCaches, .bytes = 9'000'000, .owner = owner, .heldByOpenApp = true},
        {.bytes = 9'000'000, .owner = owner, .group = QStringLiteral("Cleanable")},
        {.bytes = 9'000'000, .heldByOpenApp = true, .group = QStringLiteral("Nobody's")},
        {.bytes = 9'000'000, .owner = QString(), .heldByOpenApp = true, .group = QStringLiteral("Empty owner")},
    }));
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0].ruleIdentifier, QStringLiteral("held.com.example.open"));
    EXPECT_EQ(findings[0].bytes, 1'100'000);
    EXPECT_EQ(findings[0].itemCount, 15);
}

TEST_F(SmartScanFindingsTest, OwnersOfOneInstalledAppAddUpAndEachOwnerIsLookedUpOncePerCall)
{
    // With x.y installed, the owner x.y.Agent resolves to it through its prefix, so both owners
    // end in one finding.
    installed.insert(QStringLiteral("x.y"), QStringLiteral("/Applications/Xy Tool.app"));
    SmartScanViewModel& viewModel = make();
    const JunkCleanupScanResult result = junkResult({
        {.bytes = 700'000,
         .owner = QStringLiteral("x.y.Agent"),
         .heldByOpenApp = true,
         .group = QStringLiteral("Agent")},
        {.bytes = 400'000, .owner = QStringLiteral("x.y"), .heldByOpenApp = true, .group = QStringLiteral("Xy")},
        {.category = JunkCleanupCategory::oldLogs,
         .bytes = 100'000,
         .owner = QStringLiteral("x.y.Agent"),
         .heldByOpenApp = true,
         .group = QStringLiteral("Agent")},
        {.bytes = 3'000'000,
         .owner = QStringLiteral("solo"),
         .heldByOpenApp = true,
         .group = QStringLiteral("Solo.app")},
    });
    const QList<ScanFinding> findings = viewModel.heldAppFindings(result);
    ASSERT_EQ(findings.size(), 2);
    EXPECT_EQ(findings[0].ruleIdentifier, QStringLiteral("held.solo"));
    EXPECT_EQ(findings[0].name, QStringLiteral("Solo"));
    EXPECT_EQ(findings[1].ruleIdentifier, QStringLiteral("held.x.y"));
    // The name comes from the installed bundle's file name and not from the groups "Agent" and
    // "Xy".
    EXPECT_EQ(findings[1].name, QStringLiteral("Xy Tool"));
    // 700,000 + 400,000 + 100,000, from two owners and two categories. No single item reaches the
    // million that a finding needs.
    EXPECT_EQ(findings[1].bytes, 1'200'000);
    // Three lookups for four items. x.y.Agent misses and falls back to x.y, then the owner x.y
    // asks for itself. The second x.y.Agent item reuses the first answer, and solo is not asked
    // for because it has no dot.
    EXPECT_EQ(lookups, (QStringList{QStringLiteral("x.y.Agent"), QStringLiteral("x.y"), QStringLiteral("x.y")}));

    // A new call asks again.
    lookups.clear();
    viewModel.heldAppFindings(result);
    // Answers are kept for one call only, so an app installed or removed between two calls is
    // noticed.
    EXPECT_EQ(lookups.size(), 3);
}

TEST_F(SmartScanFindingsTest, AGroupsOwnerComesBeforeItsItemsOwn)
{
    SmartScanViewModel& viewModel = make();
    // Both items belong to the group "Helper", but only the first has an icon identifier. That
    // identifier becomes the owner of the whole group, ahead of the two different owners set on
    // the items.
    JunkCleanupItem first =
        junkItem(QStringLiteral("first"), JunkCleanupCategory::applicationCaches, 800'000, QStringLiteral("Helper"));
    first.iconBundleIdentifier = QStringLiteral("com.example.app");
    first.ownerBundleIdentifier = QStringLiteral("com.example.helper");
    JunkCleanupItem second = first;
    second.id = QStringLiteral("second");
    second.iconBundleIdentifier.reset();
    second.ownerBundleIdentifier = QStringLiteral("com.other.tool");
    // The loop goes over pointers because a list of the items themselves would hold copies, and
    // the flags would be lost.
    for (JunkCleanupItem* item : {&first, &second}) {
        item->isBlockedByRunningApplication = true;
        item->cleanupBlockReason = QStringLiteral("The app is open.");
    }
    // Built by hand because a shape has no field for the icon identifier.
    const JunkCleanupScanResult result(
        {JunkCleanupCategoryResult(JunkCleanupCategory::applicationCaches, {first, second})}, 2, 0, reportDate);
    const QList<ScanFinding> findings = viewModel.heldAppFindings(result);
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0].ruleIdentifier, QStringLiteral("held.com.example.app"));
    // 800,000 twice. Split between two owners, each half would be under a million bytes and give
    // no finding.
    EXPECT_EQ(findings[0].bytes, 1'600'000);
}

TEST_F(SmartScanFindingsTest, AnOwnerResolvesToTheInstalledAppOfItsLongestDottedPrefix)
{
    SmartScanViewModel& viewModel = make(Applications::inFolders);
    // The two bundles lie under different roots, one of them a folder deeper. They are written
    // after make, so the lookup has to read the folders when it is asked and not when the model is
    // built.
    dir.writeFile(QStringLiteral("system/Applications/Ab Studio.app/Contents/Info.plist"),
                  test::plistXml({{QStringLiteral("CFBundleIdentifier"), QStringLiteral("a.b")}}));
    dir.writeFile(QStringLiteral("home/Applications/Tools/Deep.app/Contents/Info.plist"),
                  test::plistXml({{QStringLiteral("CFBundleIdentifier"), QStringLiteral("a.b.c")}}));
    using Installed = SmartScanViewModel::InstalledApplication;
    // Parts are dropped from the end until an installed identifier is found. a.b.c.d stops at
    // a.b.c although a.b is installed too, and a.b.x.y goes back to a.b. Empty parts are ignored,
    // so "a..b." reads as a.b. The identifier returned is that of the app found, not the owner
    // asked for.
    const struct {
        QString owner;
        std::optional<Installed> expected;
    } cases[] = {
        {QStringLiteral("a.b.x.y"), Installed{QStringLiteral("a.b"), QStringLiteral("Ab Studio")}},
        {QStringLiteral("a.b"), Installed{QStringLiteral("a.b"), QStringLiteral("Ab Studio")}},
        {QStringLiteral("a.b.c.d"), Installed{QStringLiteral("a.b.c"), QStringLiteral("Deep")}},
        {QStringLiteral("a..b."), Installed{QStringLiteral("a.b"), QStringLiteral("Ab Studio")}},
        {QStringLiteral("a"), std::nullopt},
        {QStringLiteral("z.b"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(viewModel.installedApplication(c.owner), c.expected) << c.owner.toStdString();
}

TEST_F(SmartScanFindingsTest, ASingleWordOwnerIsNeverLookedUp)
{
    SmartScanViewModel& viewModel = make();
    EXPECT_FALSE(viewModel.installedApplication(QStringLiteral("solo")));
    // The trailing dot adds just an empty part, so this is still a single word.
    EXPECT_FALSE(viewModel.installedApplication(QStringLiteral("solo.")));
    // An empty log shows that no lookup was made at all, which a false result alone could not tell
    // from a miss.
    EXPECT_TRUE(lookups.isEmpty());
    installed.insert(QStringLiteral("a.b"), QStringLiteral("/Applications/Ab.app"));
    EXPECT_EQ(viewModel.installedApplication(QStringLiteral("a.b.c.d")),
              (SmartScanViewModel::InstalledApplication{QStringLiteral("a.b"), QStringLiteral("Ab")}));
    // From longest to shortest, ending at the first hit.
    EXPECT_EQ(lookups, (QStringList{QStringLiteral("a.b.c.d"), QStringLiteral("a.b.c"), QStringLiteral("a.b")}));
}

TEST_F(SmartScanFindingsTest, AnAppsRunningInstancesLeaveOutEndedOnesAndThisProgram)
{
    SmartScanViewModel& viewModel = make();
    const test::FakeApp own = test::fakeInstance(AppPaths::bundleIdentifier(), false);
    const test::FakeApp ended = test::fakeInstance(QStringLiteral("com.example.app"), false);
    ended->terminated = true;
    const test::FakeApp helper = test::fakeInstance(QStringLiteral("com.example.app.helper"), false);
    // This instance has a bundle path but no identifier, so there is nothing to match.
    const auto unnamed =
        std::make_shared<test::FakeRunningApplication>(QStringLiteral("/Applications/X.app"), std::nullopt);
    const test::FakeApp other = test::fakeInstance(QStringLiteral("com.example.application"), false);
    const test::FakeApp upper = test::fakeInstance(QStringLiteral("COM.EXAMPLE.APP"), false);
    running = {own, ended, helper, unnamed, other, upper};

    // The helper matches because its identifier goes on with a dot after the one asked for, and
    // the upper-case one because case is ignored. com.example.application only starts with the
    // same letters, so it stays out, as does the instance that has ended.
    EXPECT_EQ(viewModel.runningApplications(QStringLiteral("com.example.app")),
              (RunningApplicationInstances{helper, upper}));
    // This program is in the running list and its identifier matches exactly, yet it is left out
    // even when asked for by name.
    EXPECT_TRUE(viewModel.runningApplications(AppPaths::bundleIdentifier()).isEmpty());
    EXPECT_TRUE(viewModel.runningApplications(QStringLiteral("org.example.none")).isEmpty());
}

} // namespace
