#pragma once

#include "storage/owned/PerformanceCacheMode.h"
#include "tools/veviroduz/VevirOduzDiskUsageJob.h"
#include "tools/veviroduz/VevirOduzScanning.h"

#include <QString>

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

class QThreadPool;

namespace corvane {

class Clock;
class DiskIndex;
class DiskWorkCoordinator;
class FileInventoryStore;
class VevirOduzDirectoryReading;
class VevirOduzSnapshotStore;
class VevirOduzTransientMapCache;

// How deep the Space Map maps below each partition and how many du runs it keeps going at once.
inline constexpr int vevirOduzMaximumDepth = 14;
inline constexpr int vevirOduzMaximumConcurrentProcesses = 12;

// Maps the startup volume for the Space Map: takes the disk-work turn, opens an inventory
// session, cuts the volume into partitions, measures those of the home from its disk index and the
// others with du runs, hands the assembled map to the screens through the transient map cache,
// saves it as a snapshot file and records it. Each scan runs on a thread of its own, with its own
// stop: cancel() stops them all, and a scan whose consumer stops listening stops the same way.
class FastVevirOduzScanService final : public VevirOduzScanning {
public:
    // The host's parts, replaced in tests. Null or empty members are the host's.
    struct Environment {
        DiskWorkCoordinator* diskWork = nullptr; // the shared turn
        VevirOduzTransientMapCache* mapCache = nullptr; // the shared cache
        std::function<PerformanceCacheMode()> cacheMode; // read at every save
        QString homePath; // the user's home; the process's
        VevirOduzDiskUsageRunner runDiskUsage; // "/usr/bin/du"
        Clock* clock = nullptr; // the system clock; must outlive the service
    };

    // `index` may be null: every partition is then measured by du.
    FastVevirOduzScanService(std::shared_ptr<FileInventoryStore> inventoryStore, VevirOduzSnapshotStore& snapshotStore,
                             int maximumDepth, std::shared_ptr<const VevirOduzDirectoryReading> directoryReader,
                             int maximumConcurrentProcesses, std::shared_ptr<DiskIndex> index);
    FastVevirOduzScanService(std::shared_ptr<FileInventoryStore> inventoryStore, VevirOduzSnapshotStore& snapshotStore,
                             int maximumDepth, std::shared_ptr<const VevirOduzDirectoryReading> directoryReader,
                             int maximumConcurrentProcesses, std::shared_ptr<DiskIndex> index, Environment environment);
    // Stops every scan and waits for them.
    ~FastVevirOduzScanService() override;

    VevirOduzScanStream scan(const VevirOduzVolume& volume) override;
    void cancel() override;

private:
    class Run;

    struct RunningScan {
        std::stop_source stop;
        std::shared_ptr<std::atomic<bool>> ended;
        std::thread thread;
    };

    std::shared_ptr<FileInventoryStore> inventoryStore_;
    VevirOduzSnapshotStore& snapshotStore_;
    int maximumDepth_;
    std::shared_ptr<const VevirOduzDirectoryReading> directoryReader_;
    int maximumConcurrentProcesses_;
    std::shared_ptr<DiskIndex> index_;
    Environment environment_;
    // The du runs of every scan wait here, one thread each.
    std::unique_ptr<QThreadPool> jobPool_;

    std::mutex mutex_;
    std::list<RunningScan> scans_;
};

} // namespace corvane
