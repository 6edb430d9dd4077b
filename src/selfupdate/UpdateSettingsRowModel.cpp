/*
 * Derives what the Settings row shows from the notice centre's update state and the updater,
 * keeping no copy of either. Changes in both are folded into one changed signal, which tells bound
 * properties to read their getters again. The static functions map a state to its text and
 * control, and the getters feed them the current state. Activating the control goes the other way,
 * into the centre's install action or a new check.
 */
#include "selfupdate/UpdateSettingsRowModel.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "selfupdate/AppUpdater.h"
#include "selfupdate/UpdateNotices.h"

namespace corvane {

UpdateSettingsRowModel::UpdateSettingsRowModel(AppUpdater& updater, UpdateNotices& center, QString siteDomain,
                                               QObject* parent)
    : QObject(parent)
    , updater_(updater)
    , center_(center)
    , siteDomain_(std::move(siteDomain))
{
    connect(&center_, &UpdateNotices::updateChanged, this, &UpdateSettingsRowModel::changed);
    connect(&updater_, &AppUpdater::canCheckChanged, this, &UpdateSettingsRowModel::changed);
    connect(&updater_, &AppUpdater::checksAutomaticallyChanged, this, &UpdateSettingsRowModel::changed);
}

QString UpdateSettingsRowModel::statusText(const UpdateState& state, const QString& siteDomain, bool installsUpdates)
{
    using Kind = UpdateState::Kind;
    // There is no default case, so a compiler can warn when a new kind lacks a text; the empty
    // return at the end only serves a value outside the enum.
    switch (state.kind) {
    case Kind::none:
        // Tested before the installer question, since both later texts name the site.
        if (siteDomain.isEmpty())
            return QStringLiteral("This build names no update site, so Corvane doesn’t look for updates.");
        if (!installsUpdates) {
            return QStringLiteral("Once a day, from ") + siteDomain
                + QStringLiteral(
                       "; only your version is sent. Corvane can’t install updates on this system; "
                       "when one is out, Update opens its download page.");
        }
        return QStringLiteral("Once a day, from ") + siteDomain
            + QStringLiteral("; only your version is sent. Updates install when Corvane restarts.");
    case Kind::checking:
        return QStringLiteral("Looking for a new version…");
    case Kind::upToDate:
        return QStringLiteral("You have the newest Corvane.");
    case Kind::failed:
        return QStringLiteral("Couldn’t reach ") + siteDomain + QStringLiteral(". Corvane will try again tomorrow.");
    case Kind::found:
        return QStringLiteral("Corvane ") + state.version + QStringLiteral(" is out.");
    case Kind::ready:
        return QStringLiteral("Corvane ") + state.version + QStringLiteral(" is ready. It takes a second to restart.");
    case Kind::downloading:
        // Without a known total the sizes are left out: version 2.1 with total 0 reads "Getting
        // Corvane 2.1…", however much has been received.
        if (state.total <= 0)
            return QStringLiteral("Getting Corvane ") + state.version + QStringLiteral("…");
        return QStringLiteral("Getting Corvane ") + state.version + QStringLiteral("… ")
            + formatByteCount(state.received) + QStringLiteral(" of ") + formatByteCount(state.total);
    }
    return {};
}

UpdateSettingsRowModel::Control UpdateSettingsRowModel::controlFor(const UpdateState& state)
{
    using Kind = UpdateState::Kind;
    switch (state.kind) {
    case Kind::found:
        return Control::updateButton;
    case Kind::ready:
        return Control::restartButton;
    case Kind::downloading:
    case Kind::checking:
        return Control::progressIndicator;
    // With no update pending or in progress, a new check is what the row can offer, also after a
    // failure.
    case Kind::none:
    case Kind::upToDate:
    case Kind::failed:
        return Control::checkNowButton;
    }
    return Control::checkNowButton;
}

QString UpdateSettingsRowModel::controlTitle(Control control)
{
    switch (control) {
    case Control::updateButton:
        return QStringLiteral("Update");
    case Control::restartButton:
        return QStringLiteral("Restart to update");
    case Control::checkNowButton:
        return QStringLiteral("Check now");
    case Control::progressIndicator:
        return {};
    }
    return {};
}

QString UpdateSettingsRowModel::title() const
{
    return QStringLiteral("Check for updates on its own");
}

QString UpdateSettingsRowModel::detail() const
{
    // The installer answer only affects the text for the state none; the other kinds ignore it.
    return statusText(center_.update(), siteDomain_, updater_.installsUpdates());
}

UpdateSettingsRowModel::Control UpdateSettingsRowModel::control() const
{
    return controlFor(center_.update());
}

QString UpdateSettingsRowModel::controlTitle() const
{
    return controlTitle(control());
}

bool UpdateSettingsRowModel::controlEnabled() const
{
    // Only "Check now" can be disabled. With canCheck() false, a found update still gives true
    // through the first test, while upToDate gives false.
    return control() != Control::checkNowButton || updater_.canCheck();
}

bool UpdateSettingsRowModel::checksAutomatically() const
{
    return updater_.checksAutomatically();
}

void UpdateSettingsRowModel::setChecksAutomatically(bool checks)
{
    // Emits nothing itself; the row refreshes when the updater signals checksAutomaticallyChanged.
    updater_.setChecksAutomatically(checks);
}

void UpdateSettingsRowModel::activateControl()
{
    // The control is worked out again from the current state, so an activation follows the state
    // of this moment, even if the row was drawn for an earlier one.
    switch (control()) {
    case Control::updateButton:
    // Both buttons share one action; what it does depends on what was last put into the centre,
    // and an empty action does nothing.
    case Control::restartButton:
        center_.runInstallAction();
        break;
    case Control::checkNowButton:
        // Asked again here because this method can be invoked without regard to controlEnabled.
        if (updater_.canCheck())
            updater_.checkForUpdates();
        break;
    case Control::progressIndicator:
        break;
    }
}

} // namespace corvane
