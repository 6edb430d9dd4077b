/*
 * Serves thumbnails from a memory cache and sends misses to a background job, whose result comes
 * back to fill the cache and call the requester. Cache lookups and inserts share the key that
 * FileThumbnailStore derives from the URL, so both must go on using it.
 */
#include "PhotoThumbnailStore.h"

#include "tools/photos/PhotoThumbnailLoading.h"
#include "tools/photos/UnavailablePhotoLibrary.h"

#include "platform/concurrency/BackgroundWork.h"
#include "ui/FileThumbnailStore.h"

namespace corvane {

PhotoThumbnailStore::PhotoThumbnailStore(Loader loader, QObject* parent, qsizetype countLimit, qint64 costLimit)
    : QObject(parent)
    , loader_(std::move(loader))
    , cache_(countLimit, costLimit)
{
}

PhotoThumbnailStore& PhotoThumbnailStore::shared()
{
    static PhotoThumbnailStore* const store = [] {
        std::shared_ptr<PhotoLibrary> library = systemPhotoLibrary();
        // Lives as long as the process: views of any window may use it until the end.
        return new PhotoThumbnailStore([library](const QUrl& url) { return loadThumbnailImage(url, *library); });
    }();
    return *store;
}

QImage PhotoThumbnailStore::cachedThumbnail(const QUrl& url)
{
    return cache_.object(FileThumbnailStore::key(url));
}

// Requests in flight are not merged: two calls for one uncached URL decode it twice. Each job
// carries its own copy of the loader, so the decode does not reach into the store.
std::shared_ptr<PhotoThumbnailLoad> PhotoThumbnailStore::thumbnail(const QUrl& url,
                                                                   std::function<void(const QImage&)> done)
{
    auto load = std::make_shared<PhotoThumbnailLoad>();
    const QString key = FileThumbnailStore::key(url);
    const QImage cached = cache_.object(key);
    if (!cached.isNull()) {
        // On a hit the callback runs before the caller has received the returned load, so
        // cancelling that load has no effect.
        done(cached);
        return load;
    }
    // The decode itself is never stopped; a cancelled load only drops its picture.
    runInBackground<QImage>(
        this, WorkPriority::userInitiated, [loader = loader_, url] { return loader(url); },
        [this, load, key, done = std::move(done)](QImage image) {
            if (load->isCancelled())
                return;
            if (!image.isNull())
                cache_.insert(key, image);
            done(image);
        });
    return load;
}

} // namespace corvane
