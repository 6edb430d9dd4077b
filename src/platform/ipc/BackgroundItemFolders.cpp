/*
 * Builds the ordered list of folders that background items start from, pairing each path with its
 * kind and the format of its files. Paths under the home are joined here; the shared ones come
 * from the given SystemLocations. Nothing checks that a folder exists.
 */
#include "platform/ipc/BackgroundItemFolders.h"

#include "platform/foundation/SystemLocations.h"

#include <QDir>

namespace corvane {

QList<BackgroundItemFolder> backgroundItemFolders(const QString& home, const SystemLocations& system)
{
    // Cleaned first, so "/home/a/" gives "/home/a/Library/LaunchAgents" without a doubled slash.
    const QString cleanHome = QDir::cleanPath(home);
    using Format = BackgroundItemFormat;
    return {
        {cleanHome + QStringLiteral("/Library/LaunchAgents"), BackgroundItemKind::userAgent,
         Format::launchdPropertyList},
        {cleanHome + QStringLiteral("/.config/systemd/user"), BackgroundItemKind::userAgent, Format::systemdUnit},
        {cleanHome + QStringLiteral("/.local/share/systemd/user"), BackgroundItemKind::userAgent, Format::systemdUnit},
        {system.launchAgents(), BackgroundItemKind::sharedAgent, Format::launchdPropertyList},
        {system.path(u"/etc/systemd/user"), BackgroundItemKind::sharedAgent, Format::systemdUnit},
        {system.launchDaemons(), BackgroundItemKind::systemDaemon, Format::launchdPropertyList},
        {system.path(u"/etc/systemd/system"), BackgroundItemKind::systemDaemon, Format::systemdUnit},
    };
}

} // namespace corvane
