/*
 * Tests the app leftovers page at two levels: the page model alone, and the QML page loaded in a
 * window. Both run over a real view model whose scan and removal are replaced by lambdas, so no
 * disk is read or changed. Data runs from the hand-made findings through a fake scan into the view
 * model, from there into the page model, and on into the QML items that the window tests look up
 * by object name. Scans and removals finish on background workers, so a test starts one and then
 * waits for the state it expects. Switches and gates on the shared helper have to be set before
 * the scan or removal they are meant to affect starts.
 */
#include "ui/QmlPageTest.h"

#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "support/Gate.h"
#include "support/ItemModelCheck.h"
#include "support/ModelRows.h"
#include "support/PageWalk.h"
#include "support/QuickItemSearch.h"
#include "support/TestConstants.h"
#include "tools/leftovers/AppLeftoverScanError.h"
#include "tools/leftovers/AppLeftoverSemanticValidationError.h"
#include "tools/leftovers/AppLeftoversSort.h"
#include "tools/leftovers/AppLeftoversViewModel.h"
#include "tools/leftovers/view/AppLeftoversPageModel.h"
#include "tools/leftovers/view/LeftoverRowModels.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <atomic>
#include <functional>

// Pulls in the statically linked QML plugin, which the linker could otherwise drop because no C++
// here refers to it. The macro has to stay at global scope, outside the namespaces below.
Q_IMPORT_QML_PLUGIN(Corvane_UI_RemovePlugin)

namespace corvane {
namespace {

using corvane::test::waitMs;
using Kind = AppLeftoversState::Kind;

// Makes one leftover place. The category changes only the category field: the path always lies
// under Caches, so an HTTP storage place still has a Caches path, and the path checks below count
// on that.
OwnedApplicationItem place(const QString& id, qint64 bytes,
                           ApplicationDataCategory category = ApplicationDataCategory::cache)
{
    OwnedApplicationItem item;
    item.candidate.id = id;
    // The id doubles as the last part of the path, so "g1" becomes /home/ada/Library/Caches/g1.
    // The home part has to match the one in hostOf for the page to shorten it to "~".
    item.candidate.url = QStringLiteral("/home/ada/Library/Caches/") + id;
    item.candidate.allocatedSize = bytes;
    item.category = category;
    return item;
}

// Makes a finding that is either removable or look only. The flag changes just two fields, the
// lifecycle and the evidence strength; route, exclusivity and risk are the same for both, so a
// difference between the sections comes from those two.
AppLeftoverFinding finding(const QString& id, const QString& name, QList<OwnedApplicationItem> items,
                           bool selectable = true)
{
    AppLeftoverFinding made{id, name, std::move(items), {}, true};
    made.assessment.route = LeftoverFindingRoute::appLeftovers;
    // As the scan judges them: only a name hints at the owner of look-only data.
    made.assessment.lifecycle =
        selectable ? LeftoverOwnerLifecycleState::possiblyRemoved : LeftoverOwnerLifecycleState::unknown;
    made.assessment.evidenceStrength = selectable ? LeftoverEvidenceStrength::strong : LeftoverEvidenceStrength::weak;
    made.assessment.exclusivity = LeftoverOwnershipExclusivity::exclusive;
    made.assessment.removalRisk = LeftoverRemovalRisk::low;
    made.assessment.explanation = QStringLiteral("Nothing installed claims it.");
    // Two pieces of evidence of different strength, so the pane has one row that supports the
    // finding and one that does not. The pane test expects exactly "true", "false" in this order.
    made.assessment.evidence = {
        {LeftoverEvidenceKind::canonicalLocation, LeftoverEvidenceStrength::moderate, QStringLiteral("In Caches.")},
        {LeftoverEvidenceKind::filenameInference, LeftoverEvidenceStrength::weak, QStringLiteral("Named like it.")}};
    return made;
}

// Two removed apps and one that is look only.
QList<AppLeftoverFinding> findings()
{
    // The look-only finding stands in the middle on purpose for the order check: the page has to
    // move it behind "Small" to form its two sections. The sizes are 1,000,000 and 0 bytes for
    // Gone, 300 for Look and 0 for Small.
    return {
        finding("com.example.gone", "Gone",
                {place("g1", 1'000'000), place("g2", 0, ApplicationDataCategory::httpStorage)}),
        finding("org.example.look", "Look", {place("l1", 300)}, false),
        finding("net.example.small", "Small", {place("s1", 0)}),
    };
}

// A view model showing the findings, over a removal that records its calls.
class Leftovers {
public:
    // Returns only once a first scan has put the given findings on show, so a test begins in the
    // ready state. One that needs the idle state calls startOver() first.
    explicit Leftovers(QList<AppLeftoverFinding> shown)
        : next(std::move(shown))
    {
        AppLeftoversViewModel::Environment environment;
        environment.diskWork = &diskWork;
        // Captures this, as the removal below does, so the helper has to stay where it was built
        // for as long as a worker may run.
        environment.scan = [this](const ApplicationLeftoverScanService&, const AppLeftoverScanProgressHandler&,
                                  std::stop_token stop) {
            // The gate comes before the failure and the result, so a test can hold the scan in its
            // scanning state and look at the page before either outcome arrives. The stop token
            // goes along so that the wait can be told of a cancelled scan.
            if (test::Gate* gate = scanGate.load())
                gate->wait(stop);
            if (scanFails)
                throw AppLeftoverScanError::candidateBecameSymbolicLink(QStringLiteral("/L/x"));
            AppLeftoverScanResult result;
            // Read when the scan ends, not when it starts. The list is a plain member without a
            // lock, so change it only while no scan is running.
            result.findings = next;
            return result;
        };
        environment.remove = [this](const QList<OwnedApplicationItem>& items, const QList<AppLeftoverFinding>&,
                                    RemovalMode mode, const ApplicationLeftoverScanService&, const QString&,
                                    std::stop_token stop) {
            if (test::Gate* gate = removeGate.load())
                gate->wait(stop);
            // Recorded before the failure check, so a removal that throws is listed here too.
            modes.push_back(mode);
            if (fails)
                throw AppLeftoverSemanticValidationError(AppLeftoverSemanticValidationError::Case::ownerBecameActive,
                                                         QStringLiteral("Gone"));
            AppLeftoverRemoval removal;
            // Reports each item it was handed as removed. Gone's two places give 1,000,000 + 0
            // bytes, and both ids go into the result, which lets the view model drop the whole
            // finding.
            for (const OwnedApplicationItem& item : items) {
                removal.removedItemIdentifiers.insert(item.id());
                removal.removedBytes += item.candidate.allocatedSize;
            }
            // Only a permanent delete can report items left in the Trash. With leftInTrash at 1, a
            // move to the Trash still reports 0.
            removal.itemsLeftInTrash = mode == RemovalMode::deletePermanently ? leftInTrash : 0;
            return removal;
        };
        viewModel = std::make_unique<AppLeftoversViewModel>(DistributionEdition::direct, nullptr,
                                                            ApplicationLeftoverScanService{},
                                                            QStringLiteral("/home/ada/Library"), environment);
        // The gates and failure switches still have their initial values here, so this first scan
        // neither waits nor throws.
        viewModel->startScan();
        EXPECT_TRUE(QTest::qWaitFor([&] { return viewModel->stateKind() == Kind::ready; }, waitMs));
    }
    ~Leftovers()
    {
        // Both gates are opened first, since a worker still waiting at one would keep
        // waitForDone() from returning. The pool then has to run dry before the members go,
        // because the lambdas reach them through this.
        scanning.open();
        removing.open();
        corvane::backgroundPool().waitForDone();
    }

    // Where scans and removals wait, when set; declared first, so they outlive the workers.
    test::Gate scanning;
    test::Gate removing;
    // Atomic because the test thread sets the pointer while a worker reads it. Null means that the
    // scan runs straight through.
    std::atomic<test::Gate*> scanGate = nullptr;
    std::atomic<test::Gate*> removeGate = nullptr;
    DiskWorkCoordinator diskWork;
    // Declared after diskWork, so a turn that is still held is destroyed before the coordinator it
    // came from.
    std::optional<DiskWorkTurn> held; // another job's turn
    QList<AppLeftoverFinding> next; // what the next scan finds
    std::vector<RemovalMode> modes;
    int leftInTrash = 0;
    std::atomic<bool> fails = false;
    std::atomic<bool> scanFails = false;
    // Declared last and so destroyed first, while diskWork, to which its environment holds a
    // pointer, still exists.
    std::unique_ptr<AppLeftoversViewModel> viewModel;
};

// Builds the page model's surroundings without touching the real machine. The free space is a
// fixed answer, where nullopt stands for no known value. Revealed paths are added to the given
// list, which has to outlive the page model, or dropped when there is none.
AppLeftoversPageModel::Environment hostOf(std::optional<qint64> freeSpace, QStringList* revealed = nullptr)
{
    AppLeftoversPageModel::Environment environment;
    environment.home = QStringLiteral("/home/ada");
    environment.freeSpace = [freeSpace] { return freeSpace; };
    environment.reveal = [revealed](const QStringList& paths) {
        if (revealed)
            *revealed += paths;
    };
    return environment;
}

// Reads one role from each row as text, so that a whole column can be compared at once. Booleans
// come out as "true" and "false". A role that a row lacks gives an empty string, the same as a
// role that is present but empty.
QStringList column(QAbstractItemModel* model, const char* role)
{
    QStringList values;
    for (const QVariant& row : test::modelRows(*model))
        values.append(row.toMap().value(QString::fromLatin1(role)).toString());
    return values;
}

TEST(AppLeftoversPageModelTest, TheListHasTwoSectionsAndFollowsTheClickedFinding)
{
    Leftovers leftovers(findings());
    AppLeftoversPageModel page(hostOf(std::nullopt));
    // The three checks are attached before the view model is set, so they watch the first filling
    // of the lists as well as the later changes from focus and search.
    test::ItemModelCheck rowsCheck(page.findings());
    test::ItemModelCheck itemsCheck(page.items());
    test::ItemModelCheck evidenceCheck(page.evidence());
    page.setViewModel(leftovers.viewModel.get());

    // The scan delivered gone, look, small. The page lists the two removable findings first and
    // the look-only one last.
    EXPECT_EQ(column(page.findings(), "bundleIdentifier"),
              QStringList({"com.example.gone", "net.example.small", "org.example.look"}));
    EXPECT_EQ(column(page.findings(), "section"), QStringList({"The app is gone", "The app is gone", "Look only"}));
    // Only each section's first row carries its heading.
    EXPECT_EQ(column(page.findings(), "heading"), QStringList({"The app is gone", "", "Look only"}));
    EXPECT_EQ(
        column(page.findings(), "subtitle"),
        QStringList({"Not installed \u00B7 2 places", "Not installed \u00B7 1 place", "Owner unknown \u00B7 1 place"}))
        << "nothing shows the look-only data's app to be gone";
    EXPECT_EQ(page.foundCaption(), QStringLiteral("from 3 removed apps"));
    // Nothing clicked: the first app that is gone.
    EXPECT_EQ(page.focusedBundleIdentifier(), QStringLiteral("com.example.gone"));
    // The row flag has to agree with focusedBundleIdentifier() even when the focus was chosen by
    // default and nothing was clicked.
    EXPECT_EQ(column(page.findings(), "isFocused"), QStringList({"true", "false", "false"}));

    // Moves the focus to the finding with weak evidence and an unknown owner, which changes the
    // pane's wording and makes it unselectable.
    page.focus(QStringLiteral("org.example.look"));
    EXPECT_EQ(page.paneSecondary(), QStringLiteral("look only"));
    EXPECT_EQ(page.paneExplanation(),
              QStringLiteral("Corvane can\u2019t tell which app these belong to or whether it\u2019s still installed, "
                             "so it won\u2019t remove them."));
    EXPECT_FALSE(page.focusedSelectable());
    EXPECT_EQ(page.whyLabel(), QStringLiteral("Only the name matches"));

    // The clicked finding leaves the list: the first listed one shows; it comes back with it.
    leftovers.viewModel->setSearchText(QStringLiteral("gone"));
    EXPECT_EQ(page.focusedBundleIdentifier(), QStringLiteral("com.example.gone"));
    leftovers.viewModel->setSearchText({});
    EXPECT_EQ(page.focusedBundleIdentifier(), QStringLiteral("org.example.look"));
    // Read at the end, so the checks cover the fill, the change of focus and both searches.
    EXPECT_TRUE(rowsCheck.failures().isEmpty()) << rowsCheck.text();
    EXPECT_TRUE(itemsCheck.failures().isEmpty()) << itemsCheck.text();
    EXPECT_TRUE(evidenceCheck.failures().isEmpty()) << evidenceCheck.text();
}

// The steps run on one view model and add up: the third step's ticks come on top of those of the
// second.
TEST(AppLeftoversPageModelTest, TheActionBarAndTheFoundNoteFollowTheTicks)
{
    Leftovers leftovers(findings());
    AppLeftoversPageModel page(hostOf(std::nullopt));
    page.setViewModel(leftovers.viewModel.get());
    // The second step ticks g2 and s1, both of 0 bytes. The button is enabled although nothing
    // would be freed, so it goes by the number of ticked places and not by their size. The third
    // step adds g1, which brings the total to 1,000,000 bytes, shown as 1 MB. The count stays at 2
    // apps because g1 and g2 both belong to Gone.
    struct Step {
        const char* name;
        QStringList toggle;
        QString button;
        bool disabled;
        bool hasNote;
        QString tail;
    } steps[] = {
        {"nothing ticked", {}, QStringLiteral("Remove"), true, false, QStringLiteral(" selected \u00B7 0 apps")},
        {"only empty places ticked",
         {"g2", "s1"},
         QStringLiteral("Remove ") + formatByteCount(0),
         false,
         false,
         QStringLiteral(" selected \u00B7 2 apps")},
        {"a megabyte ticked",
         {"g1"},
         QStringLiteral("Remove 1 MB"),
         false,
         true,
         QStringLiteral(" selected \u00B7 2 apps")},
    };
    for (const Step& step : steps) {
        for (const QString& id : step.toggle)
            leftovers.viewModel->toggleItem(id);
        EXPECT_EQ(page.removeButtonTitle(), step.button) << step.name;
        EXPECT_EQ(page.removeDisabled(), step.disabled) << step.name;
        EXPECT_EQ(page.hasFoundNote(), step.hasNote) << step.name;
        EXPECT_EQ(page.selectionTail(), step.tail) << step.name;
    }
    EXPECT_EQ(page.foundNote(), QStringLiteral("1 MB in one click"));
    // The 300 bytes are l1, the one place of the look-only finding. They are counted apart from
    // what was ticked above.
    EXPECT_EQ(page.lookOnlyBytes(), 300);
    EXPECT_EQ(page.yourCallBytes(), 0);
}

// The pane shows Gone throughout, since nothing is clicked and it is the first removable finding.
// Its two places hold 1,000,000 + 0 bytes, hence "of 1 MB".
TEST(AppLeftoversPageModelTest, ThePaneCountsItsOwnTicksAndNamesItsPlaces)
{
    Leftovers leftovers(findings());
    QStringList revealed;
    AppLeftoversPageModel page(hostOf(std::nullopt, &revealed));
    page.setViewModel(leftovers.viewModel.get());
    EXPECT_EQ(page.panePrimary(), QStringLiteral("Zero KB"));
    EXPECT_EQ(page.paneSecondary(), QStringLiteral("of 1 MB ticked"));
    leftovers.viewModel->toggleItem(QStringLiteral("s1"));
    EXPECT_EQ(page.panePrimary(), QStringLiteral("Zero KB"));
    leftovers.viewModel->toggleItem(QStringLiteral("g1"));
    EXPECT_EQ(page.panePrimary(), QStringLiteral("1 MB"));

    // The label follows the category while the path below follows the URL, which is why g2 reads
    // "HTTP storage" yet lies under Caches.
    EXPECT_EQ(column(page.items(), "label"), QStringList({"Caches", "HTTP storage"}));
    EXPECT_EQ(column(page.items(), "folderColor"), QStringList({"blue", "blue"}));
    EXPECT_EQ(column(page.items(), "path"), QStringList({"~/Library/Caches/g1", "~/Library/Caches/g2"}));
    EXPECT_EQ(column(page.items(), "size"), QStringList({"1 MB", "Zero KB"}));
    EXPECT_EQ(column(page.items(), "isTicked"), QStringList({"true", "false"}));
    EXPECT_EQ(column(page.evidence(), "supports"), QStringList({"true", "false"}));
    EXPECT_EQ(page.whyLabel(), QStringLiteral("No app on your Mac uses it"));
    // The reveal takes the full path and hands it on unchanged; the "~" form is only for display.
    page.reveal(QStringLiteral("/home/ada/Library/Caches/g1"));
    EXPECT_EQ(revealed, QStringList{QStringLiteral("/home/ada/Library/Caches/g1")});
}

// Runs the same removal of Gone's two places once by each method. The free space matters only for
// a permanent delete, because a move to the Trash gives no space back until the Trash is emptied.
TEST(AppLeftoversPageModelTest, ConfirmingMeasuresTheFreeSpaceOnlyBeforeAPermanentDelete)
{
    struct Case {
        const char* name;
        LFRemovalMethod method;
        RemovalMode mode;
        std::optional<qint64> freeBefore;
        QString sentence;
    } cases[] = {
        {"to the Trash", LFRemovalMethod::moveToTrash, RemovalMode::moveToTrash, std::nullopt,
         QStringLiteral("moved to the Trash from 2 places. Empty the Trash to get the space back.")},
        {"for good", LFRemovalMethod::deletePermanently, RemovalMode::deletePermanently, 5'000'000'000,
         QStringLiteral("deleted for good from 2 places 1 couldn\u2019t be deleted and are still in the Trash.")},
    };
    // Each case needs its own helper, as a removal takes the finding out of the list and leaves
    // the view model in its completed state.
    for (const Case& test : cases) {
        Leftovers leftovers(findings());
        leftovers.leftInTrash = 1;
        // The host offers the same 5,000,000,000 bytes in both cases. A missing value after a move
        // to the Trash therefore comes from the page's choice and not from the host.
        AppLeftoversPageModel page(hostOf(5'000'000'000));
        page.setViewModel(leftovers.viewModel.get());
        // Ticks g1 and g2 together, which gives the dialog its 2 places and 1,000,000 bytes. The
        // argument is a newly built finding with the same content, not the object the view model
        // holds.
        leftovers.viewModel->toggleFinding(findings().at(0));

        page.present();
        ASSERT_TRUE(page.confirmsRemoval()) << test.name;
        LFRemoveDialog* dialog = page.presentation()->dialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->content().title, QStringLiteral("Remove Gone\u2019s leftovers?"));
        EXPECT_EQ(dialog->content().detail, QStringLiteral("2 places in your Library"));
        EXPECT_EQ(dialog->content().defaultMethod, LFRemovalMethod::moveToTrash);
        EXPECT_EQ(dialog->content().bytes, 1'000'000);
        // The dialog takes the method in its text form, as it would arrive from QML. It starts on
        // the Trash, so the permanent delete has to be picked before confirming.
        dialog->pick(toString(test.method));
        dialog->confirm();
        EXPECT_FALSE(page.confirmsRemoval()) << test.name;
        // Checked right after confirming and before waiting for the end, so the value has to be
        // taken before the removal can change the free space.
        EXPECT_EQ(page.freeBefore(), test.freeBefore) << test.name;
        ASSERT_TRUE(QTest::qWaitFor([&] { return leftovers.viewModel->stateKind() == Kind::completed; }, waitMs));
        // Exactly one removal in the chosen mode; a second call would make this list longer.
        EXPECT_EQ(leftovers.modes, std::vector<RemovalMode>{test.mode}) << test.name;
        EXPECT_EQ(page.phase(), QStringLiteral("completed"));
        EXPECT_EQ(page.outcomeSentence(), test.sentence) << test.name;

        // The done page opened again, after another page was visited, keeps its before and after.
        AppLeftoversPageModel revisited(hostOf(std::nullopt));
        revisited.setViewModel(leftovers.viewModel.get());
        // The second page model's host reports no free space and nothing was confirmed on it, so
        // the 5,000,000,000 can only have been kept outside the first page model.
        EXPECT_EQ(revisited.freeBefore(), test.freeBefore) << test.name;
    }
}

// A change the view model makes in several steps (a scan's start and result, a removal's start
// and outcome, a start over) reaches the page once, whole: what the page tells at each change
// is the phase with the findings as they end.
TEST(AppLeftoversPageModelTest, AChangeInStepsReachesThePageOnceWhole)
{
    Leftovers leftovers(findings());
    AppLeftoversPageModel page(hostOf(std::nullopt));
    page.setViewModel(leftovers.viewModel.get());
    // One entry for each changed signal: the phase, the finding count and the number of rows at
    // that moment. Count and rows are both noted because a list updated too late would show up as
    // unequal numbers, such as 2/3.
    QStringList told;
    QObject::connect(&page, &AppLeftoversPageModel::changed, &page, [&] {
        told.append(
            QStringLiteral("%1 %2/%3").arg(page.phase()).arg(page.findingCount()).arg(page.findings()->rowCount()));
    });
    const auto settles = [&](Kind kind) {
        return QTest::qWaitFor([&] { return leftovers.viewModel->stateKind() == kind; }, waitMs);
    };

    // The changes run in order on one view model, and each needs the state in which the one before
    // it ended: the removal starts from the fresh scan's findings, and the start over from the
    // completed removal. During the new scan the old three findings stay listed, hence "scanning
    // 3/3".
    const struct {
        const char* change;
        std::function<void()> make;
        Kind ends;
        QStringList told;
    } changes[] = {
        {"a scan", [&] { leftovers.viewModel->startScan(); }, Kind::ready, {"scanning 3/3", "ready 3/3"}},
        {"a removal",
         [&] {
             // Ticking the finding also tells the page of a change. That entry is cleared on the
             // next line, so only the removal's own signals are compared. The page still says
             // "ready" when the removal starts, and Gone has left the list at the end, so 3/3
             // becomes 2/2.
             leftovers.viewModel->toggleFinding(findings().at(0));
             told.clear();
             (void)leftovers.viewModel->removeSelectedItems(false);
         },
         Kind::completed,
         {"ready 3/3", "completed 2/2"}},
        {"a start over", [&] { leftovers.viewModel->startOver(); }, Kind::idle, {"idle 0/0"}},
    };
    for (const auto& change : changes) {
        told.clear();
        change.make();
        ASSERT_TRUE(settles(change.ends)) << change.change;
        // Compares the whole list, so an extra signal fails just as a missing one does, even if it
        // repeats the same phase and counts.
        EXPECT_EQ(told, change.told) << change.change;
    }
}

// Adds nothing of its own; the base fixture supplies the window, the engine, page loading, item
// lookup and the collected QML warnings that the tests below use.
class AppLeftoversPageViewTest : public test::QmlPageTest {};

// Every screen of the page loads without a QML warning, in each look.
TEST_F(AppLeftoversPageViewTest, EveryScreenLoadsCleanly)
{
    // Each screen is given by the steps that bring the view model to it and by the object name of
    // an item that has to exist once the page has loaded. The steps run before the page loads, so
    // the page opens straight on that screen.
    struct Screen {
        const char* label;
        std::function<void(Leftovers&)> reach;
        const char* shown;
    };
    const Screen screens[] = {
        {"ready", [](Leftovers&) {}, "leftoversResults"},
        {"idle", [](Leftovers& l) { l.viewModel->startOver(); }, "leftoversIntro"},
        {"waiting",
         [](Leftovers& l) {
             l.viewModel->startOver();
             // Taking the only turn at the disk first makes the scan that follows wait behind
             // another job. The result is the waiting screen, without any need for a gate.
             l.held = l.diskWork.tryAcquire();
             l.viewModel->startScan();
         },
         "leftoversScanSteps"},
        {"empty",
         [](Leftovers& l) {
             l.viewModel->startOver();
             // The list is emptied between the start over and the new scan, when no worker is
             // reading it.
             l.next = {};
             l.viewModel->startScan();
             // A failed assertion here leaves only this lambda. The loop checks HasFatalFailure()
             // after the call for that reason, and again after loadPage().
             ASSERT_TRUE(QTest::qWaitFor([&] { return l.viewModel->stateKind() == Kind::ready; }, waitMs));
         },
         "leftoversAllClear"},
        {"completed",
         [](Leftovers& l) {
             l.viewModel->toggleItem(QStringLiteral("g1"));
             (void)l.viewModel->removeSelectedItems(true);
             ASSERT_TRUE(QTest::qWaitFor([&] { return l.viewModel->stateKind() == Kind::completed; }, waitMs));
         },
         "leftoversDone"},
    };
    for (const Screen& screen : screens) {
        Leftovers leftovers(findings());
        screen.reach(leftovers);
        if (HasFatalFailure())
            return;
        loadPage(QStringLiteral("AppLeftoversPage.qml"),
                 {{QStringLiteral("viewModel"), QVariant::fromValue(leftovers.viewModel.get())}}, true);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(QTest::qWaitFor([&] { return item(screen.shown) != nullptr; }, waitMs)) << screen.label;
        EXPECT_TRUE(warnings_.isEmpty()) << screen.label << ": " << warnings_.text();
        // The page holds a pointer to this round's view model, so the engine and the page with it
        // have to go before leftovers is destroyed at the end of the round.
        engine.reset();
        // Only the waiting screen sets this. The turn is given back once the page is gone and
        // before the helper's destructor waits for its workers, at which point the turn would
        // still be held.
        if (leftovers.held)
            leftovers.held.reset();
    }
}

// One session through every state, with motion, so every page change runs its transition:
// idle, scanning, ready, cleaning, done, ready again and a failed scan, without one warning,
// binding loop or script error.
TEST_F(AppLeftoversPageViewTest, OneSessionThroughEveryStateWithMotionWarnsOfNothing)
{
    Leftovers leftovers(findings());
    leftovers.viewModel->startOver();
    // The last argument is false here, while the other tests pass true. This is the load that runs
    // with motion, so an item may exist for a while before it is visible.
    loadPage(QStringLiteral("AppLeftoversPage.qml"),
             {{QStringLiteral("viewModel"), QVariant::fromValue(leftovers.viewModel.get())}}, false);
    ASSERT_FALSE(HasFatalFailure());
    // Waits for the view model first and then for the screen. Visibility is asked for as well as
    // existence, since a screen can already be made but still hidden during a transition.
    const auto reaches = [&](Kind kind, const char* shown) {
        return QTest::qWaitFor([&] { return leftovers.viewModel->stateKind() == kind; }, waitMs)
            && QTest::qWaitFor([&] { return item(shown) != nullptr && item(shown)->isVisible(); }, waitMs);
    };
    ASSERT_TRUE(reaches(Kind::idle, "leftoversIntro"));

    // Set after the constructor's scan and before this one. Without the gate the fake scan could
    // finish before the scanning screen was ever seen.
    leftovers.scanGate = &leftovers.scanning;
    leftovers.viewModel->startScan();
    ASSERT_TRUE(reaches(Kind::scanning, "leftoversScanSteps"));
    leftovers.scanning.open();
    ASSERT_TRUE(reaches(Kind::ready, "leftoversResults"));
    // Both sections head their first rows.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return test::visibleTexts(window->contentItem()).contains(QStringLiteral("The app is gone")); }, waitMs));

    // Holds the removal in the same way, so that the cleaning screen stays up until the gate is
    // opened below.
    leftovers.removeGate = &leftovers.removing;
    // Only g1 is ticked. Gone keeps g2, so there is still a place of it to list when the results
    // are reviewed afterwards.
    leftovers.viewModel->toggleItem(QStringLiteral("g1"));
    (void)leftovers.viewModel->removeSelectedItems(false);
    ASSERT_TRUE(reaches(Kind::cleaning, "leftoversRemoving"));
    leftovers.removing.open();
    ASSERT_TRUE(reaches(Kind::completed, "leftoversDone"));

    // "Review what's left": the list again, one place fewer.
    leftovers.viewModel->reviewWhatsLeft();
    ASSERT_TRUE(reaches(Kind::ready, "leftoversResults"));

    leftovers.viewModel->startOver();
    // Set before the scan starts, because the worker reads the switch during its run.
    leftovers.scanFails = true;
    leftovers.viewModel->startScan();
    ASSERT_TRUE(reaches(Kind::failed, "leftoversFailed"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// A move between phases builds the page of the new phase only: no introduction is made for a
// move and torn down again at once (hidden, then freed later).
TEST_F(AppLeftoversPageViewTest, AMoveBetweenPhasesMakesNoIntroductionOnlyToTearItDown)
{
    Leftovers leftovers(findings());
    leftovers.viewModel->startOver();
    loadPage(QStringLiteral("AppLeftoversPage.qml"),
             {{QStringLiteral("viewModel"), QVariant::fromValue(leftovers.viewModel.get())}}, true);
    ASSERT_FALSE(HasFatalFailure());
    // The page model is made inside the QML page, so it is fetched from the root item's property
    // and belongs to the page.
    auto* page = item("page")->property("page").value<AppLeftoversPageModel*>();
    ASSERT_NE(page, nullptr);
    // Counts introductions that are in the window's item tree but not visible. One that was made
    // and thrown away stays in the tree, hidden, until it is freed, so it is caught here.
    const auto tornDownIntroductions = [&] {
        const QList<QQuickItem*> made = test::findVisualItems(window->contentItem(), QStringLiteral("leftoversIntro"));
        return std::count_if(made.cbegin(), made.cend(), [](const QQuickItem* intro) { return !intro->isVisible(); });
    };
    QStringList moves;
    QString last = page->phase();
    // Counts while the signal is being handled, because a hidden introduction may be freed soon
    // afterwards and a later count would miss it. Signals that keep the phase are skipped, as a
    // tick also sends one.
    QObject::connect(page, &AppLeftoversPageModel::changed, page, [&] {
        if (page->phase() == last)
            return;
        last = page->phase();
        moves.append(last + QStringLiteral(":") + QString::number(tornDownIntroductions()));
    });

    leftovers.viewModel->startScan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return leftovers.viewModel->stateKind() == Kind::ready; }, waitMs));
    leftovers.viewModel->toggleItem(QStringLiteral("g1"));
    (void)leftovers.viewModel->removeSelectedItems(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return leftovers.viewModel->stateKind() == Kind::completed; }, waitMs));
    leftovers.viewModel->startOver();
    // Four moves with no hidden introduction at any of them. The removal's start adds no entry,
    // because the page's phase stays "ready" until the removal is completed.
    EXPECT_EQ(moves,
              QStringList({QStringLiteral("scanning:0"), QStringLiteral("ready:0"), QStringLiteral("completed:0"),
                           QStringLiteral("idle:0")}));
}

// The start page, its note over the places card, and the done page, as a user meets them at
// both window sizes: nothing cut, covered or out of Tab's reach.
TEST_F(AppLeftoversPageViewTest, PageWalkTheStartAndDonePagesAtBothWindowSizes)
{
    const struct {
        const char* label;
        bool done;
        const char* shown;
    } pages[] = {{"start", false, "leftoversPlacesNote"}, {"done", true, "leftoversDone"}};
    QStringList faults;
    for (const auto& page : pages) {
        // Both pages are walked at each size with a new helper and a new page, so nothing
        // scrolled, ticked or removed in one round reaches the next.
        for (const QSize size : test::PageWalk::windowSizes()) {
            Leftovers leftovers(findings());
            if (page.done) {
                leftovers.viewModel->toggleItem(QStringLiteral("g1"));
                (void)leftovers.viewModel->removeSelectedItems(true);
                ASSERT_TRUE(
                    QTest::qWaitFor([&] { return leftovers.viewModel->stateKind() == Kind::completed; }, waitMs));
            } else {
                leftovers.viewModel->startOver();
            }
            loadPage(QStringLiteral("AppLeftoversPage.qml"),
                     {{QStringLiteral("viewModel"), QVariant::fromValue(leftovers.viewModel.get())}}, true);
            ASSERT_FALSE(HasFatalFailure());
            // The size is that of the whole app window, while the test window holds only the page,
            // so it gets just the area the page would have there.
            window->resize(test::PageWalk::pageArea(size));
            ASSERT_TRUE(QTest::qWaitFor([&] { return item(page.shown) != nullptr; }, waitMs)) << page.label;
            // Once the done page's rows have risen into place.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    // Positions measured while the rows are still rising would give false faults,
                    // so the walk waits until rise has reached 1. The start page has no such row
                    // and passes at once.
                    const QQuickItem* buttons = item("doneButtonsRow");
                    return !buttons || buttons->property("rise").toReal() >= 1;
                },
                waitMs));
            // Lets events queued by the resize be handled before the items are measured.
            QCoreApplication::processEvents();
            test::PageWalk walk(*window, window->contentItem());
            walk.keepMenuCornerFree();
            // Faults are gathered and checked once after the loops, so one run lists the problems
            // of both pages at all sizes. The name carries page and size, in the form
            // "leftovers-start-<width>x<height>".
            faults << walk.faults(QStringLiteral("leftovers-%1-%2x%3")
                                      .arg(QLatin1String(page.label))
                                      .arg(size.width())
                                      .arg(size.height()));
            // The page has to be gone before leftovers, whose view model it uses, is destroyed at
            // the end of this round.
            unloadPage();
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// An app that left more places than its card shows, as a user meets it at both window sizes: the
// card scrolls with its bar shown, and the bar covers no size or magnifier of the rows beside it.
TEST_F(AppLeftoversPageViewTest, PageWalkAFindingWhosePlacesScrollAtBothWindowSizes)
{
    // Eighteen places of 41,000 to 41,017 bytes, each with its own id, all in one finding. As the
    // only finding it has the focus without a click, so its places fill the pane at once.
    QList<OwnedApplicationItem> places;
    for (int n = 0; n < 18; ++n)
        places << place(QStringLiteral("com.example.gone.%1").arg(n), 41'000 + n);
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        Leftovers leftovers({finding("com.example.gone", "Gone", places)});
        loadPage(QStringLiteral("AppLeftoversPage.qml"),
                 {{QStringLiteral("viewModel"), QVariant::fromValue(leftovers.viewModel.get())}}, true);
        ASSERT_FALSE(HasFatalFailure());
        window->resize(test::PageWalk::pageArea(size));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return item("leftoverItemList") && item("leftoverItemList")->isVisible(); }, waitMs));
        QCoreApplication::processEvents();
        test::PageWalk walk(*window, window->contentItem());
        walk.keepMenuCornerFree();
        faults << walk.faults(QStringLiteral("leftovers-places-%1x%2").arg(size.width()).arg(size.height()));
        // Ends the page while its view model still exists; the next size then loads a new one.
        engine.reset();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(AppLeftoversPageViewTest, ScrolledRowsStayInsideTheirListCard)
{
    QList<AppLeftoverFinding> many;
    // Of the 24 findings, numbers 0, 5, 10, 15 and 20 are look only and the other 19 removable, so
    // both sections and their headings take part in the scrolling.
    for (int n = 0; n < 24; ++n) {
        const QString id = QStringLiteral("com.gone.app%1").arg(n);
        many << finding(id, QStringLiteral("Gone %1").arg(n), {place(id + QStringLiteral(".c"), 1000 + n)}, n % 5 != 0);
    }
    Leftovers leftovers(many);
    loadPage(QStringLiteral("AppLeftoversPage.qml"),
             {{QStringLiteral("viewModel"), QVariant::fromValue(leftovers.viewModel.get())}}, true);
    ASSERT_FALSE(HasFatalFailure());
    // The page area of the default window.
    window->resize(988, 757);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return item("leftoversListView") && item("leftoversListView")->isVisible(); }, waitMs));
    auto* list = qobject_cast<QQuickItem*>(item("leftoversListView"));
    QQuickItem* card = item("leftoversList");
    // The list keeps inside its card, clear of its rounded corners.
    const QRectF cardArea = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
    // Both rectangles are mapped to scene coordinates, because the list and its card each have
    // their own and could not be compared directly.
    const QRectF listArea = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    EXPECT_TRUE(cardArea.contains(listArea));
    // The height of the rows beyond what the list can show. It has to be clearly above zero, or
    // nothing would scroll and the pixel check below would pass without testing anything.
    const double overflow = list->property("contentHeight").toDouble() - list->height();
    ASSERT_GT(overflow, 100) << "the rows go on below the card";
    EXPECT_EQ(pixelsDrawnOutsideWhileScrolling(list), 0);
    // Leaves a picture in the temporary folder to look at by eye; no check depends on it.
    window->grabWindow().save(QDir::temp().filePath(QStringLiteral("corvane-leftovers-scrolled.png")));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// Scrolled down the findings, then another order or more rows: the list shows the new list from
// the top, while a tick or a search every row matches keeps where the list is.
TEST_F(AppLeftoversPageViewTest, AnotherOrderOrSearchShowsTheFindingsFromTheTop)
{
    QList<AppLeftoverFinding> many;
    // Forty removable findings of 1,000 to 1,039 bytes. Size and number rise together, so ordering
    // by size and by name really gives different lists.
    for (int n = 0; n < 40; ++n) {
        const QString id = QStringLiteral("com.gone.app%1").arg(n);
        many << finding(id, QStringLiteral("Gone %1").arg(n), {place(id + QStringLiteral(".c"), 1000 + n)});
    }
    Leftovers leftovers(many);
    loadPage(QStringLiteral("AppLeftoversPage.qml"),
             {{QStringLiteral("viewModel"), QVariant::fromValue(leftovers.viewModel.get())}}, true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return item("leftoversListView") && item("leftoversListView")->isVisible(); }, waitMs));
    QQuickItem* list = item("leftoversListView");
    // The top of a ListView is at originY, which need not be 0 and can move as rows change, so
    // both the scrolling and the check for the top are reckoned from it. Returns the distance from
    // top to bottom.
    const auto scrollToBottom = [&] {
        const qreal bottom = list->property("contentHeight").toReal() - list->height();
        list->setProperty("contentY", list->property("originY").toReal() + bottom);
        QCoreApplication::processEvents();
        return bottom;
    };
    const auto atTop = [&] { return list->property("contentY").toReal() == list->property("originY").toReal(); };
    ASSERT_GT(scrollToBottom(), 100) << "the findings scroll";

    // The cases share one view model and build on each other: the name order of the second is what
    // makes the fourth a change, and the search text of the third is still set when the last one
    // starts.
    const struct {
        const char* change;
        std::function<void()> make;
        bool fromTheTop;
    } cases[] = {
        {"a tick", [&] { leftovers.viewModel->toggleItem(QStringLiteral("com.gone.app39.c")); }, false},
        {"another order", [&] { leftovers.viewModel->setSort(AppLeftoversSort::name); }, true},
        {"a search every row matches", [&] { leftovers.viewModel->setSearchText(QStringLiteral("Gone")); }, false},
        {"the first order again", [&] { leftovers.viewModel->setSort(AppLeftoversSort::size); }, true},
        {"a search narrowed and cleared",
         [&] {
             // By name this leaves Gone 1 and Gone 10 to 19, eleven of forty rows, and clearing it
             // brings back the other 29. Both happen before events are processed, and the list
             // still has to end at the top.
             leftovers.viewModel->setSearchText(QStringLiteral("Gone 1"));
             leftovers.viewModel->setSearchText(QString());
         },
         true},
    };
    for (const auto& each : cases) {
        scrollToBottom();
        // Proves that the list is away from the top before the change, so being at the top
        // afterwards is the change's doing.
        ASSERT_FALSE(atTop()) << each.change;
        each.make();
        // Lets the view take in the changed rows before its position is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(atTop(), each.fromTheTop) << each.change;
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// Scrolled down one finding's places, then another finding picked: the pane draws the new
// finding's places from the top and nothing of the old ones, and a tick reaches the row drawn
// where it was clicked.
TEST_F(AppLeftoversPageViewTest, PickingAnotherFindingDrawsOnlyItsPlacesFromTheTop)
{
    // Thirty places of 1,000 to 1,029 bytes, about 30 KB in all, enough to scroll. The other
    // finding has only two places but is far larger.
    QList<OwnedApplicationItem> many;
    for (int n = 0; n < 30; ++n)
        many << place(QStringLiteral("old%1").arg(n), 1000 + n);
    Leftovers leftovers({finding(QStringLiteral("com.oldvendor.app"), QStringLiteral("Old"), many),
                         finding(QStringLiteral("com.evernote.Evernote"), QStringLiteral("Evernote"),
                                 {place(QStringLiteral("new0"), 1'200'000), place(QStringLiteral("new1"), 300)})});
    loadPage(QStringLiteral("AppLeftoversPage.qml"),
             {{QStringLiteral("viewModel"), QVariant::fromValue(leftovers.viewModel.get())}}, true);
    ASSERT_FALSE(HasFatalFailure());
    auto* page = item("page")->property("page").value<AppLeftoversPageModel*>();
    ASSERT_NE(page, nullptr);
    // Picked explicitly, because the default focus is the first listed finding, and that need not
    // be this one.
    page->focus(QStringLiteral("com.oldvendor.app"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("leftoverItem-old0") != nullptr; }, waitMs));
    QQuickItem* list = item("leftoverItemList");
    ASSERT_NE(list, nullptr);
    const qreal bottom = list->property("contentHeight").toReal() - list->height();
    ASSERT_GT(bottom, 100) << "the old finding's places scroll";
    list->setProperty("contentY", bottom);
    // A clean start: without it, pixels that were already wrong would be blamed on the change of
    // finding.
    ASSERT_EQ(stalePixels(), 0);

    page->focus(QStringLiteral("com.evernote.Evernote"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("leftoverItem-new0") != nullptr; }, waitMs));
    // The pointer was fetched before the other finding was picked, so this relies on the pane
    // keeping the same list item and only changing its rows.
    EXPECT_EQ(list->property("contentY").toReal(), list->property("originY").toReal()) << "from the top";
    EXPECT_EQ(stalePixels(), 0) << "nothing of the old places stays drawn";

    // A click on the second row drawn ticks that row and nothing else.
    QQuickItem* second = item("leftoverItem-new1");
    // Found by its place's id, so the click below goes to where this row is drawn now.
    ASSERT_NE(second, nullptr);
    QQuickItem* box = test::findVisualItem(second, QStringLiteral("leftoverItemCheckbox"));
    ASSERT_NE(box, nullptr);
    // The centre of the checkbox is turned into scene coordinates, since the mouse event is sent
    // to the window and not to the item.
    QTest::mouseClick(window, Qt::LeftButton, {},
                      box->mapToScene(QPointF(box->width() / 2, box->height() / 2)).toPoint());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return leftovers.viewModel->selectedItemIdentifiers().contains(QStringLiteral("new1")); }, waitMs));
    // The whole set is compared: a click that reached a leftover row would put one of the old ids
    // in it.
    EXPECT_EQ(leftovers.viewModel->selectedItemIdentifiers(), QSet<QString>{QStringLiteral("new1")});
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// A failed removal raises the alert once; closing it clears the message.
TEST_F(AppLeftoversPageViewTest, AFailedRemovalIsToldOnce)
{
    Leftovers leftovers(findings());
    // Set before the removal starts, so the fake removal throws and does not report any item as
    // removed.
    leftovers.fails = true;
    loadPage(QStringLiteral("AppLeftoversPage.qml"),
             {{QStringLiteral("viewModel"), QVariant::fromValue(leftovers.viewModel.get())}}, true);
    ASSERT_FALSE(HasFatalFailure());
    leftovers.viewModel->toggleItem(QStringLiteral("g1"));
    (void)leftovers.viewModel->removeSelectedItems(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return leftovers.viewModel->hasCleanupErrorMessage(); }, waitMs));
    QObject* alert = window->findChild<QObject*>(QStringLiteral("leftoversFailureAlert"));
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alert->property("opened").toBool(); }, waitMs));
    // The sentence is made from the error's case and the name "Gone" that the fake removal throws
    // it with.
    EXPECT_EQ(alert->property("message").toString(),
              QStringLiteral("Gone is active again. Corvane stopped before moving its data."));
    // The alert is declared in QML, so its close method is called by name through the meta-object
    // system.
    QMetaObject::invokeMethod(alert, "close");
    // Closing has to reach back into the view model. If the message stayed there, it would still
    // count as something to tell.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !leftovers.viewModel->hasCleanupErrorMessage(); }, waitMs));
    // A removal that throws goes back to the list and not to the failed state, which is what a
    // failed scan leads to.
    EXPECT_EQ(leftovers.viewModel->stateKind(), Kind::ready);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// A failed scan shows its panel with the engine's sentence; the panel's retry scans again.
TEST_F(AppLeftoversPageViewTest, AFailedScansPanelRetries)
{
    Leftovers leftovers(findings());
    // The scan fails before the page is loaded, so the page has to open on the failed panel and
    // not only change to it.
    leftovers.scanFails = true;
    leftovers.viewModel->startOver();
    leftovers.viewModel->startScan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return leftovers.viewModel->stateKind() == Kind::failed; }, waitMs));
    loadPage(QStringLiteral("AppLeftoversPage.qml"),
             {{QStringLiteral("viewModel"), QVariant::fromValue(leftovers.viewModel.get())}}, true);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* panel = nullptr;
    // The assignment inside the condition keeps the item that ended the wait, so the checks below
    // use that same panel.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (panel = item("leftoversFailed")) != nullptr; }, waitMs));
    EXPECT_EQ(panel->property("title").toString(), QStringLiteral("App leftovers couldn\u2019t be checked"));
    EXPECT_EQ(panel->property("message").toString(),
              QStringLiteral("A candidate changed into a symbolic link while it was being measured: /L/x. Run the "
                             "scan again."));
    // Cleared before the retry, since the new scan's worker reads it.
    leftovers.scanFails = false;
    QMetaObject::invokeMethod(panel, "retry");
    ASSERT_TRUE(QTest::qWaitFor([&] { return leftovers.viewModel->stateKind() == Kind::ready; }, waitMs));
    // Counts findings and not places: three findings, the look-only one included, with four places
    // between them.
    EXPECT_EQ(leftovers.viewModel->leftoverCount(), 3);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace
} // namespace corvane
