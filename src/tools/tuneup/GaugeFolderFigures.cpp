/*
 * Works out the gauge's needle angle, its running percentage and its spoken label from the phase
 * and progress. The angle and the percentage put progress through the same check, so a value that
 * is negative or not finite leaves the needle at rest and reads as 0 percent.
 */
#include "tools/tuneup/GaugeFolderFigures.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

constexpr double gaugeRestingAngle = -62;

// The share of the dial the running needle covers, or none for a progress that says nothing.
bool gaugeProgressCounts(double progress)
{
    return std::isfinite(progress) && progress >= 0;
}

} // namespace

double gaugeNeedleAngle(GaugeFolderPhase phase, double progress, bool needsAttention, bool settled)
{
    switch (phase) {
    case GaugeFolderPhase::idle:
        break;
    case GaugeFolderPhase::running:
        // Half way gives -62 + 110 * 0.5 = -7 degrees. Full progress gives 48, the same angle as a
        // settled result that needs no attention.
        if (gaugeProgressCounts(progress))
            return gaugeRestingAngle + 110 * std::min(progress, 1.0);
        break;
    case GaugeFolderPhase::done:
        if (settled)
            return needsAttention ? 4 : 48;
        break;
    }
    return gaugeRestingAngle;
}

int gaugeRunningPercent(double progress)
{
    if (!gaugeProgressCounts(progress))
        return 0;
    // Cutting instead of rounding keeps 100 for finished work: 0.999 gives 99.
    return int(std::trunc(100 * std::min(progress, 1.0)));
}

QString gaugeAccessibilityLabel(GaugeFolderPhase phase, const QString& tag, double progress, const QString& note)
{
    switch (phase) {
    case GaugeFolderPhase::idle:
        break;
    case GaugeFolderPhase::running:
        return QStringLiteral("Tune-up running, %1 percent").arg(gaugeRunningPercent(progress));
    case GaugeFolderPhase::done:
        return note;
    }
    return tag.isEmpty() ? QStringLiteral("Tune-up folder") : QStringLiteral("Tune-up folder, ") + tag;
}

} // namespace corvane
