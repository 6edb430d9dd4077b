#include "tools/duplicates/DuplicateGroup.h"

#include "storage/SaturatingSum.h"

#include <algorithm>

namespace corvane {

qint64 DuplicateGroup::totalBytes() const
{
    qint64 total = 0;
    for (const DuplicateFileItem& item : items) {
        if (!item.isHardLink)
            total = saturatingAdd(total, item.effectiveSize());
    }
    return total;
}

qint64 DuplicateGroup::wastedBytes() const
{
    qint64 sum = 0;
    std::optional<qint64> smallest;
    int counted = 0;
    for (const DuplicateFileItem& item : items) {
        if (item.isHardLink)
            continue;
        const qint64 size = item.effectiveSize();
        sum = saturatingAdd(sum, size);
        smallest = smallest ? std::min(*smallest, size) : size;
        ++counted;
    }
    if (counted < 2)
        return 0;
    return std::max<qint64>(0, saturatingSubtract(sum, *smallest));
}

std::optional<FileTimestamp> DuplicateGroup::newestModificationDate() const
{
    std::optional<FileTimestamp> newest;
    for (const DuplicateFileItem& item : items) {
        if (item.modificationDate && (!newest || *item.modificationDate > *newest))
            newest = item.modificationDate;
    }
    return newest;
}

QString DuplicateGroup::displayName() const
{
    if (items.empty())
        return QStringLiteral("Duplicate item");
    return items.front().displayName;
}

} // namespace corvane
