#pragma once

#include "tools/junk/JunkCleanupItem.h"
#include "tools/junk/JunkCleanupOutcome.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

namespace corvane {

// The result of one clean: one outcome per selected item, in the selection's order.
struct JunkCleanupReceipt {
    QList<JunkCleanupOutcome> outcomes;
    std::optional<qint64> availableBytesBefore; // free space of the volume, when it could be read
    std::optional<qint64> availableBytesAfter;
    QDateTime completedAt;
    // Item id to the items that stand for what is left of it; an empty list: nothing is left.
    QHash<QString, QList<JunkCleanupItem>> remainingAfterCleanup;

    QSet<QString> deletedItemIdentifiers() const;
    qint64 deletedCount() const;
    qint64 skippedCount() const; // of those left in place, not those already gone
    QSet<QString> goneItemIdentifiers() const; // found already gone: neither deleted nor left in place
    qint64 goneCount() const; // files found already gone, also those of a group otherwise cleaned
    qint64 failedCount() const;
    QStringList skipMessages() const; // of the skipped outcomes left in place, in order
    QStringList failureMessages() const; // of the failed outcomes, in order
    qint64 deletedBytes() const; // the freed amount the pages show
    // Of deletedBytes(), those the month's cleared total already holds from the move to the Trash.
    qint64 alreadyCountedBytes() const;

    bool operator==(const JunkCleanupReceipt&) const = default;
};

} // namespace corvane
