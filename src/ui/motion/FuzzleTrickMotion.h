#pragma once

#include "ui/Fuzzle.h"
#include "ui/motion/KeyframeTimeline.h"
#include "ui/motion/KeyframeTrack.h"

namespace corvane {

// The mascot's tricks wave, sneeze, jump and stripe, and what every trick and grow animates.
class FuzzleTrickMotion {
public:
    // Offsets in points (+y down), the angle in degrees (positive clockwise) and the scales about
    // the figure's bottom centre; then the effect layers' parameters: `extra` the opacity of the
    // first layer, `spread` how far it has grown, `extra2` and `spread2` the same for a second.
    // The identity leaves the figure untouched and every effect layer invisible.
    struct Pose {
        double x = 0;
        double y = 0;
        double angle = 0;
        double sx = 1;
        double sy = 1;
        double extra = 0;
        double spread = 0;
        double extra2 = 0;
        double spread2 = 0;

        bool operator==(const Pose&) const = default;
    };

    // The tracks of one play of wave, sneeze, jump or stripe; none for the other tricks.
    static const KeyframeTimeline<Pose>& timeline(FuzzleTrick trick);
};

using FuzzlePose = FuzzleTrickMotion::Pose;
using FuzzlePoseTimeline = KeyframeTimeline<FuzzlePose>;

// The tracks of one play of any of the nine tricks.
const FuzzlePoseTimeline& fuzzleTrickTimeline(FuzzleTrick trick);

// Track recipes shared by the tricks and grows; durations in seconds.
// Up to 1, held for `hold`, back to 0.
KeyframeTrack pulseTrack(double hold);
// Back to 0 over `wait`, up to 0.9 over `rise`, fading to 0 over `fade`.
KeyframeTrack flashTrack(double wait, double rise, double fade);
// Back to 0 over `wait`, then up to 1 over `grow`.
KeyframeTrack rampTrack(double wait, double grow);
// A squash and stretch through a, b, 1, c and back to 1.
KeyframeTrack squashTrack(double a, double b, double c);

} // namespace corvane
