#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace corvane {

// File thumbnails kept for the life of the process and shared by every view showing one file,
// keyed so that "./" and "../" steps name the same file: up to `countLimit` answers, the least
// recently used leaving first. GUI thread; files are read on the pool.
class FileThumbnailStore : public QObject {
    Q_OBJECT

public:
    // What is kept of an answer read from a file.
    enum class Keeping {
        // Every answer, a picture or none (a null image), also one whose asker is gone: a file
        // is not read again while its answer is kept.
        everyAnswer,
        // Only pictures that reach their asker: a file without one is read again next time,
        // and a picture arriving after its asker is gone is dropped.
        deliveredPictures,
    };

    // Runs on a pool thread: the picture of the file at path for a thumbnail at most that many
    // pixels on its longer side, null when there is none.
    using Loader = std::function<QImage(const QString& path, int pixelSize)>;

    FileThumbnailStore(Loader loader, int countLimit, Keeping keeping, QObject* parent = nullptr);

    // The key of a URL: a file's URL with its standardized path, any other URL with its dot
    // steps resolved.
    static QString key(const QUrl& url);

    // The kept answer: a picture, or a null image for a file kept as having none; nothing when
    // no answer is kept.
    std::optional<QImage> cached(const QUrl& url);
    // The file's answer at `pixelSize`: a kept one at once, before this returns; otherwise the
    // file the URL names (as given; only the key is standardized) is read on the pool and the
    // answer handed to `done` on the GUI thread while `asker` still exists. Askers of one file
    // at once each have it read; the answer kept last stays.
    void image(const QUrl& url, int pixelSize, QObject* asker, std::function<void(const QImage&)> done);

    int count() const { return int(cache_.count()); }

private:
    void keep(const QString& key, const QImage& answer);

    Loader loader_;
    Keeping keeping_;
    QCache<QString, QImage> cache_;
};

} // namespace corvane
