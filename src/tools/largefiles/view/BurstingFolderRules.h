#pragma once

#include <QString>

#include <optional>

namespace corvane {

// The Large & Old Files folder picture worked out from its phase and its motion state.

enum class BurstingFolderPhase { idle, scanning, done };

// Base lengths, before the canvas's scale.
struct BurstingFolderShape {
    double panelHeight = 160; // the back panel
    double swell = 0; // how far the back panel's frame grows, 0 to 1
    double lift = 0; // how far the papers rise
    bool fullStuffing = true; // the three papers, else the two plain ones
    double frontWidth = 248;
    double frontHeight = 118;
    double frontTopRadius = 22;

    bool operator==(const BurstingFolderShape&) const = default;
};

// `bulge` is the swelling of the scanning folder, 0 to 1; `settle` how far the finished
// folder has settled, 0 to 1 (its papers change once it counts as settled, at 1).
BurstingFolderShape burstingFolderShape(BurstingFolderPhase phase, double bulge, double settle);

// What assistive technology reads for the picture.
QString burstingFolderLabel(BurstingFolderPhase phase, const std::optional<QString>& idleTag, qint64 freedBytes);

} // namespace corvane
