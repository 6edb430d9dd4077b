/*
 * Decides which page a selection opens, which routes share a screen or a view model, and which
 * tabs and folders those pages get. The answers are computed afresh from the arguments, so a
 * caller has to ask again when the selection or a setting changes.
 */
#include "app/shell/RouteSwitch.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "navigation/EditionRoutes.h"
#include "platform/foundation/SystemLocations.h"

#include <QDateTime>

namespace corvane {

AppRoute shownRoute(std::optional<AppRoute> selection, DistributionEdition edition)
{
    const AppRoute route = selection.value_or(AppRoute::smartScan);
    if (isLeftOut(route, edition))
        return AppRoute::smartScan;
    return route;
}

bool usesSmartScanViewModel(AppRoute route)
{
    return route == AppRoute::smartScan || route == AppRoute::developerCleanup;
}

bool isTabbedRoute(AppRoute route)
{
    return route == AppRoute::appUninstaller || route == AppRoute::appLeftovers || route == AppRoute::appInstallers;
}

QList<RouteTab> routeTabGroup(bool showsInstallersTab, std::optional<AppRoute> selection)
{
    QList<RouteTab> tabs{
        {AppRoute::appUninstaller, QStringLiteral("Installed")},
        {AppRoute::appLeftovers, QStringLiteral("Leftovers")},
    };
    // The second test keeps the tab of the open page in place while its setting is off. Installers
    // stays last so that RouteTabListModel can add or drop it as an end row, without a reset.
    if (showsInstallersTab || selection == AppRoute::appInstallers)
        tabs.append({AppRoute::appInstallers, QStringLiteral("Installers")});
    return tabs;
}

QList<AuthorizedScanRoot> largeOldFilesRoots(const QList<AuthorizedScanRoot>& authorizedRoots, const AppPaths& paths,
                                             const SystemLocations& system, const QDateTime& now)
{
    QList<AuthorizedScanRoot> roots = authorizedRoots;
    roots.append(makePersonalFilesRoot(paths, now));
    // Unlike the built-in root of Smart Scan, handed over whether or not the folder is there.
    roots.append(makeBuiltInScanRoot(sharedFolderRootID, sharedFolderRootDisplayName(), system.usersShared(), now));
    return roots;
}

} // namespace corvane
