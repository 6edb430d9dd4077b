/*
 * Meets the whole library interface without any backend: status and fetch calls return constants
 * or empty values at once, and deletion throws.
 */
#include "tools/photos/UnavailablePhotoLibrary.h"

namespace corvane {

PhotoLibraryAuthorizationStatus UnavailablePhotoLibrary::readWriteAuthorizationStatus() const
{
    return PhotoLibraryAuthorizationStatus::unavailable;
}

PhotoLibraryAuthorizationStatus UnavailablePhotoLibrary::requestReadWriteAuthorization()
{
    return PhotoLibraryAuthorizationStatus::unavailable;
}

std::vector<PhotoLibraryAsset> UnavailablePhotoLibrary::fetchImageAssets() const
{
    return {};
}

std::vector<PhotoLibraryAsset> UnavailablePhotoLibrary::fetchAssets(const QStringList&) const
{
    return {};
}

QHash<QString, std::vector<PhotoAssetResource>> UnavailablePhotoLibrary::assetResources(const QStringList&) const
{
    return {};
}

QImage UnavailablePhotoLibrary::requestImage(const QString&, const ImageRequest&) const
{
    return {};
}

void UnavailablePhotoLibrary::deleteAssets(const QStringList&)
{
    // Deletion cannot come back empty-handed as a fetch does: a normal return would look like a
    // successful delete.
    throw PhotoLibraryChangeError(QStringLiteral("There is no Photos library on this computer."));
}

std::shared_ptr<PhotoLibrary> systemPhotoLibrary()
{
    // A function-local static is built once, even when threads race on the first call.
    static const std::shared_ptr<PhotoLibrary> library = std::make_shared<UnavailablePhotoLibrary>();
    return library;
}

} // namespace corvane
