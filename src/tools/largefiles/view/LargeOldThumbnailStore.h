#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace corvane {

// The pictures of the Large & Old Files tiles, kept for the life of the process and shared by
// every tile of one file: up to 300, the least recently used leaving first. Only pictures are
// kept: a file without one is asked again next time. A picture that arrives after its asker is
// gone is dropped, not kept. GUI thread; files are read on the pool.
class LargeOldThumbnailStore : public QObject {
    Q_OBJECT

public:
    static constexpr int countLimit = 300;
    // 220 by 130 points at scale 2.
    static constexpr int pixelWidth = 440;
    static constexpr int pixelHeight = 260;

    // Runs on a pool thread: the picture of the file at path, null when there is none.
    using Loader = std::function<QImage(const QString& path)>;

    // An empty loader reads the desktop's thumbnail cache and the image layer.
    explicit LargeOldThumbnailStore(Loader loader, QObject* parent = nullptr);

    // The store tiles use: the installed one, else one made on first use.
    static LargeOldThumbnailStore& shared();
    static void setSharedInstance(LargeOldThumbnailStore* store);

    // The key of a file URL: its standardized path.
    static QString key(const QUrl& url);

    std::optional<QImage> cached(const QUrl& url);
    // The file's picture: a kept one at once, before this returns; otherwise read on the pool
    // and handed to `done` on the GUI thread while `asker` still exists (null when there is
    // none). Two askers of one file at once both have it read.
    void image(const QUrl& url, QObject* asker, std::function<void(const QImage&)> done);

    int count() const { return int(cache_.count()); }

private:
    Loader loader_;
    QCache<QString, QImage> cache_;
};

// The desktop's cached thumbnail or the decoded picture, fitted into 440 by 260 pixels.
QImage loadLargeOldThumbnail(const QString& path, const QString& cacheHome);

} // namespace corvane
