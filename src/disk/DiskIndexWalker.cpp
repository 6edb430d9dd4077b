#include "disk/DiskIndexWalker.h"

#include "disk/DiskIndexNode.h"
#include "disk/DiskIndexPaths.h"
#include "disk/HardLinkShare.h"
#include "disk/VevirOduzDirectoryReading.h"
#include "platform/concurrency/Clock.h"

#include <QThread>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

namespace corvane {

namespace {

constexpr std::array<std::string_view, 15> projectMarkerNames{
    ".git",          ".hg",     ".svn",    "build.gradle", "cargo.toml",
    "composer.json", "gemfile", "go.mod",  "melos.yaml",   "package.json",
    "package.swift", "podfile", "pom.xml", "pubspec.yaml", "settings.gradle",
};

// Bit n is set when some marker name is n bytes long: most names are ruled out by
// their length alone, before any byte is compared.
constexpr quint32 markerLengths = [] {
    quint32 lengths = 0;
    for (std::string_view marker : projectMarkerNames)
        lengths |= 1u << marker.size();
    return lengths;
}();

constexpr auto reportInterval = std::chrono::milliseconds(200);
constexpr quint32 hiddenFlag = 0x8000;

bool equalsLowercased(std::string_view text, std::string_view lowercase)
{
    return std::equal(text.begin(), text.end(), lowercase.begin(), lowercase.end(), [](char mixed, char lower) {
        const char folded = mixed >= 'A' && mixed <= 'Z' ? static_cast<char>(mixed - 'A' + 'a') : mixed;
        return folded == lower;
    });
}

bool endsWithLowercased(std::string_view text, std::string_view lowercaseSuffix)
{
    return text.size() >= lowercaseSuffix.size()
        && equalsLowercased(text.substr(text.size() - lowercaseSuffix.size()), lowercaseSuffix);
}

std::optional<double> secondsOf(const std::optional<FileTimestamp>& timestamp)
{
    if (!timestamp)
        return std::nullopt;
    return timestamp->secondsSince1970();
}

struct Report {
    qint64 directories = 0;
    qint64 bytes = 0;
    QByteArray currentFolder;
};

// One folder still to list: its node, already entered in its parent, and its path.
struct PendingFolder {
    DiskIndexNode* node;
    QByteArray path;
};

// The folders of one walk that no worker holds. Each worker keeps the subfolders it
// finds on a stack of its own, taken last in, first out, so the walk goes deep first and
// touches this shared stack only to hand work to an idle worker or to take some.
class WalkQueue {
public:
    explicit WalkQueue(PendingFolder root) { shared_.push_back(std::move(root)); }

    // Moves one folder onto an idle worker's own stack, waiting while another worker may
    // still hand some on; false once the walk is complete. `hadWork` tells that the
    // worker has just emptied its own stack.
    bool take(std::vector<PendingFolder>& own, bool hadWork)
    {
        std::unique_lock lock(mutex_);
        if (hadWork && --busy_ == 0 && shared_.empty()) {
            available_.notify_all();
            return false;
        }
        ++waiting_;
        updateWanted();
        available_.wait(lock, [this] { return !shared_.empty() || busy_ == 0; });
        --waiting_;
        if (shared_.empty()) {
            updateWanted();
            return false;
        }
        own.push_back(std::move(shared_.back()));
        shared_.pop_back();
        ++busy_;
        updateWanted();
        return true;
    }

    // True when a worker waits with nothing to take; read without the lock, so a worker
    // may see it one folder late.
    bool isWanted() const { return wanted_.load(std::memory_order_relaxed) > 0; }

    // Hands the oldest folders of a busy worker's stack (those nearest the root, with
    // the most below them) to the waiting workers, waking one per folder. Half the stack
    // goes when that is more than they need, so a worker that runs dry again finds
    // folders to take without waiting.
    void share(std::vector<PendingFolder>& own)
    {
        std::lock_guard lock(mutex_);
        const auto wanted = static_cast<std::size_t>(std::max(0, waiting_ - static_cast<int>(shared_.size())));
        if (wanted == 0)
            return;
        const std::size_t given = std::min(own.size(), std::max(wanted, own.size() / 2));
        shared_.insert(shared_.end(), std::make_move_iterator(own.begin()),
                       std::make_move_iterator(own.begin() + static_cast<std::ptrdiff_t>(given)));
        own.erase(own.begin(), own.begin() + static_cast<std::ptrdiff_t>(given));
        updateWanted();
        for (std::size_t index = 0; index < std::min(given, wanted); ++index)
            available_.notify_one();
    }

private:
    void updateWanted() { wanted_.store(waiting_ - static_cast<int>(shared_.size()), std::memory_order_relaxed); }

    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<PendingFolder> shared_;
    int busy_ = 0; // workers holding folders of their own
    int waiting_ = 0;
    std::atomic<int> wanted_{0};
};

// Folders and bytes found so far, told to the caller at most every fifth of a second.
// Counted without a lock, so workers never wait on one another to count.
class WalkProgress {
public:
    explicit WalkProgress(Clock& clock)
        : clock_(clock)
    {
    }

    // Counts one listed folder; the report to make, if one is due.
    std::optional<Report> finished(const DiskIndexListing& listing, const QByteArray& path)
    {
        qint64 bytes = listing.smallAllocatedBytes;
        for (const IndexedFile& file : listing.largeFiles)
            bytes += file.allocatedSize;
        const qint64 directories = directories_.fetch_add(1, std::memory_order_relaxed) + 1;
        bytes += bytes_.fetch_add(bytes, std::memory_order_relaxed);
        const Clock::Duration now = clock_.monotonicNow().time_since_epoch();
        Clock::Duration::rep last = lastReport_.load(std::memory_order_relaxed);
        // The first finished folder always reports; of workers due at once, one does.
        while (last == never || now - Clock::Duration(last) > reportInterval) {
            if (lastReport_.compare_exchange_weak(last, now.count(), std::memory_order_relaxed))
                return Report{directories, bytes, lastPathComponent(path)};
        }
        return std::nullopt;
    }

private:
    static constexpr Clock::Duration::rep never = std::numeric_limits<Clock::Duration::rep>::min();

    Clock& clock_;
    std::atomic<qint64> directories_{0};
    std::atomic<qint64> bytes_{0};
    std::atomic<Clock::Duration::rep> lastReport_{never};
};

} // namespace

DiskIndexWalker::DiskIndexWalker(std::shared_ptr<const VevirOduzDirectoryReading> directoryReader,
                                 qint64 largeFileThreshold, int workerCount, Clock* clock)
    : directoryReader_(std::move(directoryReader))
    , largeFileThreshold_(largeFileThreshold)
    , workerCount_(std::max(1, workerCount))
    , clock_(clock != nullptr ? clock : &Clock::system())
{
}

bool DiskIndexWalker::isProjectMarker(std::string_view name)
{
    if (name.size() < 32 && (markerLengths & (1u << name.size())) != 0) {
        for (std::string_view marker : projectMarkerNames) {
            if (equalsLowercased(name, marker))
                return true;
        }
    }
    return endsWithLowercased(name, ".xcodeproj") || endsWithLowercased(name, ".xcworkspace");
}

int DiskIndexWalker::standardWorkerCount()
{
    // Counts only the processors the process may run on (its affinity), not all of them.
    return std::clamp(QThread::idealThreadCount(), 2, 8);
}

DiskIndexListing DiskIndexWalker::listing(const QByteArray& path, std::optional<quint64> device) const
{
    DiskIndexListing listing;
    listing.isHidden = lastPathComponent(path).startsWith('.');
    const auto add = [&](const VevirOduzDirectoryEntry& entry) {
        const std::string_view name = entry.name.bytes();
        if (entry.errorCode != 0 || name == "." || name == "..")
            return;
        // Any kind of entry marks the folder: a ".git" link or a "Cargo.toml" folder too.
        if (!listing.isProjectRoot && isProjectMarker(name))
            listing.isProjectRoot = true;

        switch (entry.type) {
        case VevirOduzEntryType::symbolicLink:
        case VevirOduzEntryType::other:
            break;
        case VevirOduzEntryType::directory: {
            // An identity that is only a hash says nothing about the volume; such
            // entries come from the slow reader, which sees no mount points either.
            const bool onOtherDevice =
                device && entry.hasNativeIdentity && entry.deviceIdentifier != 0 && entry.deviceIdentifier != *device;
            if (entry.isMountPoint || onOtherDevice)
                break;
            listing.childDirectories.push_back(
                {entry.name.toByteArray(), entry.name.startsWithDot() || (entry.flags & hiddenFlag) != 0});
            break;
        }
        case VevirOduzEntryType::file: {
            const std::optional<double> modified = secondsOf(entry.modificationDate);
            if (modified && (!listing.newestModification || *listing.newestModification < *modified))
                listing.newestModification = modified;
            if (std::max(entry.logicalSize, entry.allocatedSize) < largeFileThreshold_) {
                ++listing.smallFileCount;
                listing.smallLogicalBytes += shareOfLinks(entry.logicalSize, entry.linkCount);
                listing.smallAllocatedBytes += shareOfLinks(entry.allocatedSize, entry.linkCount);
                break;
            }
            listing.largeFiles.push_back(
                IndexedFile{entry.name.toByteArray(), entry.logicalSize, entry.allocatedSize, modified,
                            secondsOf(entry.creationDate), secondsOf(entry.accessDate), entry.deviceIdentifier,
                            entry.fileIdentifier, entry.linkCount, entry.mayShareBlocks, entry.flags});
            break;
        }
        }
    };
    try {
        directoryReader_->visitEntries(path, add);
    } catch (const std::exception&) {
        // Nothing is visited before a listing succeeds, so the listing is still empty.
        DiskIndexListing unreadable = DiskIndexListing::unreadable();
        unreadable.isHidden = listing.isHidden;
        return unreadable;
    }
    return listing;
}

std::unique_ptr<DiskIndexNode> DiskIndexWalker::walk(const QByteArray& root, std::optional<quint64> device,
                                                     const CancellationTest& isCancelled,
                                                     const Progress& progress) const
{
    auto tree = std::make_unique<DiskIndexNode>(lastPathComponent(root), DiskIndexListing{});
    WalkQueue queue({tree.get(), root});
    WalkProgress counts(*clock_);
    const auto work = [&] {
        std::vector<PendingFolder> own;
        bool hadWork = false;
        while (queue.take(own, hadWork)) {
            hadWork = true;
            while (!own.empty()) {
                PendingFolder folder = std::move(own.back());
                own.pop_back();
                // Before a listing that may take long, not after it: an idle worker
                // should not wait for this one's folder to end.
                if (!own.empty() && queue.isWanted())
                    queue.share(own);
                DiskIndexNode& node = *folder.node;
                // A cancelled folder keeps the empty listing and queues nothing.
                if (!isCancelled || !isCancelled()) {
                    node.listing = listing(folder.path, device);
                    node.children.reserve(node.listing.childDirectories.size());
                    for (const DiskIndexListing::ChildDirectory& child : node.listing.childDirectories) {
                        // A name listed twice is one folder, walked once.
                        auto [entry, added] = node.children.try_emplace(child.name);
                        if (!added)
                            continue;
                        entry->second = std::make_unique<DiskIndexNode>(child.name, DiskIndexListing{});
                        entry->second->parent = &node;
                        own.push_back({entry->second.get(), childPath(folder.path, child.name)});
                    }
                }
                const std::optional<Report> report = counts.finished(node.listing, folder.path);
                if (report && progress)
                    progress(report->directories, report->bytes, report->currentFolder);
            }
        }
    };
    // The calling thread is one of the workers.
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(workerCount_ - 1));
    for (int index = 1; index < workerCount_; ++index) {
        // Without another thread the walk goes on with those it has.
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    rollUpTotals(*tree);
    return tree;
}

} // namespace corvane
