#pragma once

#include "tools/junk/JunkCleanupCategoryResult.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace corvane {

// Where a folder handed over by another tool lies in a junk result: the category to show and
// the groups to open in it (none when too many matched to be worth opening).
struct JunkFocusTarget {
    JunkCleanupCategory category = JunkCleanupCategory::applicationCaches;
    QSet<QString> groupIDs;

    bool operator==(const JunkFocusTarget&) const = default;
};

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

    // The category whose findings at, inside or around the folder (an absolute path) take the
    // most allocated bytes, the earlier category on a tie; none when no finding is there.
    std::optional<JunkFocusTarget> focusTarget(const QString& folderPath) const;

    bool operator==(const JunkCleanupScanResult&) const = default;
};

} // namespace corvane
