#pragma once

#include "tools/screenshots/ScreenshotMetadataProviding.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace corvane {

// What the metadata index keeps about one file. No index on this host has them.
struct SpotlightFileAttributes {
    std::optional<bool> isScreenCapture;
    std::optional<QString> screenCaptureType; // as stored
    std::optional<QDateTime> contentCreationDate;
    std::optional<qint64> pixelWidth;
    std::optional<qint64> pixelHeight;
};

// Whether a file lives in a cloud drive and how much of it is here.
struct CloudItemState {
    enum class DownloadingStatus : std::uint8_t { notDownloaded, downloaded, current };

    bool isUbiquitous = false;
    std::optional<DownloadingStatus> downloadingStatus; // none when the drive gives none
};

// Reads a candidate file's facts: sizes, dates, identity and links from one status call that
// never follows a link, the index's attributes, the cloud state, and the image's pixel size,
// image count, producer and camera metadata through the image layer, without decoding pixels.
// A file whose content is only in the cloud, or whose picture the caller does not need, is never
// opened. Holds no state of its own.
class ScreenshotMetadataProvider final : public ScreenshotMetadataProviding {
public:
    using CloudStateReading = std::function<CloudItemState(const QString& path)>;
    using IndexAttributesReading = std::function<std::optional<SpotlightFileAttributes>(const QString& path)>;

    // This host's: no file is in the cloud and the index keeps no attributes.
    ScreenshotMetadataProvider();
    ScreenshotMetadataProvider(CloudStateReading cloudState, IndexAttributesReading indexAttributes);

    std::optional<ScreenshotInspectedFile> inspect(const QUrl& url, const PictureNeed& needsPicture) const override;

private:
    CloudStateReading cloudState_;
    IndexAttributesReading indexAttributes_;
};

} // namespace corvane
