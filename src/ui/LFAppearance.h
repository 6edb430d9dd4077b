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

} // namespace corvane
