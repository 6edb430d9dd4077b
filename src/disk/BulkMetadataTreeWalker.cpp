/*
 * Walks a folder tree from a stack of pending folders, taking the last one added next, and calls
 * the visitor on the calling thread. With more than one listing thread, folders near the top of
 * the stack are also handed to helper threads, which do nothing but fill in listings. A
 * handed-over listing is claimed once, by a helper or by the walk, through its started flag, so
 * the walk never waits for a listing nobody has begun. The reader must therefore bear calls from
 * several threads at once.
 */
#include "disk/BulkMetadataTreeWalker.h"

#include "disk/BulkMetadataWalkEntry.h"
#include "disk/DiskPath.h"
#include "disk/VevirOduzDirectoryReading.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/AppError.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace corvane {

namespace {

constexpr std::array<std::string_view, 9> packageExtensions{
    "app", "framework", "bundle", "plugin", "xpc", "appex", "pkg", "photoslibrary", "musiclibrary",
};

// The second argument must already be lowercase, as only the first is folded.
bool equalsIgnoringAsciiCase(std::string_view text, std::string_view lowercase)
{
    if (text.size() != lowercase.size())
        return false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        // Without the cast, a negative char, such as a byte of a non-ASCII UTF-8 name, would be
        // undefined behaviour in tolower.
        if (std::tolower(static_cast<unsigned char>(text[index])) != lowercase[index])
            return false;
    }
    return true;
}

// One folder's listing, made on a listing thread or by the walk itself.
struct FolderListing {
    std::mutex mutex;
    std::condition_variable ready;
    // Set under the mutex by whoever is going to list the folder. A helper that finds it set moves
    // on; the walk that finds it set waits for done.
    bool started = false;
    // Stays false when the walk claimed the listing, as the entries are then returned directly and
    // not stored here.
    bool done = false;
    std::vector<VevirOduzDirectoryEntry> entries;
    std::exception_ptr error;
};

struct PendingDirectory {
    QByteArray path;
    std::vector<EntryName> relativeComponents;
    std::shared_ptr<FolderListing> listing; // set once the folder was handed to a listing thread
};

// Threads that list the folders handed to them, newest first, until the walk ends.
class AheadListers {
public:
    AheadListers(const VevirOduzDirectoryReading& reader, int threads)
        : reader_(reader)
    {
        for (int index = 0; index < threads; ++index)
            threads_.emplace_back([this] { work(); });
    }
    // A helper in the middle of a listing finishes it before join returns, while folders still
    // queued are dropped. The flag is set under the mutex so that a helper about to wait cannot
    // miss the wake-up.
    ~AheadListers()
    {
        {
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        wanted_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }
    AheadListers(const AheadListers&) = delete;
    AheadListers& operator=(const AheadListers&) = delete;

    int threadCount() const { return static_cast<int>(threads_.size()); }

    std::shared_ptr<FolderListing> request(const QByteArray& path)
    {
        auto listing = std::make_shared<FolderListing>();
        {
            std::lock_guard lock(mutex_);
            queue_.emplace_back(path, listing);
        }
        wanted_.notify_one();
        return listing;
    }

    // The listing, made here when no thread has taken it up yet; throws what listing threw.
    std::vector<VevirOduzDirectoryEntry> take(const QByteArray& path, FolderListing& listing)
    {
        std::unique_lock lock(listing.mutex);
        // No helper has begun, so waiting would gain nothing. Claiming the listing makes the
        // helper that later pops it from the queue skip it, and the lock is released first so that
        // this helper is not held up while the folder is read.
        if (!listing.started) {
            listing.started = true;
            lock.unlock();
            return reader_.entries(path);
        }
        listing.ready.wait(lock, [&listing] { return listing.done; });
        if (listing.error)
            std::rethrow_exception(listing.error);
        // The entries are moved out, so a listing can be taken only once.
        return std::move(listing.entries);
    }

private:
    void work()
    {
        for (;;) {
            std::pair<QByteArray, std::shared_ptr<FolderListing>> next;
            {
                std::unique_lock lock(mutex_);
                wanted_.wait(lock, [this] { return ending_ || !queue_.empty(); });
                if (ending_)
                    return;
                next = std::move(queue_.back());
                queue_.pop_back();
            }
            FolderListing& listing = *next.second;
            {
                std::lock_guard lock(listing.mutex);
                if (listing.started)
                    continue;
                listing.started = true;
            }
            // The folder is read with no lock held, so helpers can read at the same time. An error
            // is stored for take() to rethrow, because an exception leaving a thread's function
            // would end the program.
            std::vector<VevirOduzDirectoryEntry> entries;
            std::exception_ptr error;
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
            // The pair popped above still owns a share of the listing, so it is alive here even if
            // the walk has already taken the entries and dropped its own share.
            listing.ready.notify_all();
        }
    }

    const VevirOduzDirectoryReading& reader_;
    std::mutex mutex_;
    std::condition_variable wanted_;
    std::vector<std::pair<QByteArray, std::shared_ptr<FolderListing>>> queue_;
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

} // namespace

// A count of zero or less becomes one, which means no helper threads.
BulkMetadataTreeWalker::BulkMetadataTreeWalker(std::shared_ptr<const VevirOduzDirectoryReading> reader,
                                               int listingThreads)
    : reader_(std::move(reader))
    , listingThreads_(std::max(listingThreads, 1))
{
}

bool BulkMetadataTreeWalker::hasPackageExtension(std::string_view name)
{
    // A leading dot starts a hidden name, not an extension.
    const std::size_t dot = name.rfind('.');
    // So ".app" is no package while "x.app" is. "Tool." passes this test with an empty extension,
    // which matches nothing in the list.
    if (dot == std::string_view::npos || dot == 0)
        return false;
    const std::string_view extension = name.substr(dot + 1);
    for (std::string_view package : packageExtensions) {
        if (equalsIgnoringAsciiCase(extension, package))
            return true;
    }
    return false;
}

int BulkMetadataTreeWalker::walk(const QByteArray& root, bool skipsHiddenEntries, bool skipsPackageContents,
                                 const DescentPredicate& shouldDescend, const Visitor& visit,
                                 std::stop_token stop) const
{
    int unreadableFolders = 0;
    std::vector<PendingDirectory> pending;
    pending.push_back({root, {}, nullptr});
    // One entry value is refilled for every visit: its path and component list keep
    // their capacity, so a walk does not allocate per entry.
    BulkMetadataWalkEntry current;
    // Leaving the walk by any route, an exception included, destroys this object and joins the
    // helpers, so none outlives the walk.
    std::optional<AheadListers> listers;
    if (listingThreads_ > 1)
        listers.emplace(*reader_, listingThreads_);
    // Only the folders next in line are listed ahead, so that listings waiting to be
    // walked never hold much of a large tree.
    const auto listAhead = [&] {
        if (!listers)
            return;
        // With 4 helpers, the top 8 pending folders are looked at and those without a listing are
        // handed over. Folders handed over earlier count towards the 8 as well.
        const std::size_t ahead = static_cast<std::size_t>(listers->threadCount()) * 2;
        for (std::size_t index = pending.size(), handed = 0; index > 0 && handed < ahead; --index, ++handed) {
            PendingDirectory& next = pending[index - 1];
            if (!next.listing)
                next.listing = listers->request(next.path);
        }
    };

    while (!pending.empty()) {
        listAhead();
        PendingDirectory folder = std::move(pending.back());
        pending.pop_back();
        throwIfStopped(stop);

        std::vector<VevirOduzDirectoryEntry> entries;
        try {
            entries = folder.listing ? listers->take(folder.path, *folder.listing) : reader_->entries(folder.path);
        } catch (const CancellationError&) {
            throw;
        } catch (...) {
            // Any other listing error concerns this folder alone, so it is counted and the walk
            // goes on. Errors from visit arise outside this try block and end the walk.
            ++unreadableFolders;
            continue;
        }

        const std::size_t depth = folder.relativeComponents.size();
        current.relativeComponents = folder.relativeComponents;
        for (VevirOduzDirectoryEntry& entry : entries) {
            throwIfStopped(stop);
            const std::string_view name = entry.name.bytes();
            // Entries that carry an error code are passed over without adding to the count of
            // unreadable folders.
            if (entry.errorCode != 0 || name == "." || name == ".."
                || (skipsHiddenEntries && entry.name.startsWithDot()))
                continue;

            // Rewritten in place rather than assigned, which would share the folder's
            // buffer and copy it again on every append.
            current.path.resize(0);
            current.path.append(folder.path);
            appendPathComponent(current.path, name);
            current.isDirectoryPath = entry.type == VevirOduzEntryType::directory;
            // Cuts off the previous sibling's name: in a folder two levels down, the list goes
            // from a, b, c back to a, b before d is added.
            current.relativeComponents.resize(depth);
            current.relativeComponents.push_back(entry.name);
            current.metadata = std::move(entry);
            visit(current);

            if (current.metadata.type != VevirOduzEntryType::directory || current.metadata.isMountPoint)
                continue;
            if (!shouldDescend(current))
                continue;
            if (skipsPackageContents && hasPackageExtension(name))
                continue;
            // The path and names are copied, as the next entry overwrites current.
            pending.push_back({current.path, current.relativeComponents, nullptr});
        }
    }
    return unreadableFolders;
}

} // namespace corvane
