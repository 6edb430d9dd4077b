// Times a Similar Photos scan of one folder the way the tool runs it: the folder as the only
// root, walked for photo candidates, then the detection at distance 4 with a fingerprint cache in
// a new temporary database; the scan runs twice in one process, the second time with the cache
// warm.
//   corvane-bench-photos [--list] <folder>
// With --list, each set's paths are printed first, one set a line, as findimagedupes prints
// them, so the two can be scored against the same truth.

#include "access/AuthorizedScanRootBuiltIns.h"
#include "disk/BulkMetadataTreeWalker.h"
#include "disk/FallbackDirectoryReader.h"
#include "storage/fingerprints/ContentFingerprintCache.h"
#include "storage/fingerprints/ContentFingerprintCacheOpening.h"
#include "storage/owned/PerformanceCacheMode.h"
#include "tools/photos/PhotoCandidatePreparationService.h"
#include "tools/photos/SimilarPhotosService.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// The distance the tool's scan passes.
constexpr int benchMaximumDistance = 4;

// The resident set now, in KiB; 0 when it cannot be read.
long photosBenchResidentKb()
{
    long pages = 0;
    long resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr)
        return 0;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
        resident = 0;
    std::fclose(statm);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct PhotosScanOutcome {
    long long photos = 0;
    std::vector<corvane::SimilarPhotoGroup> sets;
    double seconds = 0;
};

int photosBenchUsage(const char* program)
{
    std::fprintf(stderr, "usage: %s [--list] <folder>\n", program);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    bool lists = false;
    const char* folder = nullptr;
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "--list") == 0)
            lists = true;
        else if (folder == nullptr && argv[index][0] != '-')
            folder = argv[index];
        else
            return photosBenchUsage(argv[0]);
    }
    if (folder == nullptr)
        return photosBenchUsage(argv[0]);

    const QTemporaryDir caches;
    if (!caches.isValid()) {
        std::fprintf(stderr, "no temporary folder for the fingerprint database\n");
        return 1;
    }
    const std::unique_ptr<corvane::ContentFingerprintCache> cache =
        corvane::openContentFingerprintCache(corvane::ContentFingerprintCacheSetup{
            caches.path(), QString(), corvane::fingerprintCacheLimit(corvane::PerformanceCacheMode::faster), false});
    if (!cache->usesDatabase()) {
        std::fprintf(stderr, "the fingerprint database could not be opened\n");
        return 1;
    }

    std::atomic<long long> pixelDecodes{0};
    corvane::SimilarPhotosService detection(*cache, [&pixelDecodes](const QUrl& url) {
        ++pixelDecodes;
        return corvane::SimilarPhotosService::computePhotoFingerprint(url);
    });
    corvane::PhotoCandidatePreparationService preparation(
        corvane::BulkMetadataTreeWalker(corvane::makeStandardDirectoryReader()));
    const corvane::AuthorizedScanRoot root =
        corvane::makeBuiltInScanRoot(QUuid::createUuid(), QStringLiteral("Benchmark"),
                                     QDir(QFile::decodeName(folder)).absolutePath(), QDateTime::currentDateTimeUtc());
    std::fprintf(stderr, "workers=%d\n", detection.workerCount());

    const auto scan = [&] {
        PhotosScanOutcome outcome;
        const auto start = std::chrono::steady_clock::now();
        corvane::PhotoCandidatePreparationService::Preparation prepared = preparation.prepareCandidates({root}, {});
        outcome.photos = static_cast<long long>(prepared.candidates.size());
        const auto preparedAt = std::chrono::steady_clock::now();
        const long preparedKb = photosBenchResidentKb();
        outcome.sets = detection.detectGroups(std::move(prepared.candidates), benchMaximumDistance, {});
        const auto end = std::chrono::steady_clock::now();
        outcome.seconds = std::chrono::duration<double>(end - start).count();
        // Where the time and the memory went, apart from the closing line.
        rusage sofar{};
        getrusage(RUSAGE_SELF, &sofar);
        std::fprintf(stderr,
                     "prepare_seconds=%.3f detect_seconds=%.3f rss_prepared_kb=%ld rss_detected_kb=%ld "
                     "peak_so_far_kb=%ld\n",
                     std::chrono::duration<double>(preparedAt - start).count(),
                     std::chrono::duration<double>(end - preparedAt).count(), preparedKb, photosBenchResidentKb(),
                     sofar.ru_maxrss);
        return outcome;
    };

    PhotosScanOutcome first = scan();
    const long long firstDecodes = pixelDecodes.load();
    if (lists) {
        for (const corvane::SimilarPhotoGroup& set : first.sets) {
            QByteArray line;
            for (const corvane::PhotoItem& photo : set.items) {
                if (!line.isEmpty())
                    line += ' ';
                line += QFile::encodeName(photo.url.toLocalFile());
            }
            std::printf("%s\n", line.constData());
        }
    }
    const std::size_t firstSets = first.sets.size();
    // A rescan replaces the results, as the tool's does; both at once would only measure the bench.
    first.sets = {};

    const PhotosScanOutcome rescan = scan();
    const long long rescanDecodes = pixelDecodes.load() - firstDecodes;
    if (rescan.sets.size() != firstSets)
        std::fprintf(stderr, "the rescan found %zu sets, the first scan %zu\n", rescan.sets.size(), firstSets);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "photos=%lld sets=%zu first_seconds=%.3f rescan_seconds=%.3f rescan_pixel_decodes=%lld "
        "peak_rss_kb=%ld\n",
        first.photos, firstSets, first.seconds, rescan.seconds, rescanDecodes, usage.ru_maxrss);
    return 0;
}
