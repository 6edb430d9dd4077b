#pragma once

#include "tools/veviroduz/VevirOduzMapHandle.h"

#include <QByteArray>
#include <QStringList>

namespace corvane {

// One measured partition: its map, whose root node is the partition folder.
struct VevirOduzCompletedPartition {
    VevirOduzMapHandle map;
    int terminationStatus = 0; // of its du run; 0 when the disk index measured it
    QByteArray scanRoot; // the partition folder
    QStringList baseComponents; // its place below the volume root
};

} // namespace corvane
