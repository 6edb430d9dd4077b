#pragma once

#include "ui/ColorMath.h"

#include <QString>

#include <optional>
#include <span>

namespace corvane {

// The desk themes, in the order the settings page offers them.
enum class LFDesk { plain, zarid, sage, blush, harbour, lilac, butter, slate };

std::span<const LFDesk> allDesks();
QString toString(LFDesk desk);
// Exact raw values only: "Zarid" is no desk.
std::optional<LFDesk> deskFromString(const QString& text);
// What a stored "deskTheme" value means: missing or unknown text is the plain desk.
LFDesk deskForStoredValue(const std::optional<QString>& stored);

struct LFDeskTwin {
    Rgb light = 0;
    Rgb dark = 0;
    bool operator==(const LFDeskTwin&) const = default;
};

struct LFDeskPalette {
    LFDesk desk = LFDesk::plain;
    LFDeskTwin window;
    LFDeskTwin sidebar;
    LFDeskTwin card;
    LFDeskTwin ink;
    LFDeskTwin primaryText;
    LFDeskTwin secondaryText;
    LFDeskTwin tertiaryText;
    Rgb accent = 0;
    bool operator==(const LFDeskPalette&) const = default;
};

// The desk's palette; nullptr for the plain desk, which leaves every colour alone.
const LFDeskPalette* deskPalette(LFDesk desk);

// Re-tones a colour against the palette's window colour of that appearance: in the dark a
// grey keeps its distance from the window's mean brightness and takes on the window's tint.
Rgb tone(const LFDeskPalette& palette, Rgb colour, bool dark);

} // namespace corvane
