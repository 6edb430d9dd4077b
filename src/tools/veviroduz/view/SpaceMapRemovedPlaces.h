#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

class RemovedPaths;

// Each removed place inside the map rooted at the folder `root` once, relative to it: one inside
// another went with it and is left out. A folder emptied of everything is a place too: it keeps
// its row, which then holds nothing.
QStringList spaceMapRemovedPlaces(const RemovedPaths& removed, const QString& root);

} // namespace corvane
