/*
 * Keeps a tally of removed bytes by relative path and takes it off a folder's listing without
 * reading the disk. vevirOduzNoteRemoved merges newly gone paths into the tally, where a folder's
 * figure stands for what lay below it. vevirOduzRemovedWithin then spreads each entry over its
 * parent folders, and vevirOduzItemsLessRemoved uses those sums to shrink the items and order them
 * again by size.
 */
#include "tools/veviroduz/view/VevirOduzRemovedSizes.h"

#include "tools/veviroduz/view/SpaceMapPathSet.h"

#include <QSet>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace corvane {

void vevirOduzNoteRemoved(QHash<QString, qint64>& removed, const QHash<QString, qint64>& gone)
{
    QSet<QString> paths;
    paths.reserve(gone.size());
    for (auto entry = gone.cbegin(); entry != gone.cend(); ++entry)
        paths.insert(entry.key());
    const SpaceMapPathSet goneFolders(std::move(paths));
    // Older entries below a folder that is now gone are dropped, or their bytes would count twice:
    // a/b with 10 followed by a with 50 leaves only a with 50. The same test below skips nested
    // paths within one batch.
    removed.removeIf(
        [&](const QHash<QString, qint64>::iterator entry) { return goneFolders.holdsFolderAbove(entry.key()); });
    for (auto entry = gone.cbegin(); entry != gone.cend(); ++entry) {
        if (!goneFolders.holdsFolderAbove(entry.key()))
            removed.insert(entry.key(), entry.value());
    }
}

qint64 vevirOduzRemovedBytes(const QHash<QString, qint64>& removed, const QString& relativePath)
{
    // The slash keeps a/bc from counting as inside a/b.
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
        // For a/b/c the end moves from 5 to 3 to 1, adding the bytes to a/b/c, a/b and a; then no
        // slash is found and -1 ends the loop.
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
    // The sums hold no entry for the empty path, so an item with that path takes the whole tally
    // instead.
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
    std::vector<qint64> sizes;
    sizes.reserve(size_t(items.size()));
    std::vector<qint64> gone(size_t(items.size()), 0);
    for (qsizetype index = 0; index < items.size(); ++index) {
        const VevirOduzItem& item = items.at(index);
        // Items before the first shrunk one are known to lose nothing, so their lookup is skipped.
        if (index >= firstShrunk - items.cbegin())
            gone[size_t(index)] = goneFrom(item);
        // Sorting needs the reduced sizes: an item of 100 that loses 60 counts as 40 and drops
        // below one of 70.
        sizes.push_back(gone[size_t(index)] > 0 ? std::max<qint64>(item.allocatedSize - gone[size_t(index)], 0)
                                                : item.allocatedSize);
    }
    // Stable: items of one size keep the order their listing gave them. The places are sorted,
    // not the items, and each item is copied once into its place.
    std::vector<qsizetype> order(size_t(items.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(),
                     [&sizes](qsizetype left, qsizetype right) { return sizes[size_t(left)] > sizes[size_t(right)]; });
    QList<VevirOduzItem> shown;
    shown.reserve(items.size());
    for (const qsizetype index : order) {
        shown.append(items.at(index));
        const qint64 lost = gone[size_t(index)];
        if (lost > 0) {
            // This changes the copy just appended; items keeps its own figures. The same loss
            // comes off both sizes, each held at zero, so allocatedSize ends equal to the size
            // sorted by.
            VevirOduzItem& item = shown.last();
            item.logicalSize = std::max<qint64>(item.logicalSize - lost, 0);
            item.allocatedSize = std::max<qint64>(item.allocatedSize - lost, 0);
        }
    }
    return shown;
}

} // namespace corvane
