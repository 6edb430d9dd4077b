#pragma once

#include "ui/ColorMath.h"

#include <QColor>

namespace corvane {

struct LFDeskPalette;

// The look a colour is resolved for: light or dark, and the desk's palette (none: plain).
struct ColorLook {
    bool dark = false;
    const LFDeskPalette* palette = nullptr;
};

// Which member of a desk palette stands in for a colour in the dark on a desk.
enum class PaletteMember { window, sidebar, card, ink, primaryText, secondaryText, tertiaryText };

// A colour with a light and a dark value that a desk may re-tone in the dark.
// The light look always gives the light value, whatever the desk.
class DynamicColor {
public:
    // A plain colour, the same in every look.
    static DynamicColor fixed(QColor colour);
    // On a desk in the dark, the palette's member replaces the dark value.
    static DynamicColor paletteColor(PaletteMember member, Rgb light, Rgb dark);
    // Toned in the dark on a desk when both sides are near-grey; opacity applies to both.
    static DynamicColor twinHex(Rgb lightHex, Rgb darkHex, double opacity = 1.0);
    // Picks by look only; desks never change it.
    static DynamicColor twin(QColor light, QColor dark);
    // The colour itself, leaned 30 % (strong: 45 %) toward the desk's accent in the dark.
    static DynamicColor deskTinted(Rgb hex);
    static DynamicColor deskTintedStrong(Rgb hex);
    // In the dark on a desk: the desk's card colour leaned toward the hue.
    static DynamicColor deskCard(Rgb lightHex, Rgb darkHex, Rgb hue);
    // The two colours of a folder colour; in the dark on a desk both derive from the base.
    static DynamicColor folderColor(Rgb light, Rgb dark, Rgb base);
    static DynamicColor folderDeepColor(Rgb base);

    QColor resolve(const ColorLook& look) const;

private:
    enum class Kind { fixed, palette, twinHex, twin, deskTinted, deskCard, folderColor, folderDeepColor };

    DynamicColor() = default;

    Kind kind_ = Kind::fixed;
    QColor light_;
    QColor dark_;
    Rgb hue_ = 0;
    double accentShare_ = 0;
    PaletteMember member_ = PaletteMember::window;
    bool toneable_ = false;
};

} // namespace corvane
