#pragma once

#include "status/MemoryPressureLevel.h"
#include "status/ProcessUsage.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace corvane {

// One reading of the machine's load; kept in memory only.
struct LoadSample {
    QDateTime at;
    MemoryPressureLevel memoryPressure = MemoryPressureLevel::normal;
    std::optional<ProcessUsage> heaviestApp; // the heaviest application that may be asked to quit
    std::optional<QString> frontmostAppPath; // the bundle of the application in front

    bool operator==(const LoadSample&) const = default;
};

} // namespace corvane
