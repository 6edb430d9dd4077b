/*
 * Pairs a hash of entries with a list of keys in order of use. Each entry holds the iterator of
 * its own key in that list, so a hit or a removal reaches its place without a search. Hash, list
 * and cost total must change together, as insert and remove do.
 */
#include "tools/photos/PhotoThumbnailCache.h"

namespace corvane {

PhotoThumbnailCache::PhotoThumbnailCache(qsizetype countLimit, qint64 costLimit)
    : countLimit_(countLimit)
    , costLimit_(costLimit)
{
}

qint64 PhotoThumbnailCache::costOf(const QImage& image)
{
    return qint64(image.bytesPerLine()) * image.height();
}

QImage PhotoThumbnailCache::object(const QString& key)
{
    const auto found = entries_.find(key);
    if (found == entries_.end())
        return {};
    // Splicing relinks the node instead of copying it, so the iterator kept in the entry stays
    // valid.
    uses_.splice(uses_.begin(), uses_, found->use);
    return found->image;
}

void PhotoThumbnailCache::insert(const QString& key, const QImage& image)
{
    // Comes before the checks, so a refused image still clears what the key held.
    remove(key);
    const qint64 cost = costOf(image);
    if (image.isNull() || cost > costLimit_)
        return;
    uses_.push_front(key);
    entries_.insert(key, Entry{image, cost, uses_.begin()});
    totalCost_ += cost;
    trim();
}

void PhotoThumbnailCache::remove(const QString& key)
{
    const auto found = entries_.find(key);
    if (found == entries_.end())
        return;
    totalCost_ -= found->cost;
    uses_.erase(found->use);
    entries_.erase(found);
}

void PhotoThumbnailCache::trim()
{
    while (!uses_.empty() && (entries_.size() > countLimit_ || totalCost_ > costLimit_)) {
        const QString oldest = uses_.back(); // a copy: removing it ends the list's own
        remove(oldest);
    }
}

} // namespace corvane
