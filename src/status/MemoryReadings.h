#pragma once

#include "status/MemoryPressureLevel.h"

#include <QDateTime>
#include <QString>

namespace corvane {

// Physical memory as one reading. availableBytes is total less wired, active and compressed
// memory, never below 0.
struct MemoryUsageSnapshot {
    qint64 availableBytes = 0;
    qint64 totalBytes = 0;
    qint64 wiredBytes = 0;
    qint64 activeBytes = 0;
    qint64 inactiveBytes = 0;
    qint64 compressedBytes = 0;
    qint64 purgeableBytes = 0;
    QDateTime refreshedAt;
    MemoryPressureLevel pressureLevel = MemoryPressureLevel::normal;

    bool operator==(const MemoryUsageSnapshot&) const = default;
};

// An application among those using the most memory.
struct MemoryConsumer {
    QString id; // "<bundle identifier or process>-<process identifier>"
    QString name; // the application's name, or "Unknown App"
    qint64 residentBytes = 0;

    bool operator==(const MemoryConsumer&) const = default;
};

} // namespace corvane
