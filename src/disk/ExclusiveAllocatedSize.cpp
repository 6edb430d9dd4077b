/*
 * Settles links and unshared files without asking the file system, and queries it just for items
 * that may share blocks with a clone.
 */
#include "disk/ExclusiveAllocatedSize.h"

#include "platform/fs/CloneSharing.h"

#include <QByteArray>

#include <algorithm>

namespace corvane {

qint64 exclusiveAllocatedSize(const QByteArray& path, qint64 allocatedSize, bool mayShareBlocks,
                              VevirOduzEntryType kind, CloneUniqueSizeQuery query)
{
    if (kind == VevirOduzEntryType::symbolicLink || kind == VevirOduzEntryType::other)
        return 0;
    if (!mayShareBlocks)
        return allocatedSize;
    if (query == nullptr)
        query = fileCloneUniqueSize;
    std::int64_t unique = 0;
    std::int32_t error = 0;
    if (query(path.constData(), &unique, &error) != 0)
        return allocatedSize;
    // Never more than the allocated size: 12288 unique against 8192 allocated gives 8192.
    return std::min<qint64>(unique, allocatedSize);
}

} // namespace corvane
