#pragma once

#include <cstdint>

namespace corvane {

enum class PerformanceOpportunityKind : std::uint8_t {
    memoryPressure,
    sustainedCPU,
    thermalPressure,
    storageHeadroom,
    restartContext,
};

} // namespace corvane
