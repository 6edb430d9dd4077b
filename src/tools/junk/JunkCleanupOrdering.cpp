#include "tools/junk/JunkCleanupOrdering.h"

#include "tools/junk/JunkCleanupItem.h"

#include <QDir>

#include <algorithm>

namespace corvane {

namespace {

// UTF-16 units ordered as the code points they belong to: surrogates (U+D800–U+DFFF)
// encode code points above U+FFFF, so they must sort after U+E000–U+FFFF.
char16_t codePointRank(char16_t unit)
{
    if (unit < 0xD800)
        return unit;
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
    return left.size() < right.size();
}

} // namespace

bool plainTextLess(const QString& left, const QString& right)
{
    return codePointLess(left.normalized(QString::NormalizationForm_C), right.normalized(QString::NormalizationForm_C));
}

namespace {

// Larger reclaimable bytes first, then the given text in plain text order; stable.
void sortLargestFirstThen(QList<JunkCleanupItem>& items, QString JunkCleanupItem::*tieBreak)
{
    std::stable_sort(items.begin(), items.end(), [tieBreak](const JunkCleanupItem& left, const JunkCleanupItem& right) {
        const qint64 leftBytes = left.reclaimableBytes();
        const qint64 rightBytes = right.reclaimableBytes();
        if (leftBytes != rightBytes)
            return leftBytes > rightBytes;
        return plainTextLess(left.*tieBreak, right.*tieBreak);
    });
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

KeyedJunkItems partitionByKey(const QList<JunkCleanupItem>& items, const std::function<QString(const JunkCleanupItem&)>& key)
{
    KeyedJunkItems keyed;
    for (const JunkCleanupItem& item : items) {
        const QString itemKey = key(item);
        auto part = keyed.items.find(itemKey);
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
    const QString path = QDir::cleanPath(item.url);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QStringLiteral(".");
    if (slash == 0)
        return QStringLiteral("/");
    return path.left(slash);
}

} // namespace corvane
