/*
 * Collects the identifiers of default-ticked items and builds the selection snapshot from them.
 */
#include "tools/junk/JunkScannedResult.h"

#include <utility>

namespace corvane {

JunkScannedResult withDefaultTicks(JunkCleanupScanResult result)
{
    JunkScannedResult scanned{std::move(result), {}, {}};
    // Reads the moved-in result, since the parameter has been moved from.
    for (const JunkCleanupItem& item : scanned.result.items) {
        if (isTickedByDefault(item))
            scanned.defaultTicks.insert(item.id);
    }
    scanned.defaultSelection.rebuild(&scanned.result, scanned.defaultTicks);
    return scanned;
}

} // namespace corvane
