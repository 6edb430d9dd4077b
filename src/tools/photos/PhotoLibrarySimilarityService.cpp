/*
 * Finds sets of alike photos in the Photos library, and also asks for access to it and deletes
 * from it. A scan narrows the fetched assets to those with a neighbour in time, takes a print for
 * each from the cache or computes it, joins alike pairs into sets and turns the sets into groups,
 * largest first. The steps share one LibraryPass and refer to photos by their index in its asset
 * list, so that list must keep its order through the pass. Access has to be granted before a scan,
 * which checks it without asking the user.
 */
#include "tools/photos/PhotoLibrarySimilarityService.h"

#include "tools/photos/FeaturePrintCache.h"
#include "tools/photos/FeaturePrinting.h"
#include "tools/photos/PhotoLibrary.h"

#include "platform/concurrency/BoundedTaskGroup.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/Logging.h"
#include "platform/foundation/SaturatingSum.h"

#include <QHash>
#include <QSize>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

namespace corvane {

CORVANE_LOGGING_CATEGORY(photoLibrarySimilarityLogger, "PhotoLibrarySimilarity")

namespace {

constexpr int libraryPrintImageSide = 360;
constexpr double libraryShapeTolerance = 0.12;
constexpr std::size_t libraryCancellationStride = 256;
constexpr int libraryProgressStride = 20;

bool photoLibraryAccessGranted(PhotoLibraryAuthorizationStatus status)
{
    return status == PhotoLibraryAuthorizationStatus::authorized || status == PhotoLibraryAuthorizationStatus::limited;
}

// Whole seconds apart first, so photos exactly at the window's edge still count as neighbours, and
// dates centuries apart cannot overflow.
double librarySecondsBetween(const FileTimestamp& later, const FileTimestamp& earlier)
{
    // The nanosecond part may be negative: from 10 s 900,000,000 ns to 12 s 100,000,000 ns is 2 −
    // 0.8 = 1.2 s.
    return double(later.seconds - earlier.seconds)
        + double(qint64(later.nanoseconds) - qint64(earlier.nanoseconds)) / 1e9;
}

// The photos taken within the window of the photo just before or just after them.
std::vector<std::size_t> libraryTimeNeighbours(const std::vector<PhotoLibraryAsset>& assets, double window)
{
    const auto closeInTime = [&](const FileTimestamp& date, std::size_t other) {
        const std::optional<FileTimestamp>& otherDate = assets[other].creationDate;
        return otherDate && std::abs(librarySecondsBetween(date, *otherDate)) <= window;
    };
    std::vector<std::size_t> candidates;
    // Looking one place to each side is enough because the assets come in order of creation date.
    // With a window of 10 s, photos at 0, 8 and 30 s give the first two.
    for (std::size_t index = 0; index < assets.size(); ++index) {
        const std::optional<FileTimestamp>& date = assets[index].creationDate;
        if (!date)
            continue;
        if ((index > 0 && closeInTime(*date, index - 1))
            || (index + 1 < assets.size() && closeInTime(*date, index + 1)))
            candidates.push_back(index);
    }
    return candidates;
}

// Portrait and landscape shots of one scene are not the same photo; a missing side skips this.
bool librarySameShape(const PhotoLibraryAsset& asset, const PhotoLibraryAsset& other)
{
    if (asset.pixelWidth < 1 || asset.pixelHeight < 1 || other.pixelWidth < 1 || other.pixelHeight < 1)
        return true;
    const double ratio = double(asset.pixelWidth) / double(asset.pixelHeight);
    const double otherRatio = double(other.pixelWidth) / double(other.pixelHeight);
    // Dividing by the larger ratio gives the same answer whichever photo comes first. 3:2 against
    // 4:3 differs by 0.167 / 1.5 = 0.11 and passes; 16:9 against 4:3 differs by 0.25 and does not.
    return std::abs(ratio - otherRatio) / std::max(ratio, otherRatio) <= libraryShapeTolerance;
}

// The mean distance of a set's alike pairs as a percentage, never below 75.
int librarySimilarityScore(const std::vector<float>& distances)
{
    float sum = 0;
    for (float distance : distances)
        sum += distance;
    const float mean = distances.empty() ? 0.0F : sum / float(distances.size());
    // The cast drops the fraction: a mean of 0.25 gives 87.5 and so 87. From a mean of 0.5 upwards
    // the score stays at 75.
    const int score = int((1.0F - mean * 0.5F) * 100.0F);
    return std::clamp(score, 75, 100);
}

// A resource of unknown size counts as 0, and the sum stops at the largest value instead of
// wrapping.
qint64 libraryAssetSize(const std::vector<PhotoAssetResource>& resources)
{
    qint64 total = 0;
    for (const PhotoAssetResource& resource : resources)
        total = saturatingAdd(total, resource.fileSize.value_or(0));
    return total;
}

QUrl libraryPhotoUrl(const QString& localIdentifier)
{
    QUrl url;
    url.setScheme(QStringLiteral("photos-asset"));
    url.setHost(QStringLiteral("library"));
    // Decoded mode takes the identifier as plain text, so a "%" in it is encoded and not read as
    // the start of an escape.
    url.setPath(QLatin1Char('/') + localIdentifier, QUrl::DecodedMode);
    if (!url.isValid())
        return QUrl(QStringLiteral("photos-asset://library"));
    return url;
}

} // namespace

// What the pass has read: the assets in fetch order, the indices of those with a time neighbour,
// and the prints by asset index.
struct PhotoLibrarySimilarityService::LibraryPass {
    std::vector<PhotoLibraryAsset> assets;
    // Ascending, and each with a creation date, which the grouping reads without a test.
    std::vector<std::size_t> candidates;
    // As long as the asset list; empty for a photo that is no candidate or gave no print.
    std::vector<std::optional<QByteArray>> prints;
};

QString PhotoLibrarySimilarityService::Failure::description() const
{
    return QStringLiteral(
        "Corvane can't read your Photos library. Allow it in System Settings › Privacy & Security "
        "› Photos.");
}

// The cache, the library and the print maker are used without a null test, so all three must be
// given.
PhotoLibrarySimilarityService::PhotoLibrarySimilarityService(Options options, std::shared_ptr<FeaturePrintCache> cache,
                                                             std::shared_ptr<PhotoLibrary> library,
                                                             std::shared_ptr<const FeaturePrinting> printing)
    : options_(options)
    , cache_(std::move(cache))
    , library_(std::move(library))
    , printing_(std::move(printing))
{
}

std::vector<SimilarPhotoGroup> PhotoLibrarySimilarityService::scanLibrary(const ProgressHandler& progress,
                                                                          std::stop_token stop)
{
    // Wrapped so that the later steps can report without testing for an empty handler.
    const auto report = [&progress](const QString& message, double fraction) {
        if (progress)
            progress(message, fraction);
    };

    // Any status but authorized or limited ends the scan here, also one where the user was never
    // asked; requestAccess does the asking.
    if (!photoLibraryAccessGranted(library_->readWriteAuthorizationStatus()))
        throw Failure(Failure::Case::accessDenied);

    report(QStringLiteral("Reading your Photos library…"), 0.0);
    LibraryPass pass;
    pass.assets = library_->fetchImageAssets();
    if (pass.assets.size() < 2)
        return {};
    pass.candidates = libraryTimeNeighbours(pass.assets, options_.timeWindow);
    if (pass.candidates.empty())
        return {};

    pass.prints.resize(pass.assets.size());
    std::vector<std::size_t> missing;
    std::vector<QString> missingKeys;
    cache_->load();
    for (std::size_t index : pass.candidates) {
        const PhotoLibraryAsset& asset = pass.assets[index];
        // The key takes in the modification date as well. The lists missing and missingKeys grow
        // together, so a position stands for the same photo in both.
        QString key = featurePrintKey(asset.localIdentifier, asset.modificationDate);
        if (std::optional<QByteArray> cached = cache_->print(key)) {
            pass.prints[index] = std::move(*cached);
        } else {
            missing.push_back(index);
            missingKeys.push_back(std::move(key));
        }
    }
    if (!missing.empty())
        computeMissingPrints(pass, missing, missingKeys, report, stop);
    cache_->save();

    report(QStringLiteral("Grouping similar photos…"), 0.92);
    std::vector<SimilarPhotoGroup> groups = groupSimilarAssets(pass, stop);
    report(QStringLiteral("Photos library checked"), 1.0);
    qCInfo(photoLibrarySimilarityLogger, "compared %lld of %lld photos, %lld groups",
           static_cast<long long>(pass.candidates.size()), static_cast<long long>(pass.assets.size()),
           static_cast<long long>(groups.size()));
    return groups;
}

std::optional<QByteArray> PhotoLibrarySimilarityService::featurePrintData(const QString& localIdentifier) const
{
    // Without network access a photo kept only online may give no picture; it then has no print
    // and joins no set.
    const QImage image = library_->requestImage(
        localIdentifier,
        {QSize(libraryPrintImageSide, libraryPrintImageSide), PhotoLibrary::ContentMode::aspectFit, false});
    if (image.isNull())
        return std::nullopt;
    return printing_->featurePrint(image);
}

void PhotoLibrarySimilarityService::computeMissingPrints(LibraryPass& pass, const std::vector<std::size_t>& missing,
                                                         const std::vector<QString>& missingKeys,
                                                         const ProgressHandler& progress, const std::stop_token& stop)
{
    const std::size_t missingCount = missing.size();
    std::size_t completed = 0;
    // The first function only reads the pass and returns the print; the second does the writing.
    // The counter and the print list have no lock here, so the second must not run for two photos
    // at once.
    BoundedTaskGroup(options_.concurrency)
        .forEachAsFinished(
            missingCount,
            [&](std::size_t position, const std::stop_token&) {
                return featurePrintData(pass.assets[missing[position]].localIdentifier);
            },
            [&](std::size_t position, std::optional<QByteArray> print) {
                // A stop leaves with what was computed unsaved.
                throwIfStopped(stop);
                ++completed;
                if (print) {
                    // Stored before the move below takes the bytes away. A photo without a print
                    // leaves nothing in the cache, so a later scan finds it missing again.
                    cache_->store(*print, missingKeys[position]);
                    pass.prints[missing[position]] = std::move(*print);
                }
                // With 45 prints to make, reports come at 20, 40 and 45. The fraction ends at 0.9,
                // just below the 0.92 of the grouping; 100 of 200 gives 0.05 + 0.425 = 0.475.
                if (completed % libraryProgressStride == 0 || completed == missingCount)
                    progress(QStringLiteral("Comparing photo series · ") + QString::number(completed)
                                 + QStringLiteral(" of ") + QString::number(missingCount),
                             0.05 + double(completed) * 0.85 / double(std::max<std::size_t>(missingCount, 1)));
            },
            stop);
}

std::vector<SimilarPhotoGroup> PhotoLibrarySimilarityService::groupSimilarAssets(const LibraryPass& pass,
                                                                                 const std::stop_token& stop) const
{
    const std::vector<std::size_t>& candidates = pass.candidates;
    const std::vector<PhotoLibraryAsset>& assets = pass.assets;
    // Each candidate starts as its own set; an alike pair joins the two sets.
    std::vector<std::size_t> parent(assets.size());
    // Only candidates get a valid start, so findRoot must not be asked about any other index.
    for (std::size_t index : candidates)
        parent[index] = index;
    DistancesByIndex distances;
    // A negative limit would turn into a huge unsigned number; as 0 it leads to no comparison at
    // all.
    const std::size_t neighbours = std::size_t(std::max(options_.maximumNeighbors, 0));
    for (std::size_t position = 0; position < candidates.size(); ++position) {
        if (position % libraryCancellationStride == 0)
            throwIfStopped(stop);
        const std::size_t photo = candidates[position];
        if (!pass.prints[photo])
            continue;
        const PhotoLibraryAsset& asset = assets[photo];
        // The limit counts candidates, not comparisons made: one skipped for its shape or for lack
        // of a print uses up a place too. With a limit of 3, position 5 looks at 6, 7 and 8.
        const std::size_t last = std::min(candidates.size() - 1, position + neighbours);
        for (std::size_t next = position + 1; next <= last; ++next) {
            const std::size_t follower = candidates[next];
            const PhotoLibraryAsset& followerAsset = assets[follower];
            // Dates only grow along the candidates, so those after this one are too far away as
            // well.
            if (librarySecondsBetween(*followerAsset.creationDate, *asset.creationDate) > options_.timeWindow)
                break;
            if (!librarySameShape(asset, followerAsset) || !pass.prints[follower])
                continue;
            const std::optional<float> distance = printing_->distance(*pass.prints[photo], *pass.prints[follower]);
            if (!distance || !std::isfinite(*distance) || *distance > options_.distanceThreshold)
                continue;
            const std::size_t photoRoot = findRoot(photo, parent);
            const std::size_t followerRoot = findRoot(follower, parent);
            // Joining the roots passes likeness along a series: if A is like B and B is like C,
            // all three form one set, even when A and C were never compared or differ too much.
            if (photoRoot != followerRoot)
                parent[followerRoot] = photoRoot;
            // Kept also when both photos were already in one set, and only under the earlier
            // photo, so the score takes in each alike pair once.
            distances[photo].push_back(*distance);
        }
    }

    // Members under their roots, in the order the roots are met.
    std::vector<std::size_t> roots;
    // The hash has no stable order, so the list of roots is what keeps the result repeatable.
    QHash<std::size_t, std::vector<std::size_t>> members;
    for (std::size_t index : candidates) {
        if (!pass.prints[index])
            continue;
        const std::size_t root = findRoot(index, parent);
        std::vector<std::size_t>& list = members[root];
        if (list.empty())
            roots.push_back(root);
        list.push_back(index);
    }
    std::vector<std::vector<std::size_t>> sets;
    QStringList grouped;
    for (std::size_t root : roots) {
        std::vector<std::size_t>& list = members[root];
        if (list.size() < 2)
            continue;
        for (std::size_t index : list)
            grouped.append(assets[index].localIdentifier);
        sets.push_back(std::move(list));
    }

    // The sizes of every grouped photo in one fetch.
    const ResourcesByIdentifier resources =
        grouped.isEmpty() ? ResourcesByIdentifier() : library_->assetResources(grouped);
    std::vector<SimilarPhotoGroup> groups;
    groups.reserve(sets.size());
    for (std::vector<std::size_t>& set : sets)
        groups.push_back(makeSimilarPhotoGroup(std::move(set), pass, distances, resources));
    groupsByTotalAllocatedSize(groups);
    return groups;
}

SimilarPhotoGroup PhotoLibrarySimilarityService::makeSimilarPhotoGroup(std::vector<std::size_t> indices,
                                                                       const LibraryPass& pass,
                                                                       const DistancesByIndex& distances,
                                                                       const ResourcesByIdentifier& resources) const
{
    // Index order is fetch order, so the front photo, which gives the set its id, is the one the
    // library listed first.
    std::sort(indices.begin(), indices.end());
    std::vector<float> setDistances;
    SimilarPhotoGroup group;
    for (std::size_t index : indices) {
        // The last photo of a set has no entry, since a distance is kept under the earlier of the
        // two photos.
        if (const auto found = distances.constFind(index); found != distances.cend())
            setDistances.insert(setDistances.end(), found->begin(), found->end());
        const PhotoLibraryAsset& asset = pass.assets[index];
        const auto assetResources = resources.constFind(asset.localIdentifier);
        group.items.push_back(makePhotoItem(asset, assetResources == resources.cend() ? nullptr : &*assetResources));
    }
    group.similarityScorePercentage = librarySimilarityScore(setDistances);
    group.id = QStringLiteral("photos:") + group.items.front().id;
    return group;
}

PhotoItem PhotoLibrarySimilarityService::makePhotoItem(const PhotoLibraryAsset& asset,
                                                       const std::vector<PhotoAssetResource>* resources)
{
    PhotoItem photo;
    photo.id = QStringLiteral("photos:") + asset.localIdentifier;
    photo.url = libraryPhotoUrl(asset.localIdentifier);
    photo.displayName = resources && !resources->empty() && !resources->front().originalFilename.isEmpty()
        ? resources->front().originalFilename
        : QStringLiteral("Photo");
    photo.relativePath = QStringLiteral("Photos Library");
    photo.authorizedRootIdentifier = photosLibraryRootIdentifier;
    photo.fileSize = resources ? libraryAssetSize(*resources) : 0;
    photo.allocatedSize = photo.fileSize;
    photo.width = asset.pixelWidth;
    photo.height = asset.pixelHeight;
    // Multiplied as doubles, so large sides cannot overflow an integer: 4032 × 3024 gives
    // 12.192768.
    photo.megapixels = double(asset.pixelWidth) * double(asset.pixelHeight) / 1'000'000.0;
    photo.creationDate = asset.creationDate;
    photo.modificationDate = asset.modificationDate;
    photo.capturedDate = asset.creationDate;
    photo.assetIdentifier = asset.localIdentifier;
    return photo;
}

std::size_t PhotoLibrarySimilarityService::findRoot(std::size_t index, std::vector<std::size_t>& parent)
{
    std::size_t root = index;
    while (parent[root] != root)
        root = parent[root];
    // Every index on the way now points at the root.
    while (parent[index] != root) {
        const std::size_t next = parent[index];
        parent[index] = root;
        index = next;
    }
    return root;
}

void PhotoLibrarySimilarityService::groupsByTotalAllocatedSize(std::vector<SimilarPhotoGroup>& groups)
{
    const auto total = [](const SimilarPhotoGroup& group) {
        qint64 sum = 0;
        for (const PhotoItem& photo : group.items)
            sum = saturatingAdd(sum, photo.allocatedSize);
        return sum;
    };
    // Sets of equal total size keep the order in which they were found.
    std::stable_sort(groups.begin(), groups.end(), [&](const SimilarPhotoGroup& left, const SimilarPhotoGroup& right) {
        return total(left) > total(right);
    });
}

bool PhotoLibrarySimilarityService::requestAccess(PhotoLibrary& library)
{
    const PhotoLibraryAuthorizationStatus status = library.readWriteAuthorizationStatus();
    if (photoLibraryAccessGranted(status))
        return true;
    if (status == PhotoLibraryAuthorizationStatus::unavailable)
        return false;
    // Of the statuses without access, only unavailable is answered without a request; denied and
    // restricted are put to the library again.
    return photoLibraryAccessGranted(library.requestReadWriteAuthorization());
}

int PhotoLibrarySimilarityService::deleteAssets(PhotoLibrary& library, const QStringList& localIdentifiers)
{
    // Narrowed to the assets that still exist, so vanished ones neither reach the change nor count
    // in the result.
    const std::vector<PhotoLibraryAsset> found = library.fetchAssets(localIdentifiers);
    if (found.empty())
        return 0;
    QStringList existing;
    existing.reserve(qsizetype(found.size()));
    for (const PhotoLibraryAsset& asset : found)
        existing.append(asset.localIdentifier);
    // A refusal throws from here, so a count is returned only for a change the library accepted.
    library.deleteAssets(existing);
    return int(found.size());
}

} // namespace corvane
