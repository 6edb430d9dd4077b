#pragma once

#include "disk/FileTimestamp.h"
#include "platform/foundation/AppError.h"

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace corvane {

// Whether the app may read and change the user's photo library. `unavailable` is this host's
// own answer: there is no library to ask about, and nobody to ask.
enum class PhotoLibraryAuthorizationStatus { notDetermined, restricted, denied, authorized, limited, unavailable };

// One image of the library as a fetch lists it.
struct PhotoLibraryAsset {
    QString localIdentifier;
    std::optional<FileTimestamp> creationDate;
    std::optional<FileTimestamp> modificationDate;
    qint64 pixelWidth = 0;
    qint64 pixelHeight = 0;

    bool operator==(const PhotoLibraryAsset&) const = default;
};

// One stored file of an asset: the name the library keeps for it and its size when known.
struct PhotoAssetResource {
    QString originalFilename;
    std::optional<qint64> fileSize;

    bool operator==(const PhotoAssetResource&) const = default;
};

// A change the library refused; the sentence is the library's own.
class PhotoLibraryChangeError final : public AppError {
public:
    explicit PhotoLibraryChangeError(QString sentence);
    QString description() const override;

private:
    QString sentence_;
};

// The user's photo library, read-write. Every member may be called from any thread, several at
// once; the image requests block their thread until the picture is there.
class PhotoLibrary {
public:
    enum class ContentMode { aspectFit, aspectFill };

    struct ImageRequest {
        QSize targetSize;
        ContentMode contentMode = ContentMode::aspectFit;
        bool networkAccessAllowed = false; // may fetch a photo kept only online
    };

    virtual ~PhotoLibrary() = default;

    virtual PhotoLibraryAuthorizationStatus readWriteAuthorizationStatus() const = 0;
    // Asks the user and waits for the answer; the status afterwards.
    virtual PhotoLibraryAuthorizationStatus requestReadWriteAuthorization() = 0;

    // Every image asset, oldest creation date first, hidden ones left out.
    virtual std::vector<PhotoLibraryAsset> fetchImageAssets() const = 0;
    // The assets of these identifiers that still exist, in the library's order.
    virtual std::vector<PhotoLibraryAsset> fetchAssets(const QStringList& localIdentifiers) const = 0;
    // The resources of each asset that exists, by its identifier; one fetch for all of them.
    virtual QHash<QString, std::vector<PhotoAssetResource>>
    assetResources(const QStringList& localIdentifiers) const = 0;
    // A picture of the asset of about the target size; null when the asset is gone or no
    // picture can be had.
    virtual QImage requestImage(const QString& localIdentifier, const ImageRequest& request) const = 0;
    // Deletes the assets in one change; throws PhotoLibraryChangeError when the library refuses.
    virtual void deleteAssets(const QStringList& localIdentifiers) = 0;

protected:
    PhotoLibrary() = default;
    PhotoLibrary(const PhotoLibrary&) = default;
    PhotoLibrary& operator=(const PhotoLibrary&) = default;
};

} // namespace corvane
