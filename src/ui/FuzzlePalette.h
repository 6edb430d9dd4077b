#pragma once

#include "ui/ColorMath.h"
#include "ui/Fuzzle.h"

#include <optional>

namespace corvane {

// The fixed sRGB colours one mascot style is painted in; the same in every appearance and
// desk theme.
struct FuzzlePalette {
    // The head's fill and its strands (the broom's straws, the ghost's outline). The duster
    // draws puffs of its own instead of a head, so it has neither.
    std::optional<Rgb> body;
    std::optional<Rgb> shade;
    // The ferrule band, and the handle's top cap where there is no cap colour.
    Rgb band = 0;
    std::optional<Rgb> cap;
    Rgb handle = 0;
    // Drawn at 30 % opacity.
    Rgb cheek = 0;

    Rgb capColour() const { return cap.value_or(band); }

    bool operator==(const FuzzlePalette&) const = default;
};

FuzzlePalette fuzzlePalette(FuzzleStyle style);

} // namespace corvane
