/*
 * Decides by a fixed list which routes the store edition leaves out; a route not named in the
 * switch stays available in both answers.
 */
#include "navigation/EditionRoutes.h"

namespace corvane {

bool isHeldBackInAppStore(AppRoute route)
{
    switch (route) {
    case AppRoute::tuneUp:
    case AppRoute::loginItems:
    case AppRoute::backgroundItems:
    case AppRoute::applicationPermissions:
    case AppRoute::appUpdater:
    case AppRoute::performance:
        return true;
    default:
        return false;
    }
}

bool isLeftOut(AppRoute route, DistributionEdition edition)
{
    return edition == DistributionEdition::appStore && isHeldBackInAppStore(route);
}

} // namespace corvane
