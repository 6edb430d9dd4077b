/*
 * Maps the selected page to a sidebar entry by a fixed switch: App Leftovers, for example, lights
 * Applications, and a route the switch does not name lights itself.
 */
#include "navigation/HighlightedRoute.h"

namespace corvane {

std::optional<AppRoute> highlightedRoute(std::optional<AppRoute> selection)
{
    if (!selection)
        return AppRoute::smartScan;
    switch (*selection) {
    case AppRoute::performance:
        return AppRoute::macHealth;
    case AppRoute::appLeftovers:
    case AppRoute::appInstallers:
        return AppRoute::appUninstaller;
    case AppRoute::backgroundItems:
        return AppRoute::loginItems;
    case AppRoute::settings:
        return std::nullopt;
    default:
        break;
    }
    return selection;
}

} // namespace corvane
