/*
 * Holds the set of applications that count as running and a generation number that tells readers
 * when the set changed. Construction and each refresh pass the reader's result through
 * withInitial, which merges it with the fixed initial set; snapshot hands out both values under
 * the mutex. The factory at the end attaches a GUI-thread timer that calls refresh without keeping
 * the tracker alive.
 */
#include "tools/junk/JunkCleanupRunningApplicationTracker.h"

#include "platform/apps/RunningBundleIdentifiers.h"
#include "platform/concurrency/GuiThread.h"

#include <QCoreApplication>
#include <QTimer>

namespace corvane {

namespace {

constexpr int refreshIntervalMilliseconds = 1000;

} // namespace

// initial_ and reader_ are declared before bundleIdentifiers_, so both are ready when withInitial
// runs here. That order must stay.
JunkCleanupRunningApplicationTracker::JunkCleanupRunningApplicationTracker(RunningBundleIdentifierSnapshot initial,
                                                                           Reader reader)
    : initial_(std::move(initial))
    , reader_(std::move(reader))
    , bundleIdentifiers_(reader_ ? withInitial(reader_()) : initial_)
{
}

RunningBundleIdentifierSnapshot
JunkCleanupRunningApplicationTracker::withInitial(const RunningBundleIdentifierSnapshot& running) const
{
    // What cannot be read counts as everything running: an owner is never taken as quit unseen.
    if (!initial_ || !running)
        return std::nullopt;
    return *running + *initial_;
}

JunkCleanupRunningApplicationTracker::Snapshot JunkCleanupRunningApplicationTracker::snapshot() const
{
    std::lock_guard lock(mutex_);
    return {generation_, bundleIdentifiers_};
}

void JunkCleanupRunningApplicationTracker::refresh()
{
    if (!reader_)
        return;
    // The reader runs before the lock is taken, so a slow read does not hold up threads calling
    // snapshot.
    RunningBundleIdentifierSnapshot current = withInitial(reader_());
    std::lock_guard lock(mutex_);
    // With A in the initial set, a launch of B raises the generation, while A quitting leaves the
    // merged set as it was and the generation too.
    if (current == bundleIdentifiers_)
        return;
    bundleIdentifiers_ = std::move(current);
    ++generation_;
}

std::shared_ptr<JunkCleanupRunningApplicationTracker>
makeObservingRunningApplicationTracker(const RunningBundleIdentifierSnapshot& initial)
{
    auto tracker =
        std::make_shared<JunkCleanupRunningApplicationTracker>(initial, [] { return readRunningBundleIdentifiers(); });
    if (QCoreApplication::instance() == nullptr)
        return tracker;
    // The timer lives on the GUI thread and holds the tracker weakly: it stops at its first tick
    // after the clean dropped the tracker.
    const std::weak_ptr<JunkCleanupRunningApplicationTracker> weak = tracker;
    runOnGuiThread([weak] {
        // The tracker may be gone by the time this runs, and then no timer is needed.
        if (weak.expired())
            return;
        auto* timer = new QTimer(QCoreApplication::instance());
        timer->setInterval(refreshIntervalMilliseconds);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, weak] {
            const std::shared_ptr<JunkCleanupRunningApplicationTracker> tracker = weak.lock();
            if (!tracker) {
                timer->stop();
                // Deletion is deferred because this code runs inside the timer's own signal.
                timer->deleteLater();
                return;
            }
            tracker->refresh();
        });
        timer->start();
    });
    return tracker;
}

} // namespace corvane
