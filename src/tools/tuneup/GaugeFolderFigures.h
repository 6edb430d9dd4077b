#pragma once

#include <QString>

namespace corvane {

// What the Tune-up folder's gauge shows in each of its phases.
enum class GaugeFolderPhase { idle, running, done };

// The needle's angle in degrees, 0 pointing straight up and positive turning clockwise: the
// warm zone while idle, the share of fixes done while running (a share that is negative or not
// finite leaves it in the warm zone), and once the done picture has settled the green zone, or
// the top of the dial when something needs attention.
double gaugeNeedleAngle(GaugeFolderPhase phase, double progress, bool needsAttention, bool settled);

// The running share as a whole percentage, cut toward zero: 0 to 100.
int gaugeRunningPercent(double progress);

// What a screen reader says for the folder; the tag may be empty for none.
QString gaugeAccessibilityLabel(GaugeFolderPhase phase, const QString& tag, double progress, const QString& note);

} // namespace corvane
