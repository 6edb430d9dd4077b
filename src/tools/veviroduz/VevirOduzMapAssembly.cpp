/*
 * Builds one map from loose byte counts and finished partitions by feeding both into a single
 * builder, which is finished once everything is in.
 */
#include "tools/veviroduz/VevirOduzMapAssembly.h"

#include "platform/concurrency/StopToken.h"
#include "tools/veviroduz/VevirOduzCompactMapBuilder.h"

namespace corvane {

FastVevirOduzDirectoryMap assembleVevirOduzMap(const QString& volumeName,
                                               const std::vector<VevirOduzCompletedPartition>& partitions,
                                               const QMap<QString, qint64>& looseBytes, const QUuid& scanIdentifier,
                                               const std::stop_token& stop)
{
    VevirOduzCompactMapBuilder builder(volumeName);
    // QMap iterates in key order, so the same table reaches the builder in the same order on each
    // run. Empty pieces are dropped: "a//b/" gives "a", "b".
    for (auto entry = looseBytes.constBegin(); entry != looseBytes.constEnd(); ++entry) {
        throwIfStopped(stop);
        builder.addLooseBytes(entry.value(),
                              builder.nodeIndex(entry.key().split(QLatin1Char('/'), Qt::SkipEmptyParts)));
    }
    for (const VevirOduzCompletedPartition& partition : partitions) {
        throwIfStopped(stop);
        builder.graft(partition.map, partition.baseComponents, stop);
    }
    return FastVevirOduzDirectoryMap::from(builder.finish(scanIdentifier));
}

} // namespace corvane
