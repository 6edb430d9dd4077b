#include "tools/startup/SystemdUnitSearchPath.h"

#include "platform/foundation/SystemLocations.h"

#include <QDir>

namespace corvane {

SystemdUnitSearchPath SystemdUnitSearchPath::user(const QString& home, const SystemLocations& system,
                                                  const QString& runtimeDirectory)
{
    const QString cleanHome = QDir::cleanPath(home);
    SystemdUnitSearchPath path;
    if (!runtimeDirectory.isEmpty())
        path.folders.append(QDir::cleanPath(runtimeDirectory) + QStringLiteral("/systemd/transient"));
    path.folders.append(cleanHome + QStringLiteral("/.config/systemd/user"));
    path.folders.append(system.path(u"/etc/xdg/systemd/user"));
    path.folders.append(system.path(u"/etc/systemd/user"));
    if (!runtimeDirectory.isEmpty())
        path.folders.append(QDir::cleanPath(runtimeDirectory) + QStringLiteral("/systemd/user"));
    path.folders.append(system.path(u"/run/systemd/user"));
    path.folders.append(cleanHome + QStringLiteral("/.local/share/systemd/user"));
    path.folders.append(system.path(u"/usr/local/share/systemd/user"));
    path.folders.append(system.path(u"/usr/share/systemd/user"));
    path.folders.append(system.path(u"/usr/local/lib/systemd/user"));
    path.folders.append(system.path(u"/usr/lib/systemd/user"));
    return path;
}

SystemdUnitSearchPath SystemdUnitSearchPath::system(const SystemLocations& system)
{
    return {{
        system.path(u"/run/systemd/transient"),
        system.path(u"/etc/systemd/system"),
        system.path(u"/run/systemd/system"),
        system.path(u"/usr/local/lib/systemd/system"),
        system.path(u"/lib/systemd/system"),
        system.path(u"/usr/lib/systemd/system"),
    }};
}

qsizetype SystemdUnitSearchPath::indexOf(const QString& folder) const
{
    return folders.indexOf(QDir::cleanPath(folder));
}

} // namespace corvane
