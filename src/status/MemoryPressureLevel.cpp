/*
 * Converts integers to pressure levels in two ways: an exact one that rejects unknown numbers, and
 * a tolerant one, used for the live reading, that places every number in a range. For 3 the first
 * gives none and the second gives warning.
 */
#include "status/MemoryPressureLevel.h"

#include "platform/system/MemoryPressureReading.h"

namespace corvane {

std::optional<MemoryPressureLevel> memoryPressureLevelFromRawValue(int rawValue)
{
    switch (rawValue) {
    case 1:
        return MemoryPressureLevel::normal;
    case 2:
        return MemoryPressureLevel::warning;
    case 4:
        return MemoryPressureLevel::critical;
    default:
        return std::nullopt;
    }
}

MemoryPressureLevel memoryPressureLevelForKernelValue(std::optional<int> kernelValue)
{
    if (!kernelValue || *kernelValue < 2)
        return MemoryPressureLevel::normal;
    if (*kernelValue < 4)
        return MemoryPressureLevel::warning;
    return MemoryPressureLevel::critical;
}

MemoryPressureLevel currentMemoryPressureLevel(const QString& procRoot)
{
    return memoryPressureLevelForKernelValue(readKernelMemoryPressureLevel(procRoot));
}

} // namespace corvane
