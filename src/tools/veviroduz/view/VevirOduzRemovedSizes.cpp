#include "tools/veviroduz/view/VevirOduzRemovedSizes.h"

#include "tools/veviroduz/view/SpaceMapPathSet.h"

#include <QSet>

#include <algorithm>
#include <utility>

namespace corvane {

void vevirOduzNoteRemoved(QHash<QString, qint64>& removed, const QHash<QString, qint64>& gone)
{
    QSet<QString> paths;
    paths.reserve(gone.size());
    for (auto entry = gone.cbegin(); entry != gone.cend(); ++entry)
        paths.insert(entry.key());
    const SpaceMapPathSet goneFolders(std::move(paths));
    removed.removeIf(
        [&](const QHash<QString, qint64>::iterator entry) { return goneFolders.holdsFolderAbove(entry.key()); });
    for (auto entry = gone.cbegin(); entry != gone.cend(); ++entry) {
        if (!goneFolders.holdsFolderAbove(entry.key()))
            removed.insert(entry.key(), entry.value());
    }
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

QHash<QString, qint64> vevirOduzRemovedWithin(const QHash<QString, qint64>& removed)
{
    QHash<QString, qint64> within;
    for (auto entry = removed.cbegin(); entry != removed.cend(); ++entry) {
        const QString& path = entry.key();
        if (path.isEmpty())
            continue;
        for (qsizetype end = path.size(); end > 0; end = path.lastIndexOf(QLatin1Char('/'), end - 1))
            within[path.first(end)] += entry.value();
    }
    return within;
}

QList<VevirOduzItem> vevirOduzItemsLessRemoved(QList<VevirOduzItem> items, const QHash<QString, qint64>& removed)
{
    if (removed.isEmpty())
        return items;
    // Summed once per folder, so each item is one lookup however much was removed.
    const QHash<QString, qint64> within = vevirOduzRemovedWithin(removed);
    const auto goneFrom = [&](const VevirOduzItem& item) {
        return item.relativePath.isEmpty() ? vevirOduzRemovedBytes(removed, item.relativePath)
                                           : within.value(item.relativePath);
    };
    // A listing with nothing removed inside it is handed back as it is: thousands of items are
    // copied only when one of them shrinks.
    const auto firstShrunk =
        std::find_if(items.cbegin(), items.cend(), [&](const VevirOduzItem& item) { return goneFrom(item) > 0; });
    if (firstShrunk == items.cend())
        return items;
    bool changed = false;
    for (qsizetype index = firstShrunk - items.cbegin(); index < items.size(); ++index) {
        const qint64 gone = goneFrom(items.at(index));
        if (gone <= 0)
            continue;
        VevirOduzItem& item = items[index];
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
