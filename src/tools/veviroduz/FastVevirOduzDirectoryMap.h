#pragma once

#include "tools/veviroduz/VevirOduzMapHandle.h"

#include <QtGlobal>

namespace corvane {

// The map of a whole volume with the two figures the scan reports of it.
struct FastVevirOduzDirectoryMap {
    VevirOduzMapHandle map;
    qint64 directoryCount = 0; // folders below the root
    qint64 allocatedBytes = 0; // the root's, held to the largest qint64

    static FastVevirOduzDirectoryMap from(const VevirOduzMapHandle& map);
};

} // namespace corvane
