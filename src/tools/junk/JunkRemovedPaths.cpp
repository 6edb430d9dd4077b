/*
 * Connects a junk clean with scan results: one function turns the clean's receipt into the paths
 * that are gone, the other matches such paths against a result's items. Both treat a folder group
 * as its folder's contents rather than the folder itself.
 */
#include "tools/junk/JunkRemovedPaths.h"

#include <QHash>

namespace corvane {

RemovedPaths junkRemovedPaths(const JunkCleanupReceipt& receipt, const QList<JunkCleanupItem>& cleaned)
{
    // Holds pointers into the caller's list, which does not change during the call. Should two
    // items share an identifier, the later one wins.
    QHash<QString, const JunkCleanupItem*> byIdentifier;
    byIdentifier.reserve(cleaned.size());
    for (const JunkCleanupItem& item : cleaned)
        byIdentifier.insert(item.id, &item);
    RemovedPaths removed;
    for (const JunkCleanupOutcome& outcome : receipt.outcomes) {
        if (outcome.disposition != JunkCleanupOutcomeDisposition::deleted)
            continue;
        // A deleted item with a non-empty remainder is still partly there, so its path must not
        // count as gone.
        const auto remainder = receipt.remainingAfterCleanup.constFind(outcome.itemIdentifier);
        if (remainder != receipt.remainingAfterCleanup.cend() && !remainder->isEmpty())
            continue;
        const JunkCleanupItem* item = byIdentifier.value(outcome.itemIdentifier);
        if (!item)
            continue;
        if (item->isFolderGroup)
            removed.addContentsOf(item->url);
        else
            removed.add(item->url);
    }
    return removed;
}

QSet<QString> junkItemsRemovedElsewhere(const JunkCleanupScanResult& result, const RemovedPaths& removed)
{
    QSet<QString> gone;
    if (removed.isEmpty())
        return gone;
    for (const JunkCleanupItem& item : result.items) {
        // A folder group stands for the files in its folder, which may stay emptied.
        if (item.isFolderGroup ? removed.coversContentsOf(item.url) : removed.covers(item.url))
            gone.insert(item.id);
    }
    return gone;
}

} // namespace corvane
