#pragma once

#include "tools/applications/InstalledApplicationInventoryService.h"

#include <QList>
#include <QSet>
#include <QString>

namespace corvane {

class RemovedPaths;

// The listed applications whose measured size another tool's removal made wrong: something went
// inside the bundle, or inside, at or above one of the Library places the inventory adds to its
// size. An application whose bundle itself went is not among them: it leaves the list instead.
// Gives their standardized bundle paths. Touches no file.
QSet<QString> applicationsTouchedByRemoval(const QList<InstalledApplicationSummary>& applications,
                                           const InstalledApplicationInventoryService& inventory,
                                           const RemovedPaths& removed);

} // namespace corvane
