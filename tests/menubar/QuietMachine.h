#pragma once

#include "menubar/nudges/NudgeEngine.h"
#include "status/StorageStatusReader.h"

#include <QFuture>

namespace corvane::test {

// A machine with nothing to report to the nudge engine: empty readings, no window in front or
// on screen, no screens, an inactive application, an unlocked screen, no Full Disk Access and
// an empty Trash; recording and quitting do nothing. Tests change what their case needs.
inline NudgeEngine::Environment quietNudgeEnvironment(Clock& clock)
{
    NudgeEngine::Environment environment;
    environment.clock = &clock;
    environment.sample = [] { return SystemStatsReading(); };
    environment.frontmostApplicationPath = [] { return std::optional<QString>(); };
    environment.frontmostProcessIdentifier = [] { return std::optional<qint64>(); };
    environment.onScreenWindows = [] { return std::optional<QList<DesktopWindow>>(); };
    environment.screenSizes = [] { return QList<QSizeF>(); };
    environment.applicationIsActive = [] { return false; };
    environment.screenIsLocked = [] { return false; };
    environment.recordWeeklySpace = [](qint64, const QDateTime&) { return QtFuture::makeReadyFuture(); };
    environment.hasFullDiskAccess = [] { return false; };
    environment.measureTrash = [] { return qint64(0); };
    environment.quitApplication = [](qint64, const std::optional<QString>&) {};
    environment.bringMainWindowForward = [] {};
    return environment;
}

// The storage reader's sources for a home of "/home/tester" whose volume reports `volume`
// (nothing by default), with no memory figures and no running applications.
inline StorageStatusReader::Sources
quietStorageSources(const Clock& clock, std::optional<StorageStatusReader::VolumeCapacities> volume = std::nullopt)
{
    StorageStatusReader::Sources sources;
    sources.homePath = [] { return QStringLiteral("/home/tester"); };
    sources.volumeCapacities = [volume](const QString&) { return volume; };
    sources.memoryStatistics = [] { return std::optional<HostMemoryStatistics>(); };
    sources.memoryPressureLevel = [] { return MemoryPressureLevel::normal; };
    sources.runningApplications = [] { return QList<RunningApplication>(); };
    sources.residentBytes = [](qint64) { return std::optional<quint64>(); };
    sources.clock = &clock;
    return sources;
}

} // namespace corvane::test
