#pragma once

#include "status/MemoryPressureLevel.h"

#include <QString>

#include <optional>

namespace corvane {

// The live memory figures the Tune-up start page shows, and what decides whether freeing
// memory is offered.
struct TuneUpMemoryReading {
    MemoryPressureLevel level = MemoryPressureLevel::normal;
    std::optional<double> usedFraction; // 0–1; none when it could not be read

    bool operator==(const TuneUpMemoryReading&) const = default;

    // A fresh reading of the host's process file system; never fails (normal pressure and no
    // fraction when nothing can be read). Any thread.
    static TuneUpMemoryReading current(const QString& procRoot = QStringLiteral("/proc"));
};

} // namespace corvane
