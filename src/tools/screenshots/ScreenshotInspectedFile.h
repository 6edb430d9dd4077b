#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

namespace corvane {

// What is known about one candidate file.
struct ScreenshotInspectedFile {
    QUrl url; // the standardized file URL
    qint64 logicalSize = 0;
    qint64 allocatedSize = 0; // never negative
    int width = 0; // pixels: the image's, else the index's, else 0
    int height = 0;
    std::optional<QDateTime> creationDate; // none where the file system keeps no birth time
    std::optional<QDateTime> modificationDate;
    std::optional<QDateTime> spotlightContentCreationDate;
    std::optional<bool> spotlightIsScreenCapture;
    std::optional<QString> spotlightCaptureType; // as stored
    std::optional<QString> imageProducer; // the producing program the image names
    bool hasCameraMetadata = false; // camera, lens or position metadata
    std::optional<QString> volumeIdentifier; // the device, as decimal text
    std::optional<QString> fileResourceIdentifier; // the inode, as decimal text
    int hardLinkCount = 1; // at least 1
    bool isCloudOnly = false; // a cloud item whose current content is not on this computer
    int imageCount = 1; // images in the file; 1 when it was not opened as an image

    bool operator==(const ScreenshotInspectedFile&) const = default;
};

} // namespace corvane
