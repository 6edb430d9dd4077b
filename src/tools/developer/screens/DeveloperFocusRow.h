#pragma once

#include "tools/developer/screens/DeveloperFilesViewState.h"
#include "tools/scanning/ScanFinding.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane {

// The row of the Developer Files results a folder handed over from another tool designates:
// the finding of the developer category the folder's path lies in (whatever its age); else the
// finding whose places at, inside or around the folder hold the most bytes (at least one, the
// first on a tie); else the simulators row while simulators are listed and the path goes
// through "CoreSimulator"; else none. `home` and `folder` are absolute.
std::optional<DeveloperResultRow> developerResultRow(const QString& folder, const QList<ScanFinding>& findings,
                                                     bool hasSimulators, const QString& home);

} // namespace corvane
