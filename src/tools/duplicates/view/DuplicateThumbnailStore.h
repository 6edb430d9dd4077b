#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace corvane {

// The thumbnails of the copy cards, remembered per file for the life of the process and
// shared by every card showing the same file: up to 600 answers, the least recently used
// leaving first. An answer is a picture, or none for a file the card shows by its drawn icon,
// which is not read again while its answer is remembered. GUI thread; files are read on the
// pool.
class DuplicateThumbnailStore : public QObject {
    Q_OBJECT

public:
    static constexpr int defaultCountLimit = 600;

    // Runs on a pool thread: the picture of the file at path for a thumbnail of that many
    // pixels square, null when there is none.
    using Loader = std::function<QImage(const QString& path, int pixelSize)>;

    // An empty loader reads the desktop's thumbnail cache and the image layer.
    explicit DuplicateThumbnailStore(Loader loader, QObject* parent = nullptr, int countLimit = defaultCountLimit);

    // The store views use: the installed one, else one made on first use.
    static DuplicateThumbnailStore& shared();
    static void setSharedInstance(DuplicateThumbnailStore* store);

    // The key of a file URL: its standardized path, so "./" and "../" steps name the same file.
    static QString key(const QUrl& url);

    // The remembered answer: a picture, or a null image for a file shown by its icon; none when
    // the file has no answer yet.
    std::optional<QImage> cached(const QUrl& url);
    // The answer for the file, made at `scale` pixels per point: remembered ones at once, before
    // this returns; otherwise the file is read on the pool, the answer remembered and handed to
    // `done` on the GUI thread, while `context` still exists. Views asking for one file at once
    // each have it read; the answer stored last stays.
    void image(const QUrl& url, double scale, QObject* context, std::function<void(const QImage&)> done);

    int count() const { return int(cache_.count()); }

private:
    Loader loader_;
    QCache<QString, QImage> cache_;
};

} // namespace corvane
