/*
 * Measures the planned partitions in two passes: first those the index covers, one after another,
 * then the rest with du runs side by side. Both passes give the same kind of completed partition
 * and feed it through one step that adds to the running result and reports progress. The loose
 * bytes are counted before either pass, so the reported sums include them. A stop during the index
 * pass throws, while a stop during the du pass still returns what was gathered.
 */
#include "tools/veviroduz/VevirOduzPartitionWalk.h"

#include "disk/DiskIndex.h"
#include "disk/DiskIndexPaths.h"
#include "platform/concurrency/BoundedTaskGroup.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "tools/veviroduz/VevirOduzCompactMapBuilder.h"
#include "tools/veviroduz/VevirOduzFolderRules.h"
#include "tools/veviroduz/VevirOduzPartitionPlan.h"

#include <QVarLengthArray>

#include <algorithm>
#include <limits>
#include <optional>
#include <span>

namespace corvane {

namespace {

constexpr qint64 walkLargestBytes = std::numeric_limits<qint64>::max();

// Any overflow yields the largest value, which fits only because the amounts added here are not
// negative.
qint64 walkSaturatingSum(qint64 total, qint64 more)
{
    qint64 sum = 0;
    return __builtin_add_overflow(total, more, &sum) ? walkLargestBytes : sum;
}

QString walkLocationOf(const QByteArray& partition)
{
    return pathText(lastPathComponent(partition));
}

// A partition's map from the index's totals: each folder down to the depth measured whole. A
// folder the index does not know gives the root alone.
VevirOduzCompletedPartition walkIndexPartition(const DiskIndex& index, const QByteArray& partition,
                                               QStringList baseComponents, int maximumDepth,
                                               const QUuid& scanIdentifier)
{
    const QByteArray last = lastPathComponent(partition);
    VevirOduzCompactMapBuilder builder(last.isEmpty() || last == "/" ? QStringLiteral("Macintosh HD") : pathText(last));
    for (const DiskIndexFolderTotals& folder : index.folderTotals(partition, maximumDepth)) {
        // The views borrow the folder's component bytes, which stay alive for this turn of the
        // loop. Up to 32 levels fit without a heap allocation, more than the default depth of 14.
        QVarLengthArray<QByteArrayView, 32> components;
        for (const QByteArray& component : folder.relativeComponents)
            components.append(component);
        const qint64 node = builder.nodeIndex(std::span<const QByteArrayView>(components.data(), components.size()));
        // Raised to 0 before the cast to unsigned; -1 would otherwise become 18446744073709551615
        // bytes.
        builder.setMeasuredTotal(static_cast<quint64>(std::max<qint64>(folder.totals.allocatedBytes, 0)), node);
    }
    // The status is 0 because no tool ran for this partition.
    return VevirOduzCompletedPartition{builder.finish(scanIdentifier), 0, partition, std::move(baseComponents)};
}

// Lives for one call of run(), which moves the result out. It holds references to the walk, the
// rules and the progress function, so these must outlive it.
class VevirOduzWalker {
public:
    VevirOduzWalker(const VevirOduzPartitionWalk& walk, const VevirOduzFolderRules& rules, const QUuid& scanIdentifier,
                    const VevirOduzWalkProgress& progress, std::stop_token stop)
        : walk_(walk)
        , rules_(rules)
        , scanIdentifier_(scanIdentifier)
        , progress_(progress)
        , stop_(std::move(stop))
    {
    }

    VevirOduzWalkResult run()
    {
        const VevirOduzPartitionPlan plan = makeVevirOduzPartitionPlan(*walk_.directoryReader, rules_);
        std::vector<QByteArray> covered;
        std::vector<QByteArray> measuredByDu;
        for (const QByteArray& partition : plan.partitions) {
            // Asked before the index is prepared; without an index every partition goes to du.
            if (walk_.index && walk_.index->covers(partition))
                covered.push_back(partition);
            else
                measuredByDu.push_back(partition);
        }

        // Seeds the byte count, so that the first partition's report already contains the loose
        // files.
        result_.looseBytes = plan.looseBytes;
        for (qint64 bytes : plan.looseBytes)
            result_.discoveredBytes = walkSaturatingSum(result_.discoveredBytes, bytes);

        // Preparing the index may load or walk it, so that is skipped when no partition would use
        // it.
        if (!covered.empty())
            takeFromIndex(covered);
        runDiskUsageJobs(measuredByDu);
        return std::move(result_);
    }

private:
    void takeFromIndex(const std::vector<QByteArray>& covered)
    {
        // While the index loads or walks, its own progress is what there is to show.
        walk_.index->prepare([this](const DiskIndexProgress& indexProgress) {
            // These figures are only passed on, not added to the result; the first partition added
            // below reports the walk's own counts again.
            report(indexProgress.directories, indexProgress.bytes, indexProgress.currentFolder);
        });
        for (const QByteArray& partition : covered) {
            // Throws out of the whole walk, so partitions already taken from the index are not
            // returned.
            throwIfStopped(stop_);
            add(walkIndexPartition(*walk_.index, partition, vevirOduzBaseComponents(rules_.rootPath(), partition),
                                   walk_.maximumDepth, scanIdentifier_));
        }
    }

    void runDiskUsageJobs(const std::vector<QByteArray>& partitions)
    {
        if (partitions.empty())
            return;
        // One slot per partition, sized up front: each job writes only its own slot, so the jobs
        // need no lock between them and the vector never moves under them.
        std::vector<std::optional<VevirOduzCompletedPartition>> measured(partitions.size());
        const BoundedTaskGroup group(walk_.maximumConcurrentProcesses, walk_.jobPool,
                                     walk_.jobPool ? BoundedTaskGroup::PoolUse::reserved
                                                   : BoundedTaskGroup::PoolUse::shared);
        try {
            group.run(
                partitions.size(),
                [&](std::size_t index, std::stop_token jobStop) {
                    // The paths and the walk are used by reference, which holds because the
                    // group's run blocks until its jobs are done.
                    measured[index] =
                        runVevirOduzDiskUsageJob(walk_.runDiskUsage, partitions[index],
                                                 vevirOduzBaseComponents(rules_.rootPath(), partitions[index]),
                                                 walk_.maximumDepth, scanIdentifier_, std::move(jobStop));
                },
                [&](std::size_t index) {
                    // Takes the finished partition out of its slot and empties the slot, so
                    // results are not held in two places. This step changes the shared result
                    // without a lock and so must not run for two partitions at once.
                    VevirOduzCompletedPartition partition = std::move(*measured[index]);
                    measured[index].reset();
                    // A zero does not erase an earlier failure: statuses 1, 0, 0 leave 1. The
                    // partition is added either way.
                    if (partition.terminationStatus != 0)
                        result_.terminationStatus = partition.terminationStatus;
                    add(std::move(partition));
                },
                stop_);
        } catch (const CancellationError&) {
            // Stopped: what was measured is handed back; the caller tells how the scan ended.
            if (!stop_.stop_requested())
                throw;
        }
    }

    void add(VevirOduzCompletedPartition partition)
    {
        result_.mappedFolderCount = walkSaturatingSum(result_.mappedFolderCount, partition.map.nodeCount());
        // Node 0 is the root, whose total stands for the whole partition; a map without that
        // record adds 0 bytes.
        const std::optional<VevirOduzCompactNodeRecord> root = partition.map.record(0);
        const quint64 rootBytes = root ? root->allocatedBytes : 0;
        // The unsigned total is capped before the cast, as a value above the largest qint64 would
        // turn negative.
        result_.discoveredBytes = walkSaturatingSum(
            result_.discoveredBytes, static_cast<qint64>(std::min<quint64>(rootBytes, walkLargestBytes)));
        // Read before the move below, which takes the scan root away with the partition.
        const QString location = walkLocationOf(partition.scanRoot);
        result_.partitions.push_back(std::move(partition));
        report(result_.mappedFolderCount, result_.discoveredBytes, location);
    }

    void report(qint64 count, qint64 bytes, const QString& location) const
    {
        // Calling an empty std::function would throw, so a walk without a listener passes here
        // silently.
        if (progress_)
            progress_(count, bytes, location);
    }

    const VevirOduzPartitionWalk& walk_;
    const VevirOduzFolderRules& rules_;
    QUuid scanIdentifier_;
    const VevirOduzWalkProgress& progress_;
    std::stop_token stop_;
    VevirOduzWalkResult result_;
};

} // namespace

VevirOduzWalkResult mapVevirOduzPartitions(const VevirOduzPartitionWalk& walk, const VevirOduzFolderRules& rules,
                                           const QUuid& scanIdentifier, const VevirOduzWalkProgress& progress,
                                           std::stop_token stop)
{
    return VevirOduzWalker(walk, rules, scanIdentifier, progress, std::move(stop)).run();
}

} // namespace corvane
