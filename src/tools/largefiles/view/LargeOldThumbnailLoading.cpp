#include "tools/largefiles/view/LargeOldThumbnailLoading.h"

#include "platform/images/FileThumbnail.h"

#include <QPointer>
#include <QStandardPaths>

namespace corvane {

namespace {

QPointer<FileThumbnailStore> installedLargeOldThumbnailStore;

} // namespace

QImage loadLargeOldThumbnail(const QString& path, const QString& cacheHome)
{
    const QImage picture = loadFileThumbnail(path, largeOldThumbnailPixelWidth, cacheHome);
    if (picture.isNull()
        || (picture.width() <= largeOldThumbnailPixelWidth && picture.height() <= largeOldThumbnailPixelHeight))
        return picture;
    return picture.scaled(largeOldThumbnailPixelWidth, largeOldThumbnailPixelHeight, Qt::KeepAspectRatio,
                          Qt::SmoothTransformation);
}

FileThumbnailStore& largeOldThumbnailStore()
{
    // Made once for the process when nothing was installed; it lives as long as the process.
    if (installedLargeOldThumbnailStore == nullptr) {
        // Every tile asks at the one width, so the size handed over adds nothing to the fit.
        installedLargeOldThumbnailStore =
            new FileThumbnailStore([cacheHome = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)](
                                       const QString& path, int) { return loadLargeOldThumbnail(path, cacheHome); },
                                   largeOldThumbnailCountLimit, largeOldThumbnailKeeping);
    }
    return *installedLargeOldThumbnailStore;
}

void installLargeOldThumbnailStore(FileThumbnailStore* store)
{
    installedLargeOldThumbnailStore = store;
}

} // namespace corvane
