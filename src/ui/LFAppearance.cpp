/*
 * Maps the appearance setting to and from its text and resolves it to a yes or no for dark. Stored
 * text passes through the name table and falls back to light. For a window, the surroundings are
 * asked first where they apply, and appearanceIsDark decides the rest.
 */
#include "ui/LFAppearance.h"

#include "platform/foundation/EnumText.h"

#include <array>

namespace corvane {
namespace {

constexpr auto kAppearanceNames = enumTexts<LFAppearance>({
    {LFAppearance::light, u"light"},
    {LFAppearance::dark, u"dark"},
    {LFAppearance::system, u"system"},
});
constexpr auto kAppearances = kAppearanceNames.values();

} // namespace

std::span<const LFAppearance> allAppearances()
{
    return kAppearances;
}

QString toString(LFAppearance appearance)
{
    return kAppearanceNames.text(appearance);
}

std::optional<LFAppearance> appearanceFromString(const QString& text)
{
    return kAppearanceNames.value(text);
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
        // A desktop with no stated preference counts as light.
        return desktopPrefersDark.value_or(false);
    }
    return false;
}

bool windowContentIsDark(LFAppearance appearance, bool usesEnvironment, std::optional<bool> inheritedDark,
                         std::optional<bool> desktopPrefersDark)
{
    // The inherited look matters only for system: a light choice stays light inside dark
    // surroundings.
    if (usesEnvironment && appearance == LFAppearance::system && inheritedDark)
        return *inheritedDark;
    return appearanceIsDark(appearance, desktopPrefersDark);
}

} // namespace corvane
