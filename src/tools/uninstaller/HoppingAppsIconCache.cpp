#include "tools/uninstaller/HoppingAppsIconCache.h"

#include "platform/concurrency/BackgroundPool.h"
#include "ui/ApplicationIcon.h"

#include <QColor>
#include <QPainter>
#include <QPromise>
#include <QUrl>

#include <memory>

namespace corvane {
namespace {

// The app symbol on its soft tile, as the views draw it for an application without an
// icon: a tile with corners 0.24 of its side, and the symbol (a rounded square 16 of 24
// units wide, corners 3, lines 2) in a box 0.504 of the side.
void drawGenericApplicationTile(QPainter& painter, qreal side)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xEC, 0xEC, 0xE8));
    painter.drawRoundedRect(QRectF(0, 0, side, side), 0.24 * side, 0.24 * side);

    const qreal box = 0.504 * side;
    const qreal unit = box / 24;
    const QPointF origin((side - box) / 2, (side - box) / 2);
    QPen line(QColor(0x4A, 0x4A, 0x50), 2 * unit);
    line.setJoinStyle(Qt::RoundJoin);
    painter.setPen(line);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(origin + QPointF(4 * unit, 4 * unit), QSizeF(16 * unit, 16 * unit)), 3 * unit,
                            3 * unit);
}

} // namespace

QImage renderApplicationIcon(const QImage& picture)
{
    using Cache = HoppingAppsIconCache;
    QImage bitmap(Cache::kPixelSide, Cache::kPixelSide, QImage::Format_ARGB32_Premultiplied);
    if (bitmap.isNull())
        return picture;
    bitmap.setDevicePixelRatio(qreal(Cache::kPixelSide) / Cache::kPointSide);
    bitmap.fill(Qt::transparent);
    QPainter painter;
    if (!painter.begin(&bitmap))
        return picture;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (picture.isNull())
        drawGenericApplicationTile(painter, Cache::kPointSide);
    else
        painter.drawImage(QRectF(0, 0, Cache::kPointSide, Cache::kPointSide), picture);
    painter.end();
    return bitmap;
}

HoppingAppsIconCache::HoppingAppsIconCache(IconSource source, int countLimit)
    : source_(std::move(source))
    , cache_([this](const QString& path) { return renderIcon(path); }, countLimit)
{
}

HoppingAppsIconCache& HoppingAppsIconCache::shared()
{
    static HoppingAppsIconCache cache(loadApplicationIcon);
    return cache;
}

QString HoppingAppsIconCache::key(const QUrl& bundle)
{
    return bundle.isLocalFile() ? bundle.toLocalFile() : bundle.path(QUrl::FullyDecoded);
}

QList<QImage> HoppingAppsIconCache::icons(const QList<QUrl>& bundles)
{
    QList<QImage> shown;
    for (const QUrl& bundle : bundles.mid(0, kShownIcons))
        shown.append(icon(key(bundle)));
    return shown;
}

QFuture<void> HoppingAppsIconCache::preloadIcons(const QList<QUrl>& bundles)
{
    QStringList missing;
    for (const QUrl& bundle : bundles.mid(0, kShownIcons)) {
        if (const QString path = key(bundle); !contains(path))
            missing.append(path);
    }
    // Shared because the pool takes a copyable function and a promise is move-only.
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    promise->start();
    if (missing.isEmpty()) {
        promise->finish();
        return done;
    }
    backgroundPool().start([this, promise, missing] {
        // The cache looks each up again: views may have rendered it meanwhile.
        for (const QString& path : missing)
            icon(path);
        promise->finish();
    });
    return done;
}

QImage HoppingAppsIconCache::renderIcon(const QString& path) const
{
    return renderApplicationIcon(source_(path));
}

} // namespace corvane
