#pragma once

#include "access/AuthorizedScanRoot.h"
#include "navigation/AppRoute.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <optional>

namespace corvane {

struct ToolValues;

// A busy route's mark: a percentage from 0 to 100 in steps of 5, or this when the work has no
// known fraction.
inline constexpr int kBusyWithoutFraction = -1;

// What the sidebar and the root view are told of the tools.
struct RouteState {
    QSet<AppRoute> routesWithResults;
    QHash<AppRoute, int> busyRoutes; // only busy routes have an entry
    QList<AuthorizedScanRoot> authorizedRoots;
    bool showsInstallersTab = false;

    bool operator==(const RouteState&) const = default;
};

// A fraction as a busy mark: none, infinite or not a number gives kBusyWithoutFraction,
// anything else the nearest twentieth (halves away from zero) as a percentage in 0...100.
int busyPercent(std::optional<double> fraction);

QSet<AppRoute> computeRoutesWithResults(const ToolValues& tools);
QHash<AppRoute, int> computeBusyRoutes(const ToolValues& tools);
RouteState refreshRouteState(const ToolValues& tools);

} // namespace corvane
