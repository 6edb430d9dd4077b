/*
 * Checks the folder pane and the finding panel, which both sit on one desk and show its focused
 * folder and its opened finding. A test puts a report under review, acts through the pane, the
 * panel or the desk, and reads the outcome from row roles and texts. Taps, ticks and searches pass
 * through the desk, so a change made in one model must show up in the others. Model testers watch
 * both row lists from before the first report, and a broken row signal ends the run at once.
 */
#include "disk/DiskWorkCoordinator.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "tools/scanning/DeveloperCleanupBreakdown.h"
#include "tools/smartscan/SmartScanFixtures.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "tools/smartscan/screens/view/SmartScanDeskModel.h"
#include "tools/smartscan/screens/view/SmartScanFindingPanelModel.h"
#include "tools/smartscan/screens/view/SmartScanFolderPaneModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::smartscan_fixtures;
using test::TemporaryDirectory;

namespace {

using FindingRole = SmartScanFindingListModel::Role;
using corvane::test::fixedNow;
using corvane::test::waitMs;

// Makes a finding and then overwrites its category, which is what decides the folder the desk puts
// it in. A route given in opens marks a finding that is chosen in its own tool.
ScanFinding inFolder(const QString& category, const QString& rule, qint64 bytes, CleanupRisk risk = CleanupRisk::low,
                     std::optional<AppRoute> opens = std::nullopt)
{
    ScanFinding made = finding(rule, bytes, risk, opens);
    made.category = category;
    return made;
}

// The id doubles as the display name, so a search for the name finds the part by its id.
DeveloperCleanupBreakdown breakdown(const QString& id, qint64 bytes)
{
    DeveloperCleanupBreakdown made;
    made.id = id;
    made.displayName = id;
    made.bytes = bytes;
    made.itemCount = 2;
    return made;
}

// The pane and the panel over a desk whose view model reviews the report the test gives.
class SmartScanDeskPaneModelsTest : public ::testing::Test {
protected:
    // Attaches from the bottom up: the desk gets its view model first, then the pane and the panel
    // get the desk.
    SmartScanDeskPaneModelsTest()
    {
        SmartScanViewModel::Environment environment = temporaryEnvironment(dir, diskWork, fixedNow);
        // The parameter hides the member of the same name, so the member is reached through this.
        environment.unifiedRun = [this](SmartScanViewModel&, const std::shared_ptr<ScanService>&,
                                        const QUuid& generation) { this->generation = generation; };
        viewModel = std::make_unique<SmartScanViewModel>(
            nullptr, AuthorizedRootStore(defaults),
            std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("test")), std::move(environment));
        desk.setViewModel(viewModel.get());
        pane.setDesk(&desk);
        panel.setDesk(&desk);
    }

    // Only the desk points at the view model, so only the desk is detached. The pane and the panel
    // stay on the desk and, being declared after it, are destroyed before it.
    ~SmartScanDeskPaneModelsTest() override
    {
        viewModel->reset();
        desk.setViewModel(nullptr);
        viewModel.reset();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !diskWork.isOccupied(); }, waitMs));
    }

    // A failed assertion in here returns from this helper alone; the calling test still runs on.
    void reviewing(const SmartScanReport& report)
    {
        viewModel->startSmartScan();
        viewModel->completeUnifiedScan(generation, report);
        viewModel->beginReview();
        ASSERT_EQ(viewModel->stateCase(), SmartScanViewModel::State::reviewing);
    }

    QVariant roleOf(int row, FindingRole role) const { return pane.rows()->data(pane.rows()->index(row), int(role)); }

    // Row numbers count section headers too, so a finding's row is not its place among the
    // findings. Gives -1 when no row has the rule.
    int rowOf(const QString& rule) const
    {
        for (int row = 0; row < pane.rows()->rowCount(); ++row) {
            if (roleOf(row, FindingRole::ruleIdentifier).toString() == rule)
                return row;
        }
        return -1;
    }

    // Flattens the list for comparison in one go: a header becomes its title and total, such as
    // "Open now 2 MB", and a finding becomes its rule.
    QStringList lines() const
    {
        QStringList shown;
        for (int row = 0; row < pane.rows()->rowCount(); ++row) {
            shown.append(roleOf(row, FindingRole::isHeader).toBool()
                             ? roleOf(row, FindingRole::title).toString() + QStringLiteral(" ")
                                 + roleOf(row, FindingRole::totalText).toString()
                             : roleOf(row, FindingRole::ruleIdentifier).toString());
        }
        return shown;
    }

    TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    DiskWorkCoordinator diskWork;
    std::unique_ptr<SmartScanViewModel> viewModel;
    SmartScanDeskModel desk;
    SmartScanFolderPaneModel pane;
    SmartScanFindingPanelModel panel;
    // The testers take the row models while the members are being built, so they must stay below
    // the pane and the panel. They are then also destroyed before the models they watch.
    QAbstractItemModelTester rowsTester{pane.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester partsTester{panel.list()->rows(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    QUuid generation;
};

} // namespace

TEST_F(SmartScanDeskPaneModelsTest, AFolderChosenInItsOwnToolShowsItsTotal)
{
    // The route to another tool, not the risk, is what this finding tests: the risk is low, yet
    // the row is not ticked here.
    reviewing(reportWith({inFolder(QStringLiteral("Installers"), QStringLiteral("trash.installers"), 2'000'000,
                                   CleanupRisk::low, AppRoute::appInstallers)}));
    EXPECT_EQ(pane.title(), QStringLiteral("Installers"));
    // Sizes are decimal, so 2,000,000 bytes read as 2 MB.
    EXPECT_EQ(pane.amountText(), QStringLiteral("2 MB"));
    EXPECT_EQ(pane.caption(), QStringLiteral("chosen in its own tool"));
    EXPECT_FALSE(pane.footnoteIsGreen()) << "the folder colour's dot";
    EXPECT_EQ(pane.color(), QStringLiteral("pink"));
    ASSERT_EQ(pane.rows()->rowCount(), 1);
    EXPECT_TRUE(roleOf(0, FindingRole::isChosenInOwnTool).toBool());
    EXPECT_EQ(roleOf(0, FindingRole::opensRoute).toString(), QStringLiteral("appInstallers"));
    // Its row leads to the other tool, so it has no inside to open on the desk.
    EXPECT_FALSE(roleOf(0, FindingRole::opensInside).toBool());
}

TEST_F(SmartScanDeskPaneModelsTest, OpenAppsAndChatAppsHaveSectionsWhoseTotalsStayPut)
{
    const QString junk = QStringLiteral("System Junk");
    reviewing(reportWith({inFolder(junk, QStringLiteral("junk.applicationCaches"), 5'000'000),
                          inFolder(junk, QStringLiteral("held.ru.keepcoder.Telegram"), 3'000'000),
                          inFolder(junk, QStringLiteral("held.com.example.Editor"), 2'000'000, CleanupRisk::moderate),
                          inFolder(junk, QStringLiteral("chat.telegram.old"), 1'000'000)}));
    // The first finding has no header. An open chat app is listed with the chat apps and not under
    // Open now, so the totals are 2 MB for the editor alone and 3 + 1 = 4 MB for the chat apps.
    const QStringList expected{QStringLiteral("junk.applicationCaches"),     QStringLiteral("Open now 2 MB"),
                               QStringLiteral("held.com.example.Editor"),    QStringLiteral("Chat apps 4 MB"),
                               QStringLiteral("held.ru.keepcoder.Telegram"), QStringLiteral("chat.telegram.old")};
    EXPECT_EQ(lines(), expected);
    EXPECT_TRUE(pane.footnoteIsGreen());

    const int editor = rowOf(QStringLiteral("held.com.example.Editor"));
    // For a held app the icon's owner is the rest of the rule after "held.".
    EXPECT_EQ(roleOf(editor, FindingRole::iconOwner).toString(), QStringLiteral("com.example.Editor"));
    EXPECT_FALSE(roleOf(editor, FindingRole::isChosenInOwnTool).toBool()) << "a held app's row has its tick";
    EXPECT_FALSE(roleOf(editor, FindingRole::opensInside).toBool()) << "no chevron";
    pane.openFinding(QStringLiteral("held.com.example.Editor"));
    EXPECT_FALSE(desk.hasOpenedFinding()) << "a tap opens nothing";
    // This rule does not contain the app's identifier, so its icon owner has to come from knowing
    // the chat app.
    EXPECT_EQ(roleOf(rowOf(QStringLiteral("chat.telegram.old")), FindingRole::iconOwner).toString(),
              QStringLiteral("ru.keepcoder.Telegram"));

    pane.toggleFinding(QStringLiteral("held.com.example.Editor"));
    pane.toggleFinding(QStringLiteral("held.ru.keepcoder.Telegram"));
    // The editor's moderate risk leaves it unticked at first, so one toggle turns it on. The row
    // number from before still holds, because ticks do not reorder the list.
    EXPECT_EQ(roleOf(editor, FindingRole::tickState).toInt(), int(DeskTickState::on));
    EXPECT_EQ(lines(), expected) << "section totals do not move with ticks";
}

TEST_F(SmartScanDeskPaneModelsTest, AnotherFolderFocusedIsDrawnInTheRowsAlreadyMade)
{
    reviewing(reportWith({inFolder(QStringLiteral("System Junk"), QStringLiteral("junk.a"), 300),
                          inFolder(QStringLiteral("System Junk"), QStringLiteral("junk.b"), 200),
                          inFolder(QStringLiteral("System Junk"), QStringLiteral("junk.c"), 100),
                          inFolder(QStringLiteral("Xcode"), QStringLiteral("xcode.cache"), 90),
                          inFolder(QStringLiteral("Package Managers"), QStringLiteral("dev.npm"), 80),
                          inFolder(QStringLiteral("Package Managers"), QStringLiteral("dev.pip"), 70)}));
    // The steps below count rows from the three of System Junk, so the starting folder has to be
    // certain.
    ASSERT_EQ(pane.folderId(), QStringLiteral("System Junk"));
    QSignalSpy resets(pane.rows(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(pane.rows(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(pane.rows(), &QAbstractItemModel::rowsInserted);
    QSignalSpy folderChanges(&pane, &SmartScanFolderPaneModel::folderChanged);

    // Each step expects only the difference in length as row changes: 3 to 1 removes two, 1 to 2
    // inserts one, and 2 to 3 inserts one. The rows in common are filled with new contents.
    struct Step {
        const char* folder;
        QStringList lines;
        int removedRows;
        int insertedRows;
    };
    const Step steps[] = {
        {"Xcode", {QStringLiteral("xcode.cache")}, 2, 0},
        {"Package Managers", {QStringLiteral("dev.npm"), QStringLiteral("dev.pip")}, 0, 1},
        {"System Junk", {QStringLiteral("junk.a"), QStringLiteral("junk.b"), QStringLiteral("junk.c")}, 0, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.folder);
        // Cleared for each step, so the counts below belong to this change of folder alone.
        removed.clear();
        inserted.clear();
        folderChanges.clear();
        desk.focusFolder(QString::fromLatin1(step.folder));
        EXPECT_EQ(pane.folderId(), QString::fromLatin1(step.folder));
        EXPECT_EQ(folderChanges.count(), 1) << "the list is told to start at the top";
        EXPECT_EQ(lines(), step.lines);
        // Adds up rows and not signals, since one signal may cover a range. Its arguments are
        // parent, first and last, with last included: first 1 and last 2 make two rows.
        const auto rowsIn = [](const QSignalSpy& spy) {
            int rows = 0;
            for (const QList<QVariant>& range : spy)
                rows += range.at(2).toInt() - range.at(1).toInt() + 1;
            return rows;
        };
        EXPECT_EQ(rowsIn(removed), step.removedRows);
        EXPECT_EQ(rowsIn(inserted), step.insertedRows);
    }
    EXPECT_EQ(resets.count(), 0) << "the rows made are kept";

    // Within the folder shown, a tick still changes its own row alone.
    QSignalSpy changes(pane.rows(), &QAbstractItemModel::dataChanged);
    folderChanges.clear();
    pane.toggleFinding(QStringLiteral("junk.b"));
    ASSERT_EQ(changes.count(), 1);
    // The first and last index of the change are the same row, so nothing around the ticked
    // finding is redrawn.
    EXPECT_EQ(changes.first().at(0).toModelIndex().row(), rowOf(QStringLiteral("junk.b")));
    EXPECT_EQ(changes.first().at(1).toModelIndex().row(), rowOf(QStringLiteral("junk.b")));
    // A tick must not announce a new folder, or the list would jump back to its top.
    EXPECT_EQ(folderChanges.count(), 0);
}

TEST_F(SmartScanDeskPaneModelsTest, PanelOfADeveloperFindingTickedAsAWhole)
{
    // The parts of 1, 5 and 3 MB add up to the finding's 9 MB.
    ScanFinding derived = inFolder(QStringLiteral("Xcode"), QStringLiteral("developer.xcode.derived-data"), 9'000'000);
    derived.explanation = QStringLiteral("Build products Xcode makes again.");
    derived.possibleEffect = QStringLiteral("The next build takes longer");
    derived.breakdowns = {breakdown(QStringLiteral("A"), 1'000'000), breakdown(QStringLiteral("B"), 5'000'000),
                          breakdown(QStringLiteral("C"), 3'000'000)};
    reviewing(reportWith({derived}));
    pane.openFinding(derived.ruleIdentifier);
    ASSERT_TRUE(desk.hasOpenedFinding());
    EXPECT_EQ(panel.caption(), QStringLiteral("Xcode \u00B7 inside"));
    // The panel joins the explanation and the possible effect with a space.
    EXPECT_EQ(panel.explanation(), QStringLiteral("Build products Xcode makes again. The next build takes longer"));
    EXPECT_EQ(panel.closingText(), QStringLiteral("One tick covers everything listed here."));
    EXPECT_TRUE(panel.closingIsGreen());
    // Having parts is not enough to tick them one by one: these are listed for information under
    // the finding's single tick.
    EXPECT_FALSE(panel.list()->ticksPerPart());
    EXPECT_EQ(panel.list()->rows()->rowCount(), 3);
    EXPECT_EQ(panel.amountCaption(), QStringLiteral("ticked"));

    panel.toggleFinding();
    EXPECT_EQ(panel.amountCaption(), QStringLiteral("not ticked"));
    // Unticked, the panel still shows the full size, and only the caption says that it does not
    // count.
    EXPECT_EQ(panel.amountText(), QStringLiteral("9 MB"));
    EXPECT_FALSE(panel.closingIsGreen()) << "an unticked finding's dot takes the folder's shade";

    // The search is the desk's: typing in the list reaches it, and opening again resets it.
    panel.list()->setQuery(QStringLiteral(" b "));
    EXPECT_EQ(desk.insideQuery(), QStringLiteral(" b "));
    // The desk keeps the text as typed, spaces included, while the match ignores the outer spaces
    // and the case, so only part B remains.
    EXPECT_EQ(panel.list()->rows()->rowCount(), 1);
    // Opening the finding that is already open counts as a fresh opening and clears the search.
    desk.openFinding(derived.ruleIdentifier);
    EXPECT_EQ(panel.list()->query(), QString());
    EXPECT_EQ(panel.list()->rows()->rowCount(), 3);

    panel.close();
    EXPECT_FALSE(desk.hasOpenedFinding());
}

TEST_F(SmartScanDeskPaneModelsTest, PanelOfTrashFindsTicksEachPart)
{
    const QString rule = QStringLiteral("trash.project-builds");
    // The finding has no breakdowns; its parts come from the three trash finds with the same rule,
    // 300 + 200 + 100 = 600 bytes.
    ScanFinding builds = inFolder(QStringLiteral("Project Builds"), rule, 600);
    SmartScanReport report = reportWith({builds});
    report.trashFinds = {trashFind(QStringLiteral("a/build"), rule, 300),
                         trashFind(QStringLiteral("b/build"), rule, 200),
                         trashFind(QStringLiteral("c/build"), rule, 100)};
    reviewing(report);
    pane.openFinding(rule);
    ASSERT_TRUE(panel.list()->ticksPerPart());
    EXPECT_EQ(panel.closingText(), QStringLiteral("Untick anything you want to keep; the rest is cleaned."));
    // Copies the id before the tick, because the rows it is read from change with it.
    const QString first = panel.list()->rows()->rows().first().id;
    panel.list()->togglePart(first);
    EXPECT_EQ(panel.tickState(), int(DeskTickState::mixed));
    // The largest part comes first, so unticking it takes 300 of the 600 bytes and leaves 200 +
    // 100.
    EXPECT_EQ(panel.amountText(), QStringLiteral("300 bytes"));
    EXPECT_EQ(panel.amountCaption(), QStringLiteral("of 600 bytes ticked"));
    // The unticked part keeps its place at the top, so a row does not move away under the pointer.
    EXPECT_FALSE(panel.list()->rows()->rows().first().isTicked);
}
