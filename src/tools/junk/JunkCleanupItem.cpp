/*
 * Picks an item's byte figure: known private bytes of 0 beat 4096 allocated.
 */
#include "tools/junk/JunkCleanupItem.h"

namespace corvane {

qint64 JunkCleanupItem::reclaimableBytes() const
{
    if (privateBytes)
        return *privateBytes;
    return allocatedSize >= 1 ? allocatedSize : logicalSize;
}

} // namespace corvane
