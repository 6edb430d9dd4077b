#pragma once

#include "ui/LFFolderColor.h"

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace corvane {

// The tool pages of the main window. The stored values are the routes' identities: they are
// what QML, the menu bar and the nudges pass around, so they never change.
enum class AppRoute {
    smartScan,
    status,
    macHealth,
    tuneUp,
    appUpdater,
    appLeftovers,
    appInstallers,
    applicationPermissions,
    backgroundItems,
    loginItems,
    vevirOduz,
    largeOldFiles,
    duplicateFinder,
    similarPhotos,
    screenshotFinder,
    appUninstaller,
    performance,
    junkCleanup,
    aiClutter,
    developerCleanup,
    settings,
};

// Every route, in declaration order.
std::span<const AppRoute> allAppRoutes();

QString toString(AppRoute route);
// Exact, case-sensitive match of a stored value; anything else gives none.
std::optional<AppRoute> appRouteFromString(QStringView storedValue);

QString routeTitle(AppRoute route);
// The system symbol name the page is drawn with.
QString routeSystemImage(AppRoute route);
// Tints the route's "NEW" badge; a route without one shows no badge.
std::optional<LFFolderColor> routeFolderColor(AppRoute route);

inline size_t qHash(AppRoute route, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(route), seed);
}

} // namespace corvane
