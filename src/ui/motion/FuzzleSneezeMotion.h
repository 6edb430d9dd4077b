#pragma once

#include "ui/motion/FuzzleTrickMotion.h"

namespace corvane {

// The mascot's tricks shake, double sneeze, giggle, startled and recoil.
class FuzzleSneezeMotion {
public:
    // The tracks of one play of those five tricks; none for the other four.
    static const FuzzlePoseTimeline& timeline(FuzzleTrick trick);
};

} // namespace corvane
