/*
 * Reads photo files into what the scan compares and later checks again. A fingerprint comes from a
 * bounded thumbnail drawn into a working image, and a photo item joins it with the walk's facts
 * and the image's metadata. Before a removal, the same fingerprint steps run on the file as it is
 * now and must give the same values. Failures come back as none or as empty metadata, without a
 * reason.
 */
#include "tools/photos/SimilarPhotosService.h"

#include "tools/photos/PhotoWorkingImage.h"

#include "cleanup/StandardizedPath.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/foundation/UuidText.h"
#include "platform/fs/RegularFileReading.h"
#include "platform/images/ImageSource.h"

#include <QDateTime>
#include <QLocale>

#include <cerrno>
#include <memory>

#include <sys/stat.h>

namespace corvane {

namespace {

// Expects text such as 2021:07:04 18:30:05. A blank date written as zeros has no valid month or
// day, so it gives none and not a false early date.
std::optional<FileTimestamp> photoCaptureDate(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    // A time of the user's zone, read the same whatever the user's language.
    const QDateTime date = QLocale::c().toDateTime(*text, QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    if (!date.isValid())
        return std::nullopt;
    return FileTimestamp::fromDateTime(date);
}

// Both the scan's fingerprint and the later check go through here. A change to these steps can
// alter the values, and photos scanned before it would then fail the check.
std::optional<PhotoFingerprint> photoFingerprintOfSource(const ImageSource& source)
{
    // Taken from the source because the thumbnail is scaled to a bounded size and no longer tells
    // the photo's own dimensions.
    const QSize storedSize = source.storedPixelSize();
    const QImage thumbnail = source.decodeFitting(photoThumbnailMaximumPixelSize);
    if (thumbnail.isNull())
        return std::nullopt;
    const QImage working = drawPhotoWorkingImage(thumbnail);
    if (working.isNull())
        return std::nullopt;
    return photoFingerprintOfWorkingImage(working, storedSize);
}

} // namespace

std::optional<PhotoFingerprint> SimilarPhotosService::computePhotoFingerprint(const QUrl& fileUrl)
{
    if (!fileUrl.isLocalFile())
        return std::nullopt;
    const std::unique_ptr<ImageSource> source = ImageSource::open(fileUrl.toLocalFile());
    if (!source)
        return std::nullopt;
    return photoFingerprintOfSource(*source);
}

// A file that can't be opened gives empty metadata, so the photo is still listed, only without
// these details.
SimilarPhotosService::ImageMetadata SimilarPhotosService::readImageMetadata(const QUrl& fileUrl)
{
    if (!fileUrl.isLocalFile())
        return {};
    const std::unique_ptr<ImageSource> source = ImageSource::open(fileUrl.toLocalFile());
    if (!source)
        return {};
    const ImageProperties properties = source->properties();
    ImageMetadata metadata;
    // The original date wins over the general one whenever it is present, even if its text then
    // can't be read as a date.
    metadata.capturedDate =
        photoCaptureDate(properties.exifDateTimeOriginal ? properties.exifDateTimeOriginal : properties.tiffDateTime);
    metadata.colorSpace = properties.colorModel;
    metadata.colorProfile = properties.profileName;
    const QSize stored = source->storedPixelSize();
    // True for a quarter turn: stored as 4000 by 3000 and shown as 3000 by 4000. A half turn keeps
    // the dimensions and doesn't count. Squares are ruled out by the last test, as swapping their
    // sides changes nothing.
    metadata.storedSideways =
        stored.isValid() && source->uprightPixelSize() == stored.transposed() && stored.width() != stored.height();
    return metadata;
}

PhotoItem SimilarPhotosService::makePhotoItem(const CandidatePhoto& candidate, const PhotoFingerprint& fingerprint)
{
    PhotoItem photo;
    // A new id on every call: the same file scanned twice gets two ids, so ticks from one scan
    // don't name photos of the next.
    photo.id = uuidText(QUuid::createUuid());
    photo.url = QUrl::fromLocalFile(standardizedPath(candidate.url));
    // The walk's URLs are standardized already: the photo then shares the candidate's, which a
    // large scan would otherwise hold twice.
    if (photo.url == candidate.url)
        photo.url = candidate.url;
    photo.displayName = candidate.displayName;
    photo.relativePath = candidate.relativePath;
    photo.authorizedRootIdentifier = candidate.authorizedRootIdentifier;
    photo.fileSize = candidate.fileSize;
    photo.allocatedSize = candidate.allocatedSize;
    photo.width = fingerprint.width;
    photo.height = fingerprint.height;
    photo.megapixels = double(fingerprint.width * fingerprint.height) / 1'000'000.0;
    photo.creationDate = candidate.creationDate;
    photo.modificationDate = candidate.modificationDate;
    // Opens the file again, while sizes and dates above are those the walk noted.
    const ImageMetadata metadata = readImageMetadata(candidate.url);
    photo.capturedDate = metadata.capturedDate;
    photo.colorSpace = metadata.colorSpace;
    photo.colorProfile = metadata.colorProfile;
    photo.storedSideways = metadata.storedSideways;
    photo.perceptualHash = fingerprint.hash;
    photo.averageRed = fingerprint.averageRed;
    photo.averageGreen = fingerprint.averageGreen;
    photo.averageBlue = fingerprint.averageBlue;
    photo.visualSignature = fingerprint.visualSignature;
    return photo;
}

// Costs as much as the full check, decoding included; only the identity it read is dropped.
bool SimilarPhotosService::photoMatchesCurrentFile(const PhotoItem& photo)
{
    return checkCurrentFile(photo).has_value();
}

// Everything is read through one open descriptor, so the identity returned and the pixels compared
// belong to the same file even if the path is pointed elsewhere meanwhile.
std::optional<SimilarPhotosService::CheckedFile> SimilarPhotosService::checkCurrentFile(const PhotoItem& photo)
{
    if (!photo.url.isLocalFile())
        return std::nullopt;
    int opened = -1;
    if (openRegularFileForReading(pathBytes(photo.url.toLocalFile()).constData(), &opened) != 0)
        return std::nullopt;
    // Takes ownership at once, so every return below closes the file.
    UniqueDescriptor descriptor(opened);
    struct stat status {};
    // The length is compared before any decoding, so a file that grew or shrank is turned down
    // cheaply.
    if (::fstat(descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode) || qint64(status.st_size) != photo.fileSize)
        return std::nullopt;
    // Filled in before the descriptor is moved into the image source. The modification time isn't
    // compared with the scan's; it is handed on, so a caller can tell whether the file changed
    // after this check.
    const CheckedFile checked{quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
                              FileTimestamp{qint64(status.st_mtim.tv_sec), qint32(status.st_mtim.tv_nsec)}};
    const std::unique_ptr<ImageSource> source = ImageSource::open(std::move(descriptor));
    if (!source)
        return std::nullopt;
    const std::optional<PhotoFingerprint> fingerprint = photoFingerprintOfSource(*source);
    // Exact equality, unlike the grouping, which accepts nearby hashes: a look-alike put in the
    // photo's place must not pass for it. The width and height catch a resized copy whose hash
    // came out the same.
    const bool matches = fingerprint && fingerprint->hash == photo.perceptualHash && fingerprint->width == photo.width
        && fingerprint->height == photo.height && fingerprint->averageRed == photo.averageRed
        && fingerprint->averageGreen == photo.averageGreen && fingerprint->averageBlue == photo.averageBlue
        && fingerprint->visualSignature == photo.visualSignature;
    if (!matches)
        return std::nullopt;
    return checked;
}

} // namespace corvane
