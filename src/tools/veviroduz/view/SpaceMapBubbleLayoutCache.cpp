/*
 * Remembers packed fields for the whole process and hands out copies. The hash covers the same
 * path, ids and size that key equality compares, so equal keys hash alike.
 */
#include "tools/veviroduz/view/SpaceMapBubbleLayoutCache.h"

#include <QHashFunctions>

namespace corvane {

size_t qHash(const SpaceMapBubbleLayoutKey& key, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, key.path);
    seed = combine(seed, key.ids.size());
    for (const QString& id : key.ids)
        seed = combine(seed, id);
    // Adding 0.0 turns a negative zero into zero, which compares equal and so must hash alike.
    seed = combine(seed, key.size.width() + 0.0);
    return combine(seed, key.size.height() + 0.0);
}

SpaceMapBubbleLayoutCache& SpaceMapBubbleLayoutCache::shared()
{
    static SpaceMapBubbleLayoutCache cache;
    return cache;
}

std::optional<BubbleField> SpaceMapBubbleLayoutCache::find(const SpaceMapBubbleLayoutKey& key) const
{
    const auto found = fields_.constFind(key);
    if (found == fields_.cend())
        return std::nullopt;
    return *found;
}

void SpaceMapBubbleLayoutCache::store(const SpaceMapBubbleLayoutKey& key, const BubbleField& field)
{
    // Tested before the insert, so the cache can reach 65 entries; the next store empties it and
    // leaves only the new field, even when its key was already there.
    if (fields_.size() > capacity)
        fields_.clear();
    fields_.insert(key, field);
}

} // namespace corvane
