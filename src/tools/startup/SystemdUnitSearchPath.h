#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

class SystemLocations;

// The folders a service manager reads units from, first in precedence first: a unit name is the
// file of the first folder that holds it, and "*.wants" and "*.requires" folders in any of them
// start it. Drop-in-only folders ("*.control") are left out: they hold no unit files.
struct SystemdUnitSearchPath {
    QStringList folders;

    // The user's manager: the user's configuration, the administrator's, the runtime ones, the
    // user's data folder, then the vendor's; the generators' folders in their three places. A
    // folder of the runtime directory is left out when runtimeDirectory is empty.
    static SystemdUnitSearchPath user(const QString& home, const SystemLocations& system,
                                      const QString& runtimeDirectory);
    // The computer's manager, with its generators' and attached images' folders.
    static SystemdUnitSearchPath system(const SystemLocations& system);

    // Where folder stands in the path, -1 when it is none of it.
    qsizetype indexOf(const QString& folder) const;
};

} // namespace corvane
