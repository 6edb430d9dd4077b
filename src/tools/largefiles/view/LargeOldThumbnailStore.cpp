/*
 * Finds a file's picture in a cache by standardized key, or has a worker read it, scale it to tile
 * size and hand it back. image answers from cached when it can; otherwise the loader runs in the
 * background, and the answer is put in the cache before the asker hears of it. The worker gets its
 * own copies of the loader and path, so it does not touch the store.
 */
#include "tools/largefiles/view/LargeOldThumbnailStore.h"

#include "cleanup/StandardizedPath.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/images/FileThumbnail.h"

#include <QPointer>
#include <QStandardPaths>

namespace corvane {

namespace {

QPointer<LargeOldThumbnailStore> installedLargeOldThumbnailStore;

} // namespace

QImage loadLargeOldThumbnail(const QString& path, const QString& cacheHome)
{
    const QImage picture = loadFileThumbnail(path, LargeOldThumbnailStore::pixelWidth, cacheHome);
    // The loader is given only a width, so the height is checked here. A picture of 440 by 520
    // becomes 220 by 260, and a smaller one is not enlarged.
    if (picture.isNull()
        || (picture.width() <= LargeOldThumbnailStore::pixelWidth
            && picture.height() <= LargeOldThumbnailStore::pixelHeight))
        return picture;
    return picture.scaled(LargeOldThumbnailStore::pixelWidth, LargeOldThumbnailStore::pixelHeight, Qt::KeepAspectRatio,
                          Qt::SmoothTransformation);
}

LargeOldThumbnailStore::LargeOldThumbnailStore(Loader loader, QObject* parent)
    : QObject(parent)
    , loader_(std::move(loader))
    , cache_(countLimit)
{
    if (!loader_) {
        // The cache folder is looked up once, here, and each load uses the captured copy.
        loader_ = [cacheHome = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)](
                      const QString& path) { return loadLargeOldThumbnail(path, cacheHome); };
    }
}

LargeOldThumbnailStore& LargeOldThumbnailStore::shared()
{
    // Made once for the process when nothing was installed; it lives as long as the process.
    if (installedLargeOldThumbnailStore == nullptr)
        installedLargeOldThumbnailStore = new LargeOldThumbnailStore(Loader());
    return *installedLargeOldThumbnailStore;
}

void LargeOldThumbnailStore::setSharedInstance(LargeOldThumbnailStore* store)
{
    // The pointer does not own the store: after null is set, or the installed store is deleted,
    // shared() makes a new one.
    installedLargeOldThumbnailStore = store;
}

QString LargeOldThumbnailStore::key(const QUrl& url)
{
    return url.isLocalFile() ? standardizedPath(url) : url.adjusted(QUrl::NormalizePathSegments).toString();
}

std::optional<QImage> LargeOldThumbnailStore::cached(const QUrl& url)
{
    if (const QImage* picture = cache_.object(key(url)))
        return *picture;
    // QCache::object also marks a found picture as just used, which puts off its removal.
    return std::nullopt;
}

void LargeOldThumbnailStore::image(const QUrl& url, QObject* asker, std::function<void(const QImage&)> done)
{
    if (std::optional<QImage> picture = cached(url)) {
        done(*picture);
        return;
    }
    // The URL as given is what is read; only the key is standardized.
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    runInBackground<QImage>(
        asker, WorkPriority::userInitiated,
        [loader = loader_, path] { return path.isEmpty() ? QImage() : loader(path); },
        [store = QPointer<LargeOldThumbnailStore>(this), key = key(url), done = std::move(done)](QImage picture) {
            // The store may be gone by now, while the asker still gets its answer. The cache owns
            // the new QImage, and each counts as one towards the limit.
            if (store && !picture.isNull())
                store->cache_.insert(key, new QImage(picture));
            done(picture);
        });
}

} // namespace corvane
