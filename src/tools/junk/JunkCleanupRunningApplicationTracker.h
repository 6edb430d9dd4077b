#pragma once

#include "tools/junk/RunningBundleIdentifierSnapshot.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <mutex>

namespace corvane {

// The applications that count as running while one clean goes on, read by the deletion workers
// before each file. An application running when the clean began counts for the whole clean;
// one started since counts from the next look until it quits again.
class JunkCleanupRunningApplicationTracker {
public:
    // Reads the running applications now; none when they cannot be read.
    using Reader = std::function<RunningBundleIdentifierSnapshot()>;

    struct Snapshot {
        qint64 generation = 0;
        RunningBundleIdentifierSnapshot bundleIdentifiers;
    };

    // With a reader the tracker starts from the initial set plus what runs now, and looks again
    // at each refresh; without one it keeps the initial set and its generation stays 0. An
    // initial set that could not be read makes every owner count as running throughout.
    explicit JunkCleanupRunningApplicationTracker(RunningBundleIdentifierSnapshot initial, Reader reader = {});

    JunkCleanupRunningApplicationTracker(const JunkCleanupRunningApplicationTracker&) = delete;
    JunkCleanupRunningApplicationTracker& operator=(const JunkCleanupRunningApplicationTracker&) = delete;

    // The generation and the identifiers, read together.
    Snapshot snapshot() const;
    // Looks again (without a reader, does nothing): the running applications plus the initial
    // set. The generation grows when the set changed, as a launch or a quit changes it.
    void refresh();

private:
    RunningBundleIdentifierSnapshot withInitial(const RunningBundleIdentifierSnapshot& running) const;

    const RunningBundleIdentifierSnapshot initial_;
    const Reader reader_;
    mutable std::mutex mutex_;
    RunningBundleIdentifierSnapshot bundleIdentifiers_;
    qint64 generation_ = 0;
};

// The production tracker: reads the process table, and looks again once a second on the GUI
// thread for as long as it lives (there are no launch notices to wait for on this host). Where
// no application object runs an event loop it does not look again.
std::shared_ptr<JunkCleanupRunningApplicationTracker>
makeObservingRunningApplicationTracker(const RunningBundleIdentifierSnapshot& initial);

} // namespace corvane
