/*
 * Takes a SmartScanViewModel through scan, review, cleaning steps and completion with fake
 * engines, and checks the plan, the pending totals and the final result along the way. In a
 * typical test make() builds the model, review() hands it a report, and the test then ticks
 * findings or runs cleaning steps, whose futures resultOf waits for. The fakes note what they were
 * given in fixture fields and answer from others, so a test must set its answers before the step
 * that uses them. The junk pick is also tested alone, as a plain function over a list of items.
 */
#include "tools/smartscan/SmartScanViewModel.h"

#include "SmartScanFixtures.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "tools/smartscan/SmartCleanJunkPick.h"
#include "tools/smartscan/chatmedia/ChatMediaScanner.h"
#include "ui/remove/FakeRunningApplication.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <mutex>

using namespace corvane;
using namespace corvane::smartscan_fixtures;
using test::TemporaryDirectory;

namespace {

using State = SmartScanViewModel::State;

using corvane::test::fixedNow;
using corvane::test::waitMs;
const QString slackApp = QStringLiteral("com.tinyspeck.slackmacgap");
const QString telegram = QStringLiteral("ru.keepcoder.Telegram");

// An empty return means that the future timed out or was cancelled. For a step whose own result is
// optional this gives two layers: the outer says that the step finished, the inner whether it had
// anything to report.
template <typename T>
[[nodiscard]] std::optional<T> resultOf(QFuture<T> future)
{
    // qWaitFor keeps the event loop turning, so work that reports back to this thread can finish;
    // a plain blocking wait would hold it up. The cancel check comes before result(), since a
    // cancelled future may hold no value.
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, waitMs) || future.isCanceled())
        return std::nullopt;
    return future.result();
}

// An item with an owner also takes the owner as its group; one without goes into "Group".
JunkCleanupItem ownedJunk(const QString& id, JunkCleanupCategory category, qint64 bytes,
                          std::optional<QString> owner = std::nullopt)
{
    JunkCleanupItem item = junkItem(id, category, bytes, owner.value_or(QStringLiteral("Group")));
    // Moved only now, after the line above has read the owner.
    item.ownerBundleIdentifier = std::move(owner);
    return item;
}

// Keeps the order of the items, so comparing with a list of ids checks the order as well as the
// content.
QStringList idsOf(const QList<JunkCleanupItem>& items)
{
    QStringList ids;
    for (const JunkCleanupItem& item : items)
        ids.append(item.id);
    return ids;
}

// Thrown by a fake remover to show that a failed removal reaches the caller as zero bytes and not
// as an exception.
struct LibraryUnreadable final : AppError {
    QString description() const override { return QStringLiteral("The Library could not be read."); }
};

// The number of moved items is carried by the size of the identifier set, so each identifier must
// differ: moved = 2 inserts "moved0" and "moved1".
UserSelectedFileTrashResult trashResult(qint64 bytes, qsizetype moved, qint64 skipped = 0)
{
    UserSelectedFileTrashResult result;
    for (qsizetype index = 0; index < moved; ++index)
        result.movedItemIdentifiers.insert(QStringLiteral("moved%1").arg(index));
    result.trashedBytes = bytes;
    result.skippedItemCount = skipped;
    return result;
}

// A view model whose cleaning engines are fakes that record what they were given, brought to
// the review of a report the test gives.
class SmartScanPageActionsTest : public ::testing::Test {
protected:
    // Must run before review(), which uses the model it creates. The fakes capture the fixture and
    // read its fields when they are called, so a test can change most answers after this returns.
    SmartScanViewModel& make()
    {
        SmartScanViewModel::Environment environment = temporaryEnvironment(dir, diskWork, fixedNow);
        // Scans nothing and just keeps the generation of the run, which review() passes back along
        // with the report.
        environment.unifiedRun = [this](SmartScanViewModel&, const std::shared_ptr<ScanService>&,
                                        const QUuid& generation) { this->generation = generation; };
        // Read afresh at each call, so a test can start or quit an app between two steps.
        environment.runningApplications = [this] { return running; };
        environment.junkRescan = [this](const QString& owner, std::stop_token) {
            // The lock keeps the recorded lists whole should an engine be called away from the
            // test's thread.
            const std::lock_guard lock(mutex);
            EXPECT_TRUE(diskWork.isOccupied()) << "a rescan runs in the disk-work turn";
            rescanned.append(owner);
            // An owner without a prepared answer gets a default-made result.
            return rescans.value(owner);
        };
        environment.junkClean = [this](const QList<JunkCleanupItem>& items) {
            const std::lock_guard lock(mutex);
            // Each call adds one list, so the size of cleaned is the number of clean runs and its
            // entries show what each was given.
            cleaned.append(idsOf(items));
            return deletingEvery(items);
        };
        // Answers according to the blocking it is handed: a running Telegram gives a blocked
        // receipt with zero bytes, anything else a receipt of 300 bytes.
        environment.chatMediaClean = [this](const QSet<ChatMediaAge>& ages, ChatMediaCleaner::Blocking blocking) {
            const std::lock_guard lock(mutex);
            chatAges = ages;
            chatBlocking = blocking;
            if (blocking == ChatMediaCleaner::Blocking::telegramRunning)
                return ChatMediaCleaner::Receipt{0, 0, 0, true};
            return ChatMediaCleaner::Receipt{300, 3, 0, false};
        };
        // Calls through the field, so a test can swap trashRemoval between two steps. It must not
        // be replaced while a removal is still running, because the running call uses that same
        // object.
        environment.trashFindRemover = [this](const QList<TrashFind>& finds, LFRemovalMethod method) {
            trashMethod = method;
            return trashRemoval(finds);
        };
        environment.leftoverRemover = [this](const QList<OwnedApplicationItem>& items, const QList<AppLeftoverFinding>&,
                                             RemovalMode, const ApplicationLeftoverScanService&, const QString&,
                                             std::stop_token) { return leftoverRemoval(items); };
        model = std::make_unique<SmartScanViewModel>(
            nullptr, AuthorizedRootStore(defaults),
            std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("test")), std::move(environment));
        return *model;
    }

    // Scans, receives the report and opens its review.
    void review(const SmartScanReport& report)
    {
        // The start must come first: it runs the unifiedRun fake, which stores the generation that
        // the next line needs.
        model->startSmartScan();
        model->completeUnifiedScan(generation, report);
        model->beginReview();
        // A failed assertion here leaves only this helper, and the calling test runs on.
        ASSERT_EQ(model->stateCase(), State::reviewing);
    }

    // Valid only while the state has a plan, as the pointer is followed unchecked. It returns a
    // reference, so copy the plan to compare it before and after a change.
    const SmartScanPlan& plan() const { return *model->state().plan(); }

    // Declared ahead of defaults, whose initializer asks it for a path.
    TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    DiskWorkCoordinator diskWork;
    QUuid generation;
    RunningApplicationInstances running;
    std::mutex mutex;
    // Answers for the junk rescan by owner, filled in by the test; the next two fields record what
    // the engines were asked to do.
    QHash<QString, JunkCleanupScanResult> rescans;
    QStringList rescanned;
    QList<QStringList> cleaned;
    QSet<ChatMediaAge> chatAges;
    // Stays empty until the chat media engine is called, which tells "never called" apart from
    // "called without a block".
    std::optional<ChatMediaCleaner::Blocking> chatBlocking;
    std::optional<LFRemovalMethod> trashMethod;
    // By default a removal gives no result, so a test that expects trashed bytes must set its own
    // answer.
    std::function<std::optional<UserSelectedFileTrashResult>(const QList<TrashFind>&)> trashRemoval =
        [](const QList<TrashFind>&) { return std::optional<UserSelectedFileTrashResult>(); };
    std::function<AppLeftoverRemoval(const QList<OwnedApplicationItem>&)> leftoverRemoval =
        [](const QList<OwnedApplicationItem>&) { return AppLeftoverRemoval{}; };
    // Declared last and so destroyed first, while the coordinator, the folder and the fields that
    // its engines reach through the fixture still exist.
    std::unique_ptr<SmartScanViewModel> model;
};

// Shared by the finding and its trash finds, which belong together through this identifier.
const QString projects = QStringLiteral("trash.project-builds");

// The two finds of 100 and 20 bytes add up to the 120 of their finding.
SmartScanReport trashReport()
{
    SmartScanReport report = reportWith({finding(projects, 120)});
    report.trashFinds = {trashFind(QStringLiteral("a/build"), projects, 100),
                         trashFind(QStringLiteral("b/build"), projects, 20)};
    return report;
}

// The first beginReview comes before any scan, so the model has no report and must stay idle.
TEST_F(SmartScanPageActionsTest, AReviewOpensOnlyOnAFinishedReportWithTheLowRiskFindingsThatOpenNoToolTicked)
{
    SmartScanViewModel& vm = make();
    vm.beginReview();
    EXPECT_EQ(vm.stateCase(), State::idle);

    // Two of the three findings each miss one condition: the logs are of moderate risk, and the
    // simulators are of low risk but open a tool. Only the caches meet both and start ticked.
    review(reportWith(
        {finding(QStringLiteral("junk.applicationCaches"), 10),
         finding(QStringLiteral("junk.oldLogs"), 10, CleanupRisk::moderate),
         finding(QStringLiteral("developer.simulators"), 10, CleanupRisk::low, AppRoute::developerCleanup)}));
    EXPECT_EQ(plan().selectedCleanupRuleIdentifiers, QSet<QString>{QStringLiteral("junk.applicationCaches")});
    EXPECT_TRUE(plan().untickedParts.isEmpty());
    EXPECT_FALSE(vm.isCleaning());
}

// An ignored identifier must leave the plan equal and send no signal, so listeners don't redraw
// for nothing.
TEST_F(SmartScanPageActionsTest, ToggleFlipsATickableFindingWholeAndIgnoresAnyOtherIdentifier)
{
    SmartScanViewModel& vm = make();
    review(reportWith(
        {finding(QStringLiteral("junk.applicationCaches"), 10),
         finding(QStringLiteral("developer.simulators"), 10, CleanupRisk::low, AppRoute::developerCleanup)}));
    QSignalSpy published(&vm, &SmartScanViewModel::stateChanged);

    // The first identifier is in no finding; the second is in the report but opens a tool, so it
    // can't be ticked.
    for (const QString& ignored : {QStringLiteral("junk.nothing"), QStringLiteral("developer.simulators")}) {
        // A copy, since a reference would follow the change and make the comparison pass whatever
        // toggle did.
        const SmartScanPlan before = plan();
        vm.toggle(ignored);
        EXPECT_EQ(plan(), before) << ignored.toStdString();
        EXPECT_EQ(published.count(), 0) << ignored.toStdString();
    }

    // The parts of 4 and 6 bytes make up the finding's 10. Taking one out leaves the finding
    // ticked with a part missing, the state that the whole toggle then has to clear.
    vm.togglePart(QStringLiteral("part"), QStringLiteral("junk.applicationCaches"),
                  {{QStringLiteral("part"), 4}, {QStringLiteral("other"), 6}});
    ASSERT_TRUE(plan().untickedParts.contains(QStringLiteral("junk.applicationCaches")));
    vm.toggle(QStringLiteral("junk.applicationCaches"));
    EXPECT_TRUE(plan().selectedCleanupRuleIdentifiers.isEmpty());
    EXPECT_TRUE(plan().untickedParts.isEmpty()) << "a finding ticked or unticked whole forgets its parts";
    // One signal from togglePart and one from toggle; the ignored identifiers added none.
    EXPECT_EQ(published.count(), 2);
}

TEST_F(SmartScanPageActionsTest, AFolderTickKeepsTheTickableIdentifiersAndAlwaysPublishes)
{
    SmartScanViewModel& vm = make();
    // Moderate risk makes the caches start unticked, so a later tick can only have come from
    // setSelection.
    review(reportWith(
        {finding(QStringLiteral("junk.applicationCaches"), 10, CleanupRisk::moderate),
         finding(QStringLiteral("developer.simulators"), 10, CleanupRisk::low, AppRoute::developerCleanup)}));
    QSignalSpy published(&vm, &SmartScanViewModel::stateChanged);

    vm.setSelection({QStringLiteral("developer.simulators"), QStringLiteral("junk.none")}, true);
    EXPECT_EQ(published.count(), 1) << "nothing selectable still sends the plan";
    EXPECT_TRUE(plan().selectedCleanupRuleIdentifiers.isEmpty());

    // In a mixed list the tickable identifier is taken and the other dropped; one bad identifier
    // doesn't void the call.
    vm.setSelection({QStringLiteral("junk.applicationCaches"), QStringLiteral("developer.simulators")}, true);
    EXPECT_EQ(plan().selectedCleanupRuleIdentifiers, QSet<QString>{QStringLiteral("junk.applicationCaches")});
    vm.setSelection({QStringLiteral("junk.applicationCaches")}, false);
    EXPECT_TRUE(plan().selectedCleanupRuleIdentifiers.isEmpty());
    // Three calls give three signals, including the first, which changed nothing. Here
    // setSelection differs from toggle, which stays silent when it ignores an identifier.
    EXPECT_EQ(published.count(), 3);
}

// Calls the pick directly, without a view model. Each item is there for one rule, and its id names
// the case it stands for.
TEST_F(SmartScanPageActionsTest, TheJunkPickHonoursBlocksCategoriesChatAppsQuitAppsAndUntickedItems)
{
    // The helper's owner extends com.example.a by a further part, to check that quitting an app
    // also covers its helpers. The developer item has the quit app's own identifier, so its
    // category alone must keep it out.
    const QList<JunkCleanupItem> items{
        ownedJunk(QStringLiteral("cache"), JunkCleanupCategory::applicationCaches, 1),
        ownedJunk(QStringLiteral("log"), JunkCleanupCategory::oldLogs, 1),
        ownedJunk(QStringLiteral("slack"), JunkCleanupCategory::applicationCaches, 1, slackApp),
        ownedJunk(QStringLiteral("quitCache"), JunkCleanupCategory::systemCaches, 1, QStringLiteral("com.example.a")),
        ownedJunk(QStringLiteral("quitHelper"), JunkCleanupCategory::crashReports, 1,
                  QStringLiteral("com.example.a.helper")),
        ownedJunk(QStringLiteral("quitDeveloper"), JunkCleanupCategory::developerCaches, 1,
                  QStringLiteral("com.example.a")),
        ownedJunk(QStringLiteral("derived"), JunkCleanupCategory::xcodeDerivedData, 1),
    };
    JunkCleanupItem blocked = ownedJunk(QStringLiteral("blocked"), JunkCleanupCategory::applicationCaches, 1);
    // The block must win over a ticked category: two cases below tick applicationCaches, and
    // neither expects this item.
    blocked.cleanupBlockReason = QStringLiteral("The app is open.");
    QList<JunkCleanupItem> all = items;
    all.append(blocked);

    using Categories = QSet<JunkCleanupCategory>;
    // The selection lists ticked categories, ticked chat apps, unticked item ids and quit apps, in
    // that order. In the unticked item case three categories are ticked but only "log" is picked:
    // "cache" is unticked, "slack" belongs to a chat app, "blocked" is blocked, and "derived"
    // stays out although its category is ticked.
    const struct {
        const char* name;
        SmartCleanJunkSelection selection;
        QStringList picked;
    } cases[] = {
        {"nothing ticked", {}, {}},
        {"a ticked category leaves the chat app's items",
         {Categories{JunkCleanupCategory::applicationCaches}, {}, {}, {}},
         {QStringLiteral("cache")}},
        {"a ticked chat app whatever its category's tick", {{}, {slackApp}, {}, {}}, {QStringLiteral("slack")}},
        {"an unticked item stays",
         {Categories{JunkCleanupCategory::applicationCaches, JunkCleanupCategory::oldLogs,
                     JunkCleanupCategory::xcodeDerivedData},
          {},
          {QStringLiteral("cache")},
          {}},
         {QStringLiteral("log")}},
        {"a quit app's items of the eight categories",
         {{}, {}, {}, {QStringLiteral("com.example.a")}},
         {QStringLiteral("quitCache"), QStringLiteral("quitHelper")}},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(idsOf(pickSmartCleanJunkItems(all, testCase.selection)), testCase.picked) << testCase.name;
}

// Quitting an app can change what it leaves on disk, so its items must come from a new scan and
// not from the report.
TEST_F(SmartScanPageActionsTest, QuitAppsAreScannedAgainEachInItsTurnAndOnlyTheirItemsAreCleanedWhenNothingIsTicked)
{
    SmartScanViewModel& vm = make();
    const QString a = QStringLiteral("com.example.a");
    const QString b = QStringLiteral("com.example.b");
    // Moderate risk leaves the finding unticked, so whatever is cleaned is there because of the
    // quit apps.
    SmartScanReport report = reportWith({finding(QStringLiteral("junk.applicationCaches"), 10, CleanupRisk::moderate)});
    // Neither item may reach the cleaner: "other" belongs to no quit app, and "staleA" is the old
    // view of an app that is scanned again.
    report.junk = junkResultOf({ownedJunk(QStringLiteral("other"), JunkCleanupCategory::applicationCaches, 10),
                                ownedJunk(QStringLiteral("staleA"), JunkCleanupCategory::applicationCaches, 10, a)});
    // The rescan of the first app also finds a developer cache, which the pick must drop even
    // though its owner was quit.
    rescans.insert(
        a,
        junkResultOf({ownedJunk(QStringLiteral("freshA"), JunkCleanupCategory::applicationCaches, 5, a),
                      ownedJunk(QStringLiteral("freshADeveloper"), JunkCleanupCategory::developerCaches, 5, a)}));
    rescans.insert(b, junkResultOf({ownedJunk(QStringLiteral("freshB"), JunkCleanupCategory::oldLogs, 7, b)}));
    review(report);

    QSignalSpy cleaning(&vm, &SmartScanViewModel::isCleaningChanged);
    // The outer optional comes from resultOf, the inner from the step, so both are tested before
    // the receipt is read.
    const std::optional<std::optional<JunkCleanupReceipt>> receipt = resultOf(vm.cleanJunk({a, b}));
    ASSERT_TRUE(receipt && *receipt);
    EXPECT_TRUE(vm.isCleaning());
    EXPECT_EQ(cleaning.count(), 1);
    EXPECT_EQ(rescanned, (QStringList{a, b}));
    // Both apps' fresh items go to the cleaner in one run, in the order in which the apps were
    // given.
    ASSERT_EQ(cleaned.size(), 1);
    EXPECT_EQ(cleaned[0], (QStringList{QStringLiteral("freshA"), QStringLiteral("freshB")}));
    // The receipt is held as pending, and the clean stays open until a completion or a reset ends
    // it.
    EXPECT_EQ(vm.pendingJunkReceipt(), **receipt);
    // The disk-work turn must be given back once the step is done, or later disk work would find
    // it taken.
    EXPECT_FALSE(diskWork.isOccupied());
}

TEST_F(SmartScanPageActionsTest, NothingTickedAndNoQuitAppsTouchesNoDisk)
{
    SmartScanViewModel& vm = make();
    SmartScanReport report = reportWith({finding(QStringLiteral("junk.applicationCaches"), 10, CleanupRisk::moderate)});
    report.junk = junkResultOf({ownedJunk(QStringLiteral("cache"), JunkCleanupCategory::applicationCaches, 10)});
    review(report);

    const auto receipt = resultOf(vm.cleanJunk({}));
    ASSERT_TRUE(receipt);
    // The step finished, so the outer optional is set, but with nothing to clean it has no receipt
    // to give.
    EXPECT_FALSE(*receipt);
    EXPECT_TRUE(rescanned.isEmpty());
    EXPECT_TRUE(cleaned.isEmpty());
    EXPECT_TRUE(vm.isCleaning()) << "the first step begins the clean, work or not";
}

// Runs the same step twice in one review, first blocked and then free, so the pending total shows
// that the blocked try left nothing behind.
TEST_F(SmartScanPageActionsTest, ChatMediaIsBlockedWhileTelegramRunsAndAddsNothing)
{
    SmartScanViewModel& vm = make();
    review(reportWith({finding(QStringLiteral("chat.telegram.old"), 300)}));

    running = {test::fakeInstance(telegram, false)};
    const auto blocked = resultOf(vm.cleanChatMedia());
    ASSERT_TRUE(blocked && *blocked);
    EXPECT_TRUE((*blocked)->wasBlocked);
    EXPECT_EQ(chatBlocking, ChatMediaCleaner::Blocking::telegramRunning);
    // The age comes from the ticked finding: chat.telegram.old asks for the old media alone. It is
    // passed on even when the clean is blocked.
    EXPECT_EQ(chatAges, QSet<ChatMediaAge>{ChatMediaAge::old});
    EXPECT_EQ(vm.pendingFolderFreedBytes(), 0);

    // The model has to look at the running apps anew for each step; an answer kept from the first
    // would block this one too.
    running.clear();
    const auto cleanedMedia = resultOf(vm.cleanChatMedia());
    ASSERT_TRUE(cleanedMedia && *cleanedMedia);
    EXPECT_EQ(chatBlocking, ChatMediaCleaner::Blocking::none);
    EXPECT_EQ(vm.pendingFolderFreedBytes(), 300);
}

// The two kinds of removal are counted differently: a later trash result replaces the earlier one,
// while leftover removals add up.
TEST_F(SmartScanPageActionsTest, TheCompletionCountsTheLastTrashResultAndEveryLeftoverRemoval)
{
    SmartScanViewModel& vm = make();
    SmartScanReport report = trashReport();
    AppLeftoverFinding leftover;
    leftover.bundleIdentifier = QStringLiteral("com.example.gone");
    leftover.items = {ownedItem(QStringLiteral("support"), 40)};
    report.leftovers = {leftover};
    // Replaces the cleanup from trashReport so that both findings are in the review. The leftover
    // finding's identifier is "leftover." followed by the bundle identifier.
    report.cleanup = SmartScanModuleResult<CleanupScanResult>::completed(
        {ScanResult{{finding(projects, 120), finding(QStringLiteral("leftover.com.example.gone"), 40)}, reportDate},
         {}});
    review(report);

    // Large, odd values on purpose: if this first result were added to the second, the totals at
    // the end would be far off.
    trashRemoval = [](const QList<TrashFind>&) { return std::optional(trashResult(999, 9)); };
    EXPECT_EQ(resultOf(vm.removeTrashFinds(false)), 999);
    EXPECT_EQ(trashMethod, LFRemovalMethod::moveToTrash);
    trashRemoval = [](const QList<TrashFind>& finds) {
        EXPECT_EQ(finds.size(), 2);
        return std::optional(trashResult(120, 2, 1));
    };
    // The argument picks the method: true deletes for good, false, as above, moves to the trash.
    EXPECT_EQ(resultOf(vm.removeTrashFinds(true)), 120);
    EXPECT_EQ(trashMethod, LFRemovalMethod::deletePermanently);

    leftoverRemoval = [](const QList<OwnedApplicationItem>& items) {
        return AppLeftoverRemoval{{items[0].candidate.id}, 40};
    };
    EXPECT_EQ(resultOf(vm.removeLeftovers(false)), 40);
    // The failure must not wipe out the 40 bytes of the removal before it; the totals below still
    // include them.
    leftoverRemoval = [](const QList<OwnedApplicationItem>&) -> AppLeftoverRemoval { throw LibraryUnreadable(); };
    EXPECT_EQ(resultOf(vm.removeLeftovers(false)), 0) << "a failed removal frees nothing";

    ASSERT_TRUE(vm.isCleaning());
    std::vector<State> published;
    // Reads the state inside the signal, because verifying is passed within a single call and
    // would be gone if looked at afterwards.
    QObject::connect(&vm, &SmartScanViewModel::stateChanged, [&] { published.push_back(vm.stateCase()); });
    vm.completeOptimization(std::nullopt, QStringLiteral("Developer caches couldn’t be prepared."));
    EXPECT_EQ(published, (std::vector<State>{State::verifying, State::optimizationComplete}));
    const SmartOptimizationResult& result = *vm.state().optimizationResult();
    // 120 from the second trash result plus 40 from the leftover that was removed. The item count
    // is made the same way: 2 + 1 = 3.
    EXPECT_EQ(result.trashedBytes, 160);
    EXPECT_EQ(result.trashedItemCount, 3);
    EXPECT_EQ(result.trashSkippedItemCount, 1);
    EXPECT_EQ(result.cleanupFailure, QStringLiteral("Developer caches couldn’t be prepared."));
    EXPECT_EQ(result.completedAt, fixedNow);
    EXPECT_FALSE(vm.isCleaning());
    // The completion uses up the pending totals, so the next clean starts from nothing.
    EXPECT_FALSE(vm.pendingTrashResult());
    EXPECT_EQ(vm.pendingLeftovers(), SmartScanViewModel::PendingLeftovers{});
}

// The reset leaves the model idle, so the completion has no review to finish and must not use up
// what is pending.
TEST_F(SmartScanPageActionsTest, ACompletionOutsideAReviewDoesNothingAndKeepsTheTotals)
{
    SmartScanViewModel& vm = make();
    review(trashReport());
    trashRemoval = [](const QList<TrashFind>&) { return std::optional(trashResult(120, 2)); };
    ASSERT_EQ(resultOf(vm.removeTrashFinds(false)), 120);
    vm.reset();
    vm.completeOptimization(std::nullopt, std::nullopt);
    EXPECT_EQ(vm.stateCase(), State::idle);
    EXPECT_TRUE(vm.pendingTrashResult());
    EXPECT_FALSE(vm.isCleaning()) << "a reset ends the clean";
}

// Two amounts must stay out of the new result: the 120 bytes finished before the reset and the 77
// of a removal that outlasts it.
TEST_F(SmartScanPageActionsTest, AfterAResetDuringACleanTheNextCompletionCountsTheNewCleanOnly)
{
    SmartScanViewModel& vm = make();
    review(trashReport());
    trashRemoval = [](const QList<TrashFind>&) { return std::optional(trashResult(120, 2)); };
    ASSERT_EQ(resultOf(vm.removeTrashFinds(false)), 120);

    // A removal still running when the reset comes finishes during the new review.
    std::promise<void> gate;
    // Shared because the lambda is stored in a std::function, which needs a copyable closure, and
    // a plain std::future can't be copied.
    std::shared_future<void> opened = gate.get_future().share();
    trashRemoval = [opened](const QList<TrashFind>&) {
        opened.wait();
        return std::optional(trashResult(77, 1));
    };
    QFuture<qint64> late = vm.removeTrashFinds(false);
    vm.reset();
    review(reportWith({finding(QStringLiteral("chat.telegram.old"), 300)}));
    // Opened only once the new review is in place, so the old removal is sure to finish during it.
    gate.set_value();
    // The caller of the late removal still gets its own bytes; they are just not added to the new
    // clean.
    EXPECT_EQ(resultOf(late), 77);

    ASSERT_TRUE(resultOf(vm.cleanChatMedia()));
    vm.completeOptimization(std::nullopt, std::nullopt);
    const SmartOptimizationResult& result = *vm.state().optimizationResult();
    // Zero shows that neither 120 nor 77 was carried over. The 300 bytes of chat media, cleaned in
    // the new review, are all that is freed.
    EXPECT_EQ(result.trashedBytes, 0);
    EXPECT_EQ(result.trashedItemCount, 0);
    EXPECT_EQ(result.folderFreedBytes, 300);
    EXPECT_EQ(result.freedBytes(), 300);
}

// No report is given, so the model is idle. Each future must still finish, with an empty or zero
// result, so that a caller waiting for it is not left hanging.
TEST_F(SmartScanPageActionsTest, StepsOutsideAReviewGiveTheirEmptyResults)
{
    SmartScanViewModel& vm = make();
    const auto junk = resultOf(vm.cleanJunk({QStringLiteral("com.example.a")}));
    ASSERT_TRUE(junk);
    EXPECT_FALSE(*junk);
    const auto media = resultOf(vm.cleanChatMedia());
    ASSERT_TRUE(media);
    EXPECT_FALSE(*media);
    EXPECT_EQ(resultOf(vm.removeTrashFinds(true)), 0);
    EXPECT_EQ(resultOf(vm.removeLeftovers(true)), 0);
    // A quit app was named above, yet without a review no rescan may start. Nor does the clean
    // begin, unlike a first step inside a review that has nothing to do.
    EXPECT_TRUE(rescanned.isEmpty());
    EXPECT_FALSE(vm.isCleaning());
}

} // namespace
