#pragma once

#include "tools/junk/JunkCleanupCategoryResult.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace corvane {

// What a System Junk scan found: only categories with items, each at most once.
struct JunkCleanupScanResult {
    QList<JunkCleanupCategoryResult> categories;
    qint64 inspectedItemCount = 0;
    qint64 excludedRunningApplicationCount = 0; // findings held back for a running app; never below 0
    QDateTime completedAt;
    QList<JunkCleanupItem> items; // category after category
    qint64 itemCount = 0;
    qint64 reclaimableBytes = 0;

    JunkCleanupScanResult() = default;
    JunkCleanupScanResult(QList<JunkCleanupCategoryResult> categories, qint64 inspectedItemCount,
                          qint64 excludedRunningApplicationCount, QDateTime completedAt);

    // After an application was quit and scanned again on its own: drops that owner's cache,
    // log and login-item findings (never Trash, language, binary or Xcode ones) and adds
    // every item of the fresh, owner-limited result.
    JunkCleanupScanResult excludingItems(const QString& ownedBy, const JunkCleanupScanResult& fresh) const;
    // After a clean: each item named in the map is replaced by what is left of it (an empty
    // list removes it). An empty map changes nothing.
    JunkCleanupScanResult replacingItems(const QHash<QString, QList<JunkCleanupItem>>& withRemainders) const;
    // Drops the named items; the categories and their items keep their order.
    JunkCleanupScanResult removingItems(const QSet<QString>& withIdentifiers) const;

    bool operator==(const JunkCleanupScanResult&) const = default;
};

} // namespace corvane
