/*
 * Combines two separate looks at the same process file system, so a missing percentage still
 * leaves a usable level.
 */
#include "tools/tuneup/TuneUpMemoryReading.h"

#include "platform/system/HostMemoryStatistics.h"

namespace corvane {

TuneUpMemoryReading TuneUpMemoryReading::current(const QString& procRoot)
{
    TuneUpMemoryReading reading;
    reading.level = currentMemoryPressureLevel(procRoot);
    // 30 percent free gives 0.7.
    if (const std::optional<int> free = readFreeMemoryPercent(procRoot))
        reading.usedFraction = 1 - double(*free) / 100;
    return reading;
}

} // namespace corvane
