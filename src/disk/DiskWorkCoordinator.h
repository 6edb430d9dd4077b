#pragma once

#include <QFuture>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>

namespace corvane {

class DiskWorkCoordinator;

// Holds the disk-work turn and gives it back when it goes away, on every path out
// of the work: success, failure or cancellation.
class DiskWorkTurn {
public:
    // Waits for the turn on this thread; throws CancellationError when `stop` is
    // requested before the turn is held.
    DiskWorkTurn(DiskWorkCoordinator& coordinator, std::stop_token stop);
    DiskWorkTurn(DiskWorkTurn&& other) noexcept;
    DiskWorkTurn& operator=(DiskWorkTurn&& other) noexcept;
    DiskWorkTurn(const DiskWorkTurn&) = delete;
    DiskWorkTurn& operator=(const DiskWorkTurn&) = delete;
    ~DiskWorkTurn();

    bool isHeld() const { return coordinator_ != nullptr; }

    // Gives the turn back early; later calls do nothing.
    void release();

private:
    friend class DiskWorkCoordinator;
    explicit DiskWorkTurn(DiskWorkCoordinator* heldTurnOf);

    DiskWorkCoordinator* coordinator_ = nullptr;
};

// The application-wide turn for disk-heavy scans and cleanups: one job at a time,
// the others waiting in arrival order. A waiter that is stopped leaves the queue at
// once with CancellationError and never gets the turn; a waiter stopped just as the
// turn reaches it passes the turn on, so the turn is never lost.
class DiskWorkCoordinator {
public:
    // How a stop request reaches the queue. Production removes the waiter at once,
    // on the stopping thread; tests may hold the removal back to reproduce the
    // moment where the turn reaches a waiter that is already stopped.
    using CancellationScheduler = std::function<void(std::function<void()> cancelWaiter)>;

    DiskWorkCoordinator();
    explicit DiskWorkCoordinator(CancellationScheduler scheduleCancellation);
    // Waiters still queued are cancelled.
    ~DiskWorkCoordinator();

    DiskWorkCoordinator(const DiskWorkCoordinator&) = delete;
    DiskWorkCoordinator& operator=(const DiskWorkCoordinator&) = delete;

    // The one instance of the process, created on first use and never destroyed.
    static DiskWorkCoordinator& shared();

    // Blocks the calling worker thread until it holds the turn, or throws
    // CancellationError when `stop` is requested before that. On return the caller
    // must call release() exactly once (DiskWorkTurn does it).
    void acquire(std::stop_token stop = {});

    // For the GUI thread: never blocks. The future's result is the turn, or it fails
    // with CancellationError. A turn that nobody takes out of the future (the future
    // was cancelled, or dropped together with every copy of it) is given back.
    QFuture<DiskWorkTurn> acquireAsync(std::stop_token stop = {});

    // Takes the turn only when it is free right now; never waits and never queues.
    std::optional<DiskWorkTurn> tryAcquire();

    // Passes the turn straight to the oldest waiter, or frees it when none waits.
    // Only the holder calls it.
    void release();

    bool isOccupied() const;
    int waiterCount() const;

private:
    struct Waiter {
        std::uint64_t id;
        // Resumed exactly once, after the waiter has left the queue: true when it was
        // handed the turn, false when it was cancelled.
        std::function<void(bool handedTurn)> continuation;
    };

    enum class Entry { Holding, Queued, Cancelled };
    // Takes the turn when it is free, else queues the continuation under `id`.
    Entry enter(const std::stop_token& stop, std::uint64_t id, std::function<void(bool)> continuation);
    void cancelWaiter(std::uint64_t id);
    std::function<void()> cancellationFor(std::uint64_t id);

    CancellationScheduler scheduleCancellation_;
    mutable std::mutex mutex_;
    bool isOccupied_ = false;
    std::deque<Waiter> waiters_;
    std::atomic<std::uint64_t> nextWaiterId_{0};
};

} // namespace corvane
