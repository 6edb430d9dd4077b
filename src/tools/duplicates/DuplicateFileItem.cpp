/*
 * Picks the smaller known size: 8192 allocated with 4096 private yields 4096.
 */
#include "tools/duplicates/DuplicateFileItem.h"

namespace corvane {

qint64 DuplicateFileItem::effectiveSize() const
{
    if (privateSize && *privateSize < allocatedSize)
        return *privateSize;
    return allocatedSize;
}

} // namespace corvane
