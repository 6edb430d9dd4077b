#include "disk/DiskIndexWalker.h"

#include "disk/DiskIndexPaths.h"
#include "disk/VevirOduzDirectoryReading.h"
#include "platform/concurrency/Clock.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace corvane {

namespace {

constexpr std::array<std::string_view, 15> projectMarkerNames {
    ".git", ".hg", ".svn", "build.gradle", "cargo.toml", "composer.json", "gemfile", "go.mod",
    "melos.yaml", "package.json", "package.swift", "podfile", "pom.xml", "pubspec.yaml", "settings.gradle",
};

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

qint64 shareOfLinks(qint64 size, quint32 linkCount)
{
    return size / (linkCount < 2 ? 1 : static_cast<qint64>(linkCount));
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

// The folders of one walk still to list, shared by its workers under one lock. Taken
// last in, first out, so the walk goes deep first and the list stays short.
class WalkQueue {
public:
    WalkQueue(const QByteArray& root, Clock& clock)
        : clock_(clock)
    {
        pending_.push_back(root);
    }

    // The next folder to list, or nothing once no folder is pending and none is being
    // listed (a folder being listed may still queue subfolders).
    std::optional<QByteArray> next()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !pending_.empty() || active_ == 0; });
        if (pending_.empty())
            return std::nullopt;
        QByteArray path = std::move(pending_.back());
        pending_.pop_back();
        ++active_;
        return path;
    }

    std::optional<Report> finish(const QByteArray& path, DiskIndexListing listing, std::vector<QByteArray> children)
    {
        std::optional<Report> report;
        {
            std::lock_guard lock(mutex_);
            bytes_ += listing.smallAllocatedBytes;
            for (const IndexedFile& file : listing.largeFiles)
                bytes_ += file.allocatedSize;
            results_.insert_or_assign(path, std::move(listing));
            for (QByteArray& child : children)
                pending_.push_back(std::move(child));
            --active_;
            const Clock::TimePoint now = clock_.monotonicNow();
            if (!lastReport_ || now - *lastReport_ > reportInterval) {
                lastReport_ = now;
                report = Report { static_cast<qint64>(results_.size()), bytes_, lastPathComponent(path) };
            }
        }
        changed_.notify_all();
        return report;
    }

    DiskIndexWalkResults takeResults()
    {
        std::lock_guard lock(mutex_);
        return std::move(results_);
    }

private:
    Clock& clock_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<QByteArray> pending_;
    int active_ = 0;
    DiskIndexWalkResults results_;
    qint64 bytes_ = 0;
    // Absent until the first report, so the first finished folder always reports.
    std::optional<Clock::TimePoint> lastReport_;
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
    for (std::string_view marker : projectMarkerNames) {
        if (equalsLowercased(name, marker))
            return true;
    }
    return endsWithLowercased(name, ".xcodeproj") || endsWithLowercased(name, ".xcworkspace");
}

int DiskIndexWalker::standardWorkerCount()
{
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 8);
}

DiskIndexListing DiskIndexWalker::listing(const QByteArray& path, std::optional<quint64> device) const
{
    DiskIndexListing listing;
    listing.isHidden = lastPathComponent(path).startsWith('.');

    std::vector<VevirOduzDirectoryEntry> entries;
    try {
        entries = directoryReader_->entries(path);
    } catch (const std::exception&) {
        listing.couldNotRead = true;
        return listing;
    }

    for (const VevirOduzDirectoryEntry& entry : entries) {
        const std::string_view name = entry.name.bytes();
        if (entry.errorCode != 0 || name == "." || name == "..")
            continue;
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
            const bool onOtherDevice = device && entry.hasNativeIdentity && entry.deviceIdentifier != 0
                && entry.deviceIdentifier != *device;
            if (entry.isMountPoint || onOtherDevice)
                break;
            listing.childDirectories.push_back(
                { entry.name.toByteArray(), entry.name.startsWithDot() || (entry.flags & hiddenFlag) != 0 });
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
            listing.largeFiles.push_back(IndexedFile {
                entry.name.toByteArray(), entry.logicalSize, entry.allocatedSize, modified,
                secondsOf(entry.creationDate), secondsOf(entry.accessDate), entry.deviceIdentifier,
                entry.fileIdentifier, entry.linkCount, entry.mayShareBlocks, entry.flags });
            break;
        }
        }
    }
    return listing;
}

DiskIndexWalkResults DiskIndexWalker::walk(const QByteArray& root, std::optional<quint64> device,
                                           const CancellationTest& isCancelled, const Progress& progress) const
{
    WalkQueue queue(root, *clock_);
    const auto work = [&] {
        while (const std::optional<QByteArray> path = queue.next()) {
            if (isCancelled && isCancelled()) {
                queue.finish(*path, {}, {});
                continue;
            }
            DiskIndexListing folder = listing(*path, device);
            std::vector<QByteArray> children;
            children.reserve(folder.childDirectories.size());
            for (const DiskIndexListing::ChildDirectory& child : folder.childDirectories)
                children.push_back(childPath(*path, child.name));
            const std::optional<Report> report = queue.finish(*path, std::move(folder), std::move(children));
            if (report && progress)
                progress(report->directories, report->bytes, report->currentFolder);
        }
    };
    // The calling thread is one of the workers.
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(workerCount_ - 1));
    for (int index = 1; index < workerCount_; ++index)
        helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers)
        helper.join();
    return queue.takeResults();
}

} // namespace corvane
