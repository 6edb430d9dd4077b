#pragma once

#include "tools/veviroduz/VevirOduzVolume.h"

#include <QDateTime>
#include <QUuid>
#include <QtGlobal>

namespace corvane {

// What a finished map scan found.
struct VevirOduzScanResult {
    QUuid scanIdentifier; // also names its map and the map's file
    VevirOduzVolume volume;
    qint64 scannedItemCount = 0; // folders mapped
    qint64 inaccessibleItemCount = 0;
    qint64 indexedBytes = 0; // allocated bytes of the whole map
    QDateTime completedAt;

    bool operator==(const VevirOduzScanResult&) const = default;
};

} // namespace corvane
