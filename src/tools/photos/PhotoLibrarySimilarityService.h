#pragma once

#include "tools/photos/SimilarPhotoGroup.h"

#include "platform/foundation/AppError.h"

#include <QByteArray>
#include <QHash>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace corvane {

class FeaturePrintCache;
class FeaturePrinting;
class PhotoLibrary;
struct PhotoAssetResource;
struct PhotoLibraryAsset;

// "compared <candidates> of <photos> photos, <sets> groups" at the info level, once a pass.
Q_DECLARE_LOGGING_CATEGORY(photoLibrarySimilarityLogger)

// Finds sets of look-alike photos in the user's photo library: only photos taken within a few
// minutes of another are printed (reusing the prints of earlier passes), each is compared with
// the next few in capture order, and alike pairs join into sets. Make one per pass, with a new
// cache; scanLibrary blocks its thread, so call it off the GUI thread.
class PhotoLibrarySimilarityService {
public:
    struct Options {
        double timeWindow = 180; // seconds between two photos that may be compared
        int maximumNeighbors = 12; // later candidates each photo is compared with
        float distanceThreshold = 0.25F; // the largest distance at which two photos are alike
        int concurrency = 6; // prints computed at once
    };

    // The one way the library pass fails.
    class Failure final : public AppError {
    public:
        enum class Case { accessDenied };

        explicit Failure(Case failureCase)
            : case_(failureCase)
        {
        }
        Case failureCase() const { return case_; }
        QString description() const override;

    private:
        Case case_;
    };

    // A message and the fraction done, 0…1; the pass waits for each call to return.
    using ProgressHandler = std::function<void(const QString& message, double fraction)>;

    PhotoLibrarySimilarityService(Options options, std::shared_ptr<FeaturePrintCache> cache,
                                  std::shared_ptr<PhotoLibrary> library,
                                  std::shared_ptr<const FeaturePrinting> printing);

    // The library's sets, the largest first. Throws Failure (accessDenied) before any progress
    // when the app may not read the library, and CancellationError when stopped; a stop while
    // prints are computed saves none of them.
    std::vector<SimilarPhotoGroup> scanLibrary(const ProgressHandler& progress, std::stop_token stop = {});

    // True at once when access is granted (fully or limited); otherwise asks the user and says
    // whether the answer grants it. A library that is unavailable is not asked.
    static bool requestAccess(PhotoLibrary& library);

    // Deletes the photos of these identifiers that still exist, in one change, and says how many
    // that was; asks for no change when none is left. Throws the library's refusal.
    static int deleteAssets(PhotoLibrary& library, const QStringList& localIdentifiers);

private:
    struct LibraryPass;
    using DistancesByIndex = QHash<std::size_t, std::vector<float>>;
    using ResourcesByIdentifier = QHash<QString, std::vector<PhotoAssetResource>>;

    // The print of a small picture of the photo; none when the picture or the print cannot be had.
    std::optional<QByteArray> featurePrintData(const QString& localIdentifier) const;
    // Computes the prints the cache lacks, storing each in it.
    void computeMissingPrints(LibraryPass& pass, const std::vector<std::size_t>& missing,
                              const std::vector<QString>& missingKeys, const ProgressHandler& progress,
                              const std::stop_token& stop);
    std::vector<SimilarPhotoGroup> groupSimilarAssets(const LibraryPass& pass, const std::stop_token& stop) const;
    SimilarPhotoGroup makeSimilarPhotoGroup(std::vector<std::size_t> indices, const LibraryPass& pass,
                                            const DistancesByIndex& distances,
                                            const ResourcesByIdentifier& resources) const;
    // `resources` are the asset's, null when the library has none for it.
    static PhotoItem makePhotoItem(const PhotoLibraryAsset& asset, const std::vector<PhotoAssetResource>* resources);
    static std::size_t findRoot(std::size_t index, std::vector<std::size_t>& parent);
    static void groupsByTotalAllocatedSize(std::vector<SimilarPhotoGroup>& groups);

    Options options_;
    std::shared_ptr<FeaturePrintCache> cache_;
    std::shared_ptr<PhotoLibrary> library_;
    std::shared_ptr<const FeaturePrinting> printing_;
};

} // namespace corvane
