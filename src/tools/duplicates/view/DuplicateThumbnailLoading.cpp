#include "DuplicateThumbnailLoading.h"

#include "platform/images/FileThumbnail.h"

#include <QScreen>

namespace corvane {

double duplicateThumbnailScale(const QScreen* mainScreen)
{
    return mainScreen ? mainScreen->devicePixelRatio() : 2.0;
}

QImage loadDuplicateThumbnail(const QString& path, int pixelSize, const QString& cacheHome)
{
    return loadFileThumbnail(path, pixelSize, cacheHome);
}

} // namespace corvane
