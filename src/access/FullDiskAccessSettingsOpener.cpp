/*
 * Tries the settings links in order through one callback and, if none is accepted, asks a second
 * callback to launch the settings application by path. The default constructor installs callbacks
 * that do nothing and marks the opener as unable to open settings.
 */
#include "access/FullDiskAccessSettingsOpener.h"

#include "platform/foundation/SystemLocations.h"

#include <QUrl>

#include <utility>

namespace corvane {

MacFullDiskAccessSettingsOpener::MacFullDiskAccessSettingsOpener()
    : MacFullDiskAccessSettingsOpener([](const QUrl&) { return false; }, [](const QString&) {})
{
    // Set in the body because a delegating constructor cannot also initialize members; the other
    // constructor leaves canOpen_ true.
    canOpen_ = false;
}

// Both callbacks must be callable: they are invoked without a check, and an empty std::function
// throws when called.
MacFullDiskAccessSettingsOpener::MacFullDiskAccessSettingsOpener(OpenURL openURL, OpenApplication openApplication)
    : openURL_(std::move(openURL))
    , openApplication_(std::move(openApplication))
{
}

QStringList MacFullDiskAccessSettingsOpener::fullDiskAccessLinks()
{
    return {
        QStringLiteral("x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?Privacy_AllFiles"),
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles"),
    };
}

QString MacFullDiskAccessSettingsOpener::settingsApplicationPath()
{
    return SystemLocations::production().systemApplications() + QStringLiteral("/System Settings.app");
}

bool MacFullDiskAccessSettingsOpener::openFullDiskAccessSettings()
{
    for (const QString& link : fullDiskAccessLinks()) {
        const QUrl url(link, QUrl::StrictMode);
        // A link that fails strict parsing is skipped without reaching the callback, and the first
        // accepted link ends the search.
        if (url.isValid() && openURL_(url))
            return true;
    }
    // Whether the application opened is not known here, so the answer stays false.
    openApplication_(settingsApplicationPath());
    return false;
}

} // namespace corvane
