/*
 * Sets the scale and pixel size of duplicate thumbnails and hands out one store for them. That
 * store is created on first use unless one was installed before, with loadDuplicateThumbnail as
 * its loader.
 */
#include "DuplicateThumbnailLoading.h"

#include "platform/images/FileThumbnail.h"

#include <QPointer>
#include <QScreen>
#include <QStandardPaths>

#include <cmath>

namespace corvane {

namespace {

// Becomes null by itself when the store is deleted, so the next use makes a new one.
QPointer<FileThumbnailStore> installedDuplicateThumbnailStore;

} // namespace

double duplicateThumbnailScale(const QScreen* mainScreen)
{
    return mainScreen ? mainScreen->devicePixelRatio() : 2.0;
}

int duplicateThumbnailPixelSize(double scale)
{
    // Rounded, not cut: a scale of 1.1 gives 105.6 and so 106 pixels.
    return int(std::lround(duplicateThumbnailPointSize * scale));
}

QImage loadDuplicateThumbnail(const QString& path, int pixelSize, const QString& cacheHome)
{
    return loadFileThumbnail(path, pixelSize, cacheHome);
}

FileThumbnailStore& duplicateThumbnailStore()
{
    // Made once for the process when nothing was installed; it lives as long as the process.
    if (installedDuplicateThumbnailStore == nullptr) {
        installedDuplicateThumbnailStore = new FileThumbnailStore(
            [cacheHome = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)](
                const QString& path, int pixelSize) { return loadDuplicateThumbnail(path, pixelSize, cacheHome); },
            duplicateThumbnailCountLimit, duplicateThumbnailKeeping);
    }
    return *installedDuplicateThumbnailStore;
}

// Doesn't delete the store it replaces; null brings back creation on the next use.
void installDuplicateThumbnailStore(FileThumbnailStore* store)
{
    installedDuplicateThumbnailStore = store;
}

} // namespace corvane
