#pragma once

#include "navigation/AppRoute.h"

#include <QString>

namespace corvane {

// The context-menu entry that follows an item's hand-off route: "Show in Applications" for an
// application, "Remove with System Junk…" and the like for every other route.
QString spaceMapHandOffEntryTitle(AppRoute route);

// What the hand-off chip is read out as: "Remove Caches with System Junk".
QString spaceMapHandOffChipLabel(const QString& displayName, AppRoute route);

} // namespace corvane
