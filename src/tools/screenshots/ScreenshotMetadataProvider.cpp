/*
 * Gathers the facts about one candidate file in stages, cheapest first: a single attribute read,
 * then the cloud and index callbacks, then the image itself. A failure in the first stage gives no
 * result, while later stages only add to or overwrite what is already filled in. The order matters
 * because the caller's predicate judges the partly filled record before the image is opened.
 */
#include "tools/screenshots/ScreenshotMetadataProvider.h"

#include "tools/screenshots/ScreenshotImageOrigin.h"

#include "cleanup/StandardizedPath.h"
#include "disk/FileTimestamp.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/images/ImageSource.h"

#include <QSize>
#include <QUrl>

#include <algorithm>
#include <limits>
#include <memory>

namespace corvane {

namespace {

// Files smaller than this are no screenshots worth listing.
constexpr qint64 smallestScreenshotCandidateBytes = 2048;

// Clamps instead of casting, so odd index values cannot wrap: -5 becomes 0 and 3000000000 becomes
// 2147483647.
int screenshotPixelCount(qint64 value)
{
    return int(std::clamp<qint64>(value, 0, std::numeric_limits<int>::max()));
}

} // namespace

ScreenshotMetadataProvider::ScreenshotMetadataProvider()
    : ScreenshotMetadataProvider([](const QString&) { return CloudItemState{}; },
                                 [](const QString&) { return std::optional<SpotlightFileAttributes>(); })
{
}

// Both callables must be non-empty, since `inspect` calls them without a check and an empty
// `std::function` throws.
ScreenshotMetadataProvider::ScreenshotMetadataProvider(CloudStateReading cloudState,
                                                       IndexAttributesReading indexAttributes)
    : cloudState_(std::move(cloudState))
    , indexAttributes_(std::move(indexAttributes))
{
}

std::optional<ScreenshotInspectedFile> ScreenshotMetadataProvider::inspect(const QUrl& url,
                                                                           const PictureNeed& needsPicture) const
{
    if (!url.isLocalFile())
        return std::nullopt;
    const QString path = standardizedPath(url);
    ItemAttributes attributes;
    if (readItemAttributes(pathBytes(path).constData(), &attributes) != 0)
        return std::nullopt;
    if (attributes.kind != ItemKind::regularFile || attributes.size < smallestScreenshotCandidateBytes)
        return std::nullopt;

    ScreenshotInspectedFile file;
    file.url = QUrl::fromLocalFile(path);
    file.logicalSize = attributes.size;
    file.allocatedSize = std::max<qint64>(attributes.allocatedSize, 0);
    if (attributes.hasCreation)
        file.creationDate = FileTimestamp{attributes.creationSeconds, attributes.creationNanoseconds}.toDateTime();
    file.modificationDate =
        FileTimestamp{attributes.modificationSeconds, attributes.modificationNanoseconds}.toDateTime();
    file.volumeIdentifier = QString::fromStdString(attributes.identity.deviceText());
    file.fileResourceIdentifier = QString::fromStdString(attributes.identity.inodeText());
    // Link counts of 0 and 1 both become 1, 3 stays 3, and the cap keeps the unsigned count within
    // `int`.
    file.hardLinkCount = attributes.linkCount < 2
        ? 1
        : int(std::min<std::uint32_t>(attributes.linkCount, std::numeric_limits<int>::max()));

    const CloudItemState cloud = cloudState_(path);
    // A cloud item counts as local only with the status `current`; `downloaded`, `notDownloaded`
    // and a missing status all mark it cloud-only, so its image stays unopened.
    file.isCloudOnly = cloud.isUbiquitous
        && (!cloud.downloadingStatus || *cloud.downloadingStatus != CloudItemState::DownloadingStatus::current);

    if (const std::optional<SpotlightFileAttributes> index = indexAttributes_(path)) {
        file.spotlightIsScreenCapture = index->isScreenCapture;
        file.spotlightCaptureType = index->screenCaptureType;
        file.spotlightContentCreationDate = index->contentCreationDate;
        file.width = screenshotPixelCount(index->pixelWidth.value_or(0));
        file.height = screenshotPixelCount(index->pixelHeight.value_or(0));
    }

    // The index fields must be set by now, because the predicate sees them; the producer and
    // camera fields still hold their defaults.
    if (file.isCloudOnly || (needsPicture && !needsPicture(file)))
        return file;
    // A file no decoder takes, or one that fails to parse, keeps one image and no metadata.
    const std::unique_ptr<ImageSource> image = ImageSource::open(path);
    if (!image)
        return file;
    file.imageCount = image->imageCount();
    // The image's own size replaces the index's, which stays when the image reports no valid size.
    if (const QSize size = image->storedPixelSize(); size.isValid()) {
        file.width = size.width();
        file.height = size.height();
    }
    const ImageProperties properties = image->properties();
    file.imageProducer = screenshotImageProducer(properties);
    file.hasCameraMetadata = screenshotHasCameraMetadata(properties.origin);
    return file;
}

} // namespace corvane
