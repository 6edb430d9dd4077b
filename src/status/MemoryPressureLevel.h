#pragma once

#include <QString>

#include <optional>

namespace corvane {

// The three steps of memory pressure, numbered as the kernel numbers them.
enum class MemoryPressureLevel : int {
    normal = 1,
    warning = 2,
    critical = 4,
};

constexpr int rawValue(MemoryPressureLevel level)
{
    return static_cast<int>(level);
}

// None for any number that is not a level (0, 3, 5 and above).
std::optional<MemoryPressureLevel> memoryPressureLevelFromRawValue(int rawValue);

// The level for a kernel reading: below 2 normal, 2 and 3 warning, 4 and above critical;
// a reading that could not be taken counts as normal.
MemoryPressureLevel memoryPressureLevelForKernelValue(std::optional<int> kernelValue);

// The host's memory pressure now, from the process file system at procRoot; normal when the
// host cannot be asked.
MemoryPressureLevel currentMemoryPressureLevel(const QString& procRoot = QStringLiteral("/proc"));

} // namespace corvane
