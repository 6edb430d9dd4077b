/*
 * Gives each folder colour its text and its shades from one table. The enum value doubles as the
 * row number, and the colour functions read that row and hand its values to DynamicColor or return
 * the base directly.
 */
#include "ui/LFFolderColor.h"

#include "platform/foundation/EnumText.h"
#include "ui/DynamicColor.h"

#include <array>

namespace corvane {
namespace {

struct FolderColorValues {
    const char16_t* name;
    Rgb light;
    Rgb dark;
    Rgb base;
};

// The rows must follow the enum's order: teal has the value 2 and reads the third row. Swapped
// rows would still compile and give both colours the wrong shades.
constexpr std::array<FolderColorValues, 9> kValues = {{
    {u"orange", 0xA9480B, 0xE8A06F, 0xC2530B},
    {u"blue", 0x1C47A0, 0x81A6EE, 0x2459C8},
    {u"teal", 0x08585A, 0x6DB8B6, 0x0D7474},
    {u"purple", 0x5527A3, 0xB492EB, 0x6F3BC8},
    {u"coral", 0x9C2F1C, 0xEB9385, 0xC2402B},
    {u"green", 0x0F5A36, 0x74BB97, 0x167A47},
    {u"graphite", 0x3A3A40, 0xA3A3A8, 0x4A4A50},
    {u"amber", 0x7A4A06, 0xF6D085, 0xC9850F},
    {u"pink", 0x7E1F6A, 0xDC8ECA, 0xA8328F},
}};

constexpr std::array kColors = {LFFolderColor::orange,   LFFolderColor::blue,  LFFolderColor::teal,
                                LFFolderColor::purple,   LFFolderColor::coral, LFFolderColor::green,
                                LFFolderColor::graphite, LFFolderColor::amber, LFFolderColor::pink};

constexpr auto kFolderColorNames = enumTexts(kColors, kValues, &FolderColorValues::name);

} // namespace

std::span<const LFFolderColor> allFolderColors()
{
    return kColors;
}

QString toString(LFFolderColor colour)
{
    return kFolderColorNames.text(colour);
}

std::optional<LFFolderColor> folderColorFromString(const QString& text)
{
    return kFolderColorNames.value(text);
}

DynamicColor folderColor(LFFolderColor colour)
{
    // No range check is made, so the argument must be one of the named colours.
    const FolderColorValues& v = kValues[size_t(colour)];
    return DynamicColor::folderColor(v.light, v.dark, v.base);
}

DynamicColor folderDeepColor(LFFolderColor colour)
{
    return DynamicColor::folderDeepColor(kValues[size_t(colour)].base);
}

Rgb folderBaseColor(LFFolderColor colour)
{
    return kValues[size_t(colour)].base;
}

} // namespace corvane
