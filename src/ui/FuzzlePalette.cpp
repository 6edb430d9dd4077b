/*
 * Holds the mascot's colours as a constant table with one row per style and looks them up by
 * comparing the style stored in the row. Row order therefore need not follow the enum, except that
 * the first row doubles as the fallback.
 */
#include "ui/FuzzlePalette.h"

#include <array>

namespace corvane {
namespace {

// The rows fill FuzzlePalette by position: body, shade, band, cap, handle, cheek. Reordering the
// fields of that struct would silently swap colours here.
struct FuzzlePaletteRow {
    FuzzleStyle style;
    FuzzlePalette palette;
};

// Absence needs a value of its own because 0 is a colour, black. An absent cap makes capColour
// return the band.
constexpr std::optional<Rgb> kNoFuzzleColour = std::nullopt;

// Bandana and pirate wear coral's colours, specs wears mint's.
constexpr std::array<FuzzlePaletteRow, 14> kFuzzlePalettes = {{
    {FuzzleStyle::Coral, {0xF56A5F, 0xD9483E, 0xB8322C, kNoFuzzleColour, 0xD8B27A, 0xF2544B}},
    {FuzzleStyle::Mint, {0x6FD3B4, 0x3FB38F, 0x1F8A6C, kNoFuzzleColour, 0xE6CFA3, 0x2FA07D}},
    {FuzzleStyle::Lavender, {0xB9A3F0, 0x957BE0, 0x6B4FC2, kNoFuzzleColour, 0xD8B27A, 0x8A6BE0}},
    {FuzzleStyle::Sunny, {0xFFD45C, 0xF0B43A, 0xE07B1F, kNoFuzzleColour, 0xD8B27A, 0xF08A3A}},
    {FuzzleStyle::Sky, {0x7DB4F5, 0x4A8BE0, 0x2459C8, kNoFuzzleColour, 0xD8B27A, 0x4A82EA}},
    {FuzzleStyle::Midnight, {0x3A3A42, 0x6B6B75, 0x1A1A1E, 0x9A9AA4, 0xD8B27A, 0xF27BA8}},
    {FuzzleStyle::Bubblegum, {0xFF9EC4, 0xF27BA8, 0xD9558A, kNoFuzzleColour, 0xD8B27A, 0xE0477F}},
    {FuzzleStyle::Duster, {kNoFuzzleColour, kNoFuzzleColour, 0x8A6BE0, kNoFuzzleColour, 0xD8B27A, 0xF27BA8}},
    {FuzzleStyle::Broom, {0xE9C46A, 0xC9A04A, 0x8A5A2B, kNoFuzzleColour, 0xD8B27A, 0xE07B1F}},
    {FuzzleStyle::Ghost, {0xFFFFFF, 0xD6D6D0, 0xCFCFD6, 0xCFCFD6, 0xD8B27A, 0xF27BA8}},
    {FuzzleStyle::Bandana, {0xF56A5F, 0xD9483E, 0xB8322C, kNoFuzzleColour, 0xD8B27A, 0xF2544B}},
    {FuzzleStyle::Specs, {0x6FD3B4, 0x3FB38F, 0x1F8A6C, kNoFuzzleColour, 0xE6CFA3, 0x2FA07D}},
    {FuzzleStyle::Bow, {0xFFB59A, 0xF2937A, 0xE07B62, kNoFuzzleColour, 0xD8B27A, 0xF27BA8}},
    {FuzzleStyle::Pirate, {0xF56A5F, 0xD9483E, 0xB8322C, kNoFuzzleColour, 0xD8B27A, 0xF2544B}},
}};

} // namespace

FuzzlePalette fuzzlePalette(FuzzleStyle style)
{
    for (const FuzzlePaletteRow& row : kFuzzlePalettes) {
        if (row.style == style)
            return row.palette;
    }
    // A style without a row gets coral's colours.
    return kFuzzlePalettes.front().palette;
}

} // namespace corvane
