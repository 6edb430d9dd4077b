#include "tools/photos/SimilarPhotosService.h"

#include "tools/photos/SimilarPhotoClustering.h"

#include "cleanup/StandardizedPath.h"
#include "platform/concurrency/BoundedTaskGroup.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/AppSignposts.h"
#include "platform/foundation/Logging.h"
#include "storage/fingerprints/ContentFingerprintCache.h"

#include <QHash>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <memory>
#include <numeric>

namespace corvane {

// What one worker hands back for one candidate.
struct SimilarPhotosService::IndexedPhotoFingerprint {
    int index = 0; // in the candidate list
    std::optional<PhotoItem> item; // none when the picture cannot be read
    // Both only when the fingerprint was computed in this scan.
    std::optional<QString> cacheKey;
    std::optional<PhotoFingerprint> uncachedFingerprint;
};

namespace {

// Computed fingerprints are stored once this many wait.
constexpr qsizetype photoStoreBatchSize = 64;

void reportDetectionProgress(const SimilarPhotosService::ProgressHandler& progress, const QString& message,
                             double fraction)
{
    if (progress)
        progress(message, fraction);
}

// Reports at every fifth candidate below 500 and at every hundredth of them from there on.
std::size_t photoProgressStep(std::size_t total)
{
    return total < 500 ? 5 : total / 100;
}

// Puts the photos in the order of their candidates' positions, in place.
void orderPhotosByCandidate(std::vector<PhotoItem>& photos, const std::vector<int>& positions)
{
    std::vector<std::size_t> source(photos.size());
    std::iota(source.begin(), source.end(), std::size_t(0));
    std::sort(source.begin(), source.end(),
              [&positions](std::size_t left, std::size_t right) { return positions[left] < positions[right]; });
    // Each cycle of the permutation is followed once: photos[at] takes photos[source[at]].
    std::vector<bool> placed(photos.size(), false);
    for (std::size_t start = 0; start < photos.size(); ++start) {
        if (placed[start] || source[start] == start) {
            placed[start] = true;
            continue;
        }
        PhotoItem first = std::move(photos[start]);
        std::size_t at = start;
        while (source[at] != start) {
            photos[at] = std::move(photos[source[at]]);
            placed[at] = true;
            at = source[at];
        }
        photos[at] = std::move(first);
        placed[at] = true;
    }
}

qint64 groupAllocatedSize(const SimilarPhotoGroup& group)
{
    return std::accumulate(group.items.begin(), group.items.end(), qint64(0),
                           [](qint64 sum, const PhotoItem& photo) { return sum + photo.allocatedSize; });
}

} // namespace

SimilarPhotosService::SimilarPhotosService(ContentFingerprintCache& cache, Fingerprinter fingerprinter,
                                           std::optional<int> workerCount)
    : cache_(cache)
    , fingerprinter_(fingerprinter ? std::move(fingerprinter) : Fingerprinter(&computePhotoFingerprint))
    , workerCount_(std::max(1, workerCount.value_or(defaultWorkerCount(QThread::idealThreadCount()))))
    , workerPool_(std::make_unique<QThreadPool>())
{
    workerPool_->setMaxThreadCount(workerCount_);
}

SimilarPhotosService::~SimilarPhotosService() = default;

int SimilarPhotosService::defaultWorkerCount(int activeProcessors)
{
    return std::clamp(activeProcessors, 4, 8);
}

QString SimilarPhotosService::photoCacheKey(const CandidatePhoto& candidate)
{
    return standardizedPath(candidate.url) + QLatin1Char('|') + QString::number(candidate.fileSize) + QLatin1Char('|')
        + QString::number(fingerprintKeyDateStamp(candidate.modificationDate));
}

QString SimilarPhotosService::unreadablePhotoKey(const CandidatePhoto& candidate)
{
    const FileIdentity identity = candidate.identity.value_or(FileIdentity{});
    return photoCacheKey(candidate) + QLatin1Char('|') + QString::number(identity.device) + QLatin1Char(':')
        + QString::number(identity.inode);
}

std::vector<SimilarPhotoGroup> SimilarPhotosService::detectGroups(std::vector<CandidatePhoto> candidates,
                                                                  int maximumDistance, const ProgressHandler& progress,
                                                                  const std::stop_token& stop)
{
    if (candidates.empty())
        return {};
    const std::lock_guard lock(detectionMutex_);
    IntervalLogger detection(fingerprintSignposter(), QStringLiteral("Similar Photo Detection"));
    reportDetectionProgress(progress, QStringLiteral("Extracting photo hashes…"), 0.1);

    std::vector<PhotoItem> photos = fingerprintPass(candidates, progress, stop);
    candidates = {};
    if (photos.empty()) {
        endSignpostInterval(detection);
        return {};
    }

    reportDetectionProgress(progress, QStringLiteral("Clustering visually similar photos…"), 0.75);
    std::vector<SimilarPhotoGroup> groups;
    {
        IntervalLogger clustering(fingerprintSignposter(), QStringLiteral("Photo Similarity Clustering"));
        groups = clusterSimilarPhotos(std::move(photos), maximumDistance, stop);
        endSignpostInterval(clustering);
    }
    reportDetectionProgress(progress, QStringLiteral("Similar photo detection complete"), 1.0);

    std::vector<qint64> sizes(groups.size());
    std::vector<std::size_t> order(groups.size());
    for (std::size_t position = 0; position < groups.size(); ++position) {
        sizes[position] = groupAllocatedSize(groups[position]);
        order[position] = position;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&sizes](std::size_t left, std::size_t right) { return sizes[left] > sizes[right]; });
    std::vector<SimilarPhotoGroup> ordered;
    ordered.reserve(groups.size());
    for (const std::size_t position : order)
        ordered.push_back(std::move(groups[position]));
    endSignpostInterval(detection);
    return ordered;
}

std::vector<PhotoItem> SimilarPhotosService::fingerprintPass(std::vector<CandidatePhoto>& candidates,
                                                             const ProgressHandler& progress,
                                                             const std::stop_token& stop)
{
    IntervalLogger hashing(fingerprintSignposter(), QStringLiteral("Photo Perceptual Hashing"));
    const std::size_t total = candidates.size();
    const std::size_t step = photoProgressStep(total);
    // Each worker fills only its own slot, which holds a result only until it is taken here, on
    // the calling thread, which alone touches what follows.
    std::vector<std::unique_ptr<IndexedPhotoFingerprint>> resultSlots(total);
    // In the order the workers finish, each beside its candidate's position; reserved once, as
    // a large scan would otherwise hold the photos twice while the vector grows.
    std::vector<PhotoItem> photos;
    std::vector<int> positions;
    photos.reserve(total);
    positions.reserve(total);
    QHash<QString, PhotoFingerprint> pending;
    std::size_t done = 0;

    const BoundedTaskGroup group(workerCount_, workerPool_.get(), BoundedTaskGroup::PoolUse::reserved);
    group.run(
        total,
        [&](std::size_t index, std::stop_token jobStop) {
            resultSlots[index] =
                std::make_unique<IndexedPhotoFingerprint>(indexedFingerprint(candidates[index], int(index), jobStop));
        },
        [&](std::size_t index) {
            const std::unique_ptr<IndexedPhotoFingerprint> taken = std::move(resultSlots[index]);
            IndexedPhotoFingerprint& result = *taken;
            // Its worker is done with it: a large scan need not hold every candidate to the end.
            candidates[index] = {};
            throwIfStopped(stop);
            ++done;
            if (result.item) {
                photos.push_back(std::move(*result.item));
                positions.push_back(result.index);
            }
            if (result.cacheKey && result.uncachedFingerprint)
                pending.insert(*result.cacheKey, std::move(*result.uncachedFingerprint));
            if (pending.size() >= photoStoreBatchSize) {
                cache_.storePhotoFingerprints(pending);
                pending.clear();
            }
            if (done == total || done % step == 0) {
                reportDetectionProgress(progress, QStringLiteral("Analyzing photos · %1 of %2").arg(done).arg(total),
                                        0.1 + 0.6 * double(done) / double(total));
            }
        },
        stop);
    if (!pending.isEmpty())
        cache_.storePhotoFingerprints(pending);
    endSignpostInterval(hashing);

    orderPhotosByCandidate(photos, positions);
    return photos;
}

SimilarPhotosService::IndexedPhotoFingerprint
SimilarPhotosService::indexedFingerprint(const CandidatePhoto& candidate, int index, const std::stop_token& stop) const
{
    throwIfStopped(stop);
    IndexedPhotoFingerprint result;
    result.index = index;
    const QString key = photoCacheKey(candidate);
    std::optional<PhotoFingerprint> fingerprint = cache_.photoFingerprint(key);
    const bool found = fingerprint.has_value();
    if (!found) {
        // A picture that failed once fails the same way while unchanged, and a hostile one may
        // cost a great deal each time.
        const QString unreadableKey = unreadablePhotoKey(candidate);
        if (unreadable_.contains(unreadableKey))
            return result;
        fingerprint = fingerprinter_(candidate.url);
        if (!fingerprint) {
            unreadable_.remember(unreadableKey);
            return result;
        }
    }
    result.item = makePhotoItem(candidate, *fingerprint);
    if (!found) {
        result.cacheKey = key;
        result.uncachedFingerprint = std::move(fingerprint);
    }
    return result;
}

} // namespace corvane
