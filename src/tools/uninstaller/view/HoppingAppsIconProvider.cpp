/*
 * Answers QML's image requests from the icon cache, undoing the percent-encoding that
 * HoppingAppsIcons::source() applied to the path.
 */
#include "HoppingAppsIconProvider.h"

#include "tools/uninstaller/HoppingAppsIconCache.h"

#include <QUrl>

namespace corvane {

HoppingAppsIconProvider::HoppingAppsIconProvider(HoppingAppsIconCache& cache)
    : QQuickImageProvider(QQuickImageProvider::Image)
    , cache_(cache)
{
}

QImage HoppingAppsIconProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    QImage image = cache_.icon(QUrl::fromPercentEncoding(id.toUtf8()));
    // The size before scaling is reported.
    if (size)
        *size = image.size();
    // Without a valid requested size the icon keeps its own. The aspect ratio is kept, so a square
    // icon asked for at 32 by 16 comes out 16 by 16.
    if (!image.isNull() && requestedSize.isValid())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace corvane
