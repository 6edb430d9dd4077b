#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace corvane {

// The application registered for a bundle identifier; any thread.
using RegisteredApplicationLookup = std::function<std::optional<QUrl>(const QString& bundleIdentifier)>;

// Who a privacy database client is: its bundle identifier, the name to show and its application.
struct ResolvedPermissionClient {
    std::optional<QString> bundleIdentifier;
    QString displayName;
    std::optional<QUrl> applicationURL;

    bool operator==(const ResolvedPermissionClient&) const = default;
};

// Client type 0 is a bundle identifier, looked up with `registered`; any other type the path of
// an executable, which belongs to the application bundle it lies in.
ResolvedPermissionClient resolvePermissionClient(const QString& client, qint64 clientType,
                                                 const RegisteredApplicationLookup& registered);

// The nearest folder at or above the path whose extension is "app" in any letter case; none at
// the root or for a relative path. The disk is not looked at.
std::optional<QUrl> permissionClientApplicationURL(const QUrl& executableURL);

// The bundle's display name, else its bundle name, else its folder name without the extension;
// without an application, the last dot-separated piece of `fallbackIdentifier` with "_" and "-"
// as spaces and a space before each capital that follows a lower-case letter or digit.
QString permissionClientDisplayName(const std::optional<QUrl>& applicationURL, const QString& fallbackIdentifier);

} // namespace corvane
