#include "tools/status/view/StatusAppIconCache.h"

#include "ui/ApplicationIcon.h"

namespace corvane {

StatusAppIconCache::StatusAppIconCache(Loader loader)
    : loader_(std::move(loader))
{
}

StatusAppIconCache& StatusAppIconCache::shared()
{
    static StatusAppIconCache cache(loadApplicationIcon);
    return cache;
}

QImage StatusAppIconCache::icon(const QString& path)
{
    QMutexLocker lock(&mutex_);
    const auto found = icons_.constFind(path);
    if (found != icons_.cend())
        return *found;
    // Under the lock: the view and the image provider ask for the same path at once, and it
    // is read from disk only once.
    const QImage loaded = loader_(path);
    ++loads_;
    icons_.insert(path, loaded);
    return loaded;
}

int StatusAppIconCache::loadCount() const
{
    QMutexLocker lock(&mutex_);
    return loads_;
}

} // namespace corvane
