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
    // The sum of all but one smallest copy, rather than the whole sum less the smallest, so a
    // total beyond the limit still stops at the limit.
    const DuplicateFileItem* smallest = nullptr;
    int counted = 0;
    for (const DuplicateFileItem& item : items) {
        if (item.isHardLink)
            continue;
        ++counted;
        if (smallest == nullptr || item.effectiveSize() < smallest->effectiveSize())
            smallest = &item;
    }
    if (counted < 2)
        return 0;
    qint64 wasted = 0;
    for (const DuplicateFileItem& item : items) {
        if (!item.isHardLink && &item != smallest)
            wasted = saturatingAdd(wasted, item.effectiveSize());
    }
    return std::max<qint64>(0, wasted);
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
