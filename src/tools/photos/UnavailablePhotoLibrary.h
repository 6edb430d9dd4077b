#pragma once

#include "tools/photos/PhotoLibrary.h"

#include <memory>

namespace corvane {

// The photo library of a host that has none: its status is `unavailable`, asking changes
// nothing, every fetch is empty and there is no picture to give.
class UnavailablePhotoLibrary final : public PhotoLibrary {
public:
    PhotoLibraryAuthorizationStatus readWriteAuthorizationStatus() const override;
    PhotoLibraryAuthorizationStatus requestReadWriteAuthorization() override;
    std::vector<PhotoLibraryAsset> fetchImageAssets() const override;
    std::vector<PhotoLibraryAsset> fetchAssets(const QStringList& localIdentifiers) const override;
    QHash<QString, std::vector<PhotoAssetResource>> assetResources(const QStringList& localIdentifiers) const override;
    QImage requestImage(const QString& localIdentifier, const ImageRequest& request) const override;
    void deleteAssets(const QStringList& localIdentifiers) override;
};

// The photo library of this host, shared by every caller.
std::shared_ptr<PhotoLibrary> systemPhotoLibrary();

} // namespace corvane
