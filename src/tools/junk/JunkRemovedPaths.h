#pragma once

#include "tools/junk/JunkCleanupItem.h"
#include "tools/junk/JunkCleanupReceipt.h"
#include "tools/junk/JunkCleanupScanResult.h"
#include "tools/lifecycle/RemovedPaths.h"

#include <QList>
#include <QSet>
#include <QString>

namespace corvane {

// What a junk clean truly removed: the items the receipt says were deleted with nothing left of
// them, looked up among the items the clean was given. A folder group goes as its folder's
// contents, the folder itself staying; an item that was skipped, failed or left remainders
// names nothing.
RemovedPaths junkRemovedPaths(const JunkCleanupReceipt& receipt, const QList<JunkCleanupItem>& cleaned);

// The identifiers of the result's items that lie at or below what was removed elsewhere.
QSet<QString> junkItemsRemovedElsewhere(const JunkCleanupScanResult& result, const RemovedPaths& removed);

} // namespace corvane
