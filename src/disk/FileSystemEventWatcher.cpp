/*
 * Turns the kernel's folder notices into batches of index events, and goes over to timed sweeps
 * when watches cannot be had. start() posts the setting of watches to a serial queue, while a
 * reader thread waits for notices, finds their folders in the watch maps and delivers the outcome.
 * Changes to the set of folders and the sweeps run on that same queue, one after the other. Both
 * threads share the maps under watchesMutex_, and both end in deliver(), which passes nothing on
 * once stop() has marked the watcher as stopped.
 */
#include "disk/FileSystemEventWatcher.h"

#include "disk/DiskIndexChangeSweep.h"
#include "disk/DiskIndexLogging.h"
#include "disk/DiskIndexPaths.h"
#include "platform/concurrency/SerialQueue.h"
#include "platform/fs/FileSystemEvents.h"

#include <cerrno>
#include <cstring>
#include <set>

namespace corvane {

namespace {

constexpr std::uint32_t placementChanges = FileSystemEvents::entryAppeared | FileSystemEvents::entryDisappeared;
constexpr std::uint32_t selfChanges = FileSystemEvents::folderMoved | FileSystemEvents::folderRemoved;

bool isLimitError(int error)
{
    return error == ENOSPC || error == ENOMEM || error == EMFILE;
}

} // namespace

FileSystemEventWatcher::FileSystemEventWatcher(DiskIndexWatcherSetup setup, std::function<quint64()> currentEventId,
                                               Clock* clock, std::chrono::seconds sweepInterval)
    : setup_(std::move(setup))
    , currentEventId_(std::move(currentEventId))
    , clock_(clock)
    , sweepInterval_(sweepInterval)
    , events_(std::make_unique<FileSystemEvents>())
    , queue_(std::make_unique<SerialQueue>(QStringLiteral("app.corvane.Corvane.disk-index.events"), clock))
{
}

FileSystemEventWatcher::~FileSystemEventWatcher()
{
    stop();
    // A sweep under way finishes while the queue is still there to be looked at; the one it
    // may have scheduled lies in the future and is dropped with the queue.
    queue_->drain();
    queue_.reset();
}

void FileSystemEventWatcher::start()
{
    if (started_)
        return;
    started_ = true;
    if (events_->openError() == 0)
        reader_ = std::thread([this] { readEvents(); });
    // The queue is serial, so a foldersChanged() posted later finds these watches already set.
    queue_->post([this] {
        const std::vector<DiskIndexWatchedFolder> folders = setup_.indexedFolders();
        if (events_->openError() != 0) {
            fallBackToSweeps(events_->openError());
        } else {
            watchAncestors();
            for (const DiskIndexWatchedFolder& folder : folders) {
                if (stopping_)
                    return;
                watchFolder(folder.path);
            }
        }
        // Watches first, then the sweep: whatever changes in between is reported by both,
        // and nothing by neither.
        if (setup_.since != 0)
            sweep(folders, setup_.since, true);
    });
}

void FileSystemEventWatcher::stop()
{
    {
        // The handler runs under this lock, so taking it waits out a call in progress; no batch
        // reaches the handler afterwards.
        std::lock_guard lock(deliveryMutex_);
        stopped_ = true;
    }
    // Set before the sweep lock is taken: scheduleSweep() has either stored its stop source by
    // then, to be stopped below, or sees this flag after storing it.
    stopping_ = true;
    {
        std::lock_guard lock(sweepMutex_);
        nextSweep_.request_stop();
    }
    // The reader looks at stopping_ again only when waitForEvents() returns, so the flag must be
    // set before the wake-up.
    events_->wake();
    if (reader_.joinable())
        reader_.join();
}

void FileSystemEventWatcher::foldersChanged(const std::vector<QByteArray>& added,
                                            const std::vector<QByteArray>& removed)
{
    queue_->post([this, added, removed] {
        // Removed first: a folder moved within the tree keeps its watch number, which
        // must end up with the new path.
        for (const QByteArray& path : removed)
            unwatchFolder(path);
        // Without kernel notices no watches are needed: each timed sweep asks for the indexed
        // folders afresh.
        if (events_->openError() != 0)
            return;
        for (const QByteArray& path : added) {
            if (stopping_)
                return;
            watchFolder(path);
        }
    });
}

void FileSystemEventWatcher::waitUntilIdle()
{
    // Covers the queue alone; the reader thread may still deliver notices afterwards.
    queue_->drain();
}

bool FileSystemEventWatcher::sweepsPeriodically() const
{
    std::lock_guard lock(watchesMutex_);
    return sweepsPeriodically_;
}

int FileSystemEventWatcher::watchedFolderCount() const
{
    std::lock_guard lock(watchesMutex_);
    return static_cast<int>(watchByFolder_.size());
}

void FileSystemEventWatcher::watchFolder(const QByteArray& path)
{
    {
        std::lock_guard lock(watchesMutex_);
        if (sweepsPeriodically_ || watchByFolder_.contains(path))
            return;
    }
    // A negative result is an error code with its sign turned: -ENOSPC starts the sweeps, while
    // -ENOENT just leaves this one folder unwatched.
    const int watch = events_->addWatch(path.constData(), FileSystemEvents::WatchKind::contents);
    if (watch < 0) {
        // A folder that is gone or unreadable is taken care of by its parent's notices.
        if (isLimitError(-watch))
            fallBackToSweeps(-watch);
        return;
    }
    std::lock_guard lock(watchesMutex_);
    // The same number may come back for another path, say 7 first for /r/a and then for /r/b. The
    // old path is dropped, so that the two maps stay the inverse of each other.
    if (const auto previous = folderByWatch_.find(watch); previous != folderByWatch_.end())
        watchByFolder_.erase(previous->second);
    folderByWatch_[watch] = path;
    watchByFolder_[path] = watch;
}

void FileSystemEventWatcher::unwatchFolder(const QByteArray& path)
{
    int watch = -1;
    {
        std::lock_guard lock(watchesMutex_);
        const auto found = watchByFolder_.find(path);
        if (found == watchByFolder_.end())
            return;
        watch = found->second;
        watchByFolder_.erase(found);
        folderByWatch_.erase(watch);
    }
    // The maps forgot the number first, so notices still on their way for it match no folder and
    // are dropped.
    events_->removeWatch(watch);
}

void FileSystemEventWatcher::watchAncestors()
{
    // For a root /srv/a/b, the watch on /srv/a remembers "b" and the one on /srv remembers "a":
    // the name whose coming or going moves the root.
    QByteArray below = setup_.rootPath;
    for (QByteArray folder = parentPath(below); !folder.isEmpty(); below = folder, folder = parentPath(folder)) {
        const int watch = events_->addWatch(folder.constData(), FileSystemEvents::WatchKind::placement);
        if (watch < 0)
            continue;
        std::lock_guard lock(watchesMutex_);
        ancestorByWatch_[watch] = lastPathComponent(below);
    }
}

void FileSystemEventWatcher::readEvents()
{
    while (!stopping_) {
        const std::vector<FileSystemEvents::Event> notices = events_->waitForEvents();
        if (stopping_)
            return;
        std::vector<Event> batch;
        // Three writes in one folder give one event per batch, but the same path with different
        // flags is kept twice.
        std::set<std::pair<QByteArray, quint32>> seen;
        const auto add = [&](const QByteArray& path, quint32 flags) {
            if (seen.emplace(path, flags).second)
                batch.push_back({path, flags, 0});
        };
        {
            std::lock_guard lock(watchesMutex_);
            for (const FileSystemEvents::Event& notice : notices) {
                // Lost notices name no folder, so the root stands in for whatever they concerned.
                if ((notice.changes & FileSystemEvents::eventsLost) != 0)
                    add(setup_.rootPath, mustScanSubDirs);
                if ((notice.changes & FileSystemEvents::watchEnded) != 0) {
                    ancestorByWatch_.erase(notice.watch);
                    if (const auto folder = folderByWatch_.find(notice.watch); folder != folderByWatch_.end()) {
                        const auto byPath = watchByFolder_.find(folder->second);
                        // The path is forgotten only while it still belongs to the ended watch.
                        if (byPath != watchByFolder_.end() && byPath->second == notice.watch)
                            watchByFolder_.erase(byPath);
                        folderByWatch_.erase(folder);
                    }
                    continue;
                }
                if (const auto ancestor = ancestorByWatch_.find(notice.watch); ancestor != ancestorByWatch_.end()) {
                    // Other names in an ancestor do not matter: with the root /srv/a/b, a new
                    // /srv/x is ignored, while /srv/a disappearing reports the root as changed.
                    const bool wayDownChanged = (notice.changes & placementChanges) != 0
                        && QByteArrayView(notice.name.data(), static_cast<qsizetype>(notice.name.size()))
                            == ancestor->second;
                    if (wayDownChanged || (notice.changes & selfChanges) != 0)
                        add(setup_.rootPath, rootChanged);
                    continue;
                }
                const auto folder = folderByWatch_.find(notice.watch);
                if (folder == folderByWatch_.end())
                    continue;
                if (folder->second == setup_.rootPath && (notice.changes & selfChanges) != 0)
                    add(setup_.rootPath, rootChanged);
                else
                    add(folder->second, 0);
            }
        }
        if (batch.empty())
            continue;
        const quint64 id = currentEventId_();
        for (Event& event : batch)
            event.id = id;
        // watchesMutex_ is free again here, so the handler may call watchedFolderCount() or
        // sweepsPeriodically().
        deliver(std::move(batch));
    }
}

void FileSystemEventWatcher::fallBackToSweeps(int error)
{
    int watched = 0;
    {
        // Tested and set under one lock, so the warning appears once and a single chain of sweeps
        // is started. Watches already set go on reporting.
        std::lock_guard lock(watchesMutex_);
        if (sweepsPeriodically_)
            return;
        sweepsPeriodically_ = true;
        watched = static_cast<int>(watchByFolder_.size());
    }
    qCWarning(lcDiskIndex, "cannot watch more folders (%s) after %d; changes are looked for every %lld seconds instead",
              std::strerror(error), watched, static_cast<long long>(sweepInterval_.count()));
    lastSweepId_ = currentEventId_();
    scheduleSweep();
}

void FileSystemEventWatcher::scheduleSweep()
{
    // The next sweep is posted only when this one is done, so they never pile up: with an interval
    // of 300 seconds, a sweep that takes 20 is followed by one starting 320 seconds after it
    // began.
    std::stop_source next = queue_->postAfter(sweepInterval_, [this](std::stop_token stop) {
        if (stop.stop_requested() || stopping_)
            return;
        sweep(setup_.indexedFolders(), lastSweepId_, false);
        if (!stop.stop_requested() && !stopping_)
            scheduleSweep();
    });
    std::lock_guard lock(sweepMutex_);
    nextSweep_ = std::move(next);
    // A stop that came while the sweep was being posted still reaches it.
    if (stopping_)
        nextSweep_.request_stop();
}

void FileSystemEventWatcher::sweep(const std::vector<DiskIndexWatchedFolder>& folders, quint64 since,
                                   bool closesHistory)
{
    // Taken before looking: with a stamp of 200, a change at 205 that this sweep passes by still
    // falls to the next one, which starts from 200.
    const quint64 stamp = currentEventId_();
    std::vector<Event> changes = sweepForChanges(setup_.rootPath, folders, static_cast<qint64>(since), stamp);
    lastSweepId_ = stamp;
    if (!changes.empty())
        deliver(std::move(changes));
    // Sent last and even when nothing changed, so the receiver has had the whole catch-up by then.
    if (closesHistory)
        deliver({{setup_.rootPath, historyDone, stamp}});
}

void FileSystemEventWatcher::deliver(std::vector<Event> batch)
{
    // Batches come from the reader thread and from the queue; the lock hands them to the handler
    // one at a time.
    std::lock_guard lock(deliveryMutex_);
    if (!stopped_ && setup_.handler)
        setup_.handler(std::move(batch));
}

} // namespace corvane
