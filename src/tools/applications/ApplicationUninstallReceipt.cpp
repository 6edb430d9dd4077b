/*
 * Adds up the sizes recorded in a receipt anew on each call, so the total falls once an item is
 * marked restored.
 */
#include "tools/applications/ApplicationUninstallReceipt.h"

#include "platform/foundation/SaturatingSum.h"

namespace corvane {

qint64 ApplicationUninstallReceipt::removedBytes() const
{
    qint64 total = 0;
    for (const ApplicationUninstallReceiptItem& item : items) {
        if (!item.isRestored)
            total = saturatingAdd(total, item.allocatedSize);
    }
    return total;
}

} // namespace corvane
