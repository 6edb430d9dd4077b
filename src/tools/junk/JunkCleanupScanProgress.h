#pragma once

#include "tools/junk/JunkCleanupCategory.h"

#include <QHash>
#include <QString>

namespace corvane {

// How far a running junk scan has come.
struct JunkCleanupScanProgress {
    double fraction = 0; // 0...1
    QString currentLocation;
    qint64 inspectedItemCount = 0;
    qint64 reclaimableBytes = 0;
    QHash<JunkCleanupCategory, qint64> cleanableBytesByCategory;

    bool operator==(const JunkCleanupScanProgress&) const = default;
};

} // namespace corvane
