#pragma once

#include "tools/veviroduz/VevirOduzMapHandle.h"

#include <QHash>
#include <QString>

namespace corvane {

// The map with what was removed, by relative path with the bytes it took, off every folder at or
// above each place, never below 0; a folder whose parent lost bytes holds no more than its parent
// now does. Records, child table and names otherwise as they were, in memory; the removal mark is
// not carried over. Safe on any thread.
VevirOduzMapHandle vevirOduzMapLessRemoved(const VevirOduzMapHandle& map, const QHash<QString, qint64>& removed);

} // namespace corvane
