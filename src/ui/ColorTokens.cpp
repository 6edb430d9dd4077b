/*
 * Builds a table with one DynamicColor per token and hands out references into it. Lookup goes by
 * the enumerator's number, so the enumerators in the header, kTokens and the entries in makeTokens
 * have to keep the same order. The entries are not yet final colours: DynamicColor::resolve()
 * picks one for a given look.
 */
#include "ui/ColorTokens.h"

#include "ui/DynamicColor.h"

#include <array>

namespace corvane {
namespace {

QColor black(double opacity)
{
    return QColor::fromRgbF(0, 0, 0, float(opacity));
}

QColor white(double opacity)
{
    return QColor::fromRgbF(1, 1, 1, float(opacity));
}

// Its size sets the length of the array makeTokens returns, so a new enumerator needs a line here
// as well as an entry there.
constexpr std::array kTokens = {
    ColorToken::lfWindow,
    ColorToken::lfSidebar,
    ColorToken::lfCard,
    ColorToken::lfInk,
    ColorToken::lfPrimaryText,
    ColorToken::lfSecondaryText,
    ColorToken::lfTertiaryText,
    ColorToken::lfAccent,
    ColorToken::lfHairline,
    ColorToken::lfLine,
    ColorToken::lfLineStrong,
    ColorToken::lfLink,
    ColorToken::lfContrast,
    ColorToken::lfContrastSoft,
    ColorToken::lfSelected,
    ColorToken::lfInkFixed,
    ColorToken::lfBlue,
    ColorToken::lfGreen,
    ColorToken::lfOrange,
    ColorToken::lfInkGradientEnd,
    ColorToken::systemRed,
    ColorToken::systemSecondary,
    ColorToken::systemQuaternary,
    ColorToken::lfBreakdownTicked,
    ColorToken::lfBreakdownOpen,
    ColorToken::lfBreakdownYourCall,
    ColorToken::lfBreakdownLookOnly,
};

std::array<DynamicColor, kTokens.size()> makeTokens()
{
    using P = PaletteMember;
    // Used twice below, for lfInk and lfAccent, so both follow the palette's ink member on a dark
    // look.
    const DynamicColor ink = DynamicColor::paletteColor(P::ink, 0x1A1A1C, 0x2E2E33);
    // Position alone ties an entry to its token: the ninth, black at 0.035 over white at 0.07, is
    // lfHairline because that enumerator has the value 8.
    return {
        DynamicColor::paletteColor(P::window, 0xF7F7F5, 0x0F0F11),
        DynamicColor::paletteColor(P::sidebar, 0xEFEFEC, 0x0A0A0B),
        DynamicColor::paletteColor(P::card, 0xFFFFFF, 0x18181B),
        ink,
        DynamicColor::paletteColor(P::primaryText, 0x111113, 0xF4F4F2),
        DynamicColor::paletteColor(P::secondaryText, 0x6B6B70, 0x9C9CA2),
        DynamicColor::paletteColor(P::tertiaryText, 0x85858B, 0x76767C),
        ink,
        DynamicColor::twin(black(0.035), white(0.07)),
        DynamicColor::twin(black(0.06), white(0.07)),
        DynamicColor::twin(black(0.07), white(0.09)),
        DynamicColor::twinHex(0x2459C8, 0x6E9BF2, 1),
        DynamicColor::twinHex(0x1A1A1C, 0xECECEA, 1),
        DynamicColor::twinHex(0x1A1A1C, 0xC4C4C8, 1),
        DynamicColor::twinHex(0x1A1A1C, 0x3470E4, 1),
        DynamicColor::fixed(QColor::fromRgb(0x1A, 0x1A, 0x1C)),
        DynamicColor::deskTinted(0x2459C8),
        DynamicColor::deskTinted(0x167A47),
        DynamicColor::deskTinted(0xC2530B),
        DynamicColor::twinHex(0x3D3D44, 0xC4C4C8, 1),
        DynamicColor::twin(QColor::fromRgb(0xFF, 0x3B, 0x30), QColor::fromRgb(0xFF, 0x45, 0x3A)),
        DynamicColor::twin(black(0.5), white(0.55)),
        DynamicColor::twin(black(0.1), white(0.1)),
        DynamicColor::deskTinted(0x1F9257),
        // The same in both looks and on every desk.
        DynamicColor::fixed(QColor::fromRgb(0xE9, 0xA1, 0x5F)),
        DynamicColor::twinHex(0xCFCFC9, 0x36363B, 1),
        DynamicColor::twinHex(0xE4E4DF, 0x2C2C31, 1),
    };
}

} // namespace

std::span<const ColorToken> allColorTokens()
{
    // The array has static storage, so the returned span stays valid for the whole run.
    return kTokens;
}

const DynamicColor& colorToken(ColorToken token)
{
    // A function-local static is initialised once even when threads race to it, and references
    // into it hold until the program exits.
    static const auto tokens = makeTokens();
    // The index is not checked: token must be one of the declared enumerators.
    return tokens[size_t(token)];
}

} // namespace corvane
