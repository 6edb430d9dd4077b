#pragma once

#include "tools/photos/PhotoThumbnailCache.h"

#include <QImage>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

namespace corvane {

// One load of a thumbnail; cancelling it drops its picture, which is then neither handed on
// nor cached.
class PhotoThumbnailLoad {
public:
    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }

private:
    bool cancelled_ = false; // GUI thread only
};

// The thumbnails of photo files and library photos, decoded on the pool and kept in one memory
// cache on the GUI thread, which every thumbnail view shares. A picture that cannot be had is
// not cached, so the next request tries again.
class PhotoThumbnailStore : public QObject {
    Q_OBJECT

public:
    // Runs on a pool thread: the picture of a URL, null when there is none.
    using Loader = std::function<QImage(const QUrl& url)>;

    explicit PhotoThumbnailStore(Loader loader, QObject* parent = nullptr,
                                 qsizetype countLimit = PhotoThumbnailCache::defaultCountLimit,
                                 qint64 costLimit = PhotoThumbnailCache::defaultCostLimit);

    // Loads through the host's photo library and image layer; made on first use.
    static PhotoThumbnailStore& shared();

    // The cached thumbnail of the URL, or null; never decodes.
    QImage cachedThumbnail(const QUrl& url);

    // The thumbnail of the URL: at once from the cache, else decoded on the pool, cached, and
    // handed to `done` on the GUI thread (null when there is none). Once the load is cancelled,
    // `done` is not called and nothing is cached.
    std::shared_ptr<PhotoThumbnailLoad> thumbnail(const QUrl& url, std::function<void(const QImage&)> done);

    const PhotoThumbnailCache& cache() const { return cache_; }

private:
    Loader loader_;
    PhotoThumbnailCache cache_;
};

} // namespace corvane
