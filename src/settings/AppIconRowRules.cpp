/*
 * Stateless rules for the app icon row: they turn the stored value, the hovered tile and the
 * fuzzle flag into a selection, a caption and an accessible name.
 */
#include "settings/AppIconRowRules.h"

namespace corvane::AppIconRowRules {

AppIconChoice current(const std::optional<QString>& stored)
{
    // A missing value and an unrecognised one both fall back to kraft.
    return stored ? AppIconChoices::fromRawValue(*stored).value_or(AppIconChoice::kraft) : AppIconChoice::kraft;
}

bool isSelected(AppIconChoice tile, AppIconChoice current, bool fuzzleIsIcon)
{
    return !fuzzleIsIcon && tile == current;
}

QString caption(std::optional<AppIconChoice> hovered, bool fuzzleIsIcon, AppIconChoice current)
{
    // Hovering wins over both resting captions.
    if (hovered)
        return AppIconChoices::title(*hovered);
    if (fuzzleIsIcon)
        return QStringLiteral("Your fuzzle is the app icon. Pick one here to switch.");
    return AppIconChoices::title(current) + QStringLiteral(". Shown in the Dock; Finder keeps Zarid.");
}

std::optional<AppIconChoice> hoveredAfterLeaving(std::optional<AppIconChoice> hovered, AppIconChoice left)
{
    // Only leaving the tile still recorded clears the hover: if the pointer's entry to B is
    // recorded before its leaving A, B stays.
    return hovered == left ? std::nullopt : hovered;
}

QString accessibleName(AppIconChoice tile)
{
    return AppIconChoices::title(tile) + QStringLiteral(" app icon");
}

} // namespace corvane::AppIconRowRules
