#include "tools/duplicates/DuplicateGroup.h"

#include "storage/SaturatingSum.h"

#include <QHash>
#include <QPair>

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

std::vector<bool> DuplicateGroup::copiesSharingAFile() const
{
    std::vector<bool> sharing(items.size(), false);
    // Most groups hold no hard link: nothing to look up then.
    if (std::none_of(items.begin(), items.end(), [](const DuplicateFileItem& item) { return item.isHardLink; }))
        return sharing;
    QHash<QPair<QString, QString>, int> names;
    for (const DuplicateFileItem& item : items) {
        if (item.volumeIdentifier && item.fileResourceIdentifier)
            ++names[{*item.volumeIdentifier, *item.fileResourceIdentifier}];
    }
    for (std::size_t index = 0; index < items.size(); ++index) {
        const DuplicateFileItem& item = items[index];
        sharing[index] = item.isHardLink
            || (item.volumeIdentifier && item.fileResourceIdentifier
                && names.value({*item.volumeIdentifier, *item.fileResourceIdentifier}) > 1);
    }
    return sharing;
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
