#pragma once

#include "disk/VevirOduzDirectoryEntry.h"

#include <QByteArray>

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace corvane {

class VevirOduzDirectoryReading;

// Threads that list the folders a walk will come to next while the walk works on the folder at
// hand, newest request first; the walk takes each listing when it gets there, or lists the
// folder itself when no thread has taken it up yet. Visits stay in the walk's own order.
class FolderListingsAhead {
public:
    // One folder's listing, made on a listing thread or by the walk itself.
    struct Listing {
        std::mutex mutex;
        std::condition_variable ready;
        bool started = false;
        bool done = false;
        std::vector<VevirOduzDirectoryEntry> entries;
        std::exception_ptr error;
    };

    FolderListingsAhead(const VevirOduzDirectoryReading& reader, int threads);
    ~FolderListingsAhead();
    FolderListingsAhead(const FolderListingsAhead&) = delete;
    FolderListingsAhead& operator=(const FolderListingsAhead&) = delete;

    int threadCount() const { return static_cast<int>(threads_.size()); }

    std::shared_ptr<Listing> request(const QByteArray& path);
    // The listing, made here when no thread has taken it up yet; throws what listing threw.
    std::vector<VevirOduzDirectoryEntry> take(const QByteArray& path, Listing& listing);

private:
    void work();

    const VevirOduzDirectoryReading& reader_;
    std::mutex mutex_;
    std::condition_variable wanted_;
    std::vector<std::pair<QByteArray, std::shared_ptr<Listing>>> queue_;
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

} // namespace corvane
