#include "ui/AppIconCache.h"

#include "ui/ApplicationIcon.h"

namespace corvane {

AppIconCache::AppIconCache(Loader loader, int capacity)
    : loader_(std::move(loader))
    , cache_(capacity)
{
}

AppIconCache& AppIconCache::shared()
{
    static AppIconCache cache(loadApplicationIcon);
    return cache;
}

QImage AppIconCache::icon(const QString& path)
{
    {
        QMutexLocker lock(&mutex_);
        if (const QImage* cached = cache_.object(path))
            return *cached;
    }
    // Loaded outside the lock: two first requests for one path may both load it, which
    // costs a second read but never blocks other paths behind a slow disk.
    const QImage loaded = loader_(path);
    QMutexLocker lock(&mutex_);
    cache_.insert(path, new QImage(loaded));
    return loaded;
}

bool AppIconCache::contains(const QString& path) const
{
    QMutexLocker lock(&mutex_);
    return cache_.contains(path);
}

int AppIconCache::count() const
{
    QMutexLocker lock(&mutex_);
    return int(cache_.count());
}

} // namespace corvane
