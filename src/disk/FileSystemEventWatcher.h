#pragma once

#include "disk/DiskIndexWatcher.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <unordered_map>

namespace corvane {

class Clock;
class FileSystemEvents;
class SerialQueue;

// Watches every indexed folder through the kernel's change notices, one watch per
// folder, and the folders above the root for the root being moved or deleted. A lost
// queue of notices is reported as the root's whole subtree to rescan. The history since
// a starting id is found by sweeping the indexed folders' change times.
//
// When the kernel gives no more watches (the user's limit) or none at all, changes are
// found by the same sweep, repeated at an interval, and the fallback is logged once.
class FileSystemEventWatcher final : public DiskIndexWatcher {
public:
    FileSystemEventWatcher(DiskIndexWatcherSetup setup, std::function<quint64()> currentEventId, Clock* clock,
                           std::chrono::seconds sweepInterval);
    ~FileSystemEventWatcher() override;

    void start() override;
    void stop() override;
    void foldersChanged(const std::vector<QByteArray>& added, const std::vector<QByteArray>& removed) override;

    // Blocks until the work handed to the watcher so far is done (tests).
    void waitUntilIdle();
    bool sweepsPeriodically() const;
    int watchedFolderCount() const;

private:
    void readEvents();
    void watchFolder(const QByteArray& path);
    void unwatchFolder(const QByteArray& path);
    void watchAncestors();
    void sweep(const std::vector<DiskIndexWatchedFolder>& folders, quint64 since, bool closesHistory);
    void fallBackToSweeps(int error);
    void scheduleSweep();
    void deliver(std::vector<Event> batch);

    DiskIndexWatcherSetup setup_;
    std::function<quint64()> currentEventId_;
    Clock* clock_;
    std::chrono::seconds sweepInterval_;
    std::unique_ptr<FileSystemEvents> events_;

    mutable std::mutex watchesMutex_;
    std::unordered_map<int, QByteArray> folderByWatch_;
    std::unordered_map<QByteArray, int> watchByFolder_;
    // Watches above the root, with the name on the way down to the root.
    std::unordered_map<int, QByteArray> ancestorByWatch_;
    bool sweepsPeriodically_ = false;

    quint64 lastSweepId_ = 0; // on the queue only
    std::mutex sweepMutex_; // guards nextSweep_, set on the queue and stopped from outside
    std::stop_source nextSweep_;

    std::mutex deliveryMutex_;
    bool stopped_ = false;
    std::atomic<bool> stopping_{false};
    bool started_ = false;
    std::thread reader_;
    // Last: jobs still due when the watcher goes run while everything above exists.
    std::unique_ptr<SerialQueue> queue_;
};

} // namespace corvane
