#pragma once

#include "platform/system/PowerConditions.h"
#include "status/MemoryPressureLevel.h"

namespace corvane {

// The 0 to 100 score of the machine's state: 100 with nothing to look at, lowered by what
// needs attention (security checks to fix, startup items to look at, memory pressure, a nearly
// full startup volume, heat, a busy processor). `freeShare` is free ÷ total of the startup
// volume; `cpuPercent` the whole machine's load.
int healthScore(int securityChecksNeedingFix, int startupFindingsNeedingLook, MemoryPressureLevel memoryPressure,
                double freeShare, ThermalState thermalState, double cpuPercent);

} // namespace corvane
