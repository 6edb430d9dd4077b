#pragma once

#include "access/AuthorizedScanRoot.h"
#include "navigation/AppRoute.h"
#include "platform/foundation/DistributionEdition.h"

#include <QList>
#include <QString>

#include <optional>

class QDateTime;

namespace corvane {

class AppPaths;
class SystemLocations;

// Which page the main window shows for a route, and what the pages around it share. Pure.

// One tab of the screen that shows several routes under one sidebar entry.
struct RouteTab {
    AppRoute route = AppRoute::smartScan;
    QString title;

    bool operator==(const RouteTab&) const = default;
};

// The route whose page is shown: the selection, Smart Scan when nothing is selected or when
// the edition holds the selected route back. The selection itself stays as it is.
AppRoute shownRoute(std::optional<AppRoute> selection, DistributionEdition edition);

// Whether the page of the route works on the Smart Scan view model (Smart Scan, Developer Files).
bool usesSmartScanViewModel(AppRoute route);

// Applications, App Leftovers and Installers are shown as tabs of one screen.
bool isTabbedRoute(AppRoute route);
// The tabs of that screen: "Installed", "Leftovers", then "Installers" while its tab is
// switched on or while Installers itself is selected.
QList<RouteTab> routeTabGroup(bool showsInstallersTab, std::optional<AppRoute> selection);

// The folders the Large & Old Files page is given: the user's authorized ones first, then the
// personal files and the shared folder, each made afresh (an empty bookmark when it cannot be
// made).
QList<AuthorizedScanRoot> largeOldFilesRoots(const QList<AuthorizedScanRoot>& authorizedRoots, const AppPaths& paths,
                                             const SystemLocations& system, const QDateTime& now);

} // namespace corvane
