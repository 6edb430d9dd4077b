#pragma once

#include "ui/AppIconCache.h"

#include <QFuture>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>

class QUrl;

namespace corvane {

// The application icons of the uninstaller screens: each bundle's icon drawn once into a
// 128-point image at twice that many pixels and kept, by bundle path, for the 64 bundles
// used last. One cache serves the whole process; the preload fills it off the GUI thread
// while views read it.
class HoppingAppsIconCache {
public:
    // The icon the desktop shows for a file; a null image when it has none.
    using IconSource = std::function<QImage(const QString& path)>;

    static constexpr int kCountLimit = 64;
    // Only this many icons are ever shown or preloaded from one list.
    static constexpr int kShownIcons = 4;
    static constexpr int kPointSide = 128;
    static constexpr int kPixelSide = 256;

    explicit HoppingAppsIconCache(IconSource source, int countLimit = kCountLimit);

    // Reads bundles' icons with the landed icon loader.
    static HoppingAppsIconCache& shared();

    // The key of a bundle's icon: its file path.
    static QString key(const QUrl& bundle);

    // The cached icon, else the icon rendered now and stored (what the remove flow asks).
    QImage icon(const QString& path) { return cache_.icon(path); }
    bool contains(const QString& path) const { return cache_.contains(path); }
    int count() const { return cache_.count(); }

    // The icons of the first four bundles, in order, rendered and stored on a miss.
    QList<QImage> icons(const QList<QUrl>& bundles);

    // Renders, on a worker thread, the icons of the first four bundles that are not cached
    // yet; the future finishes once they are all stored (at once when none was missing).
    QFuture<void> preloadIcons(const QList<QUrl>& bundles);

    // The file's icon drawn into a 256 × 256 pixel image of 128 × 128 points. A file the
    // desktop has no icon for gets the generic application tile, so there is always one.
    QImage renderIcon(const QString& path) const;

private:
    IconSource source_;
    AppIconCache cache_;
};

// A 128-point icon at two pixels per point of the given picture, drawn over its whole
// square; a null picture draws the generic application tile.
QImage renderApplicationIcon(const QImage& picture);

} // namespace corvane
