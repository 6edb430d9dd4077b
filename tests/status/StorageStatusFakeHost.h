/*
 * Supplies a StorageStatusReader with readings held in memory, so tests can decide what the
 * machine appears to report. Setters store values and sources() returns callbacks that fetch them
 * at the moment of each reading, so a change made after the reader was built shows in its next
 * reading. One mutex guards the stored values, since the callbacks may run on other threads than
 * the setters.
 */
#pragma once

#include "status/StorageStatusReader.h"

#include <QHash>

#include <memory>
#include <mutex>

namespace corvane::test {

// A host whose readings the test sets; the reader calls it from worker threads.
class StorageStatusFakeHost : public std::enable_shared_from_this<StorageStatusFakeHost> {
public:
    using VolumeCapacities = StorageStatusReader::VolumeCapacities;

    void setVolume(std::optional<VolumeCapacities> volume)
    {
        std::lock_guard lock(mutex_);
        volume_ = volume;
    }
    void setMemory(std::optional<HostMemoryStatistics> memory)
    {
        std::lock_guard lock(mutex_);
        memory_ = memory;
    }
    void setPressure(MemoryPressureLevel pressure)
    {
        std::lock_guard lock(mutex_);
        pressure_ = pressure;
    }
    void setApplications(QList<RunningApplication> applications)
    {
        std::lock_guard lock(mutex_);
        applications_ = std::move(applications);
    }
    // No value removes the entry, which makes the process unreadable; zero bytes is stored and
    // stays a distinct case.
    void setResident(qint64 processIdentifier, std::optional<quint64> bytes)
    {
        std::lock_guard lock(mutex_);
        if (bytes)
            resident_.insert(processIdentifier, *bytes);
        else
            resident_.remove(processIdentifier);
    }
    // Empty until the volume callback has run; afterwards the path of its latest call.
    QString volumePathAsked() const
    {
        std::lock_guard lock(mutex_);
        return volumePathAsked_;
    }

    StorageStatusReader::Sources
    sources(const Clock& clock, std::optional<QString> ownBundleIdentifier = QStringLiteral("app.corvane.Corvane"))
    {
        // The host must already be owned by a shared_ptr, or shared_from_this throws. Each
        // capturing callback holds that pointer, so the host lives as long as any reader that
        // keeps the callbacks.
        const std::shared_ptr<StorageStatusFakeHost> self = shared_from_this();
        StorageStatusReader::Sources sources;
        sources.homePath = [] { return QStringLiteral("/Users/tester"); };
        sources.volumeCapacities = [self](const QString& path) {
            std::lock_guard lock(self->mutex_);
            self->volumePathAsked_ = path;
            return self->volume_;
        };
        sources.memoryStatistics = [self] {
            std::lock_guard lock(self->mutex_);
            return self->memory_;
        };
        sources.memoryPressureLevel = [self] {
            std::lock_guard lock(self->mutex_);
            return self->pressure_;
        };
        sources.runningApplications = [self] {
            std::lock_guard lock(self->mutex_);
            return self->applications_;
        };
        sources.residentBytes = [self](qint64 processIdentifier) -> std::optional<quint64> {
            std::lock_guard lock(self->mutex_);
            const auto found = self->resident_.constFind(processIdentifier);
            if (found == self->resident_.cend())
                return std::nullopt;
            return *found;
        };
        sources.ownBundleIdentifier = std::move(ownBundleIdentifier);
        // Kept as a plain pointer, so the clock must outlive the reader.
        sources.clock = &clock;
        return sources;
    }

private:
    // Mutable so that the const getter can lock it.
    mutable std::mutex mutex_;
    std::optional<VolumeCapacities> volume_;
    std::optional<HostMemoryStatistics> memory_;
    MemoryPressureLevel pressure_ = MemoryPressureLevel::normal;
    QList<RunningApplication> applications_;
    QHash<qint64, quint64> resident_;
    QString volumePathAsked_;
};

// A regular application with a Dock icon.
inline RunningApplication regularApplication(qint64 processIdentifier, std::optional<QString> bundleIdentifier,
                                             std::optional<QString> name)
{
    // The activation policy stays at its default, and the path follows from the identifier: 7
    // gives /Applications/App7.app.
    RunningApplication application;
    application.processIdentifier = processIdentifier;
    application.bundlePath = QStringLiteral("/Applications/App%1.app").arg(processIdentifier);
    application.bundleIdentifier = std::move(bundleIdentifier);
    application.localizedName = std::move(name);
    return application;
}

} // namespace corvane::test
