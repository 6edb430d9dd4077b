/*
 * Tests how SmartCleanController takes a clean from confirmation to result. The fixture brings a
 * view model to its review state over fake engines and puts a controller on top. A test then calls
 * prepareCleanConfirmation, confirms with confirmClean or confirmQuitting, and waits in
 * cleanHasEnded before it reads the result. Along the way the fixture records each progress value
 * and the order in which applications are reopened and quick fixes are run and asked for their
 * outcomes.
 */
#include "tools/smartscan/screens/SmartCleanController.h"

#include "../SmartScanFixtures.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "ui/remove/FakeRunningApplication.h"

#include <QPromise>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace corvane;
using namespace corvane::smartscan_fixtures;
using test::TemporaryDirectory;

namespace {

using State = SmartScanViewModel::State;

using corvane::test::fixedNow;
using corvane::test::waitMs;
const QString telegramPath = QStringLiteral("ru.keepcoder.Telegram");
const QString derivedDataPath = QStringLiteral("developer.xcode.derived-data.v1");
const QString projects = QStringLiteral("trash.project-builds");

// A view model in review over fake cleaning engines, and a controller over it whose quick
// fixes and developer step the test gives. Every change of the progress is recorded.
class SmartCleanControllerTest : public ::testing::Test {
protected:
    // Walks the view model through scan, completion and review, then builds the controller.
    // developerStep is copied here, so a test must set it before the call. The running
    // applications, the count of runnable fixes and the fix outcomes are read through the fixture
    // when asked for, so they can change afterwards.
    SmartCleanController& make(const SmartScanReport& report)
    {
        SmartScanViewModel::Environment environment = temporaryEnvironment(dir, diskWork, fixedNow);
        // Scans nothing and just keeps the generation the view model started with. The completion
        // below has to hand the same one back with the report.
        environment.unifiedRun = [this](SmartScanViewModel&, const std::shared_ptr<ScanService>&,
                                        const QUuid& generation) { this->generation = generation; };
        environment.runningApplications = [this] { return running; };
        // Mirrors the two answers of the media cleaner: a blocked receipt that frees nothing while
        // Telegram runs, and otherwise one of 300 bytes.
        environment.chatMediaClean = [](const QSet<ChatMediaAge>&, ChatMediaCleaner::Blocking blocking) {
            if (blocking == ChatMediaCleaner::Blocking::telegramRunning)
                return ChatMediaCleaner::Receipt{0, 0, 0, true};
            return ChatMediaCleaner::Receipt{300, 3, 0, false};
        };
        // Never the machine's own junk: rescans find nothing and cleans delete what they are given.
        environment.junkRescan = [](const QString&, std::stop_token) { return JunkCleanupScanResult(); };
        environment.junkClean = deletingEvery;
        // Claims each find as removed and adds up its bytes, whatever the removal method. One find
        // of 120 bytes gives trashedBytes of 120.
        environment.trashFindRemover = [](const QList<TrashFind>& finds, LFRemovalMethod) {
            UserSelectedFileTrashResult result;
            for (const TrashFind& find : finds) {
                result.movedItemIdentifiers.insert(find.id);
                result.trashedBytes += find.bytes;
            }
            return std::optional(result);
        };
        viewModel = std::make_unique<SmartScanViewModel>(
            nullptr, AuthorizedRootStore(defaults),
            std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("test")), std::move(environment));
        viewModel->startSmartScan();
        viewModel->completeUnifiedScan(generation, report);
        viewModel->beginReview();
        EXPECT_EQ(viewModel->stateCase(), State::reviewing);

        SmartCleanController::Environment controllerEnvironment;
        // Asked more than once in a clean: for the row in the confirmation, and again when the
        // fixes are due. The tests change the number between the two.
        controllerEnvironment.quickFixes.runnableCount = [this] { return runnableFixes; };
        controllerEnvironment.quickFixes.run = [this] {
            events.push_back(QStringLiteral("fixes"));
            // Once run, no fix is runnable any longer, so a later count gives 0.
            runnableFixes = 0;
            return QtFuture::makeReadyFuture();
        };
        controllerEnvironment.quickFixes.outcomes = [this] {
            events.push_back(QStringLiteral("outcomes"));
            return fixOutcomes;
        };
        controllerEnvironment.developerStep = developerStep;
        controllerEnvironment.reopenApplications = [this](const QList<QUrl>& urls) {
            events.push_back(QStringLiteral("reopen"));
            reopened.append(urls);
        };
        controller = std::make_unique<SmartCleanController>(*viewModel, std::move(controllerEnvironment));
        // The final change, when cleaning() becomes empty, is not recorded. progress.back() is
        // therefore the last progress of the clean and not its end.
        QObject::connect(controller.get(), &SmartCleanController::cleaningChanged, [this] {
            if (controller->cleaning())
                progress.push_back(*controller->cleaning());
        });
        return *controller;
    }

    // Spins the event loop until the view model reports completion, and returns false after
    // waitMs. Without it the test would read the result before the clean's queued work had run.
    [[nodiscard]] bool cleanHasEnded()
    {
        return QTest::qWaitFor([this] { return viewModel->stateCase() == State::optimizationComplete; }, waitMs);
    }

    // Valid only after cleanHasEnded() has returned true. Before that there may be no result to
    // dereference.
    const SmartOptimizationResult& result() const { return *viewModel->state().optimizationResult(); }

    TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    DiskWorkCoordinator diskWork;
    QUuid generation;
    RunningApplicationInstances running;
    qsizetype runnableFixes = 0;
    QList<SmartCleanFixOutcome> fixOutcomes;
    // Left empty unless a test sets it, and then ticked developer caches end in the preparation
    // failure.
    SmartCleanController::DeveloperStep developerStep;
    std::vector<QString> events;
    QList<QUrl> reopened;
    std::vector<SmartCleanProgress> progress;
    // Declared before the controller, which is built over a reference to it. Members are destroyed
    // in reverse, so the controller goes first.
    std::unique_ptr<SmartScanViewModel> viewModel;
    std::unique_ptr<SmartCleanController> controller;
};

// The finding and the trash find share a rule and a size, so ticking the one rule covers exactly
// the 120 bytes that the remover reports.
SmartScanReport trashReport()
{
    SmartScanReport report = reportWith({finding(projects, 120)});
    report.trashFinds = {trashFind(QStringLiteral("a/build"), projects, 120)};
    return report;
}

TEST_F(SmartCleanControllerTest, TelegramKeptRunningBlocksTheMediaYetTheProgressAdvances)
{
    SmartCleanController& clean = make(reportWith({finding(QStringLiteral("chat.telegram.old"), 300)}));
    // Has to be set before the confirmation is prepared, because that is when Telegram is put on
    // the list of apps to quit.
    running = {test::fakeInstance(telegramPath, false)};
    clean.prepareCleanConfirmation();
    ASSERT_TRUE(clean.cleanToConfirm());
    ASSERT_EQ(clean.cleanToConfirm()->heldApps.size(), 1);

    // The user unticks Telegram, so nothing quits.
    clean.confirmClean(LFRemovalMethod::deletePermanently);
    // Confirming uses up the confirmation at once, while the clean itself is still under way.
    EXPECT_FALSE(clean.cleanToConfirm());
    ASSERT_TRUE(clean.cleaning());
    EXPECT_EQ(clean.cleaning()->step, QStringLiteral("Cleaning system junk"));
    EXPECT_EQ(clean.cleaning()->totalBytes, 300);
    ASSERT_TRUE(cleanHasEnded());
    ASSERT_GE(progress.size(), 2u);
    const SmartCleanProgress& advanced = progress.back();
    // The total was 300, but the blocked receipt frees nothing. The step still counts as done, or
    // the bar would stand still.
    EXPECT_EQ(advanced.freedBytes, 0);
    // After an advance the text names the next stage in the sequence, even though this plan has no
    // project builds.
    EXPECT_EQ(advanced.step, QStringLiteral("Deleting project builds"));
    EXPECT_DOUBLE_EQ(advanced.fraction, 1.0) << "one step of one";
    EXPECT_FALSE(clean.cleaning());
    EXPECT_EQ(result().folderFreedBytes, 0);
    EXPECT_FALSE(viewModel->isCleaning());
}

TEST_F(SmartCleanControllerTest, AStepCountOfNoneDividesByOne)
{
    // Junk of no bytes counts as no step, yet its receipt advances the progress.
    SmartScanReport report = reportWith({finding(QStringLiteral("junk.applicationCaches"), 0)});
    // One item of 0 bytes gives the junk cleaner something to delete, so that a receipt comes
    // back.
    report.junk = junkResultOf(
        {junkItem(QStringLiteral("empty"), JunkCleanupCategory::applicationCaches, 0, QStringLiteral("Group"))});
    SmartCleanController& clean = make(report);
    clean.prepareCleanConfirmation();
    ASSERT_TRUE(clean.cleanToConfirm());
    clean.confirmClean(LFRemovalMethod::deletePermanently);
    ASSERT_TRUE(cleanHasEnded());
    // The one receipt over a divisor of at least one gives 1 / 1 = 1.0. Dividing by the step count
    // of 0 would not give a usable fraction.
    EXPECT_DOUBLE_EQ(progress.back().fraction, 1.0);
    ASSERT_TRUE(result().junkReceipt);
}

TEST_F(SmartCleanControllerTest, ASecondConfirmationDoesNothingAndOnlyDeveloperCachesNeverAdvance)
{
    SmartCleanController& clean = make(reportWith({finding(derivedDataPath, 500)}));
    clean.prepareCleanConfirmation();
    ASSERT_TRUE(clean.cleanToConfirm());
    clean.confirmClean(LFRemovalMethod::moveToTrash);
    // The first call used up the confirmation, so this one and the quitting variant after it find
    // nothing to start.
    clean.confirmClean(LFRemovalMethod::moveToTrash);
    clean.confirmQuitting(LFRemovalMethod::moveToTrash, {});
    ASSERT_TRUE(cleanHasEnded());
    EXPECT_EQ(progress.front().step, QStringLiteral("Cleaning developer caches"));
    // Developer caches do not move the fraction, so a clean of nothing else stays at 0.0 from the
    // first progress to the last.
    for (const SmartCleanProgress& each : progress)
        EXPECT_DOUBLE_EQ(each.fraction, 0.0);
    EXPECT_EQ(result().cleanupFailure, SmartCleanController::developerPreparationFailure())
        << "without a developer cleanup the ticked caches are not dropped silently";
}

TEST_F(SmartCleanControllerTest, TheTrashStepCountsWhatItRemovedAndTheQuickFixesRunAfterTheReopening)
{
    SmartCleanController& clean = make(trashReport());
    // Set before the confirmation is prepared, which reads the count for its "2 fixes" row.
    runnableFixes = 2;
    fixOutcomes = {{QStringLiteral("Rebuild"), SmartCleanFixOutcome::Kind::failed, QStringLiteral("status 1.")},
                   {QStringLiteral("Reset"), SmartCleanFixOutcome::Kind::done, QStringLiteral("Reset")}};
    clean.prepareCleanConfirmation();
    ASSERT_TRUE(clean.cleanToConfirm());
    EXPECT_EQ(clean.cleanToConfirm()->summary.last().trailing, QStringLiteral("2 fixes"));
    LFQuitOutcome outcome;
    outcome.reopenURLs = {QUrl::fromLocalFile(QStringLiteral("/Applications/Editor.app"))};
    clean.confirmQuitting(LFRemovalMethod::moveToTrash, outcome);
    // The wording follows the removal method. With a permanent deletion the same stage reads
    // "Deleting project builds".
    EXPECT_EQ(clean.cleaning()->step, QStringLiteral("Moving project builds to the Trash"));
    EXPECT_EQ(clean.reopenAfterClean(), outcome.reopenURLs);
    ASSERT_TRUE(cleanHasEnded());

    // What the fixes came to is asked once they have run, and reaches the result.
    EXPECT_EQ(events,
              (std::vector<QString>{QStringLiteral("reopen"), QStringLiteral("fixes"), QStringLiteral("outcomes")}));
    EXPECT_EQ(result().quickFixes, fixOutcomes);
    EXPECT_EQ(reopened, outcome.reopenURLs);
    // The list is emptied once the apps have been reopened, so a later clean does not open them
    // again.
    EXPECT_TRUE(clean.reopenAfterClean().isEmpty());
    const SmartCleanProgress& last = progress.back();
    EXPECT_TRUE(last.isFixing);
    EXPECT_EQ(last.freedBytes, 120);
    EXPECT_EQ(last.step, QStringLiteral("Cleaning developer caches"));
    // The project builds and the quick fixes make two steps. The last progress comes as the fixes
    // start, with one step done: 1 / 2 = 0.5.
    EXPECT_DOUBLE_EQ(last.fraction, 0.5);
    EXPECT_EQ(result().trashedBytes, 120);
    EXPECT_FALSE(result().cleanupFailure);
}

// The confirmation is prepared with one fix and the count falls to 0 before the clean starts. As
// the count is asked again at the end, the fixes are not run and isFixing stays false.
TEST_F(SmartCleanControllerTest, NoFixRunnableAtTheEndLeavesTheFixingOff)
{
    SmartCleanController& clean = make(trashReport());
    runnableFixes = 1;
    clean.prepareCleanConfirmation();
    ASSERT_TRUE(clean.cleanToConfirm());
    runnableFixes = 0;
    clean.confirmClean(LFRemovalMethod::deletePermanently);
    ASSERT_TRUE(cleanHasEnded());
    for (const SmartCleanProgress& each : progress)
        EXPECT_FALSE(each.isFixing);
    EXPECT_TRUE(std::find(events.begin(), events.end(), QStringLiteral("fixes")) == events.end());
    EXPECT_TRUE(result().quickFixes.isEmpty()) << "none planned, none told";
}

TEST_F(SmartCleanControllerTest, TheDeveloperStepAddsItsFolderBytesAndItsSentenceReachesTheResult)
{
    // Reports 400 bytes for a finding of 500, so the checks can tell the bytes actually freed from
    // the bytes the scan promised. It returns an outcome without a cleanup, only with a sentence.
    developerStep = [](const SmartCleanConfirmation& confirmation, const std::function<void(qint64)>& addFreedBytes) {
        EXPECT_EQ(confirmation.developerRules, QSet<QString>{derivedDataPath});
        addFreedBytes(400);
        return QtFuture::makeReadyFuture(SmartCleanController::DeveloperOutcome{
            std::nullopt, QStringLiteral("Cleaning developer caches stopped before it finished.")});
    };
    SmartCleanController& clean = make(reportWith({finding(derivedDataPath, 500)}));
    clean.prepareCleanConfirmation();
    clean.confirmClean(LFRemovalMethod::deletePermanently);
    ASSERT_TRUE(cleanHasEnded());
    EXPECT_EQ(progress.back().freedBytes, 400);
    EXPECT_EQ(result().cleanupFailure, QStringLiteral("Cleaning developer caches stopped before it finished."));
}

TEST_F(SmartCleanControllerTest, ThePageShownAnewForgetsTheConfirmationAndNothingTickedConfirmsNothing)
{
    SmartCleanController& clean = make(trashReport());
    QSignalSpy changed(&clean, &SmartCleanController::cleanToConfirmChanged);
    clean.prepareCleanConfirmation();
    ASSERT_TRUE(clean.hasCleanToConfirm());
    clean.pageShown();
    EXPECT_FALSE(clean.hasCleanToConfirm());
    // One signal for the confirmation appearing and one for pageShown() dropping it.
    EXPECT_EQ(changed.count(), 2);

    // The rule was ticked when the review began, so the toggle unticks it. The three runnable
    // fixes set next are not enough for a confirmation.
    viewModel->toggle(projects);
    runnableFixes = 3;
    clean.prepareCleanConfirmation();
    EXPECT_FALSE(clean.hasCleanToConfirm());
    EXPECT_FALSE(clean.isCleaning());
}

} // namespace
