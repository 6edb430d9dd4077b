/*
 * Holds a tree of folder totals and large files below one root and answers queries from memory.
 * prepare() lets one caller load the saved snapshot or walk the disk while others wait for it to
 * end. mutex_ guards the tree and the state; the walk, the save after it and the starting or
 * stopping of the watcher are called without it. Queries hold it for as long as they follow node
 * pointers, because rebuild() swaps the whole tree. Progress handlers run under a second lock,
 * progressCallMutex_, which is taken first wherever both are held.
 */
#include "disk/DiskIndex.h"

#include "disk/DiskIndexLogging.h"
#include "disk/DiskIndexNode.h"
#include "disk/DiskIndexPaths.h"
#include "disk/FallbackDirectoryReader.h"
#include "disk/FileSystemEventService.h"
#include "platform/concurrency/ApplicationEnd.h"
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/SerialQueue.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/OwnFiles.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/PathLookup.h"
#include "platform/fs/VolumeIdentifier.h"

#include <algorithm>

namespace corvane {

namespace {

// Stands in when the configuration brings no function of its own for this.
QByteArray platformVolumeIdentifier(const QByteArray& rootPath, quint64 device)
{
    const std::string identifier = volumeIdentifier(rootPath.constData(), device);
    return QByteArray(identifier.data(), static_cast<qsizetype>(identifier.size()));
}

} // namespace

// Members are initialised in the order the class declares them, not in the order written here.
// watchesForChanges_ has to come before eventService_, whose initialiser empties the pointer it
// tests. Without an event service watching stays off, whatever the configuration asks for.
DiskIndex::DiskIndex(Configuration configuration)
    : rootPath_(canonicalPathOfRequest(configuration.rootPath))
    , largeFileThreshold_(configuration.largeFileThreshold)
    , snapshotPath_(std::move(configuration.snapshotPath))
    , walker_(std::move(configuration.directoryReader), configuration.largeFileThreshold, configuration.workerCount,
              configuration.clock)
    , watchesForChanges_(configuration.watchesForChanges && configuration.eventService != nullptr)
    , eventService_(std::move(configuration.eventService))
    , clock_(configuration.clock != nullptr ? configuration.clock : &Clock::system())
    , volumeIdentifier_(configuration.volumeIdentifier ? std::move(configuration.volumeIdentifier)
                                                       : platformVolumeIdentifier)
    , work_(std::make_unique<SerialQueue>(QStringLiteral("disk-index"), clock_))
{
}

DiskIndex::~DiskIndex()
{
    close();
    // The queue is taken down by hand, while the other members that its jobs may use still exist.
    work_.reset();
}

// Can run twice on one index, as home() calls it before the application ends and the destructor
// calls it again, so each step has to bear repeating.
void DiskIndex::close()
{
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        rescanTask_.request_stop();
        saveTask_.request_stop();
    }
    // Called after the lock is released, as it also is in loadOrBuild().
    stopWatching();
}

DiskIndex::Configuration DiskIndex::homeConfiguration(const AppPaths& paths)
{
    Configuration configuration;
    configuration.rootPath = pathBytes(paths.home());
    configuration.largeFileThreshold = 100000;
    configuration.snapshotPath = snapshotPath(paths, QStringLiteral("home"));
    configuration.directoryReader = makeStandardDirectoryReader();
    configuration.workerCount = DiskIndexWalker::standardWorkerCount();
    configuration.watchesForChanges = true;
    configuration.eventService = std::make_shared<FileSystemEventService>();
    return configuration;
}

std::shared_ptr<DiskIndex> DiskIndex::home()
{
    // A local static is initialised once even when several threads arrive together; the others
    // wait for it.
    static const std::shared_ptr<DiskIndex> shared = [] {
        auto index = std::make_shared<DiskIndex>(homeConfiguration(AppPaths::fromEnvironment()));
        // Its watcher waits on Qt's futures, which are gone by the time statics are destroyed.
        runBeforeApplicationEnds([index] {
            // Closing comes first: it asks the rescan and save tasks to stop, so that the wait
            // below is not for work that is no longer wanted.
            index->close();
            index->waitForDueWork();
        });
        return index;
    }();
    return shared;
}

std::optional<QString> DiskIndex::snapshotPath(const AppPaths& paths, const QString& name)
{
    const QString caches = paths.caches();
    // An empty caches path or a true result from makeOwnFolders() means no snapshot path.
    // Otherwise the name "home" gives DiskIndex/home.lfindex below the caches folder.
    if (caches.isEmpty() || makeOwnFolders(caches))
        return std::nullopt;
    return caches + QStringLiteral("/DiskIndex/") + name + QStringLiteral(".lfindex");
}

// The first caller to find preparing_ unset does the work on its own thread; callers arriving
// meanwhile only register their handler and wait. On an index that is already ready the call
// returns at once and its handler is never registered.
void DiskIndex::prepare(const ProgressHandler& progress)
{
    std::unique_lock lock(mutex_);
    if (state_.kind == DiskIndexState::Kind::ready && root_)
        return;
    const quint64 handler = nextProgressHandler_++;
    if (progress)
        progressHandlers_.emplace(handler, progress);
    ++preparingCallers_;
    if (!preparing_) {
        preparing_ = true;
        // loadOrBuild() and the guard below lock mutex_ themselves, so it has to be free from here
        // on.
        lock.unlock();
        // Whatever happens, the callers waiting behind this one must not wait forever.
        struct EndPreparation {
            DiskIndex& index;
            ~EndPreparation()
            {
                std::lock_guard ended(index.mutex_);
                index.preparing_ = false;
                --index.preparingCallers_;
                index.preparationEnded_.notify_all();
            }
        };
        try {
            EndPreparation end{*this};
            loadOrBuild();
        } catch (...) {
            removeProgressHandler(handler);
            throw;
        }
    } else {
        preparationEnded_.wait(lock, [this] { return !preparing_; });
        --preparingCallers_;
        lock.unlock();
    }
    removeProgressHandler(handler);
}

void DiskIndex::removeProgressHandler(quint64 id)
{
    // Taking the call lock first means no report is still calling this handler once the
    // caller has returned.
    std::lock_guard calls(progressCallMutex_);
    std::lock_guard lock(mutex_);
    progressHandlers_.erase(id);
}

// Tries the cheap way first: a loaded snapshot, watched from the event id saved with it. When no
// snapshot loads, or watching is wanted but the id is 0 or the watcher does not start, the whole
// tree is walked instead.
void DiskIndex::loadOrBuild()
{
    PathStatus status;
    const bool known = lookUpPath(rootPath_.constData(), &status) == 0;
    {
        std::lock_guard lock(mutex_);
        // A failed lookup is no error here; the walk is then simply given no device.
        rootDevice_ = known ? std::optional<quint64>(status.device) : std::nullopt;
    }
    if (loadSnapshot()) {
        if (!watchesForChanges_) {
            std::lock_guard lock(mutex_);
            state_ = DiskIndexState::ready(clock_->now());
            return;
        }
        // Without an id there is no moment to look for changes from.
        const quint64 savedId = lastEventId();
        if (savedId != 0 && startWatching(savedId, true)) {
            std::lock_guard lock(mutex_);
            state_ = DiskIndexState::ready(clock_->now());
            scheduleSaveLocked();
            return;
        }
        stopWatching();
    }
    rebuild();
}

void DiskIndex::rebuild()
{
    const Clock::TimePoint started = clock_->monotonicNow();
    // Taken before the walk, so that changes made while it runs are looked at afterwards.
    const quint64 eventId = eventService_ ? eventService_->currentEventId() : 0;
    std::optional<quint64> device;
    {
        std::lock_guard lock(mutex_);
        state_ = DiskIndexState::walking(0, 0);
        device = rootDevice_;
    }
    std::unique_ptr<DiskIndexNode> tree =
        walker_.walk(rootPath_, device, {}, [this](qint64 directories, qint64 bytes, const QByteArray& folder) {
            report(directories, bytes, QString::fromUtf8(folder));
        });
    // Read before the swap, because afterwards this variable holds the previous tree, which may be
    // null.
    const auto listings = static_cast<long long>(tree->totals.directoryCount);
    {
        std::lock_guard lock(mutex_);
        // The tree and the fields that describe it change under one lock, so a query sees either
        // the old set or the new one, never a mix.
        std::swap(root_, tree);
        ++treeGeneration_;
        lastEventId_ = eventId;
        appliedEventId_ = eventId;
        rebuildScheduled_ = false;
        state_ = DiskIndexState::ready(clock_->now());
        hasUnsavedChanges_ = true;
    }
    // The old tree goes outside the lock: taking down a large one takes a while.
    tree.reset();
    const double seconds = std::chrono::duration<double>(clock_->monotonicNow() - started).count();
    qCInfo(lcDiskIndex, "walked %lld folders in %fs", listings, seconds);
    save();
    // Watches are per folder here, so a new tree always gets a new watcher.
    if (watchesForChanges_)
        startWatching(eventId, false);
}

void DiskIndex::report(qint64 directories, qint64 bytes, const QString& currentFolder)
{
    std::lock_guard calls(progressCallMutex_);
    // The handlers are copied so that mutex_ is free while they run, and a handler may call
    // state(). progressCallMutex_ stays held throughout, which keeps reports one at a time and
    // makes the removal of a handler wait for the report in progress.
    std::vector<ProgressHandler> handlers;
    {
        std::lock_guard lock(mutex_);
        // A report arriving after the state has left walking must not turn it back. The handlers
        // are still told.
        if (state_.kind == DiskIndexState::Kind::walking)
            state_ = DiskIndexState::walking(directories, bytes);
        handlers.reserve(progressHandlers_.size());
        for (const auto& entry : progressHandlers_)
            handlers.push_back(entry.second);
    }
    const DiskIndexProgress progress{directories, bytes, currentFolder};
    for (const ProgressHandler& handler : handlers)
        handler(progress);
}

DiskIndexState DiskIndex::state() const
{
    std::lock_guard lock(mutex_);
    return state_;
}

quint64 DiskIndex::lastEventId() const
{
    std::lock_guard lock(mutex_);
    return lastEventId_;
}

// Counts the caller that does the work as well as those waiting for it.
int DiskIndex::preparingCallerCount() const
{
    std::lock_guard lock(mutex_);
    return preparingCallers_;
}

std::optional<DiskIndexFolder> DiskIndex::folder(const QByteArray& path) const
{
    const QByteArray canonical = canonicalPathOfRequest(path);
    std::lock_guard lock(mutex_);
    if (!root_)
        return std::nullopt;
    const DiskIndexNode* node = findIndexNode(*root_, rootPath_, canonical);
    if (node == nullptr)
        return std::nullopt;
    // The fields are copied out, so the result stays valid after the tree is replaced. The
    // relative components are empty because the folder is its own starting point.
    return DiskIndexFolder{canonical,   {}, node->name, node->listing.isHidden, node->listing.isProjectRoot,
                           node->totals};
}

// Answers from the root path alone, without the lock or a tree: true means the path lies in the
// indexed area, not that the index holds a folder there.
bool DiskIndex::covers(const QByteArray& path) const
{
    return isWithinRoot(canonicalPathOfRequest(path), rootPath_);
}

// A folder comes before its subfolders in the result. Siblings come out in the reverse of their
// order in children, as the stack is emptied from its end.
std::vector<DiskIndexFolderTotals> DiskIndex::folderTotals(const QByteArray& path, int depth) const
{
    const QByteArray canonical = canonicalPathOfRequest(path);
    std::lock_guard lock(mutex_);
    if (!root_)
        return {};
    const DiskIndexNode* start = findIndexNode(*root_, rootPath_, canonical);
    if (start == nullptr)
        return {};
    struct Pending {
        const DiskIndexNode* node;
        std::vector<QByteArray> components;
    };
    std::vector<DiskIndexFolderTotals> result;
    std::vector<Pending> stack{{start, {}}};
    while (!stack.empty()) {
        Pending entry = std::move(stack.back());
        stack.pop_back();
        result.push_back({entry.components, entry.node->totals});
        // Depth 0 or less gives the starting folder alone. With depth 1, the start has 0
        // components, so its children are pushed; each of them has 1 and goes no further.
        if (static_cast<int>(entry.components.size()) >= depth)
            continue;
        for (const auto& child : entry.node->children) {
            std::vector<QByteArray> components = entry.components;
            components.push_back(child.first);
            stack.push_back({child.second.get(), std::move(components)});
        }
    }
    return result;
}

// Maps the plain form onto the one with a flag, which stays false throughout. The lambda's nullopt
// means stay out, while optional(false) holds a value and means go in; a test of the bool inside
// instead of the optional would enter no folder.
DiskIndexEntries DiskIndex::indexedEntries(const QByteArray& under,
                                           const std::function<bool(const DiskIndexFolder&)>& skipsFolder,
                                           const std::function<bool(const DiskIndexFileHit&)>& keepsFile,
                                           const std::function<bool(const DiskIndexFolder&)>& keepsFolder) const
{
    return indexedEntries(
        under, false,
        [&skipsFolder](const DiskIndexFolder& folder, bool) {
            return skipsFolder(folder) ? std::nullopt : std::optional(false);
        },
        [&keepsFile](const DiskIndexFileHit& hit, bool) { return keepsFile(hit); },
        [&keepsFolder](const DiskIndexFolder& folder, bool) { return keepsFolder(folder); });
}

// Each folder on the stack has a flag, carried for the first. descend gets the flag of the parent
// and returns the one for the child, or nullopt to stay out. If carried is false and descend
// returns true for folder a, then a itself is judged with false, but its files and direct
// subfolders with true. The callbacks run with mutex_ held, so they must not call methods that
// lock it.
DiskIndexEntries DiskIndex::indexedEntries(const QByteArray& under, bool carried, const DescendRule& descend,
                                           const std::function<bool(const DiskIndexFileHit&, bool)>& keepsFile,
                                           const std::function<bool(const DiskIndexFolder&, bool)>& keepsFolder) const
{
    const QByteArray canonical = canonicalPathOfRequest(under);
    std::lock_guard lock(mutex_);
    if (!root_)
        return {};
    const DiskIndexNode* start = findIndexNode(*root_, rootPath_, canonical);
    if (start == nullptr)
        return {};
    struct Pending {
        const DiskIndexNode* node;
        QByteArray path;
        std::vector<QByteArray> components;
        bool flag;
    };
    DiskIndexEntries result;
    std::vector<Pending> stack{{start, canonical, {}, carried}};
    while (!stack.empty()) {
        Pending entry = std::move(stack.back());
        stack.pop_back();
        const DiskIndexListing& listing = entry.node->listing;
        // Large files directly in the starting folder are offered too, whereas the starting folder
        // itself is never passed to keepsFolder.
        for (const IndexedFile& file : listing.largeFiles) {
            DiskIndexFileHit hit{childPath(entry.path, file.name), entry.components, file};
            // Names count from the starting folder: with a query under a, the file a/b/c.bin gets
            // b and c.bin.
            hit.relativeComponents.push_back(file.name);
            if (keepsFile(hit, entry.flag))
                result.files.push_back(std::move(hit));
        }
        // Few entries are hidden, so they are looked up in a list of their own.
        std::vector<const QByteArray*> hiddenNames;
        for (const DiskIndexListing::ChildDirectory& directory : listing.childDirectories) {
            if (directory.isHidden)
                hiddenNames.push_back(&directory.name);
        }
        for (const auto& [name, child] : entry.node->children) {
            // Either side can mark a folder as hidden: its parent's listing, searched here, or its
            // own listing, tested below.
            const bool listedHidden = std::any_of(hiddenNames.begin(), hiddenNames.end(),
                                                  [&name = name](const QByteArray* hidden) { return *hidden == name; });
            DiskIndexFolder folder{
                childPath(entry.path, name),  entry.components, name, listedHidden || child->listing.isHidden,
                child->listing.isProjectRoot, child->totals};
            folder.relativeComponents.push_back(name);
            // Asked apart from descend, so a folder can be kept without being entered and entered
            // without being kept.
            const bool keeps = keepsFolder(folder, entry.flag);
            if (const std::optional<bool> flag = descend(folder, entry.flag))
                stack.push_back({child.get(), folder.path, folder.relativeComponents, *flag});
            // The folder is moved away only now, because the push above still copies its path and
            // components.
            if (keeps)
                result.folders.push_back(std::move(folder));
        }
    }
    return result;
}

// The reader gets a null pointer while there is no tree. It must not keep the pointer, since
// rebuild() may replace the tree as soon as the lock is released.
void DiskIndex::read(const std::function<void(const DiskIndexNode*)>& reader) const
{
    std::lock_guard lock(mutex_);
    reader(root_.get());
}

void DiskIndex::waitForDueWork()
{
    work_->drain();
}

} // namespace corvane
