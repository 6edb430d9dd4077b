#pragma once

#include <QString>

#include <optional>
#include <span>

namespace corvane {

// The user's choice of look; system follows the desktop's colour-scheme preference.
enum class LFAppearance { light, dark, system };

std::span<const LFAppearance> allAppearances();
QString toString(LFAppearance appearance);
std::optional<LFAppearance> appearanceFromString(const QString& text);
// What a stored "appearance" value means: missing or unknown text is light.
LFAppearance appearanceForStoredValue(const std::optional<QString>& stored);

// Whether the look is dark, given what the desktop prefers (nullopt: no preference).
bool appearanceIsDark(LFAppearance appearance, std::optional<bool> desktopPrefersDark);

// Whether one window's content looks dark. A window that sets its own scheme
// (usesEnvironment false) follows the desktop for system; one that hands the scheme to its
// content follows its surroundings (inheritedDark), or the desktop when they are not known.
bool windowContentIsDark(LFAppearance appearance, bool usesEnvironment, std::optional<bool> inheritedDark,
                         std::optional<bool> desktopPrefersDark);

} // namespace corvane
