#pragma once

#include <QCache>
#include <QImage>
#include <QMutex>
#include <QString>

#include <functional>

namespace corvane {

// Application icons by bundle path, loaded once and kept for up to 400 bundles; the least
// recently used are let go and loaded again on their next use.
class AppIconCache {
public:
    using Loader = std::function<QImage(const QString& path)>;

    static constexpr int kCapacity = 400;

    explicit AppIconCache(Loader loader, int capacity = kCapacity);

    static AppIconCache& shared();

    QImage icon(const QString& path);
    bool contains(const QString& path) const;
    int count() const;

private:
    Loader loader_;
    mutable QMutex mutex_;
    QCache<QString, QImage> cache_;
};

} // namespace corvane
