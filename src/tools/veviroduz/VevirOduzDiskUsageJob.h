#pragma once

#include "tools/veviroduz/VevirOduzCompletedPartition.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <stop_token>

namespace corvane {

// Runs the disk-usage tool with the arguments, hands its output over as it arrives and returns its
// termination status; a stop ends the tool. Throws when the tool cannot be started or its output
// cannot be read.
using VevirOduzDiskUsageRunner = std::function<int(
    const QStringList& arguments, const std::function<void(QByteArrayView)>& output, std::stop_token stop)>;

// "/usr/bin/du" with messages in plain "C", its errors to the null device.
VevirOduzDiskUsageRunner hostDiskUsageRunner();

// What du is asked for one partition: sizes of allocated space in KiB, one file system, folders
// down to `maximumDepth` below the partition, the volume-mount, index, event-log and temporary
// folders skipped at any depth, and a NUL after each record, as a line feed may be part of a name.
QStringList vevirOduzDiskUsageArguments(int maximumDepth, const QByteArray& partitionPath);

// Measures one partition with du, parsing the output while it streams. A tool that meets a folder
// it cannot read still maps the rest, and says so only by its status. Throws the runner's errors.
VevirOduzCompletedPartition runVevirOduzDiskUsageJob(const VevirOduzDiskUsageRunner& runDiskUsage,
                                                     const QByteArray& partitionPath, const QStringList& baseComponents,
                                                     int maximumDepth, const QUuid& scanIdentifier,
                                                     std::stop_token stop);

} // namespace corvane
