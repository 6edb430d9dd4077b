/*
 * Holds the sort orders and the grouping key that make junk lists come out the same on each run.
 * The two orders with a text tie-break share one sorter, which builds a key per item, sorts the
 * keys and then moves the items into place. Grouping is separate: junkGroupKey names an item's
 * group, and partitionByKey gathers items under whatever key function it is given.
 */
#include "tools/junk/JunkCleanupOrdering.h"

#include "tools/junk/JunkCleanupItem.h"

#include <QDir>

#include <algorithm>
#include <vector>

namespace corvane {

namespace {

// UTF-16 units ordered as the code points they belong to: surrogates (U+D800–U+DFFF)
// encode code points above U+FFFF, so they must sort after U+E000–U+FFFF.
char16_t codePointRank(char16_t unit)
{
    if (unit < 0xD800)
        return unit;
    // The two upper ranges swap places without overlap: U+E000–U+FFFF moves down to D800–F7FF and
    // the surrogates move up to F800–FFFF. So U+FF5E ranks F75E, below the lead surrogate D83D,
    // which ranks F83D.
    return unit >= 0xE000 ? static_cast<char16_t>(unit - 0x800) : static_cast<char16_t>(unit + 0x2000);
}

bool codePointLess(QStringView left, QStringView right)
{
    const qsizetype shorter = std::min(left.size(), right.size());
    for (qsizetype index = 0; index < shorter; ++index) {
        const char16_t a = left.at(index).unicode();
        const char16_t b = right.at(index).unicode();
        if (a != b)
            return codePointRank(a) < codePointRank(b);
    }
    // With no differing unit, the shorter text is a prefix and comes first; equal texts are not
    // less.
    return left.size() < right.size();
}

} // namespace

bool plainTextLess(const QString& left, const QString& right)
{
    // Composing first makes "é" as one character and "e" with a combining accent compare equal.
    return codePointLess(left.normalized(QString::NormalizationForm_C), right.normalized(QString::NormalizationForm_C));
}

namespace {

// Larger reclaimable bytes first, then the given text in plain text order; stable. Each
// item's bytes and composed text are worked out once, not at every comparison.
void sortLargestFirstThen(QList<JunkCleanupItem>& items, QString JunkCleanupItem::*tieBreak)
{
    if (items.size() < 2)
        return;
    struct SortKey {
        qint64 bytes;
        QString text;
        qsizetype index;
    };
    std::vector<SortKey> keys;
    keys.reserve(static_cast<std::size_t>(items.size()));
    for (qsizetype index = 0; index < items.size(); ++index) {
        const JunkCleanupItem& item = items.at(index);
        keys.push_back({item.reclaimableBytes(), (item.*tieBreak).normalized(QString::NormalizationForm_C), index});
    }
    std::stable_sort(keys.begin(), keys.end(), [](const SortKey& left, const SortKey& right) {
        if (left.bytes != right.bytes)
            return left.bytes > right.bytes;
        return codePointLess(left.text, right.text);
    });
    QList<JunkCleanupItem> sorted;
    sorted.reserve(items.size());
    // Each index occurs once among the keys, so no item is moved from twice; `items` holds
    // moved-from values until it is replaced below.
    for (const SortKey& key : keys)
        sorted.append(std::move(items[key.index]));
    items = std::move(sorted);
}

} // namespace

void sortIntoItemOrder(QList<JunkCleanupItem>& items)
{
    sortLargestFirstThen(items, &JunkCleanupItem::displayName);
}

void sortIntoScanResultOrder(QList<JunkCleanupItem>& items)
{
    sortLargestFirstThen(items, &JunkCleanupItem::displayPath);
}

KeyedJunkItems partitionByKey(const QList<JunkCleanupItem>& items,
                              const std::function<QString(const JunkCleanupItem&)>& key)
{
    KeyedJunkItems keyed;
    for (const JunkCleanupItem& item : items) {
        const QString itemKey = key(item);
        auto part = keyed.items.find(itemKey);
        // A key is listed only when its first item arrives, so `keys` has no duplicates and
        // matches the hash's entries.
        if (part == keyed.items.end()) {
            keyed.keys.append(itemKey);
            part = keyed.items.insert(itemKey, {});
        }
        part->append(item);
    }
    return keyed;
}

void sortIntoCategoryItemOrder(QList<JunkCleanupItem>& items)
{
    std::stable_sort(items.begin(), items.end(), [](const JunkCleanupItem& left, const JunkCleanupItem& right) {
        return left.reclaimableBytes() > right.reclaimableBytes();
    });
}

QString junkGroupKey(const JunkCleanupItem& item)
{
    if (item.groupIdentifier)
        return *item.groupIdentifier;
    if (item.ownerBundleIdentifier)
        return *item.ownerBundleIdentifier;
    // Cleaning drops a trailing slash, so "/a/b/" gives "/a" and not "/a/b". A path directly under
    // the root gives "/", and a bare name gives ".".
    const QString path = QDir::cleanPath(item.url);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QStringLiteral(".");
    if (slash == 0)
        return QStringLiteral("/");
    return path.left(slash);
}

} // namespace corvane
