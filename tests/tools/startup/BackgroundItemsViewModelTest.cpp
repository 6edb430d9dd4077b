/*
 * Drives BackgroundItemsViewModel through scans, ticks, removals, stops and helper approval, using
 * fakes for the scanner, the remover and the helper manager. A test sets what a fake answers,
 * calls the view model, waits on the QFuture it returns, then compares the published state,
 * records, ticks and signals. The fixture and the model share the fakes, so a test can change an
 * answer between two calls. Gates hold a scan or a removal half way, so the model can be looked at
 * while work is pending. One test swaps the fake scanner for the real scan service, reading
 * property lists written into a fixture home.
 */
#include "tools/startup/BackgroundItemsViewModel.h"

#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/SystemLocations.h"
#include "support/Gate.h"
#include "support/HomeFixture.h"
#include "support/PoisonedPropertyList.h"
#include "support/TestConstants.h"
#include "tools/maintenance/MaintenanceExecutionError.h"
#include "tools/maintenance/PolkitMissingError.h"
#include "tools/maintenance/PrivilegedMaintenanceHelperManaging.h"
#include "tools/startup/BackgroundItemRemovalError.h"
#include "tools/startup/BackgroundItemRemoving.h"
#include "tools/startup/BackgroundItemScanError.h"
#include "tools/startup/BackgroundItemScanning.h"
#include "tools/startup/LegacyBackgroundItemScanService.h"
#include "tools/startup/SystemdUnitStates.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>

namespace corvane {
namespace {

// Builds a record in memory; the path is just text and no file is written. The kind is part of the
// file name, so records with the same label but different kinds still get different paths.
BackgroundItemRecord item(BackgroundItemKind kind, const QString& label)
{
    BackgroundItemRecord record;
    record.plistURL = QUrl::fromLocalFile("/Library/LaunchAgents/" + toString(kind) + "-" + label + ".plist");
    record.label = label;
    // Takes the part after the last dot: "com.example.agent" gives "agent", and a label without a
    // dot gives the whole label.
    record.displayName = label.section('.', -1);
    record.kind = kind;
    return record;
}

BackgroundItemRecord agent(const QString& label)
{
    return item(BackgroundItemKind::userAgent, label);
}

// qWaitFor keeps processing events while it polls, so work queued to this thread can run; a plain
// blocking wait would hold that work up. On timeout it returns false, which callers turn into a
// test failure.
bool finishes(const QFuture<void>& future)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, test::waitMs);
}

// Notes the stop token it was handed, then lets `next` decide the outcome: a returned list is a
// successful scan, an exception a failed or cancelled one.
class FakeScanner final : public BackgroundItemScanning {
public:
    // Must be set before a scan starts, because calling an empty std::function throws
    // std::bad_function_call. The mutex does not cover it, so replace it while no scan is running.
    std::function<QList<BackgroundItemRecord>()> next;
    QList<BackgroundItemRecord> scan(std::stop_token stop) const override
    {
        {
            // The lock ends before `next` runs. Tests block inside `next`, and latestStop() would
            // block with it if the mutex were still held.
            const std::lock_guard guard(mutex_);
            latestStop_ = stop;
        }
        return next();
    }
    // What the latest scan was given to stop on, taken before it ran `next`.
    std::stop_token latestStop() const
    {
        const std::lock_guard guard(mutex_);
        return latestStop_;
    }

private:
    // Guards the token, which scan() writes on its own thread while the test thread may read it.
    // Both are mutable because scan() is const in the interface.
    mutable std::mutex mutex_;
    mutable std::stop_token latestStop_;
};

// Records the tokens of a request before answering it, so a request that ends in an exception is
// counted too. The list `next` returns stands for what the helper says it removed.
class FakeRemover final : public BackgroundItemRemoving {
public:
    std::function<QStringList(const QStringList&)> next;
    mutable std::mutex mutex;
    // One entry per call, holding that call's tokens in the order received. Tests read it without
    // the mutex, after the removal's future has finished.
    mutable QList<QStringList> asked;
    QStringList removeItems(const QStringList& tokens) const override
    {
        {
            const std::lock_guard guard(mutex);
            asked.append(tokens);
        }
        return next(tokens);
    }
};

// Stands in for the system's view of the helper: a status that registering or approving may
// change, and counters for how often either was asked for.
class FakeHelperManager final : public PrivilegedMaintenanceHelperManaging {
public:
    mutable std::atomic<MaintenanceHelperStatus> status{MaintenanceHelperStatus::enabled};
    // What registering turns the status into; none leaves it.
    std::optional<MaintenanceHelperStatus> afterRegistering;
    std::optional<MaintenanceHelperStatus> afterApproval;
    QString registrationError;
    // Asking for the approval cannot even start: polkit's pkexec is not there.
    bool withoutPolkit = false;
    mutable std::atomic<int> registrations{0};
    mutable std::atomic<int> approvalsOpened{0};

    MaintenanceHelperStatus currentStatus() const override { return status; }
    void registerHelper() const override
    {
        ++registrations;
        // The status changes before the throw, so registering can report an error and still leave
        // the helper waiting for approval. Throwing first would make that combination impossible
        // to set up.
        if (afterRegistering)
            status = *afterRegistering;
        if (!registrationError.isEmpty())
            throw std::runtime_error(registrationError.toStdString());
    }
    void openApprovalSettings() const override
    {
        // Counted before the possible throw, so an attempt that cannot start still shows as one.
        // The throw comes before afterApproval is applied, leaving the status as it was.
        ++approvalsOpened;
        if (withoutPolkit)
            throw PolkitMissingError();
        if (afterApproval)
            status = *afterApproval;
    }
};

class BackgroundItemsViewModelTest : public ::testing::Test {
protected:
    ~BackgroundItemsViewModelTest() override
    {
        // Opened before waiting: if an assertion ended the test early, a scan may still be blocked
        // on the gate, and waitForDone() would then never return. Waiting here also keeps the
        // members alive until pool work that uses them has ended.
        gate.open();
        corvane::backgroundPool().waitForDone();
    }

    // Lists these records, then ticks the named ones.
    void listAndTick(const QList<BackgroundItemRecord>& records, const QList<BackgroundItemRecord>& ticked)
    {
        // Captured by value, because the lambda stays in the scanner after this call returns and
        // its arguments are gone.
        scanner->next = [records] { return records; };
        // A fatal assertion leaves just this helper, not the calling test, which carries on with
        // its next line.
        ASSERT_TRUE(finishes(viewModel->scan()));
        // Ticks come after the scan, since a record has to be listed first. Tests that call this
        // in a loop count on the scan clearing earlier ticks; otherwise the toggle would take a
        // leftover tick off again.
        for (const BackgroundItemRecord& record : ticked)
            viewModel->toggleSelection(record);
    }

    test::Gate gate;
    std::shared_ptr<FakeScanner> scanner = std::make_shared<FakeScanner>();
    std::shared_ptr<FakeRemover> remover = std::make_shared<FakeRemover>();
    std::shared_ptr<FakeHelperManager> manager = std::make_shared<FakeHelperManager>();
    // Declared after the fakes because members are initialised in declaration order and this one
    // passes them on. A test that replaces a fake must also build a new view model, as the
    // existing one was given the old fake.
    std::unique_ptr<BackgroundItemsViewModel> viewModel =
        std::make_unique<BackgroundItemsViewModel>(scanner, remover, manager);
};

TEST_F(BackgroundItemsViewModelTest, AScanPublishesRecordsTheHelpersStatusAndAFilterThatShowsThem)
{
    const BackgroundItemRecord daemon = item(BackgroundItemKind::systemDaemon, "com.example.daemon");
    manager->status = MaintenanceHelperStatus::notRegistered;
    // The scan will find just a daemon, which this filter hides, so the model has to fall back to
    // `all` for the result to be visible.
    viewModel->setSelectedFilter(BackgroundItemFilter::userAgent);
    QSignalSpy statuses(viewModel.get(), &BackgroundItemsViewModel::helperStatusChanged);
    scanner->next = [&] {
        gate.wait();
        return QList<BackgroundItemRecord>{daemon};
    };
    const QFuture<void> first = viewModel->scan();
    // The scan is still held at the gate here, so the helper's status is published before any
    // records arrive.
    EXPECT_EQ(viewModel->helperStatus(), MaintenanceHelperStatus::notRegistered);
    EXPECT_EQ(statuses.count(), 1);
    EXPECT_TRUE(viewModel->isBusy());
    // A second scan while one is running starts nothing and hands back a future that has already
    // finished.
    EXPECT_TRUE(viewModel->scan().isFinished());
    gate.open();
    ASSERT_TRUE(finishes(first));
    EXPECT_EQ(viewModel->state(), BackgroundItemsViewState::ready());
    EXPECT_EQ(viewModel->records(), QList<BackgroundItemRecord>{daemon});
    EXPECT_EQ(viewModel->selectedFilter(), BackgroundItemFilter::all);

    // Nothing found: no filter shows anything, so the chosen one stays.
    viewModel->setSelectedFilter(BackgroundItemFilter::userAgent);
    scanner->next = [] { return QList<BackgroundItemRecord>{}; };
    ASSERT_TRUE(finishes(viewModel->scan()));
    EXPECT_EQ(viewModel->selectedFilter(), BackgroundItemFilter::userAgent);

    // A failed scan keeps what was listed.
    listAndTick({daemon}, {});
    // The return type is spelled out because a lambda that just throws would be deduced as void,
    // which does not convert to a function returning a list.
    scanner->next = []() -> QList<BackgroundItemRecord> { throw BackgroundItemScanError::noReadableLocations(); };
    ASSERT_TRUE(finishes(viewModel->scan()));
    EXPECT_EQ(viewModel->state(),
              BackgroundItemsViewState::failed(
                  QStringLiteral("Corvane could not read any supported launch-agent or launch-daemon locations.")));
    EXPECT_EQ(viewModel->records(), QList<BackgroundItemRecord>{daemon});
}

// Launch agents the property-list library aborted on, read by the real scan: left out as
// unreadable, and the page lists the rest.
TEST_F(BackgroundItemsViewModelTest, LaunchAgentsHoldingNulAreLeftOutAndTheRestListed)
{
    const test::HomeFixture home;
    home.addLaunchAgent(QStringLiteral("com.example.good"), {QStringLiteral("/usr/bin/true")});
    // The NUL sits in a value in this file and in a key in the next one, so both places a string
    // can occur are read.
    home.addFile(QStringLiteral("Library/LaunchAgents/nul-label.plist"),
                 test::binaryPlistEntry(QStringLiteral("Label"), test::textWithNul()));
    home.addFile(QStringLiteral("Library/LaunchAgents/nul-key.plist"),
                 test::binaryPlistEntry(test::textWithNul(), QStringLiteral("com.example.key")));
    // Locations and unit states are both built from the fixture's home and root, so the result
    // does not depend on what the machine running the test has installed.
    const auto scan = std::make_shared<LegacyBackgroundItemScanService>(
        LegacyBackgroundItemScanService::defaultLocations(home.homePath(), SystemLocations::underRoot(home.rootPath())),
        [](const QString&) { return std::optional<QUrl>(); },
        LegacyBackgroundItemScanService::hostStatus(
            SystemdUnitStates::forUser(home.homePath(), SystemLocations::underRoot(home.rootPath()), {})));
    // A model of its own, since the fixture's one holds the fake scanner. The remover needs no
    // `next` because nothing is removed here.
    BackgroundItemsViewModel page(scan, remover, manager);

    ASSERT_TRUE(finishes(page.scan()));
    EXPECT_EQ(page.state(), BackgroundItemsViewState::ready());
    // Fatal on purpose: first() on an empty list is not allowed, so the next line must not run
    // without a record.
    ASSERT_EQ(page.records().size(), 1);
    EXPECT_EQ(page.records().first().label, QStringLiteral("com.example.good"));
}

TEST_F(BackgroundItemsViewModelTest, ARemovalSendsOneTokenPerTickedRecordAndTakesOutWhatTheHelperRemoved)
{
    const BackgroundItemRecord first = agent("com.example.agent");
    const BackgroundItemRecord second = item(BackgroundItemKind::systemDaemon, "com.example.daemon");
    const BackgroundItemRecord third = agent("com.example.other");
    // Ticked in the opposite order to the list. The request checked below has the agent's token
    // first, so tokens follow the list and not the order of ticking.
    listAndTick({first, second, third}, {second, first});
    // Index 1 is "systemDaemon|com.example.daemon". Answering with it twice, and leaving out the
    // agent, covers a repeated token and a ticked item that was not removed in one reply.
    remover->next = [](const QStringList& tokens) { return QStringList{tokens.at(1), tokens.at(1)}; };
    QSignalSpy announced(viewModel.get(), &BackgroundItemsViewModel::removedFromDisk);
    const QFuture<void> removal = viewModel->removeSelected();
    // The state has already changed when removeSelected() returns, before the reply is handled.
    EXPECT_EQ(viewModel->stateCase(), BackgroundItemsViewModel::State::Removing);
    ASSERT_TRUE(finishes(removal));
    EXPECT_EQ(remover->asked, (QList<QStringList>{{"userAgent|com.example.agent", "systemDaemon|com.example.daemon"}}));
    // The same token twice counts once; the rest keep their order.
    EXPECT_EQ(viewModel->state(), BackgroundItemsViewState::completed(1));
    EXPECT_EQ(viewModel->records(), (QList<BackgroundItemRecord>{first, third}));
    EXPECT_TRUE(viewModel->selectedRecordIDs().isEmpty());
    // Other tools let go of the removed item's file, and only of it.
    ASSERT_EQ(announced.count(), 1);
    // The first signal's first argument. It carries the record's id, a file path, and not the
    // kind-and-label token sent to the helper.
    EXPECT_EQ(announced.first().first().value<RemovedPaths>(), RemovedPaths({second.id()}));
    viewModel->dismissOutcome();
    EXPECT_EQ(viewModel->state(), BackgroundItemsViewState::ready());
}

TEST_F(BackgroundItemsViewModelTest, NothingIsSentWithoutATickOrAnEnabledHelperOrForALabelTheHelperRefuses)
{
    // The blanks around the label are what makes it unfit for removal; the toggle in listAndTick()
    // therefore leaves it unticked.
    const BackgroundItemRecord spaced = agent(" com.example.spaced ");
    const BackgroundItemRecord plain = agent("com.example.plain");
    listAndTick({spaced, plain}, {spaced});
    // Listed, but never offered for removal.
    EXPECT_EQ(viewModel->records().size(), 2);
    EXPECT_TRUE(viewModel->selectedRecordIDs().isEmpty());
    // Refused on the spot: the future is already finished and the reason is published as a removal
    // failure.
    EXPECT_TRUE(viewModel->removeSelected().isFinished());
    EXPECT_EQ(viewModel->state(),
              BackgroundItemsViewState::failed(QStringLiteral("Select at least one background item to remove."),
                                               BackgroundItemsViewState::Failure::removing));

    viewModel->toggleSelection(plain);
    manager->status = MaintenanceHelperStatus::requiresApproval;
    // The status is the one the last scan published, not asked afresh.
    remover->next = [](const QStringList& tokens) { return tokens; };
    ASSERT_TRUE(finishes(viewModel->removeSelected()));
    EXPECT_EQ(viewModel->state(), BackgroundItemsViewState::completed(1));

    // This scan publishes requiresApproval, so the same tick that was accepted a moment ago is now
    // refused.
    listAndTick({plain}, {plain});
    EXPECT_EQ(viewModel->helperStatus(), MaintenanceHelperStatus::requiresApproval);
    EXPECT_TRUE(viewModel->removeSelected().isFinished());
    EXPECT_EQ(viewModel->state(),
              BackgroundItemsViewState::failed(
                  QStringLiteral("Deep Maintenance must be enabled before Corvane can safely remove background items."),
                  BackgroundItemsViewState::Failure::removing));
    // Three removals were asked for and one got through: the one made while the published status
    // was still enabled.
    EXPECT_EQ(remover->asked.size(), 1);
}

TEST_F(BackgroundItemsViewModelTest, AFailedRemovalDropsWhatTheHelperRemovedFirstAndKeepsTheRestTicked)
{
    const BackgroundItemRecord a = agent("com.example.a");
    const BackgroundItemRecord b = agent("com.example.b");
    const BackgroundItemRecord c = agent("com.example.c");
    const BackgroundItemRecord other = agent("com.example.other");
    // The fourth record stays unticked, to show that a failed removal leaves rows outside the
    // request alone.
    listAndTick({a, b, c, other}, {a, b, c});
    QSignalSpy announced(viewModel.get(), &BackgroundItemsViewModel::removedFromDisk);
    remover->next = [](const QStringList&) -> QStringList {
        // The second argument lists the tokens removed before the failure. Here that is a, so the
        // list goes from a, b, c, other to b, c, other, and the ticks from a, b, c to b, c.
        throw MaintenanceExecutionError::backgroundItemRemovalFailed(
            "The background item com.example.b could not be removed: Operation not permitted.",
            {"userAgent|com.example.a"});
    };
    ASSERT_TRUE(finishes(viewModel->removeSelected()));
    // The published message is a fixed lead-in followed by the text the exception carried.
    EXPECT_EQ(viewModel->state(),
              BackgroundItemsViewState::failed(
                  "macOS could not remove the selected background items: The background item com.example.b could "
                  "not be removed: Operation not permitted.",
                  BackgroundItemsViewState::Failure::removing));
    EXPECT_EQ(viewModel->records(), (QList<BackgroundItemRecord>{b, c, other}));
    EXPECT_EQ(viewModel->selectedRecords(), (QList<BackgroundItemRecord>{b, c}));
    ASSERT_EQ(announced.count(), 1);
    EXPECT_EQ(announced.first().first().value<RemovedPaths>(), RemovedPaths({a.id()}));

    // A failure that removed nothing changes neither the list nor the ticks.
    remover->next = [](const QStringList&) -> QStringList {
        throw BackgroundItemRemovalError(BackgroundItemRemovalError::Case::invalidResponse);
    };
    // Needs no new ticks: b and c are still ticked after the first failure, and a failed state
    // does not prevent another removal.
    ASSERT_TRUE(finishes(viewModel->removeSelected()));
    EXPECT_EQ(viewModel->failureMessage(), "The maintenance helper returned an invalid background-item result.");
    EXPECT_EQ(viewModel->records(), (QList<BackgroundItemRecord>{b, c, other}));
    EXPECT_EQ(viewModel->selectedRecords(), (QList<BackgroundItemRecord>{b, c}));
    // Still the one from the first removal, as nothing left the disk this time.
    EXPECT_EQ(announced.count(), 1);
}

TEST_F(BackgroundItemsViewModelTest, StoppingDuringARemovalEmptiesTheListAndTheLateReplyChangesNothing)
{
    const BackgroundItemRecord a = agent("com.example.a");
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "a late failure" : "a late success");
        // A new gate per round, so the second removal is held back whatever happened to the first.
        // The shared pointer lets the lambda stored in the remover keep it alive.
        auto held = std::make_shared<test::Gate>();
        listAndTick({a}, {a});
        remover->next = [held, fails](const QStringList& tokens) -> QStringList {
            held->wait();
            // Both replies name the ticked item as removed, one through the exception and one
            // through the return value, so either would change the model if it were heard.
            if (fails)
                throw MaintenanceExecutionError::backgroundItemRemovalFailed("late", tokens);
            return tokens;
        };
        const QFuture<void> removal = viewModel->removeSelected();
        // While a removal is pending a scan is turned away at once, and reset() below leaves the
        // state at Removing too; stop() is what lets go of it.
        EXPECT_TRUE(viewModel->scan().isFinished());
        viewModel->reset();
        EXPECT_EQ(viewModel->stateCase(), BackgroundItemsViewModel::State::Removing);
        viewModel->stop();
        EXPECT_EQ(viewModel->state(), BackgroundItemsViewState::idle());
        EXPECT_TRUE(viewModel->records().isEmpty());
        // Created after stop(), so the signals stop() itself sends are not counted and any signal
        // seen must come from the late reply.
        QSignalSpy states(viewModel.get(), &BackgroundItemsViewModel::stateChanged);
        QSignalSpy records(viewModel.get(), &BackgroundItemsViewModel::recordsChanged);
        held->open();
        ASSERT_TRUE(finishes(removal));
        EXPECT_EQ(viewModel->state(), BackgroundItemsViewState::idle());
        EXPECT_TRUE(viewModel->records().isEmpty());
        EXPECT_EQ(states.count(), 0);
        EXPECT_EQ(records.count(), 0);
        // The ticks outlive stop(), but tick no listed record.
        EXPECT_TRUE(viewModel->removeSelected().isFinished());
        EXPECT_EQ(viewModel->failureMessage(), "Select at least one background item to remove.");
    }
}

// Letting go of a scan asks it to stop, and the stop it then ends with is not heard.
TEST_F(BackgroundItemsViewModelTest, AScanLetGoIsAskedToStopAndItsStopIsNotHeard)
{
    // Opened from inside the scan, so the test goes on once the scan is really running and the
    // token read below belongs to it.
    test::Gate started;
    scanner->next = [this, &started]() -> QList<BackgroundItemRecord> {
        started.open();
        gate.wait();
        // Ends the scan the way a cancelled one ends, but after the model has already let go of
        // it.
        throw CancellationError();
    };
    const QFuture<void> scan = viewModel->scan();
    started.wait();
    viewModel->stop();
    EXPECT_TRUE(scanner->latestStop().stop_requested());
    // Puts a known failure message in place before the cancelled scan finishes. If its ending were
    // heard, the message compared at the end would have been replaced.
    EXPECT_TRUE(viewModel->removeSelected().isFinished());
    gate.open();
    ASSERT_TRUE(finishes(scan));
    EXPECT_EQ(viewModel->failureMessage(), "Select at least one background item to remove.");
}

TEST_F(BackgroundItemsViewModelTest, TurningTheHelperOnOpensTheApprovalInsteadOfAFailure)
{
    using Status = MaintenanceHelperStatus;
    // What decides is the status after registering, not whether registering threw. In "failing
    // into requiresApproval" the error is dropped and the approval opened once; in "failing
    // outright" the status stays notRegistered, so no approval is opened and the error is shown.
    // An empty optional leaves the status alone, and an empty error means no throw.
    const struct {
        const char* name;
        Status before;
        std::optional<Status> afterRegistering;
        QString registrationError;
        std::optional<Status> afterApproval;
        int registrations;
        int approvals;
        Status published;
        QString failure;
    } cases[] = {
        {"already enabled", Status::enabled, {}, {}, {}, 0, 0, Status::enabled, {}},
        {"failing into requiresApproval",
         Status::notRegistered,
         Status::requiresApproval,
         "Not authorized.",
         {},
         1,
         1,
         Status::requiresApproval,
         {}},
        {"approved at once",
         Status::notRegistered,
         Status::requiresApproval,
         {},
         Status::enabled,
         1,
         1,
         Status::enabled,
         {}},
        {"failing outright",
         Status::notRegistered,
         {},
         "Not authorized.",
         {},
         1,
         0,
         Status::notRegistered,
         "Not authorized."},
        {"registered", Status::notRegistered, Status::enabled, {}, {}, 1, 0, Status::enabled, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // New for each row, so the counters start at zero and no status carries over; the view
        // model is then rebuilt around it.
        manager = std::make_shared<FakeHelperManager>();
        manager->status = row.before;
        manager->afterRegistering = row.afterRegistering;
        manager->registrationError = row.registrationError;
        manager->afterApproval = row.afterApproval;
        viewModel = std::make_unique<BackgroundItemsViewModel>(scanner, remover, manager);
        ASSERT_TRUE(finishes(viewModel->turnOnHelper()));
        EXPECT_EQ(manager->registrations, row.registrations);
        EXPECT_EQ(manager->approvalsOpened, row.approvals);
        EXPECT_EQ(viewModel->helperStatus(), row.published);
        EXPECT_EQ(viewModel->failureMessage(), row.failure);
        // Idle rather than ready, because this model has never scanned.
        EXPECT_EQ(viewModel->stateCase(),
                  row.failure.isEmpty() ? BackgroundItemsViewModel::State::Idle
                                        : BackgroundItemsViewModel::State::Failed);
    }
}

// "Allow helper" and "Approve in Settings" both ask for the approval; when asking cannot start,
// the page says why instead of doing nothing.
TEST_F(BackgroundItemsViewModelTest, AnApprovalThatCannotBeAskedForSaysWhy)
{
    using Status = MaintenanceHelperStatus;
    // Taken from the exception itself, so the test checks that its text reaches the page without
    // fixing the wording.
    const QString why = PolkitMissingError().description();
    const struct {
        const char* name;
        // Wraps either entry point, so both go through the same checks.
        std::function<QFuture<void>(BackgroundItemsViewModel&)> ask;
    } cases[] = {
        {"allow helper", [](BackgroundItemsViewModel& model) { return model.turnOnHelper(); }},
        {"approve in settings", [](BackgroundItemsViewModel& model) { return model.approveHelper(); }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        manager = std::make_shared<FakeHelperManager>();
        // Nothing here changes this status, as afterRegistering and afterApproval stay empty;
        // whatever path the model takes, the approval is still due.
        manager->status = Status::requiresApproval;
        manager->withoutPolkit = true;
        viewModel = std::make_unique<BackgroundItemsViewModel>(scanner, remover, manager);
        ASSERT_TRUE(finishes(row.ask(*viewModel)));
        EXPECT_EQ(manager->approvalsOpened, 1);
        EXPECT_EQ(viewModel->helperStatus(), Status::requiresApproval);
        EXPECT_EQ(viewModel->stateCase(), BackgroundItemsViewModel::State::Failed);
        EXPECT_EQ(viewModel->failureMessage(), why);
    }
}

TEST_F(BackgroundItemsViewModelTest, ApprovingAgainOpensTheApprovalAndReadsTheStatusAfterIt)
{
    using Status = MaintenanceHelperStatus;
    // In "already enabled" the notFound is a tripwire: it would become the published status if the
    // approval were opened, so enabled together with a count of 0 shows it was not. "Still
    // waiting" ends without a failure.
    const struct {
        const char* name;
        Status before;
        std::optional<Status> afterApproval;
        int approvals;
        Status published;
    } cases[] = {
        {"approved", Status::requiresApproval, Status::enabled, 1, Status::enabled},
        {"still waiting", Status::requiresApproval, {}, 1, Status::requiresApproval},
        {"already enabled", Status::enabled, Status::notFound, 0, Status::enabled},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        manager = std::make_shared<FakeHelperManager>();
        manager->status = row.before;
        manager->afterApproval = row.afterApproval;
        viewModel = std::make_unique<BackgroundItemsViewModel>(scanner, remover, manager);
        ASSERT_TRUE(finishes(viewModel->approveHelper()));
        EXPECT_EQ(manager->approvalsOpened, row.approvals);
        EXPECT_EQ(viewModel->helperStatus(), row.published);
        EXPECT_EQ(viewModel->stateCase(), BackgroundItemsViewModel::State::Idle);
    }

    // Coming back from elsewhere reads the status the system now reports.
    QSignalSpy changed(viewModel.get(), &BackgroundItemsViewModel::helperStatusChanged);
    manager->status = Status::requiresApproval;
    viewModel->refreshHelperStatus();
    EXPECT_EQ(viewModel->helperStatus(), Status::requiresApproval);
    // The status is the same as at the last refresh, so no second signal follows.
    viewModel->refreshHelperStatus();
    EXPECT_EQ(changed.count(), 1);
}

// What another tool removed: the rows of its files leave the list and the ticks, matched by the
// path's bytes or by a folder that held them; whatever else was listed, and ticked, stays.
TEST_F(BackgroundItemsViewModelTest, WhatAnotherToolRemovedLeavesTheListAndTheTicks)
{
    // The same label, so only the file's name tells them apart: once by its Latin-1 bytes, once
    // in UTF-8.
    const auto agentFiledAs = [](const QString& fileName) {
        BackgroundItemRecord record = agent(QStringLiteral("com.acme.cafe"));
        record.plistURL = QUrl::fromLocalFile(QStringLiteral("/Library/LaunchAgents/") + fileName);
        return record;
    };
    const BackgroundItemRecord byteNamed = agentFiledAs(test::latin1Name(u"com.acme.caf\u00E9.plist"));
    const BackgroundItemRecord utf8Named = agentFiledAs(QStringLiteral("com.acme.caf\u00E9.plist"));
    const BackgroundItemRecord unit = item(BackgroundItemKind::userAgent, QStringLiteral("sync.service"));
    // The folder path takes out all three rows. In the last case chopped(6) cuts ".plist" off the
    // id, leaving a path the id begins with but that is no folder above it; a plain prefix
    // comparison would wrongly drop the row.
    const struct {
        const char* name;
        RemovedPaths removed;
        QList<BackgroundItemRecord> kept;
    } cases[] = {
        {"its file", RemovedPaths({byteNamed.id()}), {utf8Named, unit}},
        {"the folder that held it", RemovedPaths({QStringLiteral("/Library/LaunchAgents")}), {}},
        {"a sibling's name that only looks the same", RemovedPaths({utf8Named.id()}), {byteNamed, unit}},
        {"a name it only begins with", RemovedPaths({byteNamed.id().chopped(6)}), {byteNamed, utf8Named, unit}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        listAndTick({byteNamed, utf8Named, unit}, {byteNamed, unit});
        // Attached after the listing, so the signals of the scan itself are not counted.
        QSignalSpy changed(viewModel.get(), &StartupItemListViewModel::recordsChanged);
        viewModel->forgetRemoved(c.removed);
        EXPECT_EQ(viewModel->records(), c.kept);
        // Works out the expected ticks from the rows that stay, in list order. For "its file"
        // utf8Named and unit stay, and as utf8Named was never ticked, unit alone is expected.
        QList<BackgroundItemRecord> stillTicked;
        for (const BackgroundItemRecord& record : c.kept) {
            if (record == byteNamed || record == unit)
                stillTicked.append(record);
        }
        EXPECT_EQ(viewModel->selectedRecords(), stillTicked);
        // Checked apart from the records, so an id left behind for a row that is no longer listed
        // would show up as a larger count.
        EXPECT_EQ(viewModel->selectedRecordIDs().size(), stillTicked.size());
        // Three rows kept means nothing changed and no signal. Otherwise there is a single one,
        // even when the folder case takes out three rows together.
        EXPECT_EQ(changed.count(), c.kept.size() == 3 ? 0 : 1);
        EXPECT_EQ(viewModel->state(), BackgroundItemsViewState::ready());
    }
}

} // namespace
} // namespace corvane
