#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <list>

namespace corvane {

// Decoded thumbnails by key, weighed by their bitmaps' bytes (bytes per line × height) and held
// within a count and a weight: past either, the least recently used leave by themselves. Not
// shared between threads.
class PhotoThumbnailCache {
public:
    static constexpr qsizetype defaultCountLimit = 1200;
    static constexpr qint64 defaultCostLimit = qint64(160) * 1024 * 1024;

    explicit PhotoThumbnailCache(qsizetype countLimit = defaultCountLimit, qint64 costLimit = defaultCostLimit);

    // Null when absent; a hit counts as a use.
    QImage object(const QString& key);
    bool contains(const QString& key) const { return entries_.contains(key); }
    // Replaces what the key held. An image heavier than the whole limit is not kept.
    void insert(const QString& key, const QImage& image);

    qsizetype count() const { return entries_.size(); }
    qint64 totalCost() const { return totalCost_; }

    static qint64 costOf(const QImage& image);

private:
    struct Entry {
        QImage image;
        qint64 cost = 0;
        std::list<QString>::iterator use;
    };

    void remove(const QString& key);
    void trim();

    qsizetype countLimit_;
    qint64 costLimit_;
    qint64 totalCost_ = 0;
    QHash<QString, Entry> entries_;
    std::list<QString> uses_; // the most recent first
};

} // namespace corvane
