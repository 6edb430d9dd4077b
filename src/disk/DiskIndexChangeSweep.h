#pragma once

#include "disk/DiskIndexWatcher.h"

namespace corvane {

// Finds the indexed folders changed since a moment, by the file system's status change
// times: a folder whose entries were added, removed or renamed, whose own attributes
// changed, or which is gone or no longer a folder; and a folder whose large files were
// written, replaced or removed. Stands in for a replay of past change notices, which this
// host does not keep. Files below the large-file threshold written in place leave their
// folder untouched and are not found.
//
// Each changed folder becomes one event stamped `stamp`; a root that is gone or no longer
// a folder becomes one event marked rootChanged.
std::vector<DiskIndexWatcher::Event> sweepForChanges(const QByteArray& rootPath,
                                                     const std::vector<DiskIndexWatchedFolder>& folders,
                                                     qint64 sinceNanoseconds, quint64 stamp);

} // namespace corvane
