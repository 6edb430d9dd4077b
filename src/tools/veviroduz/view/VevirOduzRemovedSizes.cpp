#include "tools/veviroduz/view/VevirOduzRemovedSizes.h"

#include <algorithm>

namespace corvane {

void vevirOduzNoteRemoved(QHash<QString, qint64>& removed, const QString& relativePath, qint64 mappedBytes)
{
    const QString inside = relativePath + QLatin1Char('/');
    removed.removeIf([&](const QHash<QString, qint64>::iterator entry) { return entry.key().startsWith(inside); });
    removed.insert(relativePath, mappedBytes);
}

qint64 vevirOduzRemovedBytes(const QHash<QString, qint64>& removed, const QString& relativePath)
{
    const QString inside = relativePath + QLatin1Char('/');
    qint64 bytes = 0;
    for (auto entry = removed.cbegin(); entry != removed.cend(); ++entry) {
        if (relativePath.isEmpty() || entry.key() == relativePath || entry.key().startsWith(inside))
            bytes += entry.value();
    }
    return bytes;
}

QList<VevirOduzItem> vevirOduzItemsLessRemoved(QList<VevirOduzItem> items, const QHash<QString, qint64>& removed)
{
    if (removed.isEmpty())
        return items;
    bool changed = false;
    for (VevirOduzItem& item : items) {
        const qint64 gone = vevirOduzRemovedBytes(removed, item.relativePath);
        if (gone <= 0)
            continue;
        item.logicalSize = std::max<qint64>(item.logicalSize - gone, 0);
        item.allocatedSize = std::max<qint64>(item.allocatedSize - gone, 0);
        changed = true;
    }
    // Stable: items of one size keep the order their listing gave them.
    if (changed) {
        std::stable_sort(items.begin(), items.end(), [](const VevirOduzItem& left, const VevirOduzItem& right) {
            return left.allocatedSize > right.allocatedSize;
        });
    }
    return items;
}

} // namespace corvane
