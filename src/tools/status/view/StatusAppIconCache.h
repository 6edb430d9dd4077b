#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>

#include <functional>

namespace corvane {

// The Status page's app icons by bundle path: each loaded once and kept for the process's life
// (the list redraws every sample, and the running apps are few).
class StatusAppIconCache {
public:
    using Loader = std::function<QImage(const QString& path)>;

    explicit StatusAppIconCache(Loader loader);

    // Bundle icons, loaded as the other pages load them.
    static StatusAppIconCache& shared();

    // Null when the bundle has no icon this host can draw; that answer is kept too.
    QImage icon(const QString& path);
    int loadCount() const;

private:
    Loader loader_;
    mutable QMutex mutex_;
    QHash<QString, QImage> icons_;
    int loads_ = 0;
};

} // namespace corvane
