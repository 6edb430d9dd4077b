#pragma once

#include <QByteArray>
#include <QHashFunctions>

#include <functional>
#include <memory>
#include <vector>

namespace corvane {

// Follows the file-system changes below the index's root and hands them over in
// batches, one folder per event. Events name folders, never files.
class DiskIndexWatcher {
public:
    enum Flag : quint32 {
        mustScanSubDirs = 0x1, // changes below the path were lost or merged: rescan the whole subtree
        eventIdsWrapped = 0x8, // the id counter started over
        historyDone = 0x10, // every change since the starting id has been reported; no change itself
        rootChanged = 0x20, // the root, or a folder above it, was moved or deleted
    };

    struct Event {
        QByteArray path;
        quint32 flags = 0; // Flag bits; others are carried along uninterpreted
        quint64 id = 0;

        bool operator==(const Event&) const = default;
    };

    using Handler = std::function<void(std::vector<Event>)>;

    virtual ~DiskIndexWatcher() = default;

    // Starts reporting, once. With a starting id, first reports every folder changed
    // since then and closes that history with an event marked historyDone.
    virtual void start() = 0;

    // No batch is handed over once this returns. Also done on destruction.
    virtual void stop() = 0;

    // The indexed folders changed: these appeared, those went away.
    virtual void foldersChanged(const std::vector<QByteArray>& added, const std::vector<QByteArray>& removed) = 0;
};

// One folder of the index as a watcher sees it.
struct DiskIndexWatchedFolder {
    QByteArray path;
    std::vector<QByteArray> largeFileNames; // the files the folder's listing keeps one by one
};

// What a watcher is made with.
struct DiskIndexWatcherSetup {
    QByteArray rootPath;
    quint64 since = 0; // report changes after this id first; 0 means new changes only
    DiskIndexWatcher::Handler handler; // called on the watcher's threads, one batch at a time
    // The folders of the index as they are now.
    std::function<std::vector<DiskIndexWatchedFolder>()> indexedFolders;
};

// The file-system event service: ids that order changes, and watchers.
class DiskIndexEventService {
public:
    virtual ~DiskIndexEventService() = default;

    // An id later than every change reported so far; never decreases.
    virtual quint64 currentEventId() = 0;

    virtual std::unique_ptr<DiskIndexWatcher> makeWatcher(DiskIndexWatcherSetup setup) = 0;
};

} // namespace corvane
