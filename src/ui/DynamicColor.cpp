/*
 * Builds colour recipes and resolves them for a look. Each factory stores a light colour, a dark
 * colour and a kind. A light look gets the light colour and a dark look without a palette the dark
 * one; only a dark look with a palette goes by the kind, which takes a palette member, tones a
 * grey, mixes in the accent or keeps the dark colour.
 */
#include "ui/DynamicColor.h"

#include "ui/LFDesk.h"

namespace corvane {
namespace {

QColor opaque(Rgb rgb)
{
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

QColor withOpacity(Rgb rgb, double opacity)
{
    QColor colour = opaque(rgb);
    colour.setAlphaF(float(opacity));
    return colour;
}

Rgb rgbOf(const QColor& colour)
{
    // Drops the alpha, so a caller that needs it has to put it back.
    return Rgb(colour.rgb() & 0xFFFFFFu);
}

// Reads the dark side of each pair only, since resolve() comes here on dark looks alone.
Rgb member(const LFDeskPalette& palette, PaletteMember which)
{
    switch (which) {
    case PaletteMember::window:
        return palette.window.dark;
    case PaletteMember::sidebar:
        return palette.sidebar.dark;
    case PaletteMember::card:
        return palette.card.dark;
    case PaletteMember::ink:
        return palette.ink.dark;
    case PaletteMember::primaryText:
        return palette.primaryText.dark;
    case PaletteMember::secondaryText:
        return palette.secondaryText.dark;
    case PaletteMember::tertiaryText:
        return palette.tertiaryText.dark;
    }
    return palette.window.dark;
}

} // namespace

DynamicColor DynamicColor::fixed(QColor colour)
{
    DynamicColor c;
    c.kind_ = Kind::fixed;
    c.light_ = colour;
    c.dark_ = colour;
    return c;
}

DynamicColor DynamicColor::paletteColor(PaletteMember member, Rgb light, Rgb dark)
{
    DynamicColor c;
    c.kind_ = Kind::palette;
    c.light_ = opaque(light);
    c.dark_ = opaque(dark);
    c.member_ = member;
    return c;
}

// Greyness is judged on both hex values: 0xCFCFC9 has a channel spread of 6 and passes, 0x2459C8
// has one of 164 and does not.
DynamicColor DynamicColor::twinHex(Rgb lightHex, Rgb darkHex, double opacity)
{
    DynamicColor c;
    c.kind_ = Kind::twinHex;
    c.light_ = withOpacity(lightHex, opacity);
    c.dark_ = withOpacity(darkHex, opacity);
    // Decided once: a coloured side on either look keeps the twin as built.
    c.toneable_ = isNearGreyHex(lightHex) && isNearGreyHex(darkHex);
    return c;
}

DynamicColor DynamicColor::twin(QColor light, QColor dark)
{
    DynamicColor c;
    c.kind_ = Kind::twin;
    c.light_ = light;
    c.dark_ = dark;
    return c;
}

DynamicColor DynamicColor::deskTinted(Rgb hex)
{
    DynamicColor c;
    c.kind_ = Kind::deskTinted;
    c.light_ = opaque(hex);
    c.dark_ = opaque(hex);
    // How far the dark colour moves towards the accent: at 0.30 a channel of 100 against an accent
    // of 200 becomes 130.
    c.accentShare_ = 0.30;
    return c;
}

DynamicColor DynamicColor::deskTintedStrong(Rgb hex)
{
    // The kind stays deskTinted, so resolve() needs no case of its own for the stronger share.
    DynamicColor c = deskTinted(hex);
    c.accentShare_ = 0.45;
    return c;
}

DynamicColor DynamicColor::deskCard(Rgb lightHex, Rgb darkHex, Rgb hue)
{
    DynamicColor c;
    c.kind_ = Kind::deskCard;
    c.light_ = opaque(lightHex);
    c.dark_ = opaque(darkHex);
    // With a palette the dark look is mixed from this hue and dark_ is not read.
    c.hue_ = hue;
    return c;
}

DynamicColor DynamicColor::folderColor(Rgb light, Rgb dark, Rgb base)
{
    DynamicColor c;
    c.kind_ = Kind::folderColor;
    c.light_ = opaque(light);
    c.dark_ = opaque(dark);
    c.hue_ = base;
    return c;
}

DynamicColor DynamicColor::folderDeepColor(Rgb base)
{
    DynamicColor c;
    c.kind_ = Kind::folderDeepColor;
    c.light_ = opaque(base);
    // Shown on a dark look without a palette; with one, resolve() starts from hue_ instead.
    c.dark_ = opaque(0xB4B4BA);
    c.hue_ = base;
    return c;
}

QColor DynamicColor::resolve(const ColorLook& look) const
{
    if (!look.dark)
        return light_;
    const LFDeskPalette* palette = look.palette;
    // Fixed and twin colours leave here; their labels in the switch below only complete the list
    // of kinds.
    if (palette == nullptr || kind_ == Kind::fixed || kind_ == Kind::twin)
        return dark_;
    switch (kind_) {
    case Kind::palette:
        return opaque(member(*palette, member_));
    case Kind::twinHex: {
        if (!toneable_)
            return dark_;
        QColor toned = opaque(tone(*palette, rgbOf(dark_), true));
        // The toned value has 24 bits and no alpha, so the opacity the twin was built with is set
        // again.
        toned.setAlphaF(dark_.alphaF());
        return toned;
    }
    case Kind::deskTinted:
        return opaque(mixHex(rgbOf(dark_), palette->accent, accentShare_));
    case Kind::deskCard:
        // Channel by channel: hue 100 and accent 200 give 130, and 22% of the way there from a
        // card of 24 gives 47.
        return opaque(mixHex(palette->card.dark, mixHex(hue_, palette->accent, 0.30), 0.22));
    case Kind::folderColor:
        // Halfway to the accent, then lightened: hue 100 and accent 200 give 150, then 197 here
        // and 187 with the deep colour's smaller share of white.
        return opaque(mixHex(mixHex(hue_, palette->accent, 0.50), 0xFFFFFF, 0.45));
    case Kind::folderDeepColor:
        return opaque(mixHex(mixHex(hue_, palette->accent, 0.50), 0xFFFFFF, 0.35));
    case Kind::fixed:
    case Kind::twin:
        break;
    }
    return dark_;
}

} // namespace corvane
