#pragma once

#include "disk/DiskIndexWatcher.h"

#include <chrono>
#include <mutex>

namespace corvane {

class Clock;

// The event service of this host: ids are nanoseconds since 1970, so that a saved id
// also tells from when on the file system's change times must be looked at; watchers
// follow the kernel's change notices.
class FileSystemEventService final : public DiskIndexEventService {
public:
    // `clock` (the system clock when null) times the sweeps that stand in for change
    // notices the kernel cannot give; it must outlive the service and its watchers.
    explicit FileSystemEventService(Clock* clock = nullptr,
                                    std::chrono::seconds sweepInterval = std::chrono::minutes(5));

    quint64 currentEventId() override;
    std::unique_ptr<DiskIndexWatcher> makeWatcher(DiskIndexWatcherSetup setup) override;

private:
    Clock* clock_;
    std::chrono::seconds sweepInterval_;
    std::mutex mutex_;
    quint64 lastId_ = 0;
};

} // namespace corvane
