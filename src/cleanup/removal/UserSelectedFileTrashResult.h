#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace corvane {

// What one removal call did. Freed bytes come from what was actually removed.
struct UserSelectedFileTrashResult {
    QSet<QString> movedItemIdentifiers;
    qint64 trashedBytes = 0;
    qint64 skippedItemCount = 0; // always the number of failures
    qint64 leftInTrashCount = 0;
    QStringList failures; // one sentence per item left alone, in the order given
    QStringList failureReasons; // the same without the items' names
    // Found no longer there, by hand or by another program: nothing was done and nothing failed.
    QSet<QString> goneItemIdentifiers;
    // By id, each removed folder given no size to expect (so adding nothing to trashedBytes): the
    // allocated bytes it held, read right before it went.
    QHash<QString, qint64> folderBytesAsRemoved;

    bool operator==(const UserSelectedFileTrashResult&) const = default;
};

} // namespace corvane
