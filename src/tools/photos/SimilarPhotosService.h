#pragma once

#include "tools/photos/PhotoItem.h"
#include "tools/photos/SimilarPhotoGroup.h"
#include "tools/photos/UnreadablePhotoMemory.h"

#include "platform/fs/FileIdentity.h"
#include "storage/fingerprints/PhotoFingerprint.h"

#include <QString>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

class QThreadPool;

namespace corvane {

class ContentFingerprintCache;

// Finds look-alike photos among picture files: each file reduced to a fingerprint (or its
// fingerprint taken from the cache while the file is unchanged), then the fingerprints grouped
// into scored sets. The static functions read the files: fingerprints, capture dates and colour
// descriptions, and whether a file is still the one that was scanned; they keep no state and may
// run on any thread, and an unreadable file gives no fingerprint, empty metadata or a false
// match, never an error.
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
        std::optional<FileIdentity> identity; // device and inode, when the walk read them

        bool operator==(const CandidatePhoto&) const = default;
    };

    // Called on the detecting thread with a message and the fraction done (0…1); it should
    // return at once.
    using ProgressHandler = std::function<void(const QString& message, double fraction)>;
    // Reads one file's fingerprint; none when the file is no picture that can be read.
    using Fingerprinter = std::function<std::optional<PhotoFingerprint>(const QUrl& fileUrl)>;

    // Fingerprints are looked up in and stored into `cache`, which must outlive the service. The
    // fingerprinter defaults to computePhotoFingerprint; the worker count to the processors this
    // process may use, held to 4…8 (a given count below 1 counts as 1).
    explicit SimilarPhotosService(ContentFingerprintCache& cache, Fingerprinter fingerprinter = {},
                                  std::optional<int> workerCount = std::nullopt);
    ~SimilarPhotosService();

    SimilarPhotosService(const SimilarPhotosService&) = delete;
    SimilarPhotosService& operator=(const SimilarPhotosService&) = delete;

    int workerCount() const { return workerCount_; }
    static int defaultWorkerCount(int activeProcessors);

    // The sets of look-alike photos among the candidates, largest total allocated size first.
    // Photos whose perceptual hashes lie more than `maximumDistance` bits apart never share a
    // set. Blocks the calling thread (never the GUI thread) while up to workerCount() files are
    // fingerprinted at once; computed fingerprints reach the cache in batches of 64. One
    // detection runs at a time. A file that gave no fingerprint is not read again while it keeps
    // its unreadablePhotoKey. Throws CancellationError once `stop` is requested: batches
    // stored before stay in the cache, nothing else is returned or stored.
    std::vector<SimilarPhotoGroup> detectGroups(std::vector<CandidatePhoto> candidates, int maximumDistance,
                                                const ProgressHandler& progress, const std::stop_token& stop = {});

    // The text a candidate's fingerprint is cached under: its standardized path, "|", the file
    // size, "|", the modification date stamp of the fingerprint cache keys ("0" without a date).
    // A file that is moved, resized or rewritten gets a new key.
    static QString photoCacheKey(const CandidatePhoto& candidate);
    // The key a picture that could not be read is remembered under: the cache key, "|", and the
    // device and inode ("0:0" when unknown), so that another file put in its place is read.
    static QString unreadablePhotoKey(const CandidatePhoto& candidate);

    // What a picture says about itself besides its pixels.
    struct ImageMetadata {
        std::optional<FileTimestamp> capturedDate; // Exif DateTimeOriginal, else TIFF DateTime
        std::optional<QString> colorSpace; // the colour model, "RGB", "Gray", …
        std::optional<QString> colorProfile; // the embedded profile's name
        bool storedSideways = false; // its orientation turns it a quarter: shown with the sides swapped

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

    // The file a check read: what it was when its fingerprint matched.
    struct CheckedFile {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        FileTimestamp modificationDate;

        bool operator==(const CheckedFile&) const = default;
    };

    // Whether the file at the photo's URL still has the scanned size and, computed afresh (not
    // from any cache), the same fingerprint. The modification date is not compared. A missing
    // or unreadable file, a link or anything but a regular file does not match.
    static bool photoMatchesCurrentFile(const PhotoItem& photo);
    // The same check, saying which file matched: size and fingerprint are read through one
    // descriptor, so what is described is the file whose content was compared.
    static std::optional<CheckedFile> checkCurrentFile(const PhotoItem& photo);

private:
    struct IndexedPhotoFingerprint;

    std::vector<PhotoItem> fingerprintPass(std::vector<CandidatePhoto>& candidates, const ProgressHandler& progress,
                                           const std::stop_token& stop);
    // Runs on a worker: looks the candidate up in the cache, else reads the file unless it could
    // not be read before in the same state.
    IndexedPhotoFingerprint indexedFingerprint(const CandidatePhoto& candidate, int index,
                                               const std::stop_token& stop) const;

    ContentFingerprintCache& cache_;
    Fingerprinter fingerprinter_;
    int workerCount_;
    std::unique_ptr<QThreadPool> workerPool_;
    std::mutex detectionMutex_;
    // For the service's life, which spans the tool's rescans.
    mutable UnreadablePhotoMemory unreadable_;
};

} // namespace corvane
