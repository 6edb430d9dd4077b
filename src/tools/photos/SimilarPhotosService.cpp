#include "tools/photos/SimilarPhotosService.h"

#include "tools/photos/PhotoWorkingImage.h"

#include "cleanup/StandardizedPath.h"
#include "platform/foundation/UuidText.h"
#include "platform/images/ImageSource.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>

#include <cerrno>
#include <memory>

#include <sys/stat.h>

namespace corvane {

namespace {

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

} // namespace

std::optional<PhotoFingerprint> SimilarPhotosService::computePhotoFingerprint(const QUrl& fileUrl)
{
    if (!fileUrl.isLocalFile())
        return std::nullopt;
    const std::unique_ptr<ImageSource> source = ImageSource::open(fileUrl.toLocalFile());
    if (!source)
        return std::nullopt;
    const QSize storedSize = source->storedPixelSize();
    const QImage thumbnail = source->decodeFitting(photoThumbnailMaximumPixelSize);
    if (thumbnail.isNull())
        return std::nullopt;
    const QImage working = drawPhotoWorkingImage(thumbnail);
    if (working.isNull())
        return std::nullopt;
    return photoFingerprintOfWorkingImage(working, storedSize);
}

SimilarPhotosService::ImageMetadata SimilarPhotosService::readImageMetadata(const QUrl& fileUrl)
{
    if (!fileUrl.isLocalFile())
        return {};
    const std::unique_ptr<ImageSource> source = ImageSource::open(fileUrl.toLocalFile());
    if (!source)
        return {};
    const ImageProperties properties = source->properties();
    ImageMetadata metadata;
    metadata.capturedDate =
        photoCaptureDate(properties.exifDateTimeOriginal ? properties.exifDateTimeOriginal : properties.tiffDateTime);
    metadata.colorSpace = properties.colorModel;
    metadata.colorProfile = properties.profileName;
    return metadata;
}

PhotoItem SimilarPhotosService::makePhotoItem(const CandidatePhoto& candidate, const PhotoFingerprint& fingerprint)
{
    PhotoItem photo;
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
    const ImageMetadata metadata = readImageMetadata(candidate.url);
    photo.capturedDate = metadata.capturedDate;
    photo.colorSpace = metadata.colorSpace;
    photo.colorProfile = metadata.colorProfile;
    photo.perceptualHash = fingerprint.hash;
    photo.averageRed = fingerprint.averageRed;
    photo.averageGreen = fingerprint.averageGreen;
    photo.averageBlue = fingerprint.averageBlue;
    photo.visualSignature = fingerprint.visualSignature;
    return photo;
}

bool SimilarPhotosService::photoMatchesCurrentFile(const PhotoItem& photo)
{
    if (!photo.url.isLocalFile())
        return false;
    struct stat status {};
    if (::lstat(QFile::encodeName(photo.url.toLocalFile()).constData(), &status) != 0)
        return false;
    const qint64 currentSize = S_ISREG(status.st_mode) ? qint64(status.st_size) : -1;
    if (currentSize != photo.fileSize)
        return false;
    const std::optional<PhotoFingerprint> fingerprint = computePhotoFingerprint(photo.url);
    return fingerprint && fingerprint->hash == photo.perceptualHash && fingerprint->width == photo.width
        && fingerprint->height == photo.height && fingerprint->averageRed == photo.averageRed
        && fingerprint->averageGreen == photo.averageGreen && fingerprint->averageBlue == photo.averageBlue
        && fingerprint->visualSignature == photo.visualSignature;
}

} // namespace corvane
