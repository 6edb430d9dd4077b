#pragma once

#include "disk/FileTimestamp.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace corvane {

// The authorized-root identifier every photo of the Photos library carries.
inline constexpr QUuid photosLibraryRootIdentifier{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xA1};

// One photo of a similar set: a picture file inside an authorized folder, or a photo of the
// Photos library. Equality compares every field, in the order below.
struct PhotoItem {
    QString id; // a fresh UUID text per file and scan; "photos:" and the asset's id for the library
    QUrl url; // the standardized file URL; "photos-asset://library/<id>" for the library
    QString displayName;
    QString relativePath; // below its authorized folder, components joined with "/"
    QUuid authorizedRootIdentifier;
    qint64 fileSize = 0;
    qint64 allocatedSize = 0;
    qint64 width = 0; // pixels, as stored (before any orientation)
    qint64 height = 0;
    double megapixels = 0; // width × height ÷ 1,000,000, fixed when the item is made
    // Its orientation turns it a quarter (Exif 5 to 8): shown upright, its width is the stored
    // height. Shapes are compared upright, as the fingerprints are made.
    bool storedSideways = false;
    std::optional<FileTimestamp> creationDate;
    std::optional<FileTimestamp> modificationDate;
    std::optional<FileTimestamp> capturedDate; // when the photo was taken
    std::optional<QString> colorSpace; // the colour model ("RGB", "Gray", …)
    std::optional<QString> colorProfile; // the embedded profile's name
    quint64 perceptualHash = 0;
    quint8 averageRed = 0;
    quint8 averageGreen = 0;
    quint8 averageBlue = 0;
    QByteArray visualSignature; // 192 bytes for a file, empty for the library
    std::optional<QString> assetIdentifier; // the library's id of the photo; none for files
    bool isSelected = false; // ticked for removal

    // The pixel size as the set detail shows it: "4K (3840×2160)", "HD (1920×1080)", "800×600",
    // or "Unknown resolution" when a side is 0.
    QString resolutionLabel() const;

    bool operator==(const PhotoItem&) const = default;
};

} // namespace corvane
