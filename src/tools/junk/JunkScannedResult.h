#pragma once

#include "tools/junk/JunkCleanupScanResult.h"
#include "tools/junk/JunkCleanupSelectionSnapshot.h"

#include <QSet>
#include <QString>

namespace corvane {

// A fresh scan's result with what its page starts from, worked out on the scan's worker rather
// than on the GUI thread: the items ticked by default and what a clean of them would remove.
struct JunkScannedResult {
    JunkCleanupScanResult result;
    QSet<QString> defaultTicks;
    JunkCleanupSelectionSnapshot defaultSelection;
};

JunkScannedResult withDefaultTicks(JunkCleanupScanResult result);

} // namespace corvane
