#pragma once

#include "tools/veviroduz/FastVevirOduzDirectoryMap.h"
#include "tools/veviroduz/VevirOduzCompletedPartition.h"

#include <QMap>
#include <QString>
#include <QUuid>

#include <stop_token>
#include <vector>

namespace corvane {

// The map of a volume named `volumeName`: the loose bytes at their folders and every partition's
// map grafted at its place, the folders that were cut adding up what lies in them. Throws
// CancellationError when `stop` is requested, checked before each table entry and partition and
// while a partition is copied.
FastVevirOduzDirectoryMap assembleVevirOduzMap(const QString& volumeName,
                                               const std::vector<VevirOduzCompletedPartition>& partitions,
                                               const QMap<QString, qint64>& looseBytes, const QUuid& scanIdentifier,
                                               const std::stop_token& stop);

} // namespace corvane
