#pragma once

#include "tools/photos/PhotoItem.h"

#include "storage/fingerprints/PhotoFingerprint.h"

#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace corvane {

// Finds look-alike photos among picture files. What is here reads the files: fingerprints, capture
// dates and colour descriptions, and whether a file is still the one that was scanned. Every
// function here is synchronous, keeps no state and may run on any thread; an unreadable file
// gives no fingerprint, empty metadata or a false match, never an error.
class SimilarPhotosService {
public:
    // One picture file offered for comparison, made from its listing; nothing here is read from
    // the image.
    struct CandidatePhoto {
        QUrl url; // the file
        QString displayName;
        QString relativePath; // below its authorized folder
        QUuid authorizedRootIdentifier;
        qint64 fileSize = 0;
        qint64 allocatedSize = 0;
        std::optional<FileTimestamp> creationDate;
        std::optional<FileTimestamp> modificationDate; // of the content

        bool operator==(const CandidatePhoto&) const = default;
    };

    // What a picture says about itself besides its pixels.
    struct ImageMetadata {
        std::optional<FileTimestamp> capturedDate; // Exif DateTimeOriginal, else TIFF DateTime
        std::optional<QString> colorSpace; // the colour model, "RGB", "Gray", …
        std::optional<QString> colorProfile; // the embedded profile's name

        bool operator==(const ImageMetadata&) const = default;
    };

    // The fingerprint of the picture at a file URL, from a thumbnail of at most 32 pixels decoded
    // from the image itself and turned upright; width and height as stored, 0 when the file does
    // not state them. None when the file is no picture that can be read.
    static std::optional<PhotoFingerprint> computePhotoFingerprint(const QUrl& fileUrl);

    // A capture date text ("2024:03:01 10:15:00") is a wall-clock time of the current time zone;
    // text in another form gives no date. Every field is absent when the file cannot be read.
    static ImageMetadata readImageMetadata(const QUrl& fileUrl);

    // The photo of a candidate: a fresh id, the standardized URL, the candidate's names, sizes
    // and dates, the fingerprint's pixel size and values, and metadata read anew from the file.
    static PhotoItem makePhotoItem(const CandidatePhoto& candidate, const PhotoFingerprint& fingerprint);

    // Whether the file at the photo's URL still has the scanned size and, computed afresh (not
    // from any cache), the same fingerprint. The modification date is not compared. A missing
    // or unreadable file, a link or anything but a regular file does not match.
    static bool photoMatchesCurrentFile(const PhotoItem& photo);
};

} // namespace corvane
