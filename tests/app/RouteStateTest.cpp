/*
 * Checks the pure functions that turn one snapshot of tool values into what is shown beside each
 * route: a busy percentage, a mark for held results, the authorized folders and the Installers
 * tab. Each table case edits idle values, computes the routes and compares them with the expected
 * ones as text. Busy and result marks are worked out independently, so a route can have both. The
 * last test covers refreshRouteState, which gathers all of these into one RouteState.
 */
#include "app/shell/RouteState.h"

#include "app/ToolValuesFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace corvane;
using namespace corvane::test;

namespace {

// Turns the routes into text so that a failed comparison prints names and percentages. It walks
// allAppRoutes instead of the hash, whose order is not fixed, so equal hashes give equal text. A
// route must be in allAppRoutes to appear.
QString describe(const QHash<AppRoute, int>& busy)
{
    QStringList parts;
    for (const AppRoute route : allAppRoutes()) {
        if (busy.contains(route))
            parts.append(QStringLiteral("%1=%2").arg(toString(route)).arg(busy.value(route)));
    }
    // No busy routes gives an empty string, which is what the idle cases compare.
    return parts.join(u", ");
}

// The same for a set of routes, with names alone. The order again comes from allAppRoutes, since a
// QSet has none of its own.
QString describe(const QSet<AppRoute>& routes)
{
    QStringList parts;
    for (const AppRoute route : allAppRoutes()) {
        if (routes.contains(route))
            parts.append(toString(route));
    }
    return parts.join(u", ");
}

// Percentages move in steps of 5, with halves rounded up: 0.024 x 20 = 0.48 gives 0, while 0.025 x
// 20 = 0.5 gives one step, 5. Finite values outside 0 to 1 are clamped, even 1e300, which would
// not fit an int if converted first. A missing, NaN or infinite fraction counts as unknown and
// gets kBusyWithoutFraction.
TEST(BusyPercent, RoundsToTwentiethsAndMarksUnknownFractions)
{
    const struct {
        std::optional<double> fraction;
        int expected;
    } cases[] = {
        {0.024, 0},
        {0.025, 5},
        {0.5, 50},
        {0.975, 100},
        {1.0, 100},
        {1.7, 100},
        {-0.3, 0},
        {1e300, 100},
        {std::nullopt, kBusyWithoutFraction},
        {std::numeric_limits<double>::quiet_NaN(), kBusyWithoutFraction},
        {std::numeric_limits<double>::infinity(), kBusyWithoutFraction},
        {-std::numeric_limits<double>::infinity(), kBusyWithoutFraction},
    };
    for (const auto& c : cases) {
        // NaN and the infinities print as words here, so their cases can be told apart in a
        // failure.
        SCOPED_TRACE(c.fraction ? std::to_string(*c.fraction) : std::string("none"));
        EXPECT_EQ(busyPercent(c.fraction), c.expected);
    }
}

TEST(ComputeBusyRoutes, EachWorkingStateUnderItsRoute)
{
    using R = AppRoute;
    // Builds an edit for a single scan, where scanKind decides which route is busy. The inner
    // lambda copies its captures because it is called after this one has returned; references to
    // the parameters would dangle by then.
    const auto scanning = [](SmartScanKind kind, const char* phase, std::optional<double> fraction) {
        return [=](ToolValues& t) {
            t.scan.scanKind = kind;
            t.scan.state.phase = QString::fromLatin1(phase);
            t.scan.state.fraction = fraction;
        };
    };
    // Builds an edit for a whole pass. Its progress comes from the cleanup module's status and
    // fraction, not from state.fraction, and it leaves scanKind at its default.
    const auto pass = [](SmartScanModuleStatus module, std::optional<double> fraction) {
        return [=](ToolValues& t) {
            t.scan.state.phase = QStringLiteral("scanningAll");
            t.scan.state.cleanupModule = module;
            t.scan.state.cleanupFraction = fraction;
        };
    };
    // In a pass the module's status comes first: waiting gives 0 despite a fraction of 0.9,
    // scanning without a fraction gives 5, and complete or unavailable gives 100. In a single scan
    // the fraction counts while scanning or paused; preparing and verifying ignore their 0.3 and
    // show busy without a percentage. Cancelled, failed and reviewing are not busy, even with a
    // fraction left over.
    const struct {
        const char* name;
        ToolEdit edit;
        QHash<AppRoute, int> expected;
    } cases[] = {
        {"every tool idle", {}, {}},
        // A whole pass is Smart Scan's even when the last single scan was a developer scan.
        {"pass, cleanup waiting", pass(SmartScanModuleStatus::waiting, 0.9), {{R::smartScan, 0}}},
        {"pass, cleanup scanning without progress",
         pass(SmartScanModuleStatus::scanning, std::nullopt),
         {{R::smartScan, 5}}},
        {"pass, cleanup scanning halfway", pass(SmartScanModuleStatus::scanning, 0.5), {{R::smartScan, 50}}},
        {"pass, cleanup fraction below zero", pass(SmartScanModuleStatus::scanning, -0.5), {{R::smartScan, 0}}},
        {"pass, cleanup fraction past one", pass(SmartScanModuleStatus::scanning, 4.0), {{R::smartScan, 100}}},
        {"pass, cleanup complete", pass(SmartScanModuleStatus::complete, std::nullopt), {{R::smartScan, 100}}},
        {"pass, cleanup unavailable", pass(SmartScanModuleStatus::unavailable, std::nullopt), {{R::smartScan, 100}}},
        {"developer scan", scanning(SmartScanKind::developerCleanup, "scanning", 0.4), {{R::developerCleanup, 40}}},
        {"smart single scan", scanning(SmartScanKind::smartScan, "scanning", 0.4), {{R::smartScan, 40}}},
        {"paused is still busy", scanning(SmartScanKind::smartScan, "paused", 0.6), {{R::smartScan, 60}}},
        {"scanning without a fraction",
         scanning(SmartScanKind::developerCleanup, "scanning", std::nullopt),
         {{R::developerCleanup, kBusyWithoutFraction}}},
        {"preparing", scanning(SmartScanKind::smartScan, "preparing", 0.3), {{R::smartScan, kBusyWithoutFraction}}},
        {"verifying",
         scanning(SmartScanKind::developerCleanup, "verifying", 0.3),
         {{R::developerCleanup, kBusyWithoutFraction}}},
        {"cancelled", scanning(SmartScanKind::smartScan, "cancelled", 0.3), {}},
        {"failed", scanning(SmartScanKind::smartScan, "failed", 0.3), {}},
        {"reviewing", scanning(SmartScanKind::smartScan, "reviewing", 0.3), {}},
        {"junk scanning",
         [](ToolValues& t) {
             t.junk.state.phase = QStringLiteral("scanning");
             // 0.26 x 20 = 5.2 rounds to 5 steps, so 25.
             t.junk.state.scanFraction = 0.26;
         },
         {{R::junkCleanup, 25}}},
        {"junk cleaning",
         [](ToolValues& t) { t.junk.state.phase = QStringLiteral("cleaning"); },
         {{R::junkCleanup, kBusyWithoutFraction}}},
        {"AI clutter scanning",
         [](ToolValues& t) {
             t.aiClutter.state.phase = QStringLiteral("scanning");
             // 0.81 x 20 = 16.2 rounds to 16 steps, so 80.
             t.aiClutter.state.scanFraction = 0.81;
         },
         {{R::aiClutter, 80}}},
        {"AI clutter cleaning",
         [](ToolValues& t) { t.aiClutter.state.phase = QStringLiteral("cleaning"); },
         {{R::aiClutter, kBusyWithoutFraction}}},
        {"duplicates scanning and photos executing",
         [](ToolValues& t) {
             // Two tools at work get an entry each, and neither hides the other. Executing has no
             // fraction to show, so photos are marked busy without one.
             t.duplicates.state.phase = QStringLiteral("scanning");
             t.duplicates.state.progress = 0.4;
             t.similarPhotos.state.phase = QStringLiteral("executing");
         },
         {{R::duplicateFinder, 40}, {R::similarPhotos, kBusyWithoutFraction}}},
        {"photos scanning and duplicates executing",
         [](ToolValues& t) {
             // The same pair with the roles swapped, so that each tool is tested both with its
             // progress and without.
             t.similarPhotos.state.phase = QStringLiteral("scanning");
             t.similarPhotos.state.progress = 0.1;
             t.duplicates.state.phase = QStringLiteral("executing");
         },
         {{R::similarPhotos, 10}, {R::duplicateFinder, kBusyWithoutFraction}}},
        {"screenshots moving and space map preparing",
         [](ToolValues& t) {
             // Neither of these phases carries progress, so both routes are busy without a
             // percentage.
             t.screenshots.phase = QStringLiteral("moving");
             t.vevirOduz.phase = QStringLiteral("preparing");
         },
         {{R::screenshotFinder, kBusyWithoutFraction}, {R::vevirOduz, kBusyWithoutFraction}}},
        {"tune-up one fix of three",
         [](ToolValues& t) {
             t.tuneUp.phase = TuneUpPhase::running;
             // One finished of three is 0.333, and 0.333 x 20 = 6.67 rounds to 7 steps, so 35. An
             // empty queue, in the next case, has nothing to divide by and gives no busy mark at
             // all, although the phase is running.
             t.tuneUp.queueCount = 3;
             t.tuneUp.finishedCount = 1;
         },
         {{R::tuneUp, 35}}},
        {"tune-up running an empty queue", [](ToolValues& t) { t.tuneUp.phase = TuneUpPhase::running; }, {}},
        // These tools never show a busy mark, whatever they do.
        {"tools without busy marks",
         [](ToolValues& t) {
             // Each tool is put in a working state here, so the empty result can't come from idle
             // values.
             t.largeOldFiles.isScanningPersonalFiles = true;
             t.appUninstaller.phase = QStringLiteral("executing");
             t.appLeftovers.phase = QStringLiteral("scanning");
             t.installers.state.phase = QStringLiteral("scanning");
             t.cleanupExecution.phase = QStringLiteral("cleaning");
             t.simulators.deletingIdentifiers = {QStringLiteral("A")};
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides go through describe, so what is compared is the text of the routes and their
        // percentages.
        EXPECT_EQ(describe(computeBusyRoutes(toolValues(c.edit))), describe(c.expected));
    }
}

TEST(ComputeRoutesWithResults, EachToolsOwnCondition)
{
    using R = AppRoute;
    // Takes the phase and the scan kind together because some phases count for one kind and not
    // for the other.
    const auto scan = [](const char* phase, SmartScanKind kind) {
        return [=](ToolValues& t) {
            t.scan.state.phase = QString::fromLatin1(phase);
            t.scan.scanKind = kind;
        };
    };
    // For scans, scanComplete, reviewing and verifying mark Smart Scan, and reviewing does so even
    // when the kind is a developer scan. The completed phases mark Developer Files for a developer
    // scan and nothing for a smart scan. Verifying is also a busy phase in the test above, so a
    // route can be busy and hold results at once.
    const struct {
        const char* name;
        ToolEdit edit;
        QSet<AppRoute> expected;
    } cases[] = {
        {"every tool idle", {}, {}},
        {"smart scan complete", scan("scanComplete", SmartScanKind::smartScan), {R::smartScan}},
        {"smart scan reviewing", scan("reviewing", SmartScanKind::developerCleanup), {R::smartScan}},
        {"smart scan verifying", scan("verifying", SmartScanKind::smartScan), {R::smartScan}},
        {"developer scan completed", scan("completed", SmartScanKind::developerCleanup), {R::developerCleanup}},
        {"developer scan completed with limits",
         scan("completedLimited", SmartScanKind::developerCleanup),
         {R::developerCleanup}},
        {"completed smart scan kind", scan("completed", SmartScanKind::smartScan), {}},
        {"optimization complete", scan("optimizationComplete", SmartScanKind::smartScan), {}},
        {"junk and AI clutter results",
         [](ToolValues& t) {
             t.junk.hasResult = true;
             t.aiClutter.hasResult = true;
         },
         {R::junkCleanup, R::aiClutter}},
        {"space map", [](ToolValues& t) { t.vevirOduz.hasMap = true; }, {R::vevirOduz}},
        {"large files loaded with records",
         [](ToolValues& t) {
             // Large files need both the loaded phase and records. The two cases after this take
             // away one of them at a time, and either way the mark goes.
             t.largeOldFiles.phase = QStringLiteral("loaded");
             t.largeOldFiles.hasRecords = true;
         },
         {R::largeOldFiles}},
        {"large files loaded without records",
         [](ToolValues& t) { t.largeOldFiles.phase = QStringLiteral("loaded"); },
         {}},
        {"large files records while loading",
         [](ToolValues& t) {
             t.largeOldFiles.phase = QStringLiteral("loading");
             t.largeOldFiles.hasRecords = true;
         },
         {}},
        {"groups found",
         [](ToolValues& t) {
             // Finding groups is enough for these two tools; no phase is set.
             t.duplicates.hasGroups = true;
             t.similarPhotos.hasGroups = true;
         },
         {R::duplicateFinder, R::similarPhotos}},
        {"screenshots loaded",
         [](ToolValues& t) { t.screenshots.phase = QStringLiteral("loaded"); },
         {R::screenshotFinder}},
        {"updates, permissions",
         [](ToolValues& t) {
             // Each of these tools marks its own route. Background items, in the next case, share
             // the startup items' route with login items, so results from either one mark it.
             t.appUpdater.hasResults = true;
             t.applicationPermissions.hasResults = true;
         },
         {R::appUpdater, R::applicationPermissions}},
        {"background items mark startup items",
         [](ToolValues& t) { t.backgroundItems.hasResults = true; },
         {R::loginItems}},
        {"login items", [](ToolValues& t) { t.loginItems.hasResults = true; }, {R::loginItems}},
        {"tune-up running an empty queue", [](ToolValues& t) { t.tuneUp.phase = TuneUpPhase::running; }, {R::tuneUp}},
        {"tune-up done", [](ToolValues& t) { t.tuneUp.phase = TuneUpPhase::done; }, {R::tuneUp}},
        {"tools that never hold results",
         [](ToolValues& t) {
             // These are finished or ready phases and a present receipt, not idle values, so the
             // empty result shows that such states don't count as held results.
             t.appLeftovers.phase = QStringLiteral("completed");
             t.installers.state.phase = QStringLiteral("ready");
             t.appUninstaller.phase = QStringLiteral("completed");
             t.cleanupExecution.phase = QStringLiteral("completed");
             t.simulators.latestDeletionReceipt = SimulatorDeletionReceiptValue{};
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(computeRoutesWithResults(toolValues(c.edit))), describe(c.expected));
    }
}

TEST(RefreshRouteState, CopiesRootsAndTheInstallersTab)
{
    AuthorizedScanRoot root;
    // A fresh id makes this root differ from a default one, so the comparison at the end can't
    // pass on an empty root.
    root.id = QUuid::createUuid();
    root.displayName = QStringLiteral("Projects");
    const ToolValues tools = toolValues([&](ToolValues& t) {
        t.scan.authorizedRoots = {root};
        t.installers.showsTab = true;
        // The junk tool keeps an earlier result while it is cleaning, so the same route must
        // appear both among the results and among the busy ones.
        t.junk.hasResult = true;
        t.junk.state.phase = QStringLiteral("cleaning");
    });
    const RouteState state = refreshRouteState(tools);
    // Compared as a whole set, so an extra route would fail the test as surely as a missing one.
    EXPECT_EQ(state.routesWithResults, QSet<AppRoute>{AppRoute::junkCleanup});
    EXPECT_EQ(describe(state.busyRoutes),
              describe(QHash<AppRoute, int>{{AppRoute::junkCleanup, kBusyWithoutFraction}}));
    // The roots are copied as they are: the same single root, with its id and name.
    EXPECT_EQ(state.authorizedRoots, QList<AuthorizedScanRoot>{root});
    EXPECT_TRUE(state.showsInstallersTab);
}

} // namespace
