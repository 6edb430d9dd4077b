#pragma once

#include <span>

namespace corvane {

class DynamicColor;

// The application's named colours. systemRed, systemSecondary and systemQuaternary stand
// in for the platform's own colours (its red, its secondary label colour and its faintest
// fill); the breakdown colours are those of the usual parts of a results breakdown.
enum class ColorToken {
    lfWindow,
    lfSidebar,
    lfCard,
    lfInk,
    lfPrimaryText,
    lfSecondaryText,
    lfTertiaryText,
    lfAccent,
    lfHairline,
    lfLine,
    lfLineStrong,
    lfLink,
    lfContrast,
    lfContrastSoft,
    lfSelected,
    lfInkFixed,
    lfBlue,
    lfGreen,
    lfOrange,
    lfInkGradientEnd,
    systemRed,
    systemSecondary,
    systemQuaternary,
    lfBreakdownTicked,
    lfBreakdownOpen,
    lfBreakdownYourCall,
    lfBreakdownLookOnly,
};

std::span<const ColorToken> allColorTokens();

// Shared constants, made once on first use.
const DynamicColor& colorToken(ColorToken token);

} // namespace corvane
