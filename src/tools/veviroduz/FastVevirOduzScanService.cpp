/*
 * Runs scans on threads of their own and keeps them in a list that mutex_ guards. scan() first
 * joins and drops the threads that have finished, then starts a new one and returns a stream over
 * the event queue that this thread also holds. Copies of one stop source sit in the list entry and
 * in the queue's callback, and the thread holds a token of it, so cancel() and a departing
 * consumer reach the same scan. The threads use the service by pointer, so the destructor asks
 * them to stop and joins them before the members go away.
 */
#include "tools/veviroduz/FastVevirOduzScanService.h"

#include "disk/DiskIndex.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/Clock.h"
#include "tools/veviroduz/FastVevirOduzScanRun.h"
#include "tools/veviroduz/VevirOduzScanEventQueue.h"
#include "tools/veviroduz/VevirOduzTransientMapCache.h"

#include <QDir>
#include <QThread>
#include <QThreadPool>

#include <utility>

namespace corvane {

namespace {

// Runs before environment_ is stored, so later code can use its pointers without testing them. A
// part the caller supplied is kept.
FastVevirOduzScanService::Environment withHostParts(FastVevirOduzScanService::Environment environment)
{
    if (!environment.diskWork)
        environment.diskWork = &DiskWorkCoordinator::shared();
    if (!environment.mapCache)
        environment.mapCache = &VevirOduzTransientMapCache::shared();
    if (!environment.cacheMode)
        environment.cacheMode = [] { return currentPerformanceCacheMode(); };
    if (environment.homePath.isEmpty())
        environment.homePath = QDir::homePath();
    if (!environment.runDiskUsage)
        environment.runDiskUsage = hostDiskUsageRunner();
    if (!environment.clock)
        environment.clock = &Clock::system();
    return environment;
}

} // namespace

FastVevirOduzScanService::FastVevirOduzScanService(std::shared_ptr<FileInventoryStore> inventoryStore,
                                                   VevirOduzSnapshotStore& snapshotStore, int maximumDepth,
                                                   std::shared_ptr<const VevirOduzDirectoryReading> directoryReader,
                                                   int maximumConcurrentProcesses, std::shared_ptr<DiskIndex> index)
    : FastVevirOduzScanService(std::move(inventoryStore), snapshotStore, maximumDepth, std::move(directoryReader),
                               maximumConcurrentProcesses, std::move(index), Environment())
{
}

// A process limit below 1 is raised to 1, so 0 or -3 still leaves one pool thread to run jobs.
FastVevirOduzScanService::FastVevirOduzScanService(std::shared_ptr<FileInventoryStore> inventoryStore,
                                                   VevirOduzSnapshotStore& snapshotStore, int maximumDepth,
                                                   std::shared_ptr<const VevirOduzDirectoryReading> directoryReader,
                                                   int maximumConcurrentProcesses, std::shared_ptr<DiskIndex> index,
                                                   Environment environment)
    : inventoryStore_(std::move(inventoryStore))
    , snapshotStore_(snapshotStore)
    , maximumDepth_(maximumDepth)
    , directoryReader_(std::move(directoryReader))
    , maximumConcurrentProcesses_(maximumConcurrentProcesses < 1 ? 1 : maximumConcurrentProcesses)
    , index_(std::move(index))
    , environment_(withHostParts(std::move(environment)))
    , jobPool_(std::make_unique<QThreadPool>())
{
    // Each du run waits on a thread of its own; the disk is the limit, not the processor.
    jobPool_->setMaxThreadCount(maximumConcurrentProcesses_);
    // Applies to the pool's threads, not to the scan threads that scan() starts.
    jobPool_->setThreadPriority(QThread::LowPriority);
}

FastVevirOduzScanService::~FastVevirOduzScanService()
{
    // Asked for before joining, so that the joins need not wait for scans to run their full
    // course.
    cancel();
    std::list<RunningScan> scans;
    {
        // The list is taken out under the lock but joined outside it, so mutex_ is not held while
        // scans wind down.
        std::lock_guard lock(mutex_);
        scans.swap(scans_);
    }
    for (RunningScan& scan : scans)
        scan.thread.join();
}

VevirOduzScanStream FastVevirOduzScanService::scan(const VevirOduzVolume& volume)
{
    std::stop_source stop;
    // A consumer that stops listening stops its scan as cancel() would.
    auto events = std::make_shared<VevirOduzScanEventQueue>([stop]() mutable { stop.request_stop(); });
    // Shared with the thread, which sets it as its last step; joining a scan whose flag is set
    // therefore hardly waits.
    auto ended = std::make_shared<std::atomic<bool>>(false);

    std::lock_guard lock(mutex_);
    for (auto scan = scans_.begin(); scan != scans_.end();) {
        if (*scan->ended) {
            // Destroying a thread that is still joinable terminates the process, so the join must
            // come before the erase.
            scan->thread.join();
            scan = scans_.erase(scan);
        } else {
            ++scan;
        }
    }
    // The thread gets its own copies of the volume and of the shared pointers, because it outlasts
    // this call.
    scans_.push_back(RunningScan{stop, ended, std::thread([this, volume, events, token = stop.get_token(), ended] {
                                     Run(*this, volume, events, token)();
                                     *ended = true;
                                 })});
    return VevirOduzScanStream(std::move(events));
}

void FastVevirOduzScanService::cancel()
{
    std::lock_guard lock(mutex_);
    for (RunningScan& scan : scans_)
        scan.stop.request_stop();
}

} // namespace corvane
