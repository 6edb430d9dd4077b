/*
 * Turns raw readings of disk space, memory and running applications into snapshots and a ranked
 * list for the storage status. The readings come in through a set of replaceable functions;
 * hostSources fills it for the real machine, and the constructor takes whichever set it is given.
 * Each call asks its sources afresh and keeps nothing between calls, so the stored set is the one
 * thing the calls share. Unsigned kernel figures are capped on their way into signed fields.
 */
#include "status/StorageStatusReader.h"

#include "platform/concurrency/Clock.h"
#include "platform/foundation/AppPaths.h"
#include "platform/system/ProcessTable.h"
#include "platform/system/VolumeSpace.h"

#include <QDir>

#include <algorithm>
#include <limits>

namespace corvane {

namespace {

// Kept unsigned because std::min needs both arguments of one type.
constexpr quint64 largestInt64 = static_cast<quint64>(std::numeric_limits<qint64>::max());

// A plain cast would turn a figure above the signed range negative: 9223372036854775808 would
// become the lowest qint64, while here it becomes 9223372036854775807.
qint64 cappedToInt64(quint64 value)
{
    return static_cast<qint64>(std::min(value, largestInt64));
}

} // namespace

StorageStatusReader::Sources StorageStatusReader::hostSources(const QString& procRoot)
{
    Sources sources;
    sources.homePath = [] { return QDir::homePath(); };
    sources.volumeCapacities = [](const QString& path) -> std::optional<VolumeCapacities> {
        const std::optional<VolumeSpace> space = readVolumeSpace(path);
        if (!space)
            return std::nullopt;
        // This host keeps no purgeable space apart, so important use gets what any use gets.
        const qint64 available = cappedToInt64(space->availableBytes);
        return VolumeCapacities{available, available, cappedToInt64(space->totalBytes)};
    };
    // The root is captured by value in these functions because they outlive this call and its
    // reference parameter.
    sources.memoryStatistics = [procRoot] { return readHostMemoryStatistics(procRoot); };
    sources.memoryPressureLevel = [procRoot] { return currentMemoryPressureLevel(procRoot); };
    sources.runningApplications = [procRoot] { return listRunningApplications(procRoot); };
    sources.residentBytes = [procRoot](qint64 processIdentifier) {
        return readProcessResidentBytes(processIdentifier, procRoot);
    };
    sources.ownBundleIdentifier = AppPaths::bundleIdentifier();
    sources.clock = &Clock::system();
    return sources;
}

StorageStatusReader::StorageStatusReader(Sources sources)
    : sources_(std::move(sources))
{
    // Sources leaves the clock null by default and the snapshots dereference it unchecked, so it
    // is filled in here. The functions get no such default: a hand-built set must provide the ones
    // its readings call.
    if (!sources_.clock)
        sources_.clock = &Clock::system();
}

std::optional<StorageCapacitySnapshot> StorageStatusReader::readStorageSnapshot(qint64 recoveryVaultBytes) const
{
    const std::optional<VolumeCapacities> capacities = sources_.volumeCapacities(sources_.homePath());
    if (!capacities || !capacities->total)
        return std::nullopt;
    // Falls back only on a missing figure, not on zero: none and 500 give 500, 0 and 500 give 0,
    // and two missing figures give 0. An unknown total, by contrast, gives no snapshot at all.
    const qint64 available = capacities->availableForImportantUsage.value_or(capacities->available.value_or(0));
    return StorageCapacitySnapshot{
        std::max<qint64>(available, 0),
        *capacities->total,
        std::max<qint64>(recoveryVaultBytes, 0),
        sources_.clock->now(),
    };
}

std::optional<MemoryUsageSnapshot> StorageStatusReader::readMemorySnapshot() const
{
    const std::optional<HostMemoryStatistics> statistics = sources_.memoryStatistics();
    // A total of zero counts as a failed query, so a snapshot that is returned has a total above
    // zero.
    if (!statistics || statistics->totalBytes == 0)
        return std::nullopt;

    MemoryUsageSnapshot snapshot;
    snapshot.totalBytes = cappedToInt64(statistics->totalBytes);
    snapshot.wiredBytes = cappedToInt64(statistics->wiredBytes);
    snapshot.activeBytes = cappedToInt64(statistics->activeBytes);
    snapshot.compressedBytes = cappedToInt64(statistics->compressedBytes);
    snapshot.inactiveBytes = cappedToInt64(statistics->inactiveBytes);
    snapshot.purgeableBytes = cappedToInt64(statistics->purgeableBytes);
    // Use is held to the total so that the result can't go below zero: 16 GB with 10 GB in use
    // leaves 6 GB, and 16 GB with 18 GB counted as in use leaves 0.
    snapshot.availableBytes =
        snapshot.totalBytes - std::min(cappedToInt64(statistics->inUseBytes()), snapshot.totalBytes);
    snapshot.refreshedAt = sources_.clock->now();
    snapshot.pressureLevel = sources_.memoryPressureLevel();
    return snapshot;
}

QList<MemoryConsumer> StorageStatusReader::topMemoryConsumers(int limit) const
{
    QList<MemoryConsumer> consumers;
    for (const RunningApplication& application : sources_.runningApplications()) {
        if (std::optional<MemoryConsumer> consumer = memoryConsumer(application))
            consumers.append(std::move(*consumer));
    }
    std::stable_sort(consumers.begin(), consumers.end(), [](const MemoryConsumer& left, const MemoryConsumer& right) {
        return left.residentBytes > right.residentBytes;
    });
    // The clamp matters in both directions: a negative limit gives an empty list, and a limit of 5
    // with 3 consumers stays at 3, where a bare resize would add two blank entries.
    consumers.resize(std::clamp<qsizetype>(limit, 0, consumers.size()));
    return consumers;
}

// The checks on data already at hand come first, so the memory of a process is read only for an
// application that can be listed.
std::optional<MemoryConsumer> StorageStatusReader::memoryConsumer(const RunningApplication& application) const
{
    if (application.activationPolicy != ApplicationActivationPolicy::regular)
        return std::nullopt;
    if (application.isTerminated || application.processIdentifier <= 0)
        return std::nullopt;
    // Two missing identifiers count as the same, so an unidentified application is skipped
    // when this application has no identifier either.
    if (application.bundleIdentifier == sources_.ownBundleIdentifier)
        return std::nullopt;
    const std::optional<quint64> resident = sources_.residentBytes(application.processIdentifier);
    if (!resident || *resident == 0)
        return std::nullopt;
    // The process identifier keeps two instances of one application apart: process 4312 gives
    // "org.example.editor-4312", or "process-4312" when there is no bundle identifier.
    return MemoryConsumer{
        application.bundleIdentifier.value_or(QStringLiteral("process")) + QLatin1Char('-')
            + QString::number(application.processIdentifier),
        application.localizedName.value_or(QStringLiteral("Unknown App")),
        cappedToInt64(*resident),
    };
}

} // namespace corvane
