/*
 * Looks up a folder colour's three hexes and resolves them for a look through DynamicColor. The
 * colour's number is the row index, unchecked, so it must be a declared value. The living folder
 * swaps its hexes for shared greys in the dark, while the flat view keeps the colour's own hexes
 * in both looks.
 */
#include "ui/FolderArtPalette.h"

#include "ui/DynamicColor.h"

#include <array>

namespace corvane {
namespace {

// Rows follow the numbering of LFFolderColor; a row out of place would recolour folders.
constexpr std::array<FolderArtHexes, 9> kHexes = {{
    {0xA9480B, 0xDA6516, 0xC2530B}, // orange
    {0x1C47A0, 0x3470E4, 0x2459C8}, // blue
    {0x08585A, 0x138C8A, 0x0D7474}, // teal
    {0x5527A3, 0x8650DE, 0x6F3BC8}, // purple
    {0x9C2F1C, 0xDE513A, 0xC2402B}, // coral
    {0x0F5A36, 0x1F9257, 0x167A47}, // green
    {0x3A3A40, 0x6B6B72, 0x4A4A50}, // graphite
    {0x7A4A06, 0xF0B43A, 0xC9850F}, // amber
    {0x7E1F6A, 0xC748A9, 0xA8328F}, // pink
}};

// The dark look's greys, the same for every folder colour.
constexpr FolderArtHexes kDarkGreys = {0x2A2A2E, 0x5A5A62, 0x3A3A40};

QColor livingMember(Rgb light, Rgb darkGrey, const ColorLook& look)
{
    return look.dark ? DynamicColor::deskTintedStrong(darkGrey).resolve(look)
                     : DynamicColor::deskTinted(light).resolve(look);
}

} // namespace

FolderArtHexes folderArtHexes(LFFolderColor colour)
{
    return kHexes[size_t(colour)];
}

LivingFolderPalette livingFolderPalette(LFFolderColor colour, const ColorLook& look)
{
    const FolderArtHexes& hexes = kHexes[size_t(colour)];
    // Filled by position: deep becomes the back, bright the top and mid the bottom.
    return {livingMember(hexes.deep, kDarkGreys.deep, look), livingMember(hexes.bright, kDarkGreys.bright, look),
            livingMember(hexes.mid, kDarkGreys.mid, look)};
}

FolderViewColors folderViewColors(LFFolderColor colour, const ColorLook& look)
{
    const FolderArtHexes& hexes = kHexes[size_t(colour)];
    return {DynamicColor::deskTinted(hexes.deep).resolve(look), DynamicColor::deskTinted(hexes.bright).resolve(look),
            DynamicColor::deskTinted(hexes.mid).resolve(look)};
}

} // namespace corvane
