/*
 * Keeps folder listings in a hash, with a separate list of paths that decides which listing goes
 * first.
 */
#include "tools/veviroduz/view/VevirOduzDirectoryCache.h"

#include "platform/concurrency/BackgroundRelease.h"

#include <memory>
#include <utility>

namespace corvane {

std::optional<QList<VevirOduzItem>> VevirOduzDirectoryCache::items(const QString& path) const
{
    const auto found = items_.constFind(path);
    if (found == items_.cend())
        return std::nullopt;
    return *found;
}

void VevirOduzDirectoryCache::store(QList<VevirOduzItem> items, const QString& path)
{
    items_.insert(path, std::move(items));
    // Storing a path again moves it to the end, so it is listed once and ages anew.
    order_.removeAll(path);
    order_.append(path);
    // The oldest path may have lost its listing through remove(); taking it out of the hash then
    // does nothing.
    while (order_.size() > maximumCachedDirectoryCount)
        items_.remove(order_.takeFirst());
}

void VevirOduzDirectoryCache::remove(const QString& path)
{
    // A big folder's listing holds thousands of items: they are freed off the GUI thread.
    const auto found = items_.find(path);
    if (found == items_.end())
        return;
    releaseInBackground(std::make_shared<const QList<VevirOduzItem>>(std::move(*found)));
    items_.erase(found);
}

void VevirOduzDirectoryCache::clear()
{
    items_.clear();
    order_.clear();
}

} // namespace corvane
