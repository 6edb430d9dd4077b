/*
 * Drives the login items view model with a fake scanner and a fake remover, whose behaviour each
 * test sets through a function before starting work. Scans and removals run in the background and
 * hand back a future, which the tests wait for while their own event loop keeps running. Gates
 * hold a worker in the middle of a call, so that a test can look at the busy state, or call stop
 * or reset, before the result arrives. The checks then compare state, listed records and ticks,
 * which change separately.
 */
#include "tools/startup/LoginItemsViewModel.h"

#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/AppError.h"
#include "tools/startup/LoginItemError.h"
#include "tools/startup/LoginItemRemoving.h"
#include "tools/startup/LoginItemScanning.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <future>
#include <mutex>

using namespace corvane;

namespace {

// An upper bound only: a wait ends as soon as its future finishes.
constexpr int waitMs = 10000;

// The record has no bundle identifier, and its path need not exist because the fakes never open
// it.
LoginItemRecord app(const char* name)
{
    return {QUrl::fromLocalFile(QStringLiteral("/Applications/%1.app").arg(QString::fromLatin1(name))),
            QString::fromLatin1(name), std::nullopt};
}

// Waits by processing events. Blocking on the future would stall anything that must be delivered
// to this thread. A timeout gives false, so callers wrap the call in ASSERT_TRUE.
bool finishes(const QFuture<void>& future)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, waitMs);
}

// Holds the work that waits on it until the test opens it; opens itself at the end so that no
// worker is left waiting.
class Gate {
public:
    ~Gate() { open(); }
    void open()
    {
        // A promise can be set only once and throws the second time, yet the destructor calls open
        // again after a test has done so.
        std::call_once(opened_, [this] { promise_.set_value(); });
    }
    // Once opened, a gate stays open and this returns at once, so a test that needs a second hold
    // makes another Gate.
    void wait() const { future_.wait(); }

private:
    std::promise<void> promise_;
    // Must be declared after promise_, since its initializer takes the future from it.
    std::shared_future<void> future_ = promise_.get_future().share();
    std::once_flag opened_;
};

// Each call runs the function the test set for it.
class FakeScanner final : public LoginItemScanning {
public:
    // Must be set before a scan starts: calling an empty std::function throws
    // std::bad_function_call.
    std::function<QList<LoginItemRecord>()> next;
    QList<LoginItemRecord> scan(std::stop_token stop) const override
    {
        {
            // The scan runs on a worker while the test reads the token from its own thread, hence
            // the mutex.
            const std::lock_guard guard(mutex_);
            latestStop_ = stop;
        }
        // Runs outside the lock. A function held at a gate would otherwise keep the mutex, and a
        // test calling latestStop before opening that gate would hang.
        return next();
    }
    // What the latest scan was given to stop on, taken before it ran `next`.
    std::stop_token latestStop() const
    {
        const std::lock_guard guard(mutex_);
        return latestStop_;
    }

private:
    mutable std::mutex mutex_;
    mutable std::stop_token latestStop_;
};

class FakeRemover final : public LoginItemRemoving {
public:
    std::function<QList<QUrl>(const QList<QUrl>&)> next;
    // Has no lock, so read it only after the removal's future has finished.
    mutable QList<QList<QUrl>> asked;
    // The stop token is ignored: a fake removal goes on until its function returns or throws, even
    // after the view model was stopped.
    QList<QUrl> remove(const QList<QUrl>& urls, std::stop_token) const override
    {
        asked.append(urls);
        return next(urls);
    }
};

class LoginItemsViewModelTest : public ::testing::Test {
protected:
    // The gate has to open first, because waitForDone has no time limit and would hang on a worker
    // still held there. Waiting here, before the members are destroyed, keeps the fakes and the
    // view model alive for running work.
    ~LoginItemsViewModelTest() override
    {
        gate.open();
        corvane::backgroundPool().waitForDone();
    }

    // Lists these records, then ticks the named ones.
    void listAndTick(const QList<LoginItemRecord>& records, const QList<LoginItemRecord>& ticked)
    {
        scanner->next = [records] { return records; };
        ASSERT_TRUE(finishes(viewModel.scan()));
        for (const LoginItemRecord& record : ticked)
            viewModel.toggleSelection(record);
    }

    // Declared first, so it is destroyed after the fakes and the view model.
    Gate gate;
    std::shared_ptr<FakeScanner> scanner = std::make_shared<FakeScanner>();
    std::shared_ptr<FakeRemover> remover = std::make_shared<FakeRemover>();
    LoginItemsViewModel viewModel{scanner, remover};
};

TEST_F(LoginItemsViewModelTest, AScanListsInTheScannersOrderAndIsNotStartedTwice)
{
    QSignalSpy states(&viewModel, &LoginItemsViewModel::stateChanged);
    scanner->next = [this] {
        gate.wait();
        return QList<LoginItemRecord>{app("Zeta"), app("Alpha")};
    };
    const QFuture<void> first = viewModel.scan();
    EXPECT_EQ(viewModel.stateCase(), LoginItemsViewModel::State::Scanning);
    EXPECT_TRUE(viewModel.isBusy());
    // A scan asked for during another starts nothing and returns a finished future.
    EXPECT_TRUE(viewModel.scan().isFinished());
    // Nothing ticked: the removal fails at once even while the scan runs; the scan still ends it.
    EXPECT_TRUE(viewModel.removeSelected().isFinished());
    EXPECT_EQ(viewModel.state(),
              LoginItemsViewState::failed(QStringLiteral("Select at least one login item to remove."),
                                          LoginItemsViewState::Failure::removing));

    gate.open();
    ASSERT_TRUE(finishes(first));
    EXPECT_EQ(viewModel.state(), LoginItemsViewState::ready());
    // Zeta stays before Alpha: the records are not sorted on arrival.
    EXPECT_EQ(viewModel.records(), (QList<LoginItemRecord>{app("Zeta"), app("Alpha")}));
    // One change each for scanning, the failed removal and ready; the refused second scan adds
    // none.
    EXPECT_EQ(states.count(), 3);

    scanner->next = [] { return QList<LoginItemRecord>{}; };
    ASSERT_TRUE(finishes(viewModel.scan()));
    // A scan that finds nothing still ends as ready, not idle.
    EXPECT_EQ(viewModel.state(), LoginItemsViewState::ready());
    EXPECT_TRUE(viewModel.records().isEmpty());
}

TEST_F(LoginItemsViewModelTest, ScanFailuresShowTheirSentenceAndKeepTheRecordsAndACancelledScanSettlesByThem)
{
    listAndTick({app("Alpha")}, {app("Alpha")});
    scanner->next = []() -> QList<LoginItemRecord> { throw LoginItemError::storeUnavailable(); };
    ASSERT_TRUE(finishes(viewModel.scan()));
    EXPECT_EQ(viewModel.failureMessage(),
              QStringLiteral("macOS did not make the current user\u2019s Login Items list available."));
    EXPECT_EQ(viewModel.records(), QList<LoginItemRecord>{app("Alpha")});
    // The old records survive the failure, but the tick made before the scan does not.
    EXPECT_TRUE(viewModel.selectedRecordIDs().isEmpty());

    scanner->next = []() -> QList<LoginItemRecord> { throw CancellationError(); };
    ASSERT_TRUE(finishes(viewModel.scan()));
    // A cancellation is not shown as a failure. Alpha is still listed, so the state settles as
    // ready.
    EXPECT_EQ(viewModel.state(), LoginItemsViewState::ready());
    // Stopping empties the list, so the same cancellation now settles as idle.
    viewModel.stop();
    ASSERT_TRUE(finishes(viewModel.scan()));
    EXPECT_EQ(viewModel.state(), LoginItemsViewState::idle());
}

TEST_F(LoginItemsViewModelTest, TicksChangeOnlyWhenIdleAndTwiceLeavesARecordUnticked)
{
    listAndTick({app("Alpha"), app("Beta")}, {app("Beta"), app("Alpha"), app("Alpha")});
    // Alpha was toggled twice and is off again; Beta, toggled once, stays.
    EXPECT_EQ(viewModel.selectedRecords(), QList<LoginItemRecord>{app("Beta")});
    viewModel.toggleSelectionOf(app("Alpha").id());
    // An id that matches no record is ignored.
    viewModel.toggleSelectionOf(QStringLiteral("/Applications/Unknown.app"));
    // Selected records come in list order, although Beta was ticked first.
    EXPECT_EQ(viewModel.selectedRecords(), (QList<LoginItemRecord>{app("Alpha"), app("Beta")}));

    scanner->next = [this] {
        gate.wait();
        return QList<LoginItemRecord>{app("Alpha")};
    };
    const QFuture<void> scan = viewModel.scan();
    // Ticks are cleared when a scan starts, not when its result arrives.
    EXPECT_TRUE(viewModel.selectedRecordIDs().isEmpty());
    viewModel.toggleSelection(app("Alpha"));
    EXPECT_TRUE(viewModel.selectedRecordIDs().isEmpty());
    gate.open();
    ASSERT_TRUE(finishes(scan));
}

TEST_F(LoginItemsViewModelTest, ARemovalTakesOffWhatWasRemovedAndCountsIt)
{
    listAndTick({app("Alpha"), app("Beta"), app("Gamma"), app("Delta")}, {app("Delta"), app("Beta")});
    remover->next = [](const QList<QUrl>& urls) {
        // The same app twice, once through a folder that is not its own, counts once.
        return QList<QUrl>{urls.at(1), urls.at(0), QUrl::fromLocalFile(urls.at(0).toLocalFile() + "/Contents/..")};
    };
    const QFuture<void> removal = viewModel.removeSelected();
    EXPECT_EQ(viewModel.stateCase(), LoginItemsViewModel::State::Removing);
    ASSERT_TRUE(finishes(removal));
    // Ticked as Delta, Beta but passed on in list order, so urls.at(0) is Beta and urls.at(1) is
    // Delta.
    EXPECT_EQ(remover->asked, (QList<QList<QUrl>>{{app("Beta").applicationURL, app("Delta").applicationURL}}));
    // Three URLs came back, but two of them clean to Beta's path, so the count is 2.
    EXPECT_EQ(viewModel.state(), LoginItemsViewState::completed(2));
    EXPECT_EQ(viewModel.records(), (QList<LoginItemRecord>{app("Alpha"), app("Gamma")}));
    EXPECT_TRUE(viewModel.selectedRecordIDs().isEmpty());

    viewModel.dismissOutcome();
    // Alpha and Gamma are still listed, so dismissing leads to ready.
    EXPECT_EQ(viewModel.state(), LoginItemsViewState::ready());
}

TEST_F(LoginItemsViewModelTest, AFailedRemovalDropsWhatWentBeforeItAndKeepsTheRestTicked)
{
    listAndTick({app("Alpha"), app("Beta"), app("Gamma")}, {app("Alpha"), app("Beta")});
    remover->next = [](const QList<QUrl>& urls) -> QList<QUrl> {
        // The remover is asked for Alpha and Beta and reports Alpha as already gone when Beta
        // fails. Alpha must leave the list even though the call threw.
        throw LoginItemError::removalFailed(QStringLiteral("Beta"), EACCES, {urls.at(0)});
    };
    ASSERT_TRUE(finishes(viewModel.removeSelected()));
    EXPECT_EQ(viewModel.state(),
              LoginItemsViewState::failed(
                  QStringLiteral("macOS could not remove Beta from Login Items (status 13: Permission denied)."),
                  LoginItemsViewState::Failure::removing));
    EXPECT_EQ(viewModel.records(), (QList<LoginItemRecord>{app("Beta"), app("Gamma")}));
    EXPECT_EQ(viewModel.selectedRecords(), QList<LoginItemRecord>{app("Beta")});
    EXPECT_EQ(viewModel.selectedRecordIDs(), QSet<QString>{app("Beta").id()});

    // Beta is still ticked, so this removal does reach the remover instead of failing for want of
    // a selection.
    remover->next = [](const QList<QUrl>&) -> QList<QUrl> { throw CancellationError(); };
    ASSERT_TRUE(finishes(viewModel.removeSelected()));
    EXPECT_EQ(viewModel.state(), LoginItemsViewState::ready());
}

TEST_F(LoginItemsViewModelTest, AStoppedRemovalRunsOnButOnlyItsFailureShows)
{
    listAndTick({app("Alpha")}, {app("Alpha")});
    remover->next = [this](const QList<QUrl>& urls) {
        gate.wait();
        return urls;
    };
    const QFuture<void> removal = viewModel.removeSelected();
    // Reset has no effect during a removal, and the scan below is turned away as well.
    viewModel.reset();
    EXPECT_EQ(viewModel.stateCase(), LoginItemsViewModel::State::Removing);
    EXPECT_TRUE(viewModel.scan().isFinished());
    // Unlike reset, stop lets go of a running removal: the state turns idle and the list empties,
    // but the tick remains.
    viewModel.stop();
    EXPECT_EQ(viewModel.state(), LoginItemsViewState::idle());
    EXPECT_TRUE(viewModel.records().isEmpty());
    EXPECT_EQ(viewModel.selectedRecordIDs(), QSet<QString>{app("Alpha").id()});
    gate.open();
    ASSERT_TRUE(finishes(removal));
    // The removal succeeded after the stop, and its count is not shown.
    EXPECT_EQ(viewModel.state(), LoginItemsViewState::idle());
    // The ticked record is no longer listed, so nothing is selected.
    EXPECT_TRUE(viewModel.removeSelected().isFinished());
    EXPECT_EQ(viewModel.failureMessage(), QStringLiteral("Select at least one login item to remove."));
    viewModel.dismissOutcome();
    EXPECT_EQ(viewModel.state(), LoginItemsViewState::idle());

    // The scan inside clears the leftover tick on Alpha; without that, the toggle would untick it.
    listAndTick({app("Alpha")}, {app("Alpha")});
    // The fixture's gate is already open by now, so holding this removal takes a new one.
    Gate failing;
    remover->next = [&failing](const QList<QUrl>&) -> QList<QUrl> {
        failing.wait();
        throw LoginItemError::itemNoLongerRegistered(QStringLiteral("Alpha"));
    };
    const QFuture<void> failed = viewModel.removeSelected();
    viewModel.stop();
    failing.open();
    ASSERT_TRUE(finishes(failed));
    // Nothing has replaced the stopped removal, so its failure is still shown.
    EXPECT_EQ(viewModel.failureMessage(),
              QStringLiteral("Alpha is no longer registered to open at login. Rescan to refresh the list."));
}

TEST_F(LoginItemsViewModelTest, AFailureOfAStoppedTaskDoesNotOverwriteTheScanThatReplacedIt)
{
    listAndTick({app("Alpha")}, {app("Alpha")});
    Gate failing;
    remover->next = [&failing](const QList<QUrl>&) -> QList<QUrl> {
        failing.wait();
        throw LoginItemError::removalFailed(QStringLiteral("Alpha"), EPERM);
    };
    const QFuture<void> removal = viewModel.removeSelected();
    viewModel.stop();
    // The scan waits on a different gate from the removal, so the removal can be made to fail
    // while the scan is still held.
    scanner->next = [this] {
        gate.wait();
        return QList<LoginItemRecord>{app("Alpha")};
    };
    const QFuture<void> scan = viewModel.scan();
    failing.open();
    ASSERT_TRUE(finishes(removal));
    // The old removal has failed by now, but the state belongs to the newer scan.
    EXPECT_EQ(viewModel.stateCase(), LoginItemsViewModel::State::Scanning);
    gate.open();
    ASSERT_TRUE(finishes(scan));
    EXPECT_EQ(viewModel.state(), LoginItemsViewState::ready());
}

// Letting go of a scan asks it to stop, and the stop it then ends with is not heard: what the
// page showed since stands.
TEST_F(LoginItemsViewModelTest, AScanLetGoIsAskedToStopAndItsStopIsNotHeard)
{
    Gate started;
    scanner->next = [this, &started]() -> QList<LoginItemRecord> {
        started.open();
        gate.wait();
        throw CancellationError();
    };
    const QFuture<void> scan = viewModel.scan();
    // By the time the worker opens this gate, the scanner has stored its stop token, so the check
    // below reads the token of this very scan.
    started.wait();
    viewModel.stop();
    EXPECT_TRUE(scanner->latestStop().stop_requested());
    // Puts a failure on the page that a late cancellation could wrongly replace with a settled
    // state.
    EXPECT_TRUE(viewModel.removeSelected().isFinished());
    gate.open();
    ASSERT_TRUE(finishes(scan));
    EXPECT_EQ(viewModel.failureMessage(), QStringLiteral("Select at least one login item to remove."));
}

TEST_F(LoginItemsViewModelTest, ResetEmptiesEverythingButNotWhileRemovingAndOutcomesAreLeftForTheList)
{
    listAndTick({app("Alpha")}, {app("Alpha")});
    viewModel.setSearchText(QStringLiteral("alp"));
    viewModel.setSortOption(LoginItemSortOption::location);
    // There is no outcome to dismiss, so ready stays as it is.
    viewModel.dismissOutcome();
    EXPECT_EQ(viewModel.state(), LoginItemsViewState::ready());

    remover->next = [](const QList<QUrl>& urls) { return urls; };
    ASSERT_TRUE(finishes(viewModel.removeSelected()));
    EXPECT_EQ(viewModel.state(), LoginItemsViewState::completed(1));
    viewModel.dismissOutcome();
    // The only record was removed, so dismissing leads to idle rather than ready.
    EXPECT_EQ(viewModel.state(), LoginItemsViewState::idle());

    listAndTick({app("Alpha")}, {app("Alpha")});
    viewModel.reset();
    EXPECT_EQ(viewModel.state(), LoginItemsViewState::idle());
    EXPECT_TRUE(viewModel.records().isEmpty());
    EXPECT_TRUE(viewModel.selectedRecordIDs().isEmpty());
    EXPECT_EQ(viewModel.searchText(), QString());
    // Reset clears the search text but keeps the chosen sort order.
    EXPECT_EQ(viewModel.sortOption(), LoginItemSortOption::location);
    EXPECT_FALSE(viewModel.hasTask());
}

} // namespace
