/*
 * Runs one scan from start to end on the calling thread: the walk turns the roots into candidates,
 * the detection groups them, and the photo library pass adds its own sets behind those. What it
 * acts through comes in with the services and what it tells goes out through the reports, so the
 * functions here keep nothing between runs. The stop token is handed to each stage and tested
 * between them, so a stop leaves as an exception and not as a partial result.
 */
#include "tools/photos/SimilarPhotosScanJob.h"

#include "tools/photos/FeaturePrintCache.h"
#include "tools/photos/PhotoLibrary.h"
#include "tools/photos/PhotoLibrarySimilarityService.h"

#include "platform/concurrency/StopToken.h"

#include <QScopeGuard>

namespace corvane {

namespace {

// The largest Hamming distance between two perceptual hashes of one set.
constexpr int scanMaximumHashDistance = 4;

std::vector<SimilarPhotoGroup> scanPhotoLibrary(const SimilarPhotosScanServices& services,
                                                const SimilarPhotosScanReports& reports, const std::stop_token& stop)
{
    // Clears the note first, before the early returns, so a note from a previous run doesn't stay
    // beside a scan it no longer fits.
    reports.libraryNote(std::nullopt);
    PhotoLibrary& library = *services.library;
    // This host has no library; a note pointing at its settings would point nowhere.
    if (library.readWriteAuthorizationStatus() == PhotoLibraryAuthorizationStatus::unavailable)
        return {};
    // A refusal ends this pass alone: the empty result still lets the folder sets found earlier
    // reach the page.
    if (!PhotoLibrarySimilarityService::requestAccess(library)) {
        reports.libraryNote(
            QStringLiteral("Your Photos library wasn't checked. Allow Corvane in System Settings › "
                           "Privacy & Security › Photos."));
        return {};
    }
    throwIfStopped(stop);
    reports.step(0.5, QStringLiteral("Reading your Photos library…"));
    PhotoLibrarySimilarityService service(PhotoLibrarySimilarityService::Options{},
                                          std::make_shared<FeaturePrintCache>(services.featurePrintCachePath),
                                          services.library, services.featurePrinting);
    // The service counts its own pass from 0 to 1, which fills the upper half of the bar: its 0.5
    // lands on 0.75.
    return service.scanLibrary(
        [&reports](const QString& message, double fraction) { reports.step(0.5 + 0.5 * fraction, message); }, stop);
}

} // namespace

double similarPhotosWalkProgress(qint64 photosFound)
{
    // The walk can't know its total, so the bar nears a limit and never reaches it: 1,200
    // candidates give 1 - 1/4 = 0.75 of the 0.08 span, so 0.08 in all.
    return 0.02 + 0.08 * (1.0 - 1.0 / (1.0 + double(photosFound) / 400.0));
}

SimilarPhotosScanResult runSimilarPhotosScan(const SimilarPhotosScanServices& services,
                                             const QList<AuthorizedScanRoot>& roots,
                                             const SimilarPhotosScanReports& reports, const std::stop_token& stop)
{
    // A walk that throws has given back the access of what it had resolved.
    SimilarPhotosScanServices::Preparation prepared = services.prepare(
        roots,
        [&reports](qint64 count, const QString& folder) {
            reports.walking(count, similarPhotosWalkProgress(count),
                            folder.isEmpty() ? QStringLiteral("Looking for photos…") : folder);
        },
        stop);
    // Set up straight after the walk, so a stop, a detection that throws and a normal return all
    // give the access back. It refers to `prepared` itself: its resolved roots must stay in place
    // until the function ends, and only the candidates may be moved out.
    const auto stopAccess = qScopeGuard([&services, &prepared] {
        if (services.stopAccess)
            services.stopAccess(prepared.resolvedRoots);
        else
            stopAccessingResolvedScanRoots(prepared.resolvedRoots);
    });
    // The count has to be taken before the candidates are moved into the detection.
    reports.walked(prepared.protectedLocationCount, qint64(prepared.candidates.size()));

    throwIfStopped(stop);
    // Read on both sides of the detection, so the difference leaves out what the cache had counted
    // before this scan.
    const FingerprintCacheStatistics before = services.statistics();
    std::vector<SimilarPhotoGroup> folderGroups;
    if (!prepared.candidates.empty()) {
        folderGroups = services.detect(
            std::move(prepared.candidates), scanMaximumHashDistance,
            [&reports](const QString& message, double fraction) { reports.step(0.5 * fraction, message); }, stop);
    }
    const FingerprintCacheStatistics after = services.statistics();
    std::vector<SimilarPhotoGroup> libraryGroups = scanPhotoLibrary(services, reports, stop);
    // The library pass can return early without looking at the token, so a stop asked during it is
    // caught here.
    throwIfStopped(stop);
    SimilarPhotosScanResult result;
    result.cacheActivityMessage = (after - before).photoSummary();
    result.groups = std::move(folderGroups);
    result.groups.insert(result.groups.end(), std::make_move_iterator(libraryGroups.begin()),
                         std::make_move_iterator(libraryGroups.end()));
    return result;
}

} // namespace corvane
