#pragma once

#include "ui/AppIconChoice.h"

#include <QString>

#include <optional>

namespace corvane {

// The rules of the app icon row, apart from its pictures and its store.
namespace AppIconRowRules {

// The icon the row marks: the stored one, or Zarid when the text names none.
AppIconChoice current(const std::optional<QString>& stored);

// A tile is marked only while the fuzzle is not the app icon.
bool isSelected(AppIconChoice tile, AppIconChoice current, bool fuzzleIsIcon);

// The line under "App icon": the hovered tile's title, else the fuzzle note while the fuzzle
// is the icon, else where the current icon shows.
QString caption(std::optional<AppIconChoice> hovered, bool fuzzleIsIcon, AppIconChoice current);

// The pointer left `left`: the hovered tile is cleared only if it is still that one, so a
// late exit from the previous tile does not clear the tile entered since.
std::optional<AppIconChoice> hoveredAfterLeaving(std::optional<AppIconChoice> hovered, AppIconChoice left);

// What assistive technology reads for a tile: "<title> app icon".
QString accessibleName(AppIconChoice tile);

} // namespace AppIconRowRules

} // namespace corvane
