/*
 * Starts from 100 and subtracts one independent penalty per input, then clamps the sum. Two
 * checks, one finding, warning pressure, a free share of 0.08, serious heat and 90 percent load
 * give 100 - 16 - 3 - 10 - 12 - 10 - 5 = 44.
 */
#include "status/HealthScore.h"

#include <QtGlobal>

#include <algorithm>

namespace corvane {

namespace {

qint64 memoryPressurePenalty(MemoryPressureLevel level)
{
    switch (level) {
    case MemoryPressureLevel::warning:
        return 10;
    case MemoryPressureLevel::critical:
        return 25;
    case MemoryPressureLevel::normal:
        break;
    }
    return 0;
}

qint64 freeSharePenalty(double freeShare)
{
    // Tested from the tightest limit up, so only one step applies. Exactly 0.05 costs 12, not 20,
    // and a NaN share fails every comparison and costs nothing.
    if (freeShare < 0.05)
        return 20;
    if (freeShare < 0.10)
        return 12;
    if (freeShare < 0.15)
        return 6;
    return 0;
}

qint64 thermalPenalty(ThermalState state)
{
    switch (state) {
    case ThermalState::serious:
        return 10;
    case ThermalState::critical:
        return 20;
    case ThermalState::nominal:
    case ThermalState::fair:
        break;
    }
    return 0;
}

} // namespace

int healthScore(int securityChecksNeedingFix, int startupFindingsNeedingLook, MemoryPressureLevel memoryPressure,
                double freeShare, ThermalState thermalState, double cpuPercent)
{
    // 64-bit, so that no count can wrap the score around before it is clamped.
    qint64 score = 100;
    score -= 8 * qint64(securityChecksNeedingFix);
    score -= 3 * qint64(startupFindingsNeedingLook);
    score -= memoryPressurePenalty(memoryPressure);
    score -= freeSharePenalty(freeShare);
    score -= thermalPenalty(thermalState);
    if (cpuPercent > 85)
        score -= 5;
    // Clamping comes before the narrowing, so the cast to int cannot lose anything.
    return int(std::clamp<qint64>(score, 0, 100));
}

} // namespace corvane
