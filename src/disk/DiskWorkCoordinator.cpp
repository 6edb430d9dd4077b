#include "disk/DiskWorkCoordinator.h"

#include "platform/foundation/AppError.h"
#include "platform/foundation/Logging.h"

#include <QPromise>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <optional>
#include <utility>

namespace corvane {

namespace {

CORVANE_LOGGING_CATEGORY(lcDiskWork, "DiskWork")

void cancelAtOnce(std::function<void()> cancelWaiter)
{
    cancelWaiter();
}

} // namespace

// --- DiskWorkTurn ---

DiskWorkTurn::DiskWorkTurn(DiskWorkCoordinator& coordinator, std::stop_token stop)
{
    coordinator.acquire(std::move(stop));
    coordinator_ = &coordinator;
}

DiskWorkTurn::DiskWorkTurn(DiskWorkCoordinator* heldTurnOf)
    : coordinator_(heldTurnOf)
{
}

DiskWorkTurn::DiskWorkTurn(DiskWorkTurn&& other) noexcept
    : coordinator_(std::exchange(other.coordinator_, nullptr))
{
}

DiskWorkTurn& DiskWorkTurn::operator=(DiskWorkTurn&& other) noexcept
{
    if (this != &other) {
        release();
        coordinator_ = std::exchange(other.coordinator_, nullptr);
    }
    return *this;
}

DiskWorkTurn::~DiskWorkTurn()
{
    release();
}

void DiskWorkTurn::release()
{
    if (DiskWorkCoordinator* coordinator = std::exchange(coordinator_, nullptr))
        coordinator->release();
}

// --- DiskWorkCoordinator ---

DiskWorkCoordinator::DiskWorkCoordinator()
    : DiskWorkCoordinator(cancelAtOnce)
{
}

DiskWorkCoordinator::DiskWorkCoordinator(CancellationScheduler scheduleCancellation)
    : scheduleCancellation_(scheduleCancellation ? std::move(scheduleCancellation) : cancelAtOnce)
{
}

DiskWorkCoordinator::~DiskWorkCoordinator()
{
    std::deque<Waiter> abandoned;
    {
        std::lock_guard lock(mutex_);
        abandoned.swap(waiters_);
    }
    for (Waiter& waiter : abandoned)
        waiter.continuation(false);
}

DiskWorkCoordinator& DiskWorkCoordinator::shared()
{
    // Lives for the process: jobs on other threads may still release during exit.
    static auto* coordinator = new DiskWorkCoordinator;
    return *coordinator;
}

DiskWorkCoordinator::Entry DiskWorkCoordinator::enter(const std::stop_token& stop, std::uint64_t id,
                                                      std::function<void(bool)> continuation)
{
    std::lock_guard lock(mutex_);
    // Checked under the lock: a stop after this point finds the waiter queued and
    // takes it out again.
    if (stop.stop_requested())
        return Entry::Cancelled;
    if (!isOccupied_) {
        isOccupied_ = true;
        return Entry::Holding;
    }
    waiters_.push_back(Waiter{id, std::move(continuation)});
    return Entry::Queued;
}

std::function<void()> DiskWorkCoordinator::cancellationFor(std::uint64_t id)
{
    // The stop callback runs on whichever thread requests the stop; it only asks
    // for the waiter to be taken out of the queue.
    return [this, id] { scheduleCancellation_([this, id] { cancelWaiter(id); }); };
}

void DiskWorkCoordinator::acquire(std::stop_token stop)
{
    struct Wakeup {
        std::mutex mutex;
        std::condition_variable resumed;
        std::optional<bool> handedTurn;
    } wakeup;

    // The stop callback is in place before the waiter is queued, so that a waiter is
    // never in the queue without a way out; a stop before queueing is seen by enter().
    const std::uint64_t id = nextWaiterId_++;
    std::stop_callback onStop(stop, cancellationFor(id));
    const Entry entry = enter(stop, id, [&wakeup](bool handedTurn) {
        // Notify under the lock: the waiting thread may destroy `wakeup` right after.
        std::lock_guard lock(wakeup.mutex);
        wakeup.handedTurn = handedTurn;
        wakeup.resumed.notify_one();
    });
    if (entry == Entry::Cancelled)
        throw CancellationError();
    if (entry == Entry::Holding)
        return;

    std::unique_lock lock(wakeup.mutex);
    wakeup.resumed.wait(lock, [&] { return wakeup.handedTurn.has_value(); });
    const bool handedTurn = *wakeup.handedTurn;
    // Unlocked before onStop goes: its destructor waits for a callback running
    // elsewhere, and that callback may be about to resume us under this lock.
    lock.unlock();

    if (!handedTurn)
        throw CancellationError();
    if (stop.stop_requested()) {
        // Stopped just as the turn arrived: pass it on rather than keep it.
        release();
        throw CancellationError();
    }
}

QFuture<DiskWorkTurn> DiskWorkCoordinator::acquireAsync(std::stop_token stop)
{
    struct AsyncWait {
        QPromise<DiskWorkTurn> promise;
        std::optional<std::stop_callback<std::function<void()>>> onStop;
    };
    auto wait = std::make_shared<AsyncWait>();
    QFuture<DiskWorkTurn> future = wait->promise.future();
    wait->promise.start();

    // As in acquire(): the way out exists before the waiter is queued. The callback
    // lives in `wait`, which the queued continuation owns until it is resumed.
    const std::uint64_t id = nextWaiterId_++;
    wait->onStop.emplace(stop, cancellationFor(id));
    const Entry entry = enter(stop, id, [this, wait, stop](bool handedTurn) {
        QPromise<DiskWorkTurn>& promise = wait->promise;
        if (handedTurn) {
            DiskWorkTurn turn(this);
            // A stopped waiter passes the turn on; a cancelled future refuses the
            // result, and the turn is then given back when `turn` goes away.
            if (!stop.stop_requested())
                promise.addResult(std::move(turn));
            if (turn.isHeld()) {
                turn.release();
                promise.setException(std::make_exception_ptr(CancellationError()));
            }
        } else {
            promise.setException(std::make_exception_ptr(CancellationError()));
        }
        promise.finish();
    });

    if (entry == Entry::Cancelled) {
        wait->promise.setException(std::make_exception_ptr(CancellationError()));
        wait->promise.finish();
    } else if (entry == Entry::Holding) {
        wait->promise.addResult(DiskWorkTurn(this));
        wait->promise.finish();
    }
    return future;
}

std::optional<DiskWorkTurn> DiskWorkCoordinator::tryAcquire()
{
    {
        std::lock_guard lock(mutex_);
        if (isOccupied_)
            return std::nullopt;
        isOccupied_ = true;
    }
    return DiskWorkTurn(this);
}

void DiskWorkCoordinator::release()
{
    std::function<void(bool)> continuation;
    {
        std::lock_guard lock(mutex_);
        if (!isOccupied_) {
            qCWarning(lcDiskWork) << "release() without a holder ignored";
            return;
        }
        if (waiters_.empty()) {
            isOccupied_ = false;
            return;
        }
        // The turn goes straight to the oldest waiter; isOccupied_ stays true so that
        // no newcomer can take it in between.
        continuation = std::move(waiters_.front().continuation);
        waiters_.pop_front();
    }
    continuation(true);
}

void DiskWorkCoordinator::cancelWaiter(std::uint64_t id)
{
    std::function<void(bool)> continuation;
    {
        std::lock_guard lock(mutex_);
        const auto it =
            std::find_if(waiters_.begin(), waiters_.end(), [id](const Waiter& waiter) { return waiter.id == id; });
        // Already handed the turn, or already cancelled: the other side won.
        if (it == waiters_.end())
            return;
        continuation = std::move(it->continuation);
        waiters_.erase(it);
    }
    continuation(false);
}

bool DiskWorkCoordinator::isOccupied() const
{
    std::lock_guard lock(mutex_);
    return isOccupied_;
}

int DiskWorkCoordinator::waiterCount() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(waiters_.size());
}

} // namespace corvane
