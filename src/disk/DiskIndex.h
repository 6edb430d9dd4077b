#pragma once

#include "disk/DiskIndexEntries.h"
#include "disk/DiskIndexFolder.h"
#include "disk/DiskIndexProgress.h"
#include "disk/DiskIndexState.h"
#include "disk/DiskIndexWalker.h"
#include "disk/DiskIndexWatcher.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>

namespace corvane {

class AppPaths;
class Clock;
class DiskIndexNode;
class SerialQueue;

// A persistent tree of every folder below a root, with what each folder holds directly
// and the totals of everything below it, so that large files and folder sizes are
// answered from memory. Made ready on demand by walking the root, or by loading the
// saved tree and catching it up on the changes since; then kept current by following
// file-system changes, which are applied a little later, in place.
//
// Operations run one at a time on the index's state; walks run without holding it, so
// queries answer from the previous tree meanwhile. Operations that walk block their
// calling thread: never call them on the GUI thread.
class DiskIndex {
public:
    using ProgressHandler = std::function<void(const DiskIndexProgress&)>;

    struct Configuration {
        QByteArray rootPath; // made canonical by the index
        qint64 largeFileThreshold = 100000;
        std::optional<QString> snapshotPath; // absent: never load or save
        std::shared_ptr<const VevirOduzDirectoryReading> directoryReader;
        int workerCount = 2;
        bool watchesForChanges = true; // needs an event service
        std::shared_ptr<DiskIndexEventService> eventService;
        // Times the delayed rescans and saves; the system clock when null. Must outlive the index.
        Clock* clock = nullptr;
        // The identifier of the volume holding the root; the platform's when unset.
        std::function<QByteArray(const QByteArray& rootPath, quint64 device)> volumeIdentifier;
    };

    explicit DiskIndex(Configuration configuration);
    ~DiskIndex();
    DiskIndex(const DiskIndex&) = delete;
    DiskIndex& operator=(const DiskIndex&) = delete;

    // The home folder's index: threshold 100,000 bytes, the standard directory reader,
    // 2 to 8 workers, "home.lfindex" in the caches, watching for changes.
    static Configuration homeConfiguration(const AppPaths& paths);
    // The one home index of the process, made on first use; closed before the application
    // object goes.
    static std::shared_ptr<DiskIndex> home();
    // "<caches>/DiskIndex/<name>.lfindex", the caches folder created when missing;
    // nothing when it cannot be.
    static std::optional<QString> snapshotPath(const AppPaths& paths, const QString& name);

    const QByteArray& rootPath() const { return rootPath_; }
    qint64 largeFileThreshold() const { return largeFileThreshold_; }

    // Returns once a tree is there and current. Concurrent callers share one preparation;
    // each gets the progress reported while it waits, one report at a time. A ready index
    // returns at once without calling the handler. Never fails.
    void prepare(const ProgressHandler& progress = {});
    // A full walk from scratch, replacing the tree, saved at once.
    void rebuild();
    void report(qint64 directories, qint64 bytes, const QString& currentFolder);

    DiskIndexState state() const;
    quint64 lastEventId() const;

    // Queries resolve the path given (links too), then read only the tree.
    std::optional<DiskIndexFolder> folder(const QByteArray& path) const;
    bool covers(const QByteArray& path) const; // by the path alone, prepared or not
    // The folder first, then every folder below it down to `depth` levels, depth first.
    std::vector<DiskIndexFolderTotals> folderTotals(const QByteArray& path, int depth) const;
    // The large files and folders below a folder, from its canonical path (none when the index
    // never saw it), depth first: each listed file is kept when keepsFile agrees; each child
    // folder is kept when keepsFolder agrees and entered unless skipsFolder says so. Child
    // folders come in no particular order. The rules run with the tree held still and must
    // not call the index.
    DiskIndexEntries indexedEntries(const QByteArray& under,
                                    const std::function<bool(const DiskIndexFolder&)>& skipsFolder,
                                    const std::function<bool(const DiskIndexFileHit&)>& keepsFile,
                                    const std::function<bool(const DiskIndexFolder&)>& keepsFolder) const;
    // The same walk carrying a flag down the tree, `carried` at the starting folder: each rule
    // gets the flag of the folder that holds the entry, and `descend` answers none to leave a
    // folder out, or the flag its own contents carry.
    using DescendRule = std::function<std::optional<bool>(const DiskIndexFolder&, bool parentFlag)>;
    DiskIndexEntries
    indexedEntries(const QByteArray& under, bool carried, const DescendRule& descend,
                   const std::function<bool(const DiskIndexFileHit&, bool parentFlag)>& keepsFile,
                   const std::function<bool(const DiskIndexFolder&, bool parentFlag)>& keepsFolder) const;
    // Runs `reader` with the tree held still (null before the first preparation); nodes
    // must not be kept past it.
    void read(const std::function<void(const DiskIndexNode* root)>& reader) const;

    // Writes the snapshot file when the tree changed since the last save. Blocks.
    void save();
    // Marks the tree changed and saves it 30 seconds after the last such call.
    void scheduleSave();
    bool hasUnsavedChanges() const;

    // For good: stops following changes and drops the delayed rescans and saves; queries
    // still answer from the tree. The process's home index is closed as the application ends.
    void close();

    // Starts following changes after `since`, replacing any watcher (none once closed).
    // With waitForHistory, blocks until the changes since `since` are applied: true when they
    // could be, false when the history cannot be trusted (the root moved, ids wrapped,
    // watching stopped, the index closed).
    bool startWatching(quint64 since, bool waitForHistory);
    void stopWatching();
    // One batch of changes: folders to rescan after a short quiet time.
    void handle(std::vector<DiskIndexWatcher::Event> batch);
    // Rescans every pending folder now; never two batches at once.
    void applyPendingRescans();

    // Blocks until the delayed work that is due has run (tests drive the clock).
    void waitForDueWork();
    int preparingCallerCount() const;

private:
    struct FolderChanges;

    void loadOrBuild();
    bool loadSnapshot();
    void runScheduledRebuild();
    void finishHistory(bool trusted);
    void finishHistoryLocked(bool trusted);
    void scheduleSaveLocked();
    void scheduleRescanLocked();
    void scheduleRebuildLocked();
    void rescan(QByteArray path, bool deep, FolderChanges& changes);
    void removeNodeLocked(DiskIndexNode& node, FolderChanges& changes);
    QByteArray currentVolumeIdentifier() const;
    std::vector<DiskIndexWatchedFolder> indexedFolders() const;
    void removeProgressHandler(quint64 id);

    const QByteArray rootPath_;
    const qint64 largeFileThreshold_;
    const std::optional<QString> snapshotPath_;
    const DiskIndexWalker walker_;
    const bool watchesForChanges_;
    const std::shared_ptr<DiskIndexEventService> eventService_;
    Clock* const clock_;
    const std::function<QByteArray(const QByteArray&, quint64)> volumeIdentifier_;

    // Lock order: saving, applying, watching, progress calls, then the state.
    std::mutex savingMutex_;
    std::mutex applyingMutex_;
    std::mutex watchingMutex_;
    std::mutex progressCallMutex_;
    mutable std::mutex mutex_;
    std::condition_variable preparationEnded_;

    // Guarded by mutex_.
    std::unique_ptr<DiskIndexNode> root_;
    quint64 treeGeneration_ = 0; // moves whenever root_ is replaced whole
    std::optional<quint64> rootDevice_;
    DiskIndexState state_;
    quint64 lastEventId_ = 0;
    // The id up to which every change is in the tree: what the snapshot stores, so that
    // changes still waiting to be applied are looked for again after a restart.
    quint64 appliedEventId_ = 0;
    bool preparing_ = false;
    int preparingCallers_ = 0;
    std::map<quint64, ProgressHandler> progressHandlers_;
    quint64 nextProgressHandler_ = 0;
    bool hasUnsavedChanges_ = false;
    std::stop_source saveTask_;
    std::set<QByteArray> pendingDeep_;
    std::set<QByteArray> pendingShallow_;
    std::optional<std::chrono::steady_clock::time_point> pendingSince_;
    std::stop_source rescanTask_;
    bool applying_ = false;
    bool rebuildScheduled_ = false;
    // A catch-up waiting for the end of the history, and the answer it gets.
    bool historyAwaited_ = false;
    std::optional<bool> historyAnswer_;
    std::condition_variable historyFinished_;
    bool closing_ = false;

    // Guarded by watchingMutex_.
    std::unique_ptr<DiskIndexWatcher> watcher_;
    std::atomic<quint64> watchGeneration_{0};

    // Last: jobs still due when the index goes run while everything above exists.
    std::unique_ptr<SerialQueue> work_;
};

} // namespace corvane
