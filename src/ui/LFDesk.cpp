/*
 * Holds the desk themes' names and colours and shifts other colours towards a desk's tint. Stored
 * text becomes a desk, the desk finds its palette, and tone re-tints a colour against that
 * palette's window colour. The plain desk has a name but no palette, so a null result must be
 * handled before calling tone.
 */
#include "ui/LFDesk.h"

#include "platform/foundation/EnumText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace corvane {
namespace {

constexpr auto kDeskNames = enumTexts<LFDesk>({
    {LFDesk::plain, u"plain"},
    {LFDesk::zarid, u"zarid"},
    {LFDesk::sage, u"sage"},
    {LFDesk::blush, u"blush"},
    {LFDesk::harbour, u"harbour"},
    {LFDesk::lilac, u"lilac"},
    {LFDesk::butter, u"butter"},
    {LFDesk::slate, u"slate"},
});
constexpr auto kDesks = kDeskNames.values();

// Fields: desk, window, sidebar, card, ink, primaryText, secondaryText, tertiaryText, accent.
const std::array<LFDeskPalette, 7> kPalettes = {{
    {LFDesk::zarid,
     {0xF3EBDD, 0x1A1510},
     {0xE8DCC6, 0x14100C},
     {0xFFFAF1, 0x262019},
     {0x3B2B1B, 0x4A3B2B},
     {0x2A1F14, 0xF3EADC},
     {0x6B5B47, 0xA8998A},
     {0x8E7E69, 0x857868},
     0x9A5B2E},
    {LFDesk::sage,
     {0xF1F4EE, 0x0F1411},
     {0xE2E8DD, 0x0A0E0B},
     {0xF9FBF6, 0x18201B},
     {0x1F2E24, 0x2C3A30},
     {0x152018, 0xEEF3EC},
     {0x58654F, 0x92A08F},
     {0x7A8676, 0x74806F},
     0x3F7A55},
    {LFDesk::blush,
     {0xFBF3F0, 0x181110},
     {0xF2E5E0, 0x120D0C},
     {0xFFF5F2, 0x241A18},
     {0x3B1F19, 0x45302B},
     {0x22120E, 0xF6ECE9},
     {0x715953, 0xAC9993},
     {0x958079, 0x8A7A75},
     0xC0544A},
    {LFDesk::harbour,
     {0xF1F5F9, 0x0D131A},
     {0xE1E8F0, 0x090D12},
     {0xF5F9FD, 0x162029},
     {0x14233A, 0x26354A},
     {0x0F1826, 0xEDF2F7},
     {0x566373, 0x8D9AAB},
     {0x7A8696, 0x707C8C},
     0x2F5E99},
    {LFDesk::lilac,
     {0xF6F4F9, 0x121017},
     {0xE9E5F0, 0x0D0B11},
     {0xF9F6FE, 0x1D1926},
     {0x251C3A, 0x352D47},
     {0x17122A, 0xF1EEF7},
     {0x625B76, 0x9E97B0},
     {0x857F98, 0x7E7891},
     0x6B54B8},
    {LFDesk::butter,
     {0xFBF8EB, 0x16140C},
     {0xF2ECD4, 0x100E08},
     {0xFFFDF5, 0x22200F},
     {0x2F2710, 0x3C3720},
     {0x1F1A0A, 0xF6F1DF},
     {0x685F44, 0xA8A084},
     {0x8C8468, 0x878068},
     0xA27A12},
    {LFDesk::slate,
     {0xECEDEF, 0x0B0B0C},
     {0xDDE0E3, 0x050506},
     {0xF7F8FA, 0x151517},
     {0x1B1E23, 0x2A2A2E},
     {0x101215, 0xF5F5F5},
     {0x5F646B, 0x98989E},
     {0x7C8188, 0x78787E},
     0x4A5563},
}};

// Takes one 8-bit part out of a packed colour: shift 16 gives red, 8 green and 0 blue, so 0xF3EBDD
// with shift 8 gives 0xEB, or 235.
int channel(Rgb colour, int shift)
{
    return int((colour >> shift) & 0xFF);
}

} // namespace

std::span<const LFDesk> allDesks()
{
    return kDesks;
}

QString toString(LFDesk desk)
{
    return kDeskNames.text(desk);
}

std::optional<LFDesk> deskFromString(const QString& text)
{
    return kDeskNames.value(text);
}

LFDesk deskForStoredValue(const std::optional<QString>& stored)
{
    if (!stored)
        return LFDesk::plain;
    return deskFromString(*stored).value_or(LFDesk::plain);
}

const LFDeskPalette* deskPalette(LFDesk desk)
{
    // Searched by the desk field, not indexed: plain comes first in the enum but has no row, so
    // positions would be off by one. The result points into the static table and is not the
    // caller's to free.
    for (const LFDeskPalette& palette : kPalettes) {
        if (palette.desk == desk)
            return &palette;
    }
    return nullptr;
}

Rgb tone(const LFDeskPalette& palette, Rgb colour, bool dark)
{
    const Rgb window = dark ? palette.window.dark : palette.window.light;
    // A black window would divide by zero in the light form; the floor keeps both forms defined.
    const double mean = std::max((channel(window, 16) + channel(window, 8) + channel(window, 0)) / 3.0, 1.0);
    Rgb result = 0;
    for (int shift : {16, 8, 0}) {
        const double w = channel(window, shift);
        const double c = channel(colour, shift);
        // In the light, channels are scaled by window over mean: grey 0x808080 on 0xF3EBDD, mean
        // 233, gives 133, 129 and 121. In the dark, the window's offset from its mean is added:
        // 0x202020 on 0x1A1510, mean 21, gives 37, 32 and 27. Only the dark form can fall below 0,
        // as black does in blue there with 16 - 21 + 0 = -5, so it is clamped at both ends.
        const double value =
            dark ? std::clamp(std::round(w - mean + c), 0.0, 255.0) : std::min(std::round(w * c / mean), 255.0);
        result |= Rgb(value) << shift;
    }
    return result;
}

} // namespace corvane
