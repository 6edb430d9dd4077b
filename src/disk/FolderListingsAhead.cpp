/*
 * Shares a stack of requested folders between a walk and a pool of listing threads. The walk calls
 * request for folders it will reach later, then take with the same path and listing. Under the
 * listing's own mutex, whichever side sets started first does the reading, and the other side
 * waits or skips it. The reader is called from several threads at once and must outlive this
 * object.
 */
#include "disk/FolderListingsAhead.h"

#include "disk/VevirOduzDirectoryReading.h"

namespace corvane {

FolderListingsAhead::FolderListingsAhead(const VevirOduzDirectoryReading& reader, int threads)
    : reader_(reader)
{
    // With 0 threads nothing is read ahead, and take lists the folder itself.
    for (int index = 0; index < threads; ++index)
        threads_.emplace_back([this] { work(); });
}

FolderListingsAhead::~FolderListingsAhead()
{
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wanted_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

std::shared_ptr<FolderListingsAhead::Listing> FolderListingsAhead::request(const QByteArray& path)
{
    auto listing = std::make_shared<Listing>();
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(path, listing);
    }
    wanted_.notify_one();
    return listing;
}

std::vector<VevirOduzDirectoryEntry> FolderListingsAhead::take(const QByteArray& path, Listing& listing)
{
    std::unique_lock lock(listing.mutex);
    // A listing is good for one take: done is not set on this path, so a second take would wait
    // forever.
    if (!listing.started) {
        listing.started = true;
        lock.unlock();
        return reader_.entries(path);
    }
    listing.ready.wait(lock, [&listing] { return listing.done; });
    if (listing.error)
        std::rethrow_exception(listing.error);
    return std::move(listing.entries);
}

void FolderListingsAhead::work()
{
    for (;;) {
        std::pair<QByteArray, std::shared_ptr<Listing>> next;
        {
            std::unique_lock lock(mutex_);
            wanted_.wait(lock, [this] { return ending_ || !queue_.empty(); });
            if (ending_)
                return;
            next = std::move(queue_.back());
            queue_.pop_back();
        }
        // The shared pointer in next keeps the listing alive here even when the walk has let go of
        // it.
        Listing& listing = *next.second;
        {
            std::lock_guard lock(listing.mutex);
            if (listing.started)
                continue;
            listing.started = true;
        }
        std::vector<VevirOduzDirectoryEntry> entries;
        std::exception_ptr error;
        // An exception leaving the thread would end the program, so it is kept for take to
        // rethrow.
        try {
            entries = reader_.entries(next.first);
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard lock(listing.mutex);
            listing.entries = std::move(entries);
            listing.error = error;
            listing.done = true;
        }
        listing.ready.notify_all();
    }
}

} // namespace corvane
