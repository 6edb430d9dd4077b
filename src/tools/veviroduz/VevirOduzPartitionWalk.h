#pragma once

#include "tools/veviroduz/VevirOduzCompletedPartition.h"
#include "tools/veviroduz/VevirOduzDiskUsageJob.h"

#include <QMap>
#include <QString>
#include <QUuid>

#include <functional>
#include <stop_token>
#include <vector>

class QThreadPool;

namespace corvane {

class DiskIndex;
class VevirOduzDirectoryReading;
class VevirOduzFolderRules;

// How the partitions of a volume are measured.
struct VevirOduzPartitionWalk {
    const VevirOduzDirectoryReading* directoryReader = nullptr;
    DiskIndex* index = nullptr; // the home's; none: every partition is given to du
    int maximumDepth = 14; // folder levels mapped below each partition
    int maximumConcurrentProcesses = 12;
    VevirOduzDiskUsageRunner runDiskUsage;
    // Where the du runs wait, one thread each; none: the application's pool.
    QThreadPool* jobPool = nullptr;
};

// The measured partitions of a volume and what was counted of them on the way.
struct VevirOduzWalkResult {
    std::vector<VevirOduzCompletedPartition> partitions; // in the order they were measured
    int terminationStatus = 0; // the last non-zero status of a du run, else 0
    QMap<QString, qint64> looseBytes; // the plan's
    qint64 mappedFolderCount = 0; // the partition maps' nodes
    qint64 discoveredBytes = 0; // loose bytes and partition totals, held to the largest qint64
};

// Told the folders and bytes counted so far and where the walk is.
using VevirOduzWalkProgress = std::function<void(qint64 count, qint64 bytes, const QString& location)>;

// Plans the partitions of the volume at the rules' root and measures them: those the index covers
// from the index (prepared first, its own progress passed on), every other one with a du run, at
// most `maximumConcurrentProcesses` at once, a new one started as one ends. A stop while du runs
// ends the running tools, starts no other one and returns what was measured. Throws the plan's
// error; CancellationError when stopped between partitions taken from the index; the error of a du
// run that could not be started or read, after the other runs were ended. Blocks: call on a worker.
VevirOduzWalkResult mapVevirOduzPartitions(const VevirOduzPartitionWalk& walk, const VevirOduzFolderRules& rules,
                                           const QUuid& scanIdentifier, const VevirOduzWalkProgress& progress,
                                           std::stop_token stop);

} // namespace corvane
