// Times a duplicate scan of one folder the way the Duplicates tool runs it: the folder as the
// only root, walked with the bulk walker, then the detector with a fingerprint cache in a new
// temporary database; the scan runs twice in one process, the second time with the cache warm.
//   corvane-bench-duplicates [--min BYTES] [--list] [--first-only] <folder>
// With --first-only the process ends after the first scan, so that its whole time is the first
// scan's. With --list, each group's paths are printed first, a blank line between groups, as jdupes
// prints them, so the two lists can be sorted and compared.

#include "access/AuthorizedScanRootBuiltIns.h"
#include "disk/BulkMetadataTreeWalker.h"
#include "disk/FallbackDirectoryReader.h"
#include "platform/foundation/AllocatorArenas.h"
#include "storage/fingerprints/ContentFingerprintCache.h"
#include "storage/fingerprints/ContentFingerprintCacheOpening.h"
#include "storage/owned/PerformanceCacheMode.h"
#include "tools/duplicates/DuplicateCandidatePreparationService.h"
#include "tools/duplicates/DuplicateContentReader.h"
#include "tools/duplicates/DuplicateDetectorService.h"
#include "tools/duplicates/DuplicateScanMode.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Passes every read on to the file system and counts them.
class BenchCountingReader final : public corvane::DuplicateContentReader {
public:
    corvane::ContentFingerprintOutcome partialFileHash(const QByteArray& path, qint64 logicalSize,
                                                       const std::stop_token& stop) const override
    {
        ++reads;
        return files_.partialFileHash(path, logicalSize, stop);
    }
    corvane::ContentFingerprintOutcome fullFileHash(const QByteArray& path, const std::stop_token& stop,
                                                    corvane::FingerprintSource* source) const override
    {
        ++reads;
        return files_.fullFileHash(path, stop, source);
    }
    corvane::ContentFingerprintOutcome partialPackageHash(const QByteArray& path,
                                                          const std::stop_token& stop) const override
    {
        ++reads;
        return files_.partialPackageHash(path, stop);
    }
    corvane::ContentFingerprintOutcome fullPackageHash(const QByteArray& path, const std::stop_token& stop,
                                                       corvane::FingerprintSource* source) const override
    {
        ++reads;
        return files_.fullPackageHash(path, stop, source);
    }

    std::vector<corvane::ContentFingerprintOutcome>
    partialFileHashesOfOneSize(const std::vector<QByteArray>& paths, qint64 logicalSize,
                               const std::stop_token& stop) const override
    {
        reads += static_cast<long long>(paths.size());
        return files_.partialFileHashesOfOneSize(paths, logicalSize, stop);
    }
    std::vector<corvane::ContentFingerprintOutcome> fullFileHashesTogether(const std::vector<QByteArray>& paths,
                                                                           const std::stop_token& stop) const override
    {
        reads += static_cast<long long>(paths.size());
        return files_.fullFileHashesTogether(paths, stop);
    }

    mutable std::atomic<long long> reads{0};

private:
    corvane::FileSystemDuplicateContentReader files_;
};

// The resident set now, in KiB; 0 when it cannot be read.
long benchResidentKb()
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

struct ScanOutcome {
    long long candidates = 0;
    std::vector<corvane::DuplicateGroup> groups;
    double seconds = 0;
};

int benchUsage(const char* program)
{
    std::fprintf(stderr, "usage: %s [--min BYTES] [--list] [--first-only] <folder>\n", program);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // As the application does.
    corvane::limitAllocatorArenas();
    qint64 minimum = corvane::minimumFileSize(corvane::DuplicateScanMode::deep);
    bool lists = false;
    bool firstOnly = false;
    const char* folder = nullptr;
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "--min") == 0 && index + 1 < argc) {
            char* end = nullptr;
            minimum = std::strtoll(argv[++index], &end, 10);
            if (end == nullptr || *end != '\0' || minimum < 0)
                return benchUsage(argv[0]);
        } else if (std::strcmp(argv[index], "--list") == 0) {
            lists = true;
        } else if (std::strcmp(argv[index], "--first-only") == 0) {
            firstOnly = true;
        } else if (folder == nullptr && argv[index][0] != '-') {
            folder = argv[index];
        } else {
            return benchUsage(argv[0]);
        }
    }
    if (folder == nullptr)
        return benchUsage(argv[0]);

    const QTemporaryDir caches;
    if (!caches.isValid()) {
        std::fprintf(stderr, "no temporary folder for the fingerprint database\n");
        return 1;
    }
    // The largest cap the settings offer: the default one holds fewer rows than a tree of this
    // many candidates needs, and a trimmed cache would be read again on the rescan.
    const std::unique_ptr<corvane::ContentFingerprintCache> cache =
        corvane::openContentFingerprintCache(corvane::ContentFingerprintCacheSetup{
            caches.path(), QString(), corvane::fingerprintCacheLimit(corvane::PerformanceCacheMode::faster), false});
    if (!cache->usesDatabase()) {
        std::fprintf(stderr, "the fingerprint database could not be opened\n");
        return 1;
    }

    const auto reader = std::make_shared<BenchCountingReader>();
    corvane::DuplicateDetectorService detector(*cache, std::nullopt, std::nullopt, reader);
    corvane::DuplicateCandidatePreparationService preparation(
        corvane::BulkMetadataTreeWalker(corvane::makeStandardDirectoryReader(),
                                        corvane::DuplicateCandidatePreparationService::walkListingThreads),
        nullptr);
    const corvane::AuthorizedScanRoot root =
        corvane::makeBuiltInScanRoot(QUuid::createUuid(), QStringLiteral("Benchmark"),
                                     QDir(QFile::decodeName(folder)).absolutePath(), QDateTime::currentDateTimeUtc());

    const auto scan = [&] {
        ScanOutcome outcome;
        const auto start = std::chrono::steady_clock::now();
        const corvane::DuplicateCandidatePreparationService::Preparation prepared =
            preparation.prepare({root}, minimum, {});
        for (const auto& sizeGroup : prepared.sizeGroups)
            outcome.candidates += static_cast<long long>(sizeGroup.size());
        const auto prepared_at = std::chrono::steady_clock::now();
        const long preparedKb = benchResidentKb();
        outcome.groups = detector.detectDuplicates(prepared.sizeGroups, {});
        const auto end = std::chrono::steady_clock::now();
        outcome.seconds = std::chrono::duration<double>(end - start).count();
        // Where the time went, apart from the closing line.
        std::fprintf(stderr, "prepare_seconds=%.3f detect_seconds=%.3f rss_prepared_kb=%ld rss_detected_kb=%ld\n",
                     std::chrono::duration<double>(prepared_at - start).count(),
                     std::chrono::duration<double>(end - prepared_at).count(), preparedKb, benchResidentKb());
        return outcome;
    };

    ScanOutcome first = scan();
    const long long firstReads = reader->reads.load();
    long long copies = 0;
    long long wasted = 0;
    for (const corvane::DuplicateGroup& group : first.groups) {
        copies += static_cast<long long>(group.items.size());
        wasted += group.wastedBytes();
        if (!lists)
            continue;
        for (const corvane::DuplicateFileItem& item : group.items)
            std::printf("%s\n", item.url.constData());
        std::printf("\n");
    }
    const std::size_t firstGroups = first.groups.size();
    // A rescan replaces the results, as the tool's does; both at once would only measure the bench.
    first.groups = {};

    rusage usage{};
    if (firstOnly) {
        getrusage(RUSAGE_SELF, &usage);
        std::printf("candidates=%lld groups=%zu copies=%lld wasted_bytes=%lld first_seconds=%.3f peak_rss_kb=%ld\n",
                    first.candidates, firstGroups, copies, wasted, first.seconds, usage.ru_maxrss);
        return 0;
    }
    const ScanOutcome rescan = scan();
    const long long rescanReads = reader->reads.load() - firstReads;
    if (rescan.groups.size() != firstGroups)
        std::fprintf(stderr, "the rescan found %zu groups, the first scan %zu\n", rescan.groups.size(), firstGroups);

    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "candidates=%lld groups=%zu copies=%lld wasted_bytes=%lld first_seconds=%.3f rescan_seconds=%.3f "
        "rescan_content_reads=%lld peak_rss_kb=%ld\n",
        first.candidates, firstGroups, copies, wasted, first.seconds, rescan.seconds, rescanReads, usage.ru_maxrss);
    return 0;
}
