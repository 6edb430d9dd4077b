/*
 * Hands out rising event ids taken from the wall clock, and makes watchers that draw their ids
 * from the same source.
 */
#include "disk/FileSystemEventService.h"

#include "disk/FileSystemEventWatcher.h"

namespace corvane {

FileSystemEventService::FileSystemEventService(Clock* clock, std::chrono::seconds sweepInterval)
    : clock_(clock)
    , sweepInterval_(sweepInterval)
{
}

quint64 FileSystemEventService::currentEventId()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto now = static_cast<quint64>(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count());
    // Comparing and storing are one step under the lock: after 1000, a reading of 990 or 1000
    // gives 1001.
    std::lock_guard lock(mutex_);
    // The wall clock may step back; ids may not.
    lastId_ = now > lastId_ ? now : lastId_ + 1;
    return lastId_;
}

std::unique_ptr<DiskIndexWatcher> FileSystemEventService::makeWatcher(DiskIndexWatcherSetup setup)
{
    // The watcher keeps a pointer to this service for its ids.
    return std::make_unique<FileSystemEventWatcher>(
        std::move(setup), [this] { return currentEventId(); }, clock_, sweepInterval_);
}

} // namespace corvane
