/*
 * Brings a settings view forward and then asks the updater for a check, so the result appears
 * where the user is looking. Availability follows AppUpdater's canCheck, whose change signal is
 * passed on as this command's own.
 */
#include "selfupdate/UpdateCommands.h"

#include "navigation/AppModel.h"
#include "selfupdate/AppUpdater.h"

namespace corvane {

namespace {

// Window callbacks are optional, and calling an empty std::function would throw.
void callIfSet(const std::function<void()>& action)
{
    if (action)
        action();
}

} // namespace

UpdateCommands::UpdateCommands(AppUpdater& updater, AppModel& appModel, Windows windows, QObject* parent)
    : QObject(parent)
    , updater_(updater)
    , appModel_(appModel)
    , windows_(std::move(windows))
{
    connect(&updater_, &AppUpdater::canCheckChanged, this, &UpdateCommands::enabledChanged);
}

QString UpdateCommands::title() const
{
    return QStringLiteral("Check for Updates…");
}

bool UpdateCommands::enabled() const
{
    return updater_.canCheck();
}

void UpdateCommands::trigger()
{
    if (!enabled())
        return;
    if (windows_.hasMainWindow && windows_.hasMainWindow()) {
        // Selected before the window is raised, so it comes forward already on Settings.
        appModel_.setSelection(AppRoute::settings);
        callIfSet(windows_.raiseMainWindow);
    } else {
        callIfSet(windows_.openSettings);
    }
    callIfSet(windows_.activateApplication);
    updater_.checkForUpdates();
}

} // namespace corvane
