#pragma once

#include "tools/junk/JunkCleanupScanResult.h"

#include <QDateTime>
#include <QStringList>

// Small junk findings and results built by hand, for the tests of what is made of a result.
namespace corvane::test {

using C = JunkCleanupCategory;

inline JunkCleanupItem makeItem(const QString& id, C category, qint64 bytes,
                                const QString& folder = QStringLiteral("/junk"))
{
    JunkCleanupItem item;
    item.id = id;
    item.url = folder + QLatin1Char('/') + id;
    item.category = category;
    item.displayName = id;
    item.displayPath = item.url;
    item.logicalSize = bytes;
    item.allocatedSize = bytes;
    return item;
}

inline JunkCleanupItem owned(JunkCleanupItem item, const QString& owner)
{
    item.ownerBundleIdentifier = owner;
    return item;
}

inline QStringList idsOf(const QList<JunkCleanupItem>& items)
{
    QStringList ids;
    for (const JunkCleanupItem& item : items)
        ids.append(item.id);
    return ids;
}

inline QList<C> categoriesOf(const JunkCleanupScanResult& result)
{
    QList<C> categories;
    for (const JunkCleanupCategoryResult& category : result.categories)
        categories.append(category.category);
    return categories;
}

inline const QDateTime scanDate = QDateTime(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC);

inline JunkCleanupScanResult resultOf(const QList<JunkCleanupItem>& items, qint64 excluded = 0,
                                      QDateTime completed = scanDate)
{
    QList<JunkCleanupCategoryResult> categories;
    for (const C category : allJunkCleanupCategories) {
        QList<JunkCleanupItem> inCategory;
        for (const JunkCleanupItem& item : items) {
            if (item.category == category)
                inCategory.append(item);
        }
        if (!inCategory.isEmpty())
            categories.append(JunkCleanupCategoryResult(category, inCategory));
    }
    return JunkCleanupScanResult(categories, 1000, excluded, completed);
}

} // namespace corvane::test
