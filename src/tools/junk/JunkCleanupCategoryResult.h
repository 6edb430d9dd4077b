#pragma once

#include "tools/junk/JunkCleanupGroup.h"

#include <QList>

namespace corvane {

// One category of a scan result, its items grouped and totalled.
struct JunkCleanupCategoryResult {
    JunkCleanupCategory category = JunkCleanupCategory::applicationCaches;
    QList<JunkCleanupItem> items; // as given; the caller has ordered them
    QList<JunkCleanupGroup> groups; // group order
    qint64 itemCount = 0; // files, not items
    qint64 reclaimableBytes = 0;
    QList<JunkCleanupItem> cleanableItems;
    qint64 cleanableBytes = 0;

    JunkCleanupCategoryResult() = default;
    JunkCleanupCategoryResult(JunkCleanupCategory category, QList<JunkCleanupItem> items);

    bool operator==(const JunkCleanupCategoryResult&) const = default;
};

} // namespace corvane
