/*
 * Keeps map handles by scan identifier behind one mutex, which put, map and remove each hold until
 * they return.
 */
#include "tools/veviroduz/VevirOduzTransientMapCache.h"

#include <utility>

namespace corvane {

VevirOduzTransientMapCache& VevirOduzTransientMapCache::shared()
{
    // Never destroyed, so that a scan still ending as the process exits finds it.
    static auto* cache = new VevirOduzTransientMapCache();
    return *cache;
}

void VevirOduzTransientMapCache::put(const QUuid& scanIdentifier, VevirOduzMapHandle map)
{
    std::lock_guard lock(mutex_);
    // A second put for the same scan replaces the earlier map.
    maps_.insert(scanIdentifier, std::move(map));
}

std::optional<VevirOduzMapHandle> VevirOduzTransientMapCache::map(const QUuid& scanIdentifier) const
{
    std::lock_guard lock(mutex_);
    const auto found = maps_.constFind(scanIdentifier);
    if (found == maps_.constEnd())
        return std::nullopt;
    // Copied while the lock is held, so a concurrent put or remove cannot disturb the entry
    // meanwhile.
    return *found;
}

void VevirOduzTransientMapCache::remove(const QUuid& scanIdentifier)
{
    std::lock_guard lock(mutex_);
    maps_.remove(scanIdentifier);
}

} // namespace corvane
