/*
 * Turns one snapshot of the tools' values into the marks the sidebar shows: which routes hold
 * results, and how far the busy ones have got. The functions keep no state, and refreshRouteState
 * joins their answers with the authorized roots and the Installers flag. Measured fractions go
 * through percentOfTwentieths, so a mark moves in steps of five. Results and busy marks are worked
 * out separately, so a route can have both, as Smart Scan does while it is verifying.
 */
#include "app/shell/RouteState.h"

#include "app/shell/ToolValues.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

bool isPhase(const QString& phase, std::initializer_list<const char*> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return phase == QLatin1String(name); });
}

// Twentieths rounded half away from zero, as a percentage in steps of 5.
int percentOfTwentieths(double twentieths)
{
    // The inner clamp comes before the cast, since converting a double too large for int is
    // undefined. The callers filter out NaN, which no clamp would catch. A fraction of 0.33 is 6.6
    // twentieths, rounds to 7 and gives 35; 1.5 is 30 twentieths, held to 21, which makes 105 and
    // ends at 100.
    return std::clamp(static_cast<int>(std::round(std::clamp(twentieths, -1.0, 21.0))) * 5, 0, 100);
}

// A whole Smart Scan pass counts its cleanup module only.
int smartScanPassPercent(const SmartScanStateValue& state)
{
    double twentieths = 0;
    // An unavailable module counts as done, so it cannot hold the pass below 100. Unlike
    // busyPercent, a missing fraction gives one twentieth, 5 percent, and not
    // kBusyWithoutFraction.
    switch (state.cleanupModule) {
    case SmartScanModuleStatus::complete:
    case SmartScanModuleStatus::unavailable:
        twentieths = 20;
        break;
    case SmartScanModuleStatus::waiting:
        twentieths = 0;
        break;
    case SmartScanModuleStatus::scanning:
        // A module that runs but has not measured yet shows a sliver rather than nothing.
        if (!state.cleanupFraction || std::isnan(*state.cleanupFraction))
            twentieths = 1;
        else if (*state.cleanupFraction < 0)
            twentieths = 0;
        else
            twentieths = 20 * std::min(*state.cleanupFraction, 1.0);
        break;
    }
    return percentOfTwentieths(twentieths);
}

} // namespace

int busyPercent(std::optional<double> fraction)
{
    // Infinity and NaN must go before the rounding. A finite 0.125 is 2.5 twentieths, rounds to 3
    // and gives 15.
    if (!fraction || !std::isfinite(*fraction))
        return kBusyWithoutFraction;
    return percentOfTwentieths(*fraction * 20);
}

QSet<AppRoute> computeRoutesWithResults(const ToolValues& tools)
{
    QSet<AppRoute> routes;
    const QString& scanPhase = tools.scan.state.phase;
    if (isPhase(scanPhase, {"scanComplete", "reviewing", "verifying"}))
        routes.insert(AppRoute::smartScan);
    // A finished scan marks a route only when its kind is not Smart Scan; a completed scan of the
    // Smart Scan kind marks neither route here.
    if (isPhase(scanPhase, {"completed", "completedLimited"}) && tools.scan.scanKind != SmartScanKind::smartScan)
        routes.insert(AppRoute::developerCleanup);
    if (tools.junk.hasResult)
        routes.insert(AppRoute::junkCleanup);
    if (tools.aiClutter.hasResult)
        routes.insert(AppRoute::aiClutter);
    if (tools.vevirOduz.hasMap)
        routes.insert(AppRoute::vevirOduz);
    if (tools.largeOldFiles.phase == QLatin1String("loaded") && tools.largeOldFiles.hasRecords)
        routes.insert(AppRoute::largeOldFiles);
    if (tools.duplicates.hasGroups)
        routes.insert(AppRoute::duplicateFinder);
    if (tools.similarPhotos.hasGroups)
        routes.insert(AppRoute::similarPhotos);
    // The phase alone is enough here, whereas Large & Old Files also needs records.
    if (tools.screenshots.phase == QLatin1String("loaded"))
        routes.insert(AppRoute::screenshotFinder);
    if (tools.appUpdater.hasResults)
        routes.insert(AppRoute::appUpdater);
    // Background items have no row of their own; they show under Startup Items.
    if (tools.loginItems.hasResults || tools.backgroundItems.hasResults)
        routes.insert(AppRoute::loginItems);
    if (tools.applicationPermissions.hasResults)
        routes.insert(AppRoute::applicationPermissions);
    // Every phase but the first counts, so a running Tune-up has this mark beside its busy one.
    if (tools.tuneUp.phase != TuneUpPhase::start)
        routes.insert(AppRoute::tuneUp);
    return routes;
}

QHash<AppRoute, int> computeBusyRoutes(const ToolValues& tools)
{
    QHash<AppRoute, int> busy;
    const SmartScanStateValue& scan = tools.scan.state;
    const AppRoute scanRoute =
        tools.scan.scanKind == SmartScanKind::smartScan ? AppRoute::smartScan : AppRoute::developerCleanup;
    // A whole pass is always Smart Scan's, whatever kind the last single scan was.
    if (scan.phase == QLatin1String("scanningAll"))
        busy.insert(AppRoute::smartScan, smartScanPassPercent(scan));
    // A paused scan stays busy and keeps showing the fraction it has reached.
    if (isPhase(scan.phase, {"scanning", "paused"}))
        busy.insert(scanRoute, busyPercent(scan.fraction));
    if (isPhase(scan.phase, {"verifying", "preparing"}))
        busy.insert(scanRoute, kBusyWithoutFraction);

    if (tools.junk.state.phase == QLatin1String("scanning"))
        busy.insert(AppRoute::junkCleanup, busyPercent(tools.junk.state.scanFraction));
    if (tools.junk.state.phase == QLatin1String("cleaning"))
        busy.insert(AppRoute::junkCleanup, kBusyWithoutFraction);

    if (tools.aiClutter.state.phase == QLatin1String("scanning"))
        busy.insert(AppRoute::aiClutter, busyPercent(tools.aiClutter.state.scanFraction));
    if (tools.aiClutter.state.phase == QLatin1String("cleaning"))
        busy.insert(AppRoute::aiClutter, kBusyWithoutFraction);

    // Both group finders publish the same state type, so one rule serves them. A state has one
    // phase at a time, so a call adds at most one entry.
    const auto finder = [&busy](const GroupFinderStateValue& state, AppRoute route) {
        if (state.phase == QLatin1String("scanning"))
            busy.insert(route, busyPercent(state.progress));
        if (state.phase == QLatin1String("executing"))
            busy.insert(route, kBusyWithoutFraction);
    };
    finder(tools.duplicates.state, AppRoute::duplicateFinder);
    finder(tools.similarPhotos.state, AppRoute::similarPhotos);

    if (isPhase(tools.screenshots.phase, {"scanning", "moving"}))
        busy.insert(AppRoute::screenshotFinder, kBusyWithoutFraction);
    if (isPhase(tools.vevirOduz.phase, {"scanning", "preparing"}))
        busy.insert(AppRoute::vevirOduz, kBusyWithoutFraction);

    const TuneUpToolValue& tuneUp = tools.tuneUp;
    // An empty queue is left out before the division, so a run with nothing queued gets no entry.
    // With 3 of 8 finished the fraction is 0.375, or 7.5 twentieths, which rounds to 8 and shows
    // 40.
    if (tuneUp.phase == TuneUpPhase::running && tuneUp.queueCount > 0)
        busy.insert(AppRoute::tuneUp,
                    busyPercent(static_cast<double>(tuneUp.finishedCount) / static_cast<double>(tuneUp.queueCount)));
    return busy;
}

RouteState refreshRouteState(const ToolValues& tools)
{
    // Filled by position, so the order here must follow the order of the fields in RouteState.
    return RouteState{
        computeRoutesWithResults(tools),
        computeBusyRoutes(tools),
        tools.scan.authorizedRoots,
        tools.installers.showsTab,
    };
}

} // namespace corvane
