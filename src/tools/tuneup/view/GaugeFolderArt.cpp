/*
 * Turns the integer phase that QML passes into a GaugeFolderPhase and hands it, with the other
 * arguments unchanged, to gaugeNeedleAngle or gaugeAccessibilityLabel, which work out the result.
 */
#include "GaugeFolderArt.h"

#include "tools/tuneup/GaugeFolderFigures.h"

namespace corvane {

namespace {

// GaugeFolder.Phase counts as GaugeFolderPhase does; anything else reads as idle.
GaugeFolderPhase gaugeFolderPhaseOf(int phase)
{
    // An int from QML can hold a value outside the enumeration: 1 gives running, 2 gives done, and
    // 0, -1 or 7 give idle.
    return phase == 1 ? GaugeFolderPhase::running : phase == 2 ? GaugeFolderPhase::done : GaugeFolderPhase::idle;
}

} // namespace

GaugeFolderArt::GaugeFolderArt(QObject* parent)
    : QObject(parent)
{
}

double GaugeFolderArt::needleAngle(int phase, double progress, bool needsAttention, bool settled) const
{
    return gaugeNeedleAngle(gaugeFolderPhaseOf(phase), progress, needsAttention, settled);
}

QString GaugeFolderArt::accessibilityLabel(int phase, const QString& tag, double progress, const QString& note) const
{
    return gaugeAccessibilityLabel(gaugeFolderPhaseOf(phase), tag, progress, note);
}

} // namespace corvane
