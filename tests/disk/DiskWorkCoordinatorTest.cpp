/*
 * Checks that DiskWorkCoordinator lets one caller at a time have the turn, serves waiters in
 * arrival order and loses no turn when a waiter is stopped. The asynchronous form is driven by
 * short scripts on one thread, with an invariant checked after each step. The blocking form runs
 * on worker threads, which the tests steer through the waiter count, a shared log and release
 * permits. HeldBackCancellations serves both, delaying a stopped waiter's removal until the turn
 * has reached it. The remaining tests cover DiskWorkTurn's ownership, contention, the shared
 * instance and tryAcquire().
 */
#include "disk/DiskWorkCoordinator.h"

#include "platform/foundation/AppError.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace corvane {
namespace {

// Polls until the condition holds; the limit only keeps a broken build from hanging.
bool eventually(const std::function<bool()>& condition)
{
    // On a timeout the result is false, so callers wrap the call in ASSERT_TRUE or return the
    // value to someone who does.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Stop requests normally remove a waiter at once; while `holdBack` is set they are
// kept here instead, to be run later, which opens the window in which the turn
// reaches a waiter that is already stopped.
struct HeldBackCancellations {
    // Tests set this just around request_stop(), so it touches only the removals scheduled during
    // that call.
    bool holdBack = false;
    std::vector<std::function<void()>> pending;

    // The returned function keeps a pointer to this object, so the object must outlive the
    // coordinator that was given it. Both users declare it before the coordinator for that reason.
    DiskWorkCoordinator::CancellationScheduler scheduler()
    {
        return [this](std::function<void()> cancelWaiter) {
            if (holdBack)
                pending.push_back(std::move(cancelWaiter));
            else
                cancelWaiter();
        };
    }
    void runPending()
    {
        // The list is moved out before anything runs, so a removal that schedules another one adds
        // to `pending` and does not disturb the loop.
        auto ready = std::move(pending);
        pending.clear();
        for (auto& cancel : ready)
            cancel();
    }
};

// --- The asynchronous form, driven step by step on one thread ---

// Steps, separated by spaces, each a party letter and an action:
//   X+ acquire        X- release the turn X holds     X! stop X
//   X~ stop X, with the removal from the queue held back (run later by "*")
//   X_ drop X's future without looking at it            X# cancel X's future
struct Scenario {
    const char* name;
    const char* steps;
    const char* granted; // parties that got the turn, in order
    const char* cancelled; // parties whose wait ended with CancellationError, in order
    bool occupiedAtEnd;
    int waitersAtEnd;
};

// Plays one script against its own coordinator. Each step is followed by collect(), which moves
// finished futures into turns, and then by checkInvariant(), which relies on that having been
// done.
class AsyncScript {
public:
    AsyncScript()
        : coordinator_(cancellations_.scheduler())
    {
    }

    void run(const QString& steps)
    {
        for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // Names the step in every failure below it. An ASSERT that fails in perform() leaves
            // only that function, so the script still goes on to the next step.
            SCOPED_TRACE(step.toStdString());
            perform(step);
            collect();
            checkInvariant();
        }
    }

    QString granted() const { return granted_.join(QLatin1Char(' ')); }
    QString cancelled() const { return cancelled_.join(QLatin1Char(' ')); }
    DiskWorkCoordinator& coordinator() { return coordinator_; }

private:
    // One letter of the script. `waiting` means the future still has to be looked at; once a turn
    // arrives it moves from `future` to `turn` and is held there until "-" resets it. A stop
    // cannot be undone, so a stopped party stays stopped for the rest of the script.
    struct Party {
        std::stop_source stop;
        QFuture<DiskWorkTurn> future;
        bool waiting = false;
        std::optional<DiskWorkTurn> turn;
    };

    void perform(const QString& step)
    {
        // This step has one character and no party, so it is handled before the length check.
        if (step == QLatin1String("*")) {
            cancellations_.runPending();
            return;
        }
        ASSERT_EQ(step.size(), 2);
        const QString name = step.left(1);
        // A party comes into being the first time it is named, so "C! C+" can stop C before it has
        // asked for anything.
        Party& party = parties_[name];
        switch (step.at(1).toLatin1()) {
        case '+':
            party.future = coordinator_.acquireAsync(party.stop.get_token());
            party.waiting = true;
            break;
        case '-':
            ASSERT_TRUE(party.turn && party.turn->isHeld()) << "release by a party that does not hold the turn";
            // Destroying the turn releases it, and the coordinator hands it to the next waiter
            // within this step.
            party.turn.reset();
            break;
        case '!':
            party.stop.request_stop();
            break;
        case '~':
            cancellations_.holdBack = true;
            party.stop.request_stop();
            cancellations_.holdBack = false;
            break;
        case '_':
            // Clearing `waiting` as well makes collect() pass over the party, so a turn sent to
            // the dropped future must find its own way back.
            party.future = {};
            party.waiting = false;
            break;
        case '#':
            // `waiting` stays set, so collect() still looks at the future once it has finished.
            party.future.cancel();
            break;
        default:
            FAIL() << "unknown step";
        }
    }

    // Takes every turn that has arrived and notes every wait that ended.
    void collect()
    {
        // The map is walked by name, not by arrival. The lists still show the true order because
        // collect() runs after every step and a step brings at most one turn.
        for (auto& [name, party] : parties_) {
            if (!party.waiting || !party.future.isFinished())
                continue;
            party.waiting = false;
            try {
                // The future has already finished, so this does not block; it is here to rethrow a
                // stored CancellationError. A future cancelled by "#" has neither an exception nor
                // a result, so it lands in neither list.
                party.future.waitForFinished();
                if (party.future.resultCount() > 0) {
                    party.turn.emplace(party.future.takeResult());
                    granted_.append(name);
                }
            } catch (const CancellationError&) {
                cancelled_.append(name);
            }
        }
    }

    // The turn is occupied exactly when some party holds it.
    void checkInvariant()
    {
        int holders = 0;
        for (const auto& [name, party] : parties_)
            holders += party.turn && party.turn->isHeld() ? 1 : 0;
        EXPECT_LE(holders, 1);
        // Arrived turns were collected just before, so an occupied turn without a holder here is a
        // lost one. This is what catches a dropped or cancelled future that keeps its turn.
        EXPECT_EQ(coordinator_.isOccupied(), holders == 1);
        if (coordinator_.waiterCount() > 0) {
            EXPECT_TRUE(coordinator_.isOccupied()) << "waiters only while the turn is held";
        }
    }

    // The order of these members matters. The coordinator uses the scheduler of `cancellations_`,
    // and the turns in `parties_` release into the coordinator, so they are destroyed in the
    // reverse order: parties first, cancellations last.
    HeldBackCancellations cancellations_;
    DiskWorkCoordinator coordinator_;
    std::map<QString, Party> parties_;
    QStringList granted_;
    QStringList cancelled_;
};

// GoogleTest finds this by argument type and prints the script when a case fails, instead of the
// raw bytes of the struct.
void PrintTo(const Scenario& scenario, std::ostream* out)
{
    *out << '"' << scenario.steps << '"';
}

class DiskWorkCoordinatorScenarioTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(DiskWorkCoordinatorScenarioTest, FollowsTheScript)
{
    const Scenario& s = GetParam();
    AsyncScript script;
    script.run(QString::fromLatin1(s.steps));
    EXPECT_EQ(script.granted(), QString::fromLatin1(s.granted));
    EXPECT_EQ(script.cancelled(), QString::fromLatin1(s.cancelled));
    EXPECT_EQ(script.coordinator().isOccupied(), s.occupiedAtEnd);
    EXPECT_EQ(script.coordinator().waiterCount(), s.waitersAtEnd);
}

// In "stopped at handoff passes on", B~ stops B but leaves it queued. A- then gives the turn to B,
// which is already stopped, so it goes on to C. The "*" at the end runs B's removal when B is no
// longer queued, and must change nothing: C holds the turn and no one waits.
const Scenario scenarios[] = {
    {"arrival order", "A+ B+ C+ A- B- C-", "A B C", "", false, 0},
    {"queue while holding", "A+ B+ C+", "A", "", true, 2},
    {"cancel middle waiter", "A+ B+ C+ B! A-", "A C", "B", true, 0},
    {"cancel middle waiter then finish", "A+ B+ C+ B! A- C-", "A C", "B", false, 0},
    {"cancel only waiter keeps holder", "A+ B+ B!", "A", "B", true, 0},
    {"cancel only waiter then release frees", "A+ B+ B! A-", "A", "B", false, 0},
    {"stopped before acquiring", "A+ B+ C! C+", "A", "C", true, 1},
    {"stopped before acquiring on a free turn", "C! C+ A+", "A", "C", true, 0},
    {"stopped at handoff passes on", "A+ B+ C+ B~ A- *", "A C", "B", true, 0},
    {"stopped at handoff with nobody next", "A+ B+ B~ A- *", "A", "B", false, 0},
    {"late removal after handoff is harmless", "A+ B+ C+ B~ A- C- *", "A C", "B", false, 0},
    {"release without waiters frees", "A+ A- B+", "A B", "", true, 0},
    {"holder stopping changes nothing", "A+ B+ A! A-", "A B", "", true, 0},
    {"dropped future gives its turn back", "A+ B+ C+ B_ A-", "A C", "", true, 0},
    {"cancelled future gives its turn back", "A+ B+ B# A-", "A", "", false, 0},
};

INSTANTIATE_TEST_SUITE_P(Scripts, DiskWorkCoordinatorScenarioTest, ::testing::ValuesIn(scenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so two scenario names must not differ only in their
                             // other characters.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// --- The blocking form, with worker threads ---

// A worker that waits for the turn on its own thread, says when it got it, and
// gives it back when told to.
class BlockingWorker {
public:
    // The thread starts while the worker is being constructed and uses the worker's other members,
    // so `thread_` must stay the last one declared. The coordinator, the log and its mutex are
    // held by reference and must outlive the worker.
    BlockingWorker(DiskWorkCoordinator& coordinator, std::string name, std::vector<std::string>& log,
                   std::mutex& logMutex)
        : thread_([this, &coordinator, name = std::move(name), &log, &logMutex] {
            try {
                coordinator.acquire(stop.get_token());
            } catch (const CancellationError&) {
                // Set before `finished`, so a test that has seen finishes() return true can rely
                // on this value.
                cancelled = true;
                finished = true;
                return;
            }
            {
                // The lock ends with this block. Held on through the wait for the permit, it would
                // block every test that reads the log.
                std::lock_guard lock(logMutex);
                log.push_back(name);
            }
            releasePermit_.get_future().wait();
            // The release comes before `finished` is set, so after finishes() the worker's turn
            // has been given back and isOccupied() can be checked.
            coordinator.release();
            finished = true;
        })
    {
    }
    // A test that failed half-way must still end: stop the wait or end the turn.
    ~BlockingWorker()
    {
        if (!thread_.joinable())
            return;
        // The worker may be queued or may hold the turn, so both ways out are opened: the stop
        // ends a wait, the permit ends a turn. The one that does not apply has no effect.
        stop.request_stop();
        permitRelease();
        join();
    }

    void permitRelease()
    {
        // A promise throws if it is set twice, and the destructor asks again after a test has
        // already given the permit. The exchange lets only the first call through.
        if (!permitted_.exchange(true))
            releasePermit_.set_value();
    }
    void join() { thread_.join(); }

    // Waits for the worker to be done without joining, so that a worker stuck by a
    // fault fails the test instead of hanging it.
    bool finishes() const
    {
        return eventually([this] { return finished.load(); });
    }

    std::stop_source stop;
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};

private:
    std::atomic<bool> permitted_{false};
    std::promise<void> releasePermit_;
    std::thread thread_;
};

class DiskWorkCoordinatorBlockingTest : public ::testing::Test {
protected:
    // Returns a copy made under the lock, because workers may still be adding names while the test
    // compares.
    std::vector<std::string> log() const
    {
        std::lock_guard lock(logMutex);
        return log_;
    }
    bool logReaches(std::size_t size) const
    {
        return eventually([&] { return log().size() >= size; });
    }
    bool waitersReach(const DiskWorkCoordinator& coordinator, int count) const
    {
        return eventually([&] { return coordinator.waiterCount() == count; });
    }
    // The worker lives on the heap because its thread keeps a pointer to it, so its address must
    // not change.
    std::unique_ptr<BlockingWorker> startWorker(DiskWorkCoordinator& coordinator, const std::string& name)
    {
        return std::make_unique<BlockingWorker>(coordinator, name, log_, logMutex);
    }

    // Mutable so that the const readers can lock it.
    mutable std::mutex logMutex;
    std::vector<std::string> log_;
};

TEST_F(DiskWorkCoordinatorBlockingTest, WaitersAreServedInArrivalOrder)
{
    DiskWorkCoordinator coordinator;
    // The test itself holds the turn, which forces both workers into the queue.
    coordinator.acquire();

    auto b = startWorker(coordinator, "B");
    // Waiting for B to be queued before C is started is what fixes the arrival order; two threads
    // started together could queue either way round.
    ASSERT_TRUE(waitersReach(coordinator, 1));
    auto c = startWorker(coordinator, "C");
    ASSERT_TRUE(waitersReach(coordinator, 2));

    coordinator.release();
    ASSERT_TRUE(logReaches(1));
    EXPECT_EQ(log(), std::vector<std::string>{"B"});
    // B has the turn but no permit to release it yet, so C must still be waiting.
    EXPECT_EQ(coordinator.waiterCount(), 1);

    b->permitRelease();
    ASSERT_TRUE(logReaches(2));
    EXPECT_EQ(log(), (std::vector<std::string>{"B", "C"}));

    c->permitRelease();
    ASSERT_TRUE(b->finishes());
    ASSERT_TRUE(c->finishes());
    EXPECT_FALSE(coordinator.isOccupied());
}

TEST_F(DiskWorkCoordinatorBlockingTest, StoppingAWaiterThrowsInItAndLeavesTheHolder)
{
    DiskWorkCoordinator coordinator;
    coordinator.acquire();
    auto b = startWorker(coordinator, "B");
    ASSERT_TRUE(waitersReach(coordinator, 1));

    b->stop.request_stop();
    ASSERT_TRUE(b->finishes());
    EXPECT_TRUE(b->cancelled.load());
    EXPECT_TRUE(coordinator.isOccupied());
    EXPECT_EQ(coordinator.waiterCount(), 0);

    coordinator.release();
    EXPECT_FALSE(coordinator.isOccupied());
    // B writes its name only after it gets the turn, so an empty log shows that it never did, not
    // even when the holder released.
    EXPECT_TRUE(log().empty());
}

TEST_F(DiskWorkCoordinatorBlockingTest, WaiterStoppedAsTheTurnArrivesPassesItOn)
{
    for (const bool anotherWaiter : {true, false}) {
        SCOPED_TRACE(anotherWaiter ? "with a next waiter" : "with nobody next");
        // Both rounds run in the same fixture, so names from the first would count towards
        // logReaches() in the second.
        log_.clear();
        HeldBackCancellations cancellations;
        DiskWorkCoordinator coordinator(cancellations.scheduler());
        coordinator.acquire();

        auto b = startWorker(coordinator, "B");
        ASSERT_TRUE(waitersReach(coordinator, 1));
        std::unique_ptr<BlockingWorker> c;
        if (anotherWaiter) {
            c = startWorker(coordinator, "C");
            ASSERT_TRUE(waitersReach(coordinator, 2));
        }

        // With the removal held back, B is stopped and still queued, so the release below hands
        // the turn to a waiter that no longer wants it.
        cancellations.holdBack = true;
        b->stop.request_stop();
        cancellations.holdBack = false;
        EXPECT_EQ(coordinator.waiterCount(), anotherWaiter ? 2 : 1) << "B is still queued";

        coordinator.release();
        ASSERT_TRUE(b->finishes());
        EXPECT_TRUE(b->cancelled.load());
        if (anotherWaiter) {
            ASSERT_TRUE(logReaches(1));
            EXPECT_EQ(log(), std::vector<std::string>{"C"});
        }
        // The late removal runs after B has left the queue. It must neither free the turn C holds
        // nor change the waiter count.
        cancellations.runPending();
        EXPECT_EQ(coordinator.isOccupied(), anotherWaiter) << "held only by C, never by nobody";
        EXPECT_EQ(coordinator.waiterCount(), 0);

        if (c) {
            c->permitRelease();
            ASSERT_TRUE(c->finishes());
        }
        EXPECT_FALSE(coordinator.isOccupied());
    }
}

TEST(DiskWorkCoordinatorTest, StoppedCallerThrowsAtOnceAndChangesNothing)
{
    struct Case {
        const char* name;
        bool held;
        int waiters;
    };
    const Case cases[] = {{"free", false, 0}, {"held", true, 0}, {"held with waiters", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiskWorkCoordinator coordinator;
        std::vector<QFuture<DiskWorkTurn>> queued;
        if (c.held)
            coordinator.acquire();
        // These waiters pass no stop token and their futures are kept, so they stay queued until
        // the turn is released.
        for (int i = 0; i < c.waiters; ++i)
            queued.push_back(coordinator.acquireAsync());

        std::stop_source stopped;
        stopped.request_stop();
        // The asynchronous form first: if it were queued, the blocking ones would hang.
        QFuture<DiskWorkTurn> async = coordinator.acquireAsync(stopped.get_token());
        ASSERT_TRUE(async.isFinished());
        // Checked before the exception, so that a turn granted by mistake fails the test with its
        // own message.
        ASSERT_EQ(async.resultCount(), 0) << "a stopped caller got the turn";
        EXPECT_THROW(async.waitForFinished(), CancellationError);
        EXPECT_THROW(coordinator.acquire(stopped.get_token()), CancellationError);
        EXPECT_THROW(DiskWorkTurn(coordinator, stopped.get_token()), CancellationError);

        // Three refused attempts later, the holder and the queue must be just as they were.
        EXPECT_EQ(coordinator.isOccupied(), c.held);
        EXPECT_EQ(coordinator.waiterCount(), c.waiters);
        if (c.held)
            coordinator.release();
        // The loop order matters: the second future finishes only because the first one's turn was
        // released in the round before.
        for (auto& future : queued) {
            ASSERT_TRUE(future.isFinished()) << "the queued waiters are served in order";
            future.takeResult().release();
        }
        EXPECT_FALSE(coordinator.isOccupied());
    }
}

TEST(DiskWorkCoordinatorTest, TurnIsGivenBackOnEveryPath)
{
    struct Case {
        const char* name;
        std::function<void(DiskWorkCoordinator&)> work;
    };
    // The empty braces stand for a stop token that can never be stopped, so these turns cannot end
    // in CancellationError. Each job must leave the coordinator free by the time it returns,
    // whatever it did with the turn.
    const Case cases[] = {
        {"work ends normally", [](DiskWorkCoordinator& c) { DiskWorkTurn turn(c, {}); }},
        {"work fails",
         [](DiskWorkCoordinator& c) {
             try {
                 DiskWorkTurn turn(c, {});
                 // The turn is destroyed while the exception unwinds, before the handler runs.
                 throw std::runtime_error("scan failed");
             } catch (const std::runtime_error&) {
             }
         }},
        {"released early, then ends",
         [](DiskWorkCoordinator& c) {
             DiskWorkTurn turn(c, {});
             turn.release();
             EXPECT_FALSE(c.isOccupied());
             // A second release, and then the destructor's, must do nothing. Otherwise they could
             // free a turn that someone else had got in the meantime.
             turn.release();
         }},
        {"moved to another holder",
         [](DiskWorkCoordinator& c) {
             std::optional<DiskWorkTurn> outer;
             {
                 DiskWorkTurn inner(c, {});
                 // `inner` is destroyed at the end of its block, but the turn now belongs to
                 // `outer`, which gives it back when the job ends.
                 outer.emplace(std::move(inner));
             }
             EXPECT_TRUE(c.isOccupied()) << "the moved-from turn must not release";
         }},
        {"assigned over a held turn",
         [](DiskWorkCoordinator& c) {
             // Declared before the turns, so it is still alive when they are destroyed.
             DiskWorkCoordinator other;
             DiskWorkTurn first(other, {});
             DiskWorkTurn second(c, {});
             first = std::move(second);
             EXPECT_FALSE(other.isOccupied()) << "the turn assigned over is given back";
             EXPECT_TRUE(c.isOccupied());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiskWorkCoordinator coordinator;
        c.work(coordinator);
        EXPECT_FALSE(coordinator.isOccupied());
        // And the next job gets it without waiting.
        coordinator.acquire();
        EXPECT_TRUE(coordinator.isOccupied());
        coordinator.release();
    }
}

TEST(DiskWorkCoordinatorTest, OneHolderAtATimeUnderContention)
{
    DiskWorkCoordinator coordinator;
    std::atomic<int> holders{0};
    std::atomic<int> overlaps{0};
    std::atomic<int> turns{0};
    std::atomic<int> cancellations{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                // A new source for every round, since one that has been stopped would refuse all
                // later waits.
                std::stop_source stop;
                // Every seventh wait is stopped by the worker itself, before or while it waits.
                std::jthread canceller;
                // Worker 3, for example, is stopped at i = 4, 11, 18 and so on. The canceller was
                // declared after `stop`, so it is joined before the source it refers to is
                // destroyed.
                if ((t + i) % 7 == 0)
                    canceller = std::jthread([&stop] { stop.request_stop(); });
                try {
                    DiskWorkTurn turn(coordinator, stop.get_token());
                    // fetch_add returns the old value, so anything but 0 means another worker was
                    // inside at the same time.
                    if (holders.fetch_add(1) != 0)
                        ++overlaps;
                    ++turns;
                    // Counted down while the turn is still held. Done after the release, the next
                    // holder could see a stale 1 and report an overlap that never happened.
                    holders.fetch_sub(1);
                } catch (const CancellationError&) {
                    ++cancellations;
                }
            }
        });
    }
    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ(overlaps.load(), 0);
    // Each of the 1600 attempts ends in exactly one turn or one cancellation. How they divide
    // depends on timing, so only the sum is checked.
    EXPECT_EQ(turns.load() + cancellations.load(), 8 * 200);
    EXPECT_FALSE(coordinator.isOccupied());
    EXPECT_EQ(coordinator.waiterCount(), 0);
}

TEST(DiskWorkCoordinatorTest, SharedInstanceIsOneForTheProcess)
{
    DiskWorkCoordinator& first = DiskWorkCoordinator::shared();
    const DiskWorkCoordinator* fromAnotherThread = nullptr;
    // The thread is joined in the same statement, so the pointer is set before it is compared.
    std::thread([&] { fromAnotherThread = &DiskWorkCoordinator::shared(); }).join();
    EXPECT_EQ(&first, fromAnotherThread);
    // The instance is shared by the whole process, so this also needs every earlier user in it to
    // have given the turn back.
    EXPECT_FALSE(first.isOccupied());
}

TEST(DiskWorkCoordinatorTest, TryAcquireTakesOnlyAFreeTurnAndNeverQueues)
{
    DiskWorkCoordinator coordinator;
    std::optional<DiskWorkTurn> first = coordinator.tryAcquire();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isHeld());
    EXPECT_TRUE(coordinator.isOccupied());
    // A failed try returns an empty optional and leaves no waiter behind, as the count below
    // confirms.
    EXPECT_FALSE(coordinator.tryAcquire());
    EXPECT_EQ(coordinator.waiterCount(), 0);

    // Released with a waiter queued, the turn goes to the waiter, not to a later try.
    std::thread waiter([&] { DiskWorkTurn turn(coordinator, {}); });
    // The waiter must be queued before the turn is released, or it might simply find it free and
    // the handover would go untested.
    ASSERT_TRUE(eventually([&] { return coordinator.waiterCount() == 1; }));
    first.reset();
    waiter.join();
    EXPECT_FALSE(coordinator.isOccupied());
    std::optional<DiskWorkTurn> again = coordinator.tryAcquire();
    EXPECT_TRUE(again);
}

} // namespace
} // namespace corvane
