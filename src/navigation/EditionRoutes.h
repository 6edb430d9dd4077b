#pragma once

#include "navigation/AppRoute.h"
#include "platform/foundation/DistributionEdition.h"

namespace corvane {

// The routes a build for the store cannot offer: Tune-up, Login Items, Background Items, App
// Permissions, Updates and Performance.
bool isHeldBackInAppStore(AppRoute route);

// Whether the edition leaves the route out of the application: none in the direct edition.
// The main window shows Smart Scan for such a route, and the tools that build on another
// route's tool ask it before they use that tool.
bool isLeftOut(AppRoute route, DistributionEdition edition);

} // namespace corvane
