#include "disk/DiskIndexChangeSweep.h"

#include "disk/DiskIndexPaths.h"
#include "platform/fs/PathLookup.h"

namespace corvane {

namespace {

// File systems stamp changes with a clock that may lag the moment they happened by a
// tick, and some keep whole or even-numbered seconds only: a change right at the starting
// moment must still count, and looking at a few more folders costs little.
constexpr qint64 stampingSlackNanoseconds = 2'000'000'000;

} // namespace

std::vector<DiskIndexWatcher::Event> sweepForChanges(const QByteArray& rootPath,
                                                     const std::vector<DiskIndexWatchedFolder>& folders,
                                                     qint64 sinceNanoseconds, quint64 stamp)
{
    const qint64 changedFrom = sinceNanoseconds - stampingSlackNanoseconds;
    std::vector<DiskIndexWatcher::Event> events;

    PathStatus rootStatus;
    if (lookUpPath(rootPath.constData(), &rootStatus) != 0 || !rootStatus.isDirectory)
        return {{rootPath, DiskIndexWatcher::rootChanged, stamp}};

    for (const DiskIndexWatchedFolder& folder : folders) {
        PathStatus status;
        bool changed = lookUpPath(folder.path.constData(), &status) != 0 || !status.isDirectory
            || status.changeNanoseconds >= changedFrom;
        for (auto name = folder.largeFileNames.begin(); !changed && name != folder.largeFileNames.end(); ++name) {
            PathStatus file;
            changed = lookUpPath(childPath(folder.path, *name).constData(), &file) != 0 || !file.isRegularFile
                || file.changeNanoseconds >= changedFrom;
        }
        if (changed)
            events.push_back({folder.path, 0, stamp});
    }
    return events;
}

} // namespace corvane
