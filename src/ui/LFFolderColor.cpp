#include "ui/LFFolderColor.h"

#include "ui/DynamicColor.h"

#include <array>

namespace corvane {
namespace {

struct FolderColorValues {
    const char* name;
    Rgb light;
    Rgb dark;
    Rgb base;
};

constexpr std::array<FolderColorValues, 9> kValues = {{
    {"orange", 0xA9480B, 0xE8A06F, 0xC2530B},
    {"blue", 0x1C47A0, 0x81A6EE, 0x2459C8},
    {"teal", 0x08585A, 0x6DB8B6, 0x0D7474},
    {"purple", 0x5527A3, 0xB492EB, 0x6F3BC8},
    {"coral", 0x9C2F1C, 0xEB9385, 0xC2402B},
    {"green", 0x0F5A36, 0x74BB97, 0x167A47},
    {"graphite", 0x3A3A40, 0xA3A3A8, 0x4A4A50},
    {"amber", 0x7A4A06, 0xF6D085, 0xC9850F},
    {"pink", 0x7E1F6A, 0xDC8ECA, 0xA8328F},
}};

constexpr std::array kColors = {LFFolderColor::orange, LFFolderColor::blue,   LFFolderColor::teal,
                                LFFolderColor::purple, LFFolderColor::coral,  LFFolderColor::green,
                                LFFolderColor::graphite, LFFolderColor::amber, LFFolderColor::pink};

} // namespace

std::span<const LFFolderColor> allFolderColors()
{
    return kColors;
}

QString toString(LFFolderColor colour)
{
    return QString::fromLatin1(kValues[size_t(colour)].name);
}

std::optional<LFFolderColor> folderColorFromString(const QString& text)
{
    for (LFFolderColor colour : kColors) {
        if (text == QLatin1String(kValues[size_t(colour)].name))
            return colour;
    }
    return std::nullopt;
}

DynamicColor folderColor(LFFolderColor colour)
{
    const FolderColorValues& v = kValues[size_t(colour)];
    return DynamicColor::folderColor(v.light, v.dark, v.base);
}

DynamicColor folderDeepColor(LFFolderColor colour)
{
    return DynamicColor::folderDeepColor(kValues[size_t(colour)].base);
}

} // namespace corvane
