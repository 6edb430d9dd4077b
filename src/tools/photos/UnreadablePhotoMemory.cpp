/*
 * Keeps a set of keys behind one mutex, so lookups and inserts from different threads never
 * overlap.
 */
#include "tools/photos/UnreadablePhotoMemory.h"

namespace corvane {

UnreadablePhotoMemory::UnreadablePhotoMemory(qsizetype capacity)
    : capacity_(capacity)
{
}

bool UnreadablePhotoMemory::contains(const QString& stateKey) const
{
    const std::lock_guard lock(mutex_);
    return keys_.contains(stateKey);
}

void UnreadablePhotoMemory::remember(const QString& stateKey)
{
    const std::lock_guard lock(mutex_);
    // Nothing is evicted: a full set ignores newcomers.
    if (keys_.size() < capacity_)
        keys_.insert(stateKey);
}

} // namespace corvane
