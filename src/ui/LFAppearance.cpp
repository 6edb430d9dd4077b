#include "ui/LFAppearance.h"

#include <array>

namespace corvane {
namespace {

constexpr std::array kAppearances = {LFAppearance::light, LFAppearance::dark, LFAppearance::system};
constexpr std::array<const char*, 3> kNames = {"light", "dark", "system"};

} // namespace

std::span<const LFAppearance> allAppearances()
{
    return kAppearances;
}

QString toString(LFAppearance appearance)
{
    return QString::fromLatin1(kNames[size_t(appearance)]);
}

std::optional<LFAppearance> appearanceFromString(const QString& text)
{
    for (LFAppearance appearance : kAppearances) {
        if (text == QLatin1String(kNames[size_t(appearance)]))
            return appearance;
    }
    return std::nullopt;
}

LFAppearance appearanceForStoredValue(const std::optional<QString>& stored)
{
    if (!stored)
        return LFAppearance::light;
    return appearanceFromString(*stored).value_or(LFAppearance::light);
}

bool appearanceIsDark(LFAppearance appearance, std::optional<bool> desktopPrefersDark)
{
    switch (appearance) {
    case LFAppearance::light:
        return false;
    case LFAppearance::dark:
        return true;
    case LFAppearance::system:
        return desktopPrefersDark.value_or(false);
    }
    return false;
}

bool windowContentIsDark(LFAppearance appearance, bool usesEnvironment, std::optional<bool> inheritedDark,
                         std::optional<bool> desktopPrefersDark)
{
    if (usesEnvironment && appearance == LFAppearance::system && inheritedDark)
        return *inheritedDark;
    return appearanceIsDark(appearance, desktopPrefersDark);
}

} // namespace corvane
