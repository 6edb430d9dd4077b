#pragma once

#include "tools/photos/PhotoCandidatePreparationService.h"
#include "tools/photos/SimilarPhotoGroup.h"
#include "tools/photos/SimilarPhotosService.h"

#include "access/AuthorizedScanRoot.h"
#include "storage/fingerprints/FingerprintCacheStatistics.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace corvane {

class FeaturePrinting;
class PhotoLibrary;

// What a Similar Photos scan runs on. Called off the GUI thread.
struct SimilarPhotosScanServices {
    using Preparation = PhotoCandidatePreparationService::Preparation;
    using Prepare = std::function<Preparation(const QList<AuthorizedScanRoot>& roots,
                                              const PhotoCandidatePreparationService::ProgressHandler& progress,
                                              const std::stop_token& stop)>;
    using Detect = std::function<std::vector<SimilarPhotoGroup>(
        std::vector<SimilarPhotosService::CandidatePhoto> candidates, int maximumDistance,
        const SimilarPhotosService::ProgressHandler& progress, const std::stop_token& stop)>;
    using ReadStatistics = std::function<FingerprintCacheStatistics()>;
    using StopAccess = std::function<void(const std::vector<ResolvedScanRoot>& roots)>;

    Prepare prepare; // required
    Detect detect; // required
    ReadStatistics statistics; // of the fingerprint cache the detection uses; required
    StopAccess stopAccess; // stopAccessingResolvedScanRoots when empty
    std::shared_ptr<PhotoLibrary> library; // required
    std::shared_ptr<const FeaturePrinting> featurePrinting; // required
    std::optional<QString> featurePrintCachePath; // none keeps the pass's prints in memory
};

// What a running scan tells the page, each from the scanning thread; every one must return at once.
struct SimilarPhotosScanReports {
    // During the walk: the candidates so far, the progress and the folder (or a stand-in text).
    std::function<void(qint64 photosFound, double progress, const QString& currentFile)> walking;
    // Once the walk is done.
    std::function<void(int protectedLocationCount, qint64 photosFound)> walked;
    // A step of the detection or of the library pass, its progress already placed on the bar.
    std::function<void(double progress, const QString& currentFile)> step;
    // Why the library was not checked, or none, once the library pass begins.
    std::function<void(const std::optional<QString>& note)> libraryNote;
};

// What a scan found: the folder sets, then the library sets, with the fingerprint reuse line.
struct SimilarPhotosScanResult {
    std::vector<SimilarPhotoGroup> groups;
    std::optional<QString> cacheActivityMessage;
};

// The bar's place during the walk: 0.02 at first, 0.06 at 400 candidates, toward 0.10.
double similarPhotosWalkProgress(qint64 photosFound);

// Walks the roots for photo files, groups the look-alikes among them, then groups the photo
// library's look-alikes, on the calling thread. Access to the walked roots is given back on every
// way out once the walk is done. A library that is unavailable is skipped without a note; one
// that is not allowed is skipped with one. Throws CancellationError once stop is asked, and what
// the walk or the detection throws.
SimilarPhotosScanResult runSimilarPhotosScan(const SimilarPhotosScanServices& services,
                                             const QList<AuthorizedScanRoot>& roots,
                                             const SimilarPhotosScanReports& reports, const std::stop_token& stop);

} // namespace corvane
