#pragma once

#include "tools/junk/JunkCleanupItem.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane {

// The items of one group key inside one category, named after the first item given.
struct JunkCleanupGroup {
    QString id; // "<category>:<key>"
    JunkCleanupCategory category = JunkCleanupCategory::applicationCaches;
    QString displayName; // the first item's group name, else the category's title
    std::optional<QString> subtitle;
    std::optional<QString> ownerBundleIdentifier; // the first item's icon owner, else its owner
    QList<JunkCleanupItem> items; // item order
    qint64 itemCount = 0; // files, not items
    qint64 folderCount = 0; // of itemCount, the items that are a whole folder found as one
    QList<JunkCleanupItem> cleanableItems;
    qint64 reclaimableBytes = 0; // cleanable or not

    JunkCleanupGroup() = default;
    // `items` is never empty where the engine makes a group.
    JunkCleanupGroup(const QString& key, JunkCleanupCategory category, QList<JunkCleanupItem> items);

    bool operator==(const JunkCleanupGroup&) const = default;
};

} // namespace corvane
