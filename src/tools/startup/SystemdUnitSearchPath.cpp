/*
 * Lists the unit folders of the user's and the computer's service manager as plain texts, without
 * looking at the disk. The order of the appends is the precedence, and callers compare positions
 * from indexOf(), so moving a line changes which file of a name wins.
 */
#include "tools/startup/SystemdUnitSearchPath.h"

#include "platform/foundation/SystemLocations.h"

#include <QDir>

namespace corvane {

SystemdUnitSearchPath SystemdUnitSearchPath::user(const QString& home, const SystemLocations& system,
                                                  const QString& runtimeDirectory)
{
    // Home and runtime directory are cleaned up front because indexOf() compares texts: a trailing
    // slash kept here would make "/home/a/" give folders that no cleaned path equals.
    const QString cleanHome = QDir::cleanPath(home);
    const QString runtime = runtimeDirectory.isEmpty() ? QString() : QDir::cleanPath(runtimeDirectory);
    SystemdUnitSearchPath path;
    // Adds a runtime folder at its place in the order, or nothing without a runtime directory.
    // With "/run/user/1000" the first entry is "/run/user/1000/systemd/transient"; without one it
    // is the home's ".config/systemd/user".
    const auto addRuntime = [&](const QString& folder) {
        if (!runtime.isEmpty())
            path.folders.append(runtime + folder);
    };
    addRuntime(QStringLiteral("/systemd/transient"));
    addRuntime(QStringLiteral("/systemd/generator.early"));
    path.folders.append(cleanHome + QStringLiteral("/.config/systemd/user"));
    path.folders.append(system.path(u"/etc/xdg/systemd/user"));
    path.folders.append(system.path(u"/etc/systemd/user"));
    addRuntime(QStringLiteral("/systemd/user"));
    path.folders.append(system.path(u"/run/systemd/user"));
    addRuntime(QStringLiteral("/systemd/generator"));
    path.folders.append(cleanHome + QStringLiteral("/.local/share/systemd/user"));
    path.folders.append(system.path(u"/usr/local/share/systemd/user"));
    path.folders.append(system.path(u"/usr/share/systemd/user"));
    path.folders.append(system.path(u"/usr/local/lib/systemd/user"));
    path.folders.append(system.path(u"/usr/lib/systemd/user"));
    addRuntime(QStringLiteral("/systemd/generator.late"));
    return path;
}

SystemdUnitSearchPath SystemdUnitSearchPath::system(const SystemLocations& system)
{
    return {{
        system.path(u"/run/systemd/transient"),
        system.path(u"/run/systemd/generator.early"),
        system.path(u"/etc/systemd/system"),
        system.path(u"/etc/systemd/system.attached"),
        system.path(u"/run/systemd/system"),
        system.path(u"/run/systemd/system.attached"),
        system.path(u"/run/systemd/generator"),
        system.path(u"/usr/local/lib/systemd/system"),
        system.path(u"/lib/systemd/system"),
        system.path(u"/usr/lib/systemd/system"),
        system.path(u"/run/systemd/generator.late"),
    }};
}

qsizetype SystemdUnitSearchPath::indexOf(const QString& folder) const
{
    // Only the spelling is evened out, "/etc/systemd/user/" matching "/etc/systemd/user". Links
    // are not resolved, so a folder reached by another path gives -1.
    return folders.indexOf(QDir::cleanPath(folder));
}

} // namespace corvane
