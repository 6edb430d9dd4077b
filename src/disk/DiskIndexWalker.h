#pragma once

#include "disk/DiskIndexListing.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace corvane {

class Clock;
class DiskIndexNode;
class VevirOduzDirectoryReading;

// Lists every folder below a root on the root's volume with several threads at once,
// one listing per folder, and builds the index tree of what it found as it goes: each
// worker fills the nodes of the folders it lists. Reads folders only through the
// directory reader. Holds no state between walks; several walks may run at the same time.
class DiskIndexWalker {
public:
    using CancellationTest = std::function<bool()>;
    // Called from the worker threads, one call at a time is not guaranteed.
    using Progress = std::function<void(qint64 directories, qint64 bytes, const QByteArray& currentFolder)>;

    // `workerCount` below 1 counts as 1; `clock` (the system clock when null) spaces
    // the progress reports and must outlive the walker.
    DiskIndexWalker(std::shared_ptr<const VevirOduzDirectoryReading> directoryReader, qint64 largeFileThreshold,
                    int workerCount, Clock* clock = nullptr);

    qint64 largeFileThreshold() const { return largeFileThreshold_; }
    int workerCount() const { return workerCount_; }

    // Blocks until every folder is handled and returns the tree rooted at `root` (named
    // by its last component), totals rolled up. Never fails: a folder that cannot be read
    // is in the tree marked couldNotRead, and its subfolders are not visited. `device`
    // keeps the walk on one volume. `isCancelled` is asked once per folder; a cancelled
    // folder keeps the empty listing and its subfolders are never queued, so a cancelled
    // walk ends quickly.
    std::unique_ptr<DiskIndexNode> walk(const QByteArray& root, std::optional<quint64> device,
                                        const CancellationTest& isCancelled = {}, const Progress& progress = {}) const;

    // The listing of one folder; blocks while the reader works.
    DiskIndexListing listing(const QByteArray& path, std::optional<quint64> device) const;

    // A name that makes its folder a project root, whatever its case: version-control
    // folders, build and package manifests, Xcode projects and workspaces.
    static bool isProjectMarker(std::string_view name);

    // The number of processors this process may run on, kept between 2 and 8.
    static int standardWorkerCount();

private:
    std::shared_ptr<const VevirOduzDirectoryReading> directoryReader_;
    qint64 largeFileThreshold_;
    int workerCount_;
    Clock* clock_;
};

} // namespace corvane
