#pragma once

#include "ui/Fuzzle.h"
#include "ui/FuzzleAppIcon.h"

#include <QImage>

namespace corvane {

// Draws the mascot as an app icon: a rounded tile in one of the eight looks, the sleepy figure
// in the mascot's style standing on it and, in four looks, a yellow sparkle. The design is laid
// out on a canvas of 1024 points, scaled uniformly to the square asked for. Shadows and blurs
// are drawn on offscreen layers, so a rendering costs a few full-size pictures; nothing is kept
// between renderings.
class FuzzleAppIconRenderer {
public:
    // What to draw: everything, or one of the two lower layers alone.
    enum class Layers { all, tile, figure };

    // A transparent square of `side` pixels holding the art; a null image when the side is
    // not positive or the pictures cannot be allocated.
    static QImage render(FuzzleStyle style, FuzzleAppIcon::Look look, int side, Layers layers = Layers::all);
};

} // namespace corvane
