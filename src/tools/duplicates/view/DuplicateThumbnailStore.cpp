/*
 * Loads thumbnails in the background and keeps the answers in a bounded cache. image() looks in
 * the cache first; otherwise it runs the loader as background work, stores the answer under
 * key(url) and passes it to the caller. A null picture is an answer too and is kept like the
 * others.
 */
#include "DuplicateThumbnailStore.h"

#include "DuplicateThumbnailLoading.h"

#include "cleanup/StandardizedPath.h"
#include "platform/concurrency/BackgroundWork.h"

#include <QPointer>
#include <QStandardPaths>

#include <cmath>

namespace corvane {

namespace {

QPointer<DuplicateThumbnailStore> installedDuplicateThumbnailStore;

} // namespace

DuplicateThumbnailStore::DuplicateThumbnailStore(Loader loader, QObject* parent, int countLimit)
    : QObject(parent)
    , loader_(std::move(loader))
    , cache_(countLimit)
{
    // An empty loader, as shared() passes, is replaced here. The cache folder is looked up once
    // and kept in the lambda.
    if (!loader_) {
        loader_ = [cacheHome = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)](
                      const QString& path, int pixelSize) {
            return loadDuplicateThumbnail(path, pixelSize, cacheHome);
        };
    }
}

DuplicateThumbnailStore& DuplicateThumbnailStore::shared()
{
    // Made once for the process when nothing was installed; it lives as long as the process.
    if (installedDuplicateThumbnailStore == nullptr)
        installedDuplicateThumbnailStore = new DuplicateThumbnailStore(Loader());
    return *installedDuplicateThumbnailStore;
}

void DuplicateThumbnailStore::setSharedInstance(DuplicateThumbnailStore* store)
{
    installedDuplicateThumbnailStore = store;
}

QString DuplicateThumbnailStore::key(const QUrl& url)
{
    return url.isLocalFile() ? standardizedPath(url) : url.adjusted(QUrl::NormalizePathSegments).toString();
}

std::optional<QImage> DuplicateThumbnailStore::cached(const QUrl& url)
{
    // Copied out, as the cache owns the image and may drop it on a later insert. A null image
    // means there is no picture, an empty optional that no answer is kept.
    if (const QImage* answer = cache_.object(key(url)))
        return *answer;
    return std::nullopt;
}

void DuplicateThumbnailStore::image(const QUrl& url, double scale, QObject* context,
                                    std::function<void(const QImage&)> done)
{
    if (std::optional<QImage> answer = cached(url)) {
        // A kept answer is delivered before image() returns, so callers must be ready for that as
        // well as for a later call.
        done(*answer);
        return;
    }
    const QString path = url.isLocalFile() ? key(url) : QString();
    const int pixelSize = int(std::lround(duplicateThumbnailPointSize * scale));
    // The work gets copies and not `this`, so it doesn't touch the store's members. A URL that
    // isn't a local file has an empty path and gets a null image without a loader call.
    runInBackground<QImage>(
        this, WorkPriority::userInitiated,
        [loader = loader_, path, pixelSize] { return path.isEmpty() ? QImage() : loader(path, pixelSize); },
        [this, key = key(url), context = QPointer<QObject>(context), done = std::move(done)](QImage answer) {
            // Stored before the context is looked at, so the answer is kept even if the asker is
            // gone. The cache takes ownership of the new image.
            cache_.insert(key, new QImage(answer));
            if (context)
                done(answer);
        });
}

} // namespace corvane
