/*
 * Words the pixel size of a photo for display, trying the largest class first.
 */
#include "tools/photos/PhotoItem.h"

namespace corvane {

QString PhotoItem::resolutionLabel() const
{
    const QString pixels = QString::number(width) + QChar(u'×') + QString::number(height);
    if (width > 3839 || height >= 2160)
        return QStringLiteral("4K (") + pixels + QLatin1Char(')');
    // One side is enough: an upright 1080×1920 photo is HD by its height.
    if (width > 1919 || height >= 1080)
        return QStringLiteral("HD (") + pixels + QLatin1Char(')');
    if (width >= 1 && height >= 1)
        return pixels;
    return QStringLiteral("Unknown resolution");
}

} // namespace corvane
