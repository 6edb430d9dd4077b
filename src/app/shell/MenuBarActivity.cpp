/*
 * Reduces a snapshot of the tools' values to the one line of activity the menu bar shows. A helper
 * looks at one kind of tool state and answers with a title, a detail text and an optional
 * fraction, or with nothing when that state is not at work. menuBarActivity asks the helpers in
 * turn and returns the first answer, so the order of its calls is the order of precedence. Nothing
 * is kept between calls.
 */
#include "app/shell/MenuBarActivity.h"

#include "app/shell/ToolValues.h"

#include <algorithm>

namespace corvane {
namespace {

// Done over total, held to 0...1; `whenNothingToDo` when the total is below 1.
double share(qint64 completed, qint64 total, double whenNothingToDo)
{
    if (total < 1)
        return whenNothingToDo;
    // The casts come before the division, as whole numbers would give 0 until the work is done: 3
    // of 4 gives 0.75. A count past its total, such as 5 of 4, is held to 1.0.
    return std::clamp(static_cast<double>(completed) / static_cast<double>(total), 0.0, 1.0);
}

std::optional<MenuBarActivityStatus> simulatorDeletion(const SimulatorsToolValue& simulators)
{
    if (simulators.deletingIdentifiers.isEmpty())
        return std::nullopt;
    QString name = QStringLiteral("simulator");
    // With several deletions under way, the first match in list order gives the name. If the list
    // holds none of them, the general word set above stays.
    const auto deleting =
        std::find_if(simulators.simulators.begin(), simulators.simulators.end(), [&](const SimulatorEntry& entry) {
            return simulators.deletingIdentifiers.contains(entry.identifier);
        });
    if (deleting != simulators.simulators.end())
        name = deleting->name;
    return MenuBarActivityStatus{QStringLiteral("Developer Cleanup"),
                                 QStringLiteral("Deleting ") + name + QChar(0x2026), std::nullopt};
}

std::optional<MenuBarActivityStatus> verifiedCleanup(const CleanupExecutionToolValue& cleanup)
{
    const bool running =
        cleanup.phase == QLatin1String("cleaning") || cleanup.phase == QLatin1String("stoppingAfterCurrentItem");
    // A running cleanup without progress has no counts to show yet, so the tools further down get
    // their turn.
    if (!running || !cleanup.hasProgress)
        return std::nullopt;
    // A total of 0 reads as a full bar here, while junkCleanup shows an empty one for the same
    // case.
    return MenuBarActivityStatus{QStringLiteral("Developer Cleanup"),
                                 cleanup.currentItemName.value_or(QStringLiteral("Cleaning verified items\u2026")),
                                 share(cleanup.completedItemCount, cleanup.totalItemCount, 1.0)};
}

std::optional<MenuBarActivityStatus> smartScan(const SmartScanToolValue& scan)
{
    if (scan.state.phase == QLatin1String("preparing")) {
        const QString title = scan.scanKind == SmartScanKind::smartScan ? QStringLiteral("Smart Scan")
                                                                        : QStringLiteral("Developer Cleanup");
        return MenuBarActivityStatus{title, QStringLiteral("Preparing scan\u2026"), std::nullopt};
    }
    if (scan.state.phase == QLatin1String("scanning"))
        return MenuBarActivityStatus{QStringLiteral("Developer Cleanup"), scan.state.currentCategory,
                                     scan.state.fraction};
    return std::nullopt;
}

std::optional<MenuBarActivityStatus> finderScan(const GroupFinderStateValue& state, const QString& title)
{
    if (state.phase != QLatin1String("scanning"))
        return std::nullopt;
    return MenuBarActivityStatus{title, state.currentFile, state.progress};
}

std::optional<MenuBarActivityStatus> screenshotScan(const ScreenshotsToolValue& screenshots)
{
    // The location is the only detail text, and dereferencing an empty optional is undefined, so a
    // scan without one reports nothing.
    if (screenshots.phase != QLatin1String("scanning") || !screenshots.currentLocation)
        return std::nullopt;
    return MenuBarActivityStatus{QStringLiteral("Screenshot Finder"), *screenshots.currentLocation, std::nullopt};
}

std::optional<MenuBarActivityStatus> uninstall(const AppUninstallerToolValue& uninstaller)
{
    if (uninstaller.phase != QLatin1String("executing"))
        return std::nullopt;
    return MenuBarActivityStatus{QStringLiteral("Applications"),
                                 QStringLiteral("Moving verified items to the Trash\u2026"), std::nullopt};
}

std::optional<MenuBarActivityStatus> junkCleanup(const JunkStateValue& state)
{
    if (state.phase == QLatin1String("scanning"))
        return MenuBarActivityStatus{QStringLiteral("Junk Cleanup"), state.currentLocation, state.scanFraction};
    // Scanning brings its own fraction; cleaning has only counts, so 2 of 8 items becomes 0.25.
    if (state.phase == QLatin1String("cleaning"))
        return MenuBarActivityStatus{QStringLiteral("Junk Cleanup"), state.currentItemName,
                                     share(state.completedItemCount, state.totalItemCount, 0.0)};
    return std::nullopt;
}

} // namespace

std::optional<MenuBarActivityStatus> menuBarActivity(const ToolValues& tools)
{
    if (auto activity = simulatorDeletion(tools.simulators))
        return activity;
    if (auto activity = verifiedCleanup(tools.cleanupExecution))
        return activity;
    if (auto activity = smartScan(tools.scan))
        return activity;
    if (auto activity = finderScan(tools.duplicates.state, QStringLiteral("Duplicate Finder")))
        return activity;
    if (auto activity = finderScan(tools.similarPhotos.state, QStringLiteral("Similar Photos")))
        return activity;
    if (auto activity = screenshotScan(tools.screenshots))
        return activity;
    if (auto activity = uninstall(tools.appUninstaller))
        return activity;
    // Last in the order, so its empty answer is also the answer for no tool working.
    return junkCleanup(tools.junk.state);
}

} // namespace corvane
