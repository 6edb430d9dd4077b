/*
 * Chooses the source of a thumbnail by URL scheme: "photos-asset" goes to the photo library, any
 * other is tried as a local file.
 */
#include "tools/photos/PhotoThumbnailLoading.h"

#include "tools/photos/PhotoLibrary.h"

#include "platform/images/ImageSource.h"

#include <memory>

namespace corvane {

namespace {

bool isPhotoAssetThumbnailUrl(const QUrl& url)
{
    return url.scheme() == QStringLiteral("photos-asset");
}

} // namespace

QImage photoAssetThumbnail(const QUrl& url, const PhotoLibrary& library)
{
    const QString localIdentifier = url.path().mid(1);
    if (localIdentifier.isEmpty())
        return {};
    return library.requestImage(
        localIdentifier,
        {QSize(photoThumbnailPixelSize, photoThumbnailPixelSize), PhotoLibrary::ContentMode::aspectFill, true});
}

QImage imageFileThumbnail(const QUrl& url)
{
    // A remote URL such as an https one ends here, before any file is opened.
    if (!url.isLocalFile())
        return {};
    const std::unique_ptr<ImageSource> source = ImageSource::open(url.toLocalFile());
    if (!source)
        return {};
    return source->decodeFitting(photoThumbnailPixelSize);
}

QImage loadThumbnailImage(const QUrl& url, const PhotoLibrary& library)
{
    if (isPhotoAssetThumbnailUrl(url))
        return photoAssetThumbnail(url, library);
    return imageFileThumbnail(url);
}

} // namespace corvane
