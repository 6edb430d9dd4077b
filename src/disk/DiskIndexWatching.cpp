// Keeping the disk index current: batches of changed folders, the delay that lets
// changes settle, rescans in place, and the catch-up after a snapshot was loaded.

#include "disk/DiskIndex.h"

#include "disk/DiskIndexNode.h"
#include "disk/DiskIndexPaths.h"
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/SerialQueue.h"
#include "platform/fs/PathLookup.h"

#include <algorithm>
#include <unordered_set>

namespace corvane {

namespace {

// Each batch that leaves folders pending restarts the quiet time, while the longest wait counts
// from the first pending change, so a folder that changes without pause is still rescanned.
constexpr auto quietTime = std::chrono::seconds(2);
constexpr auto longestWait = std::chrono::seconds(15);

using FolderSet = std::unordered_set<QByteArray>;

// Every folder path at and below a node, or only below it.
void collectFolders(const DiskIndexNode& node, const QByteArray& path, bool includingNode, FolderSet& into)
{
    // An explicit stack takes the place of recursion, so a deeply nested tree does not use up the
    // thread's call stack. Each entry carries its full path, built from the parent's path and the
    // child's key.
    std::vector<std::pair<const DiskIndexNode*, QByteArray>> stack{{&node, path}};
    while (!stack.empty()) {
        auto [current, currentPath] = std::move(stack.back());
        stack.pop_back();
        if (current != &node || includingNode)
            into.insert(currentPath);
        for (const auto& child : current->children)
            stack.emplace_back(child.second.get(), childPath(currentPath, child.first));
    }
}

// Starts at the parent, so the caller must already have updated the node's own totals. The change
// is a difference and may be negative, as when a folder is removed.
void addToAncestors(DiskIndexNode& node, const DiskIndexTotals& change)
{
    for (DiskIndexNode* ancestor = node.parent; ancestor != nullptr; ancestor = ancestor->parent)
        ancestor->totals += change;
}

} // namespace

// Folders that joined or left the tree during one application of rescans, for the watcher.
struct DiskIndex::FolderChanges {
    FolderSet added;
    FolderSet removed;

    // Folders in both sets are left out, so a rescan that finds the same folders reports nothing.
    void replaced(const FolderSet& before, const FolderSet& after)
    {
        for (const QByteArray& path : before) {
            if (!after.contains(path))
                gone(path);
        }
        for (const QByteArray& path : after) {
            if (!before.contains(path))
                came(path);
        }
    }
    void gone(const QByteArray& path)
    {
        // A folder that joined and left within the same application cancels out, and the watcher
        // hears of neither.
        if (added.erase(path) == 0)
            removed.insert(path);
    }
    void came(const QByteArray& path)
    {
        // A folder that left and came back ends up only in added, so no path is ever in both sets.
        removed.erase(path);
        added.insert(path);
    }
};

bool DiskIndex::startWatching(quint64 since, bool waitForHistory)
{
    std::unique_lock watching(watchingMutex_);
    {
        std::lock_guard lock(mutex_);
        if (closing_)
            return false;
    }
    // The handler below keeps this number. Raising it makes batches of an earlier watcher that are
    // still queued fail the comparison when their turn comes.
    const quint64 generation = ++watchGeneration_;
    DiskIndexWatcherSetup setup;
    setup.rootPath = rootPath_;
    setup.since = since;
    // Batches are handled one at a time in arrival order; those of a replaced watcher
    // are dropped.
    setup.handler = [this, generation](std::vector<DiskIndexWatcher::Event> batch) {
        // Called on the watcher's threads, so it only checks for closing and queues the batch; the
        // tree work happens on the work queue.
        std::lock_guard lock(mutex_);
        if (closing_)
            return;
        work_->post([this, generation, batch = std::move(batch)]() mutable {
            if (generation == watchGeneration_)
                handle(std::move(batch));
        });
    };
    setup.indexedFolders = [this] { return indexedFolders(); };

    std::unique_ptr<DiskIndexWatcher> previous = std::move(watcher_);
    // Made without holding mutex_, because the indexedFolders callback locks it and a std::mutex
    // cannot be locked twice by one thread.
    watcher_ = eventService_->makeWatcher(std::move(setup));
    {
        std::lock_guard lock(mutex_);
        // Set before start(), since the history may be reported at once and an answer that comes
        // while nothing is awaited is dropped. Clearing the old answer keeps the wait below from
        // ending on a stale one.
        historyAwaited_ = waitForHistory;
        historyAnswer_.reset();
    }
    // Destroying a watcher also stops it, and its handler takes mutex_, so this happens after the
    // lock is released.
    previous.reset();
    DiskIndexWatcher* started = watcher_.get();
    if (started != nullptr)
        started->start();
    // Must be released before the wait: applyPendingRescans() takes watchingMutex_ to report
    // folder changes, and it runs before the history is answered. Holding it here could leave both
    // sides waiting for each other.
    watching.unlock();

    if (!waitForHistory)
        return true;
    std::unique_lock lock(mutex_);
    // With no watcher nobody would report the end of the history, so the answer is set to false
    // here and the wait returns at once. From here on the pointer is only compared with null, as
    // another call may already have replaced the watcher.
    if (started == nullptr)
        finishHistoryLocked(false);
    historyFinished_.wait(lock, [this] { return historyAnswer_.has_value(); });
    const bool trusted = *historyAnswer_;
    historyAnswer_.reset();
    return trusted;
}

void DiskIndex::stopWatching()
{
    std::lock_guard watching(watchingMutex_);
    // Batches already queued on the work queue are dropped from now on, even though the watcher
    // itself is destroyed last.
    ++watchGeneration_;
    {
        // A catch-up still waiting would otherwise never hear the end of its history.
        std::lock_guard lock(mutex_);
        finishHistoryLocked(false);
    }
    watcher_.reset();
}

void DiskIndex::finishHistory(bool trusted)
{
    std::lock_guard lock(mutex_);
    finishHistoryLocked(trusted);
}

// Requires mutex_. The first answer counts: it clears historyAwaited_, so later calls do nothing
// until startWatching() waits again.
void DiskIndex::finishHistoryLocked(bool trusted)
{
    if (!historyAwaited_)
        return;
    historyAwaited_ = false;
    historyAnswer_ = trusted;
    historyFinished_.notify_all();
}

void DiskIndex::handle(std::vector<DiskIndexWatcher::Event> batch)
{
    std::unique_lock lock(mutex_);
    if (!root_ || closing_)
        return;
    std::set<QByteArray> deep;
    std::set<QByteArray> shallow;
    bool historyDone = false;
    for (const DiskIndexWatcher::Event& event : batch) {
        // Taking the maximum keeps the id from moving backwards when events arrive with smaller
        // ids.
        lastEventId_ = std::max(lastEventId_, event.id);
        if ((event.flags & DiskIndexWatcher::historyDone) != 0) {
            historyDone = true;
            continue;
        }
        if ((event.flags & (DiskIndexWatcher::eventIdsWrapped | DiskIndexWatcher::rootChanged)) != 0) {
            // Outside a catch-up, dropping the batch alone would lose its changes for good
            // once the id moved past them is saved: walk again instead.
            if (historyAwaited_)
                finishHistoryLocked(false);
            else
                scheduleRebuildLocked();
            // Leaves at once, so folders gathered earlier from this batch are not made pending
            // either; the failed catch-up or the new walk stands in for them.
            return;
        }
        const QByteArray path = trimmingTrailingSlashes(event.path);
        if (!isWithinRoot(path, rootPath_))
            continue;
        if ((event.flags & DiskIndexWatcher::mustScanSubDirs) != 0)
            deep.insert(path);
        else
            shallow.insert(path);
    }
    pendingDeep_.merge(deep);
    pendingShallow_.merge(shallow);
    // With no folder waiting, being rescanned or due for a rebuild, the tree already reflects
    // everything up to this id. This lets the id advance on batches that only name folders outside
    // the root.
    if (pendingDeep_.empty() && pendingShallow_.empty() && !applying_ && !rebuildScheduled_)
        appliedEventId_ = lastEventId_;

    if (historyDone && historyAwaited_) {
        // The history is complete, so the delay is skipped. The lock is released because
        // applyPendingRescans() takes it itself, and the answer comes last so that the waiting
        // thread finds the rescans already applied.
        rescanTask_.request_stop();
        lock.unlock();
        applyPendingRescans();
        finishHistory(true);
        return;
    }
    scheduleRescanLocked();
}

void DiskIndex::scheduleRescanLocked()
{
    if ((pendingDeep_.empty() && pendingShallow_.empty()) || closing_)
        return;
    const Clock::TimePoint now = clock_->monotonicNow();
    if (!pendingSince_)
        pendingSince_ = now;
    // Wait for 2 quiet seconds, but never longer than 15 seconds after the oldest change.
    const Clock::Duration untilDeadline = *pendingSince_ + longestWait - now;
    // If the oldest change is 3 seconds old, 12 remain and the delay is 2 seconds; at 14 seconds
    // it is 1; at 16 the remainder is negative and the rescan is posted with no delay.
    const Clock::Duration delay = std::clamp<Clock::Duration>(untilDeadline, Clock::Duration::zero(), quietTime);
    rescanTask_.request_stop();
    rescanTask_ = work_->postAfter(delay, [this](std::stop_token stop) {
        if (!stop.stop_requested())
            applyPendingRescans();
    });
}

void DiskIndex::scheduleRebuildLocked()
{
    if (rebuildScheduled_ || closing_)
        return;
    // Stays set until the rebuild has ended, so further requests fold into this one and
    // appliedEventId_ is not advanced by rescans in the meantime.
    rebuildScheduled_ = true;
    work_->post([this] { runScheduledRebuild(); });
}

void DiskIndex::runScheduledRebuild()
{
    {
        std::lock_guard lock(mutex_);
        if (closing_ || preparing_) {
            // A preparation under way ends with a current tree of its own.
            rebuildScheduled_ = false;
            return;
        }
        preparing_ = true;
    }
    // Clears the flags and wakes waiters however rebuild() ends, even by an exception. The
    // destructor locks mutex_, so it must not be held at that point.
    struct EndPreparation {
        DiskIndex& index;
        ~EndPreparation()
        {
            std::lock_guard lock(index.mutex_);
            index.preparing_ = false;
            index.rebuildScheduled_ = false;
            index.preparationEnded_.notify_all();
        }
    } end{*this};
    rebuild();
}

void DiskIndex::applyPendingRescans()
{
    // Lets one application run at a time. It is taken before watchingMutex_ and mutex_, an order
    // that must be kept to avoid a deadlock.
    std::lock_guard applying(applyingMutex_);
    std::set<QByteArray> deep;
    std::set<QByteArray> shallow;
    quint64 upTo = 0;
    quint64 generation = 0;
    {
        std::lock_guard lock(mutex_);
        if (closing_)
            return;
        // The pending sets and the last id are taken under one lock, so upTo covers exactly the
        // events received so far. Changes that arrive during the rescans gather in the emptied
        // sets for the next round.
        deep.swap(pendingDeep_);
        shallow.swap(pendingShallow_);
        pendingSince_.reset();
        rescanTask_ = {};
        upTo = lastEventId_;
        generation = treeGeneration_;
        applying_ = true;
    }

    FolderChanges changes;
    std::vector<QByteArray> deepByLength(deep.begin(), deep.end());
    std::stable_sort(deepByLength.begin(), deepByLength.end(),
                     [](const QByteArray& left, const QByteArray& right) { return left.size() < right.size(); });
    // Drops work that a deep rescan already covers. With deep /a and /a/b and shallow /a, /a/c and
    // /d, only /a is walked and only /d is listed; countingEqual is false for deep paths so that
    // /a does not rule itself out.
    const auto isBelowDeep = [&](const QByteArray& path, bool countingEqual) {
        return std::any_of(deep.begin(), deep.end(), [&](const QByteArray& outer) {
            return outer == path ? countingEqual : isWithinRoot(path, outer);
        });
    };
    for (const QByteArray& path : deepByLength) {
        if (!isBelowDeep(path, false))
            rescan(path, true, changes);
    }
    for (const QByteArray& path : shallow) {
        if (!isBelowDeep(path, true))
            rescan(path, false, changes);
    }

    if (!changes.added.empty() || !changes.removed.empty()) {
        // Keeps the watcher from being replaced during the call. mutex_ is not held here, so the
        // watcher is free to ask for indexedFolders().
        std::lock_guard watching(watchingMutex_);
        if (watcher_)
            watcher_->foldersChanged({changes.added.begin(), changes.added.end()},
                                     {changes.removed.begin(), changes.removed.end()});
    }

    std::lock_guard lock(mutex_);
    applying_ = false;
    // A tree replaced during the rescans, or one due for a rebuild, must not be credited with
    // these events.
    if (treeGeneration_ == generation && !rebuildScheduled_)
        appliedEventId_ = std::max(appliedEventId_, upTo);
    if (deep.empty() && shallow.empty())
        return;
    // Only a tree that is already current moves its date: one still being walked or
    // caught up may yet be thrown away.
    if (state_.kind == DiskIndexState::Kind::ready) {
        state_ = DiskIndexState::ready(clock_->now());
        scheduleSaveLocked();
    }
}

void DiskIndex::rescan(QByteArray path, bool deep, FolderChanges& changes)
{
    path = canonicalPath(path);
    quint64 generation = 0;
    std::optional<quint64> device;
    // A folder not in the tree yet is found from the nearest folder above it that is.
    for (;;) {
        std::lock_guard lock(mutex_);
        if (!root_)
            return;
        generation = treeGeneration_;
        device = rootDevice_;
        if (findIndexNode(*root_, rootPath_, path) != nullptr)
            break;
        // Climbing stops without a rescan once the parent is shorter than the root path, as
        // nothing above the root is indexed.
        const QByteArray parent = parentPath(path);
        if (parent.isEmpty() || parent == path || parent.size() < rootPath_.size())
            return;
        path = canonicalPath(parent);
        // A plain listing of the folder above is enough, because children it finds missing from
        // the tree are walked in full. If /r/a is indexed and /r/a/b/c changed, /r/a is listed and
        // the new b is walked, c included.
        deep = false;
    }

    // Walks and listings run without the lock; the tree is changed only if it is still
    // the same tree, in one step, with the difference carried to every folder above.
    const auto lockedNode = [&](std::unique_lock<std::mutex>& lock) -> DiskIndexNode* {
        lock = std::unique_lock(mutex_);
        if (!root_ || treeGeneration_ != generation)
            return nullptr;
        return findIndexNode(*root_, rootPath_, path);
    };

    PathStatus status;
    // A path that is gone, or is now something other than a folder, takes its whole subtree out of
    // the index.
    if (lookUpPath(path.constData(), &status) != 0 || !status.isDirectory) {
        std::unique_lock<std::mutex> lock;
        if (DiskIndexNode* node = lockedNode(lock))
            removeNodeLocked(*node, changes);
        return;
    }

    if (deep) {
        std::unique_ptr<DiskIndexNode> subtree = walker_.walk(path, device);
        std::unique_lock<std::mutex> lock;
        DiskIndexNode* node = lockedNode(lock);
        if (node == nullptr)
            return;
        const DiskIndexTotals before = node->totals;
        FolderSet oldFolders;
        FolderSet newFolders;
        // Both sets are gathered before the contents are moved, while the old children and the new
        // subtree are still intact. The node itself is left out because it stays in the tree.
        collectFolders(*node, path, false, oldFolders);
        collectFolders(*subtree, path, false, newFolders);
        node->replaceContents(std::move(*subtree));
        changes.replaced(oldFolders, newFolders);
        // Only the difference travels upward: a total that goes from 100 to 130 adds 30 to every
        // folder above.
        addToAncestors(*node, node->totals - before);
        hasUnsavedChanges_ = true;
        return;
    }

    DiskIndexListing listing = walker_.listing(path, device);
    std::vector<QByteArray> newNames;
    {
        // This short look under the lock only finds which children are new, so that the slow walks
        // below can run without it.
        std::unique_lock<std::mutex> lock;
        const DiskIndexNode* node = lockedNode(lock);
        if (node == nullptr)
            return;
        for (const DiskIndexListing::ChildDirectory& child : listing.childDirectories) {
            if (!node->children.contains(child.name))
                newNames.push_back(child.name);
        }
    }
    std::vector<std::unique_ptr<DiskIndexNode>> subtrees;
    subtrees.reserve(newNames.size());
    for (const QByteArray& name : newNames) {
        const QByteArray child = childPath(path, name);
        subtrees.push_back(walker_.walk(child, device));
    }

    std::unique_lock<std::mutex> lock;
    DiskIndexNode* node = lockedNode(lock);
    if (node == nullptr)
        return;
    const DiskIndexTotals before = node->totals;
    std::unordered_set<QByteArray> listed;
    for (const DiskIndexListing::ChildDirectory& child : listing.childDirectories)
        listed.insert(child.name);
    // Children in the listing keep their subtrees untouched. If the tree has a and b and the
    // listing has b and c, a is removed here, c is adopted below and b stays as it was.
    for (auto child = node->children.begin(); child != node->children.end();) {
        if (listed.contains(child->first)) {
            ++child;
            continue;
        }
        FolderSet gone;
        // The paths must be collected before erase() destroys the child and everything below it.
        collectFolders(*child->second, childPath(path, child->first), true, gone);
        for (const QByteArray& folder : gone)
            changes.gone(folder);
        child = node->children.erase(child);
    }
    for (std::unique_ptr<DiskIndexNode>& subtree : subtrees) {
        // The path is built while subtree still owns the node, as adopt() takes it away.
        const QByteArray child = childPath(path, subtree->name);
        FolderSet came;
        collectFolders(*subtree, child, true, came);
        for (const QByteArray& folder : came)
            changes.came(folder);
        node->adopt(std::move(subtree));
    }
    node->listing = std::move(listing);
    // Summed afresh from the new listing and all present children, which accounts for removed and
    // adopted children without tracking each one.
    DiskIndexTotals totals = node->ownTotals();
    for (const auto& child : node->children)
        totals += child.second->totals;
    node->totals = totals;
    addToAncestors(*node, node->totals - before);
    hasUnsavedChanges_ = true;
}

void DiskIndex::removeNodeLocked(DiskIndexNode& node, FolderChanges& changes)
{
    DiskIndexNode* parent = node.parent;
    // The root has no parent and is never removed, even when its path can no longer be looked up.
    if (parent == nullptr)
        return;
    const DiskIndexTotals removed = node.totals;
    FolderSet gone;
    collectFolders(node, node.pathBelow(rootPath_), true, gone);
    for (const QByteArray& folder : gone)
        changes.gone(folder);
    // Totals and name are copied because erase() destroys the node that the reference points to.
    const QByteArray name = node.name;
    parent->children.erase(name);
    // The parent is adjusted directly because addToAncestors() begins one level above the node it
    // is given.
    parent->totals -= removed;
    addToAncestors(*parent, DiskIndexTotals{} - removed);
    hasUnsavedChanges_ = true;
}

std::vector<DiskIndexWatchedFolder> DiskIndex::indexedFolders() const
{
    // Builds a full copy under the lock, so the watcher can use the result while the tree changes.
    // A folder comes before those below it, and the result is empty when there is no tree.
    std::lock_guard lock(mutex_);
    std::vector<DiskIndexWatchedFolder> folders;
    if (!root_)
        return folders;
    std::vector<std::pair<const DiskIndexNode*, QByteArray>> stack{{root_.get(), rootPath_}};
    while (!stack.empty()) {
        auto [node, path] = std::move(stack.back());
        stack.pop_back();
        DiskIndexWatchedFolder& folder = folders.emplace_back();
        folder.path = path;
        for (const IndexedFile& file : node->listing.largeFiles)
            folder.largeFileNames.push_back(file.name);
        for (const auto& child : node->children)
            stack.emplace_back(child.second.get(), childPath(path, child.first));
    }
    return folders;
}

} // namespace corvane
