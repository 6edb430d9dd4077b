#pragma once

#include "ui/ColorMath.h"
#include "ui/LFAppearance.h"
#include "ui/LFDesk.h"

#include <QString>

namespace corvane {

// What the look switch shows for each appearance: "Light", "Dark", "Match my Mac".
QString lookOptionLabel(LFAppearance appearance);

// The name of a desk as the desk row shows it ("Zarid" for the zarid desk).
QString deskTitle(LFDesk desk);

// The two halves of a desk's dot: its accent above its dark window colour. The plain desk has
// no palette and shows a grey over a near-black.
struct DeskSwatch {
    Rgb upper = 0;
    Rgb lower = 0;
    bool operator==(const DeskSwatch&) const = default;
};
DeskSwatch deskSwatch(LFDesk desk);

} // namespace corvane
