#include "tools/duplicates/DuplicateDetectorService.h"

#include "tools/duplicates/DuplicateContentFingerprints.h"
#include "tools/duplicates/DuplicateContentReader.h"
#include "tools/duplicates/DuplicateDetectorDigest.h"
#include "tools/duplicates/DuplicateDigestCacheBatches.h"
#include "tools/duplicates/DuplicateFingerprintPass.h"
#include "tools/duplicates/DuplicateFingerprintWorks.h"
#include "tools/duplicates/DuplicateGroupAssembly.h"
#include "tools/duplicates/DuplicatesLogging.h"
#include "tools/duplicates/HeldPartialDigests.h"

#include "disk/FileTimestamp.h"
#include "platform/concurrency/BoundedTaskGroup.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/AllocatorArenas.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/AppSignposts.h"
#include "platform/foundation/Logging.h"
#include "platform/foundation/StandardCompare.h"
#include "storage/fingerprints/ContentFingerprintCache.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <charconv>
#include <future>
#include <memory>
#include <system_error>
#include <utility>

namespace corvane {

namespace {

// Runs `work` on a thread of its own, or here when no thread can be had; the future waits for
// it when it goes.
template <typename Work>
std::future<std::invoke_result_t<Work&>> runBeside(Work work)
{
    using Result = std::invoke_result_t<Work&>;
    // Shared, so that the work is still there to run here if no thread could be started.
    const auto shared = std::make_shared<Work>(std::move(work));
    try {
        return std::async(std::launch::async, [shared] { return (*shared)(); });
    } catch (const std::system_error&) {
        std::packaged_task<Result()> task([shared] { return (*shared)(); });
        std::future<Result> done = task.get_future();
        task();
        return done;
    }
}

// The detector's own threads: hashing jobs wait on disk, and must not wait for threads that
// other work holds.
std::unique_ptr<QThreadPool> makeDetectorPool(int threads)
{
    auto pool = std::make_unique<QThreadPool>();
    pool->setMaxThreadCount(threads);
    return pool;
}

} // namespace

DuplicateDetectorService::DuplicateDetectorService(ContentFingerprintCache& fingerprintCache,
                                                   std::optional<int> partialConcurrency,
                                                   std::optional<int> fullConcurrency,
                                                   std::shared_ptr<const DuplicateContentReader> reader,
                                                   std::size_t candidatesPerRun)
    : fingerprintCache_(fingerprintCache)
    , partialConcurrency_(
          std::max(1, partialConcurrency.value_or(defaultPartialConcurrency(QThread::idealThreadCount()))))
    , fullConcurrency_(std::max(1, fullConcurrency.value_or(defaultFullConcurrency(QThread::idealThreadCount()))))
    , reader_(reader ? std::move(reader) : std::make_shared<FileSystemDuplicateContentReader>())
    , candidatesPerRun_(std::max<std::size_t>(candidatesPerRun, 1))
    , jobPool_(makeDetectorPool(std::max(partialConcurrency_, fullConcurrency_)))
{
}

DuplicateDetectorService::~DuplicateDetectorService() = default;

int DuplicateDetectorService::defaultPartialConcurrency(int activeProcessors)
{
    return std::clamp(activeProcessors, 4, 12);
}

int DuplicateDetectorService::defaultFullConcurrency(int activeProcessors)
{
    return activeProcessors < 4 ? 2 : std::min(activeProcessors / 2, 4);
}

namespace {

// A key's numbers as its text writes them: "<device>:<inode>" when both are known, then "|", the
// size, "|" and the date stamp. Four numbers of at most 20 digits and three separators fit.
using KeyNumbers = std::array<char, 128>;

QLatin1StringView writeKeyNumbers(const DuplicateCandidateFile& candidate, KeyNumbers& numbers)
{
    char* end = numbers.data();
    const auto appendNumber = [&end, &numbers](auto value) {
        end = std::to_chars(end, numbers.data() + numbers.size(), value).ptr;
    };
    const auto separate = [&end, &numbers](char separator) {
        if (end != numbers.data() + numbers.size())
            *end++ = separator;
    };
    if (candidate.hasIdentity()) {
        appendNumber(candidate.identity.device);
        separate(':');
        appendNumber(candidate.identity.inode);
    }
    separate('|');
    appendNumber(candidate.logicalSize);
    separate('|');
    appendNumber(fingerprintKeyDateStamp(candidate.modificationDate));
    return QLatin1StringView(numbers.data(), end - numbers.data());
}

constexpr QLatin1StringView packageKeyPrefix("package|");

} // namespace

QString DuplicateDetectorService::cacheKey(const CandidateFile& candidate)
{
    // Written in place: a scan makes this key several times for each of its candidates.
    KeyNumbers numbers{};
    const QLatin1StringView tail = writeKeyNumbers(candidate, numbers);
    const QLatin1StringView package = candidate.isPackage ? packageKeyPrefix : QLatin1StringView();
    if (candidate.hasIdentity())
        return package + tail;
    return package + QString::fromUtf8(candidate.url) + tail;
}

FingerprintDigestBytes DuplicateDetectorService::storedCacheKey(const CandidateFile& candidate)
{
    if (!candidate.hasIdentity())
        return fingerprintStoredKeyBytes(cacheKey(candidate));
    // The text of such a key is ASCII, its UTF-8 bytes the characters themselves.
    std::array<char, packageKeyPrefix.size() + KeyNumbers{}.size()> text{};
    char* end = text.data();
    if (candidate.isPackage)
        end = std::copy(packageKeyPrefix.begin(), packageKeyPrefix.end(), end);
    KeyNumbers numbers{};
    const QLatin1StringView tail = writeKeyNumbers(candidate, numbers);
    end = std::copy(tail.begin(), tail.end(), end);
    return fingerprintStoredKeyBytes(QByteArrayView(text.data(), end - text.data()));
}

bool DuplicateDetectorService::groupPrecedes(const DuplicateGroup& left, const DuplicateGroup& right)
{
    const qint64 leftWasted = left.wastedBytes();
    const qint64 rightWasted = right.wastedBytes();
    if (leftWasted != rightWasted)
        return leftWasted > rightWasted;
    const qint64 leftTotal = left.totalBytes();
    const qint64 rightTotal = right.totalBytes();
    if (leftTotal != rightTotal)
        return leftTotal > rightTotal;
    return standardCompare(left.displayName(), right.displayName()) < 0;
}

std::vector<DuplicateGroup>
DuplicateDetectorService::detectDuplicates(const std::vector<std::vector<CandidateFile>>& sizeGroups,
                                           const ProgressHandler& progress, const std::stop_token& stop) const
{
    // The working memory of a detection, tens of megabytes for a large tree, would otherwise
    // stay with the process between scans: what earlier results left free is handed back before
    // it is taken, and its own once everything else here is gone (destroyed last).
    struct FreedMemoryRelease {
        FreedMemoryRelease() { releaseFreedMemory(); }
        ~FreedMemoryRelease()
        {
            releaseIdleFingerprintBuffers();
            releaseFreedMemory();
        }
    } const releaseAround;
    const auto report = [&progress](double fraction, const QString& message) {
        if (progress)
            progress(fraction, message);
    };

    std::vector<const std::vector<CandidateFile>*> eligible;
    std::size_t candidateCount = 0;
    for (const std::vector<CandidateFile>& sizeGroup : sizeGroups) {
        if (sizeGroup.size() < 2 || sizeGroup.front().logicalSize <= 0)
            continue;
        eligible.push_back(&sizeGroup);
        candidateCount += sizeGroup.size();
    }
    if (candidateCount == 0) {
        report(1.0, QStringLiteral("No size-matched candidates"));
        return {};
    }

    IntervalLogger detection(fingerprintSignposter(), QStringLiteral("Duplicate Detection"));
    qCDebug(duplicatesLogger) << "Size groups hold" << candidateCount << "candidates";
    report(0.2, QStringLiteral("Comparing quick fingerprints…"));

    // Size groups never share a digest group, so the first pass takes them a run at a time and
    // keeps only what may still be a copy: its memory follows a run, not the whole scan. The
    // jobs are short: a thread whose job ended takes the next one instead of waiting for
    // this thread to hand it over.
    const BoundedTaskGroup partialJobs(partialConcurrency_, jobPool_.get(), BoundedTaskGroup::PoolUse::reserved,
                                       BoundedTaskGroup::NextJob::takenByWorker);
    struct FingerprintRun {
        std::vector<FingerprintWork> works;
        std::size_t candidates = 0;
    };
    // The cache is asked once for the whole pass, in the candidates' order, and each run takes
    // its digests from the answers: a table read per run would cost more than the run.
    FingerprintDigestAnswers cachedPartials;
    {
        std::vector<const CandidateFile*> inOrder;
        inOrder.reserve(candidateCount);
        for (const std::vector<CandidateFile>* sizeGroup : eligible) {
            for (const CandidateFile& candidate : *sizeGroup)
                inOrder.push_back(&candidate);
        }
        cachedPartials = lookUpDigests(fingerprintCache_, FingerprintPassKind::partial, inOrder, partialJobs, stop);
    }
    std::size_t nextGroup = 0;
    std::size_t nextCandidate = 0;
    const auto prepareRun = [&] {
        FingerprintRun run;
        FingerprintWorkBuilder builder;
        while (nextGroup < eligible.size()
               && (run.candidates == 0 || run.candidates + eligible[nextGroup]->size() <= candidatesPerRun_)) {
            for (const CandidateFile& candidate : *eligible[nextGroup])
                builder.add(candidate, candidate.logicalSize,
                            DetectorDigest::answerAt(cachedPartials, nextCandidate++));
            run.candidates += eligible[nextGroup]->size();
            ++nextGroup;
        }
        run.works = builder.take();
        return run;
    };

    IntervalLogger partialInterval(fingerprintSignposter(), QStringLiteral("Duplicate Partial Hashing"));
    // The candidates that may still be copies, partial group by partial group.
    std::vector<DetectorCandidates> partialGroups;
    CarriedDigests carriedFulls;
    std::size_t partialWorkCount = 0;
    std::size_t partialReads = 0;
    std::size_t candidatesLeft = 0;
    std::size_t candidatesDone = 0;
    // Declared before the store that reads them, so that they outlive it.
    NewDigests newPartials;
    HeldPartialDigests heldPartials;
    FullDigestHandOver fullHandOver;
    std::future<void> storing;
    // Gone before the store is waited for, so that a detection that fails or is cancelled
    // stores no full digest and does not wait for the store's next part.
    const FullDigestHandOverEnd abandonsFullDigests(fullHandOver);
    FingerprintRun run = prepareRun();
    while (run.candidates > 0) {
        const auto fractionAt = [candidateCount](std::size_t done) {
            return 0.2 + 0.3 * static_cast<double>(done) / static_cast<double>(candidateCount);
        };
        const FingerprintPassSetup partialSetup{FingerprintPassKind::partial, partialJobs, fractionAt(candidatesDone),
                                                fractionAt(candidatesDone + run.candidates),
                                                QStringLiteral("Checking")};
        // The next run is worked out beside this one's reading.
        std::future<FingerprintRun> nextRun = runBeside(prepareRun);
        FingerprintPassResult result =
            runFingerprintPass(run.works, newPartials, partialSetup, *reader_, progress, stop, {});
        candidatesDone += run.candidates;
        partialWorkCount += run.works.size();
        partialReads += result.readWorks;
        for (const auto& [key, candidates] : result.groups.all()) {
            if (candidates.size() < 2)
                continue;
            candidatesLeft += static_cast<std::size_t>(candidates.size());
            partialGroups.push_back(candidates);
        }
        carriedFulls.insert(carriedFulls.end(), result.fullDigests.cbegin(), result.fullDigests.cend());
        // A run is dropped once read: the survivors point at the candidates, not at the run.
        result = {};
        run = nextRun.get();
        // What the run left free lies scattered among what lasts.
        releaseFreedMemory();
    }
    endSignpostInterval(partialInterval);
    std::sort(carriedFulls.begin(), carriedFulls.end(),
              [](const auto& left, const auto& right) { return std::less<>()(left.first, right.first); });
    cachedPartials = {};
    // Far fewer files are read in full, by fewer jobs.
    releaseIdleFingerprintBuffers();
    qCDebug(duplicatesLogger).noquote() << "Duplicate Partial Hashing read" << partialReads << "of" << partialWorkCount
                                        << "works; candidates left:" << candidatesLeft;
    const auto storePartials = [this, &newPartials] {
        storeNewDigests(fingerprintCache_, FingerprintPassKind::partial, newPartials);
    };
    if (partialGroups.empty()) {
        storePartials();
        report(1.0, QStringLiteral("No content-matched candidates"));
        endSignpostInterval(detection);
        return {};
    }

    // Copies of one content never lie in two partial groups, so the full pass goes a run of
    // partial groups at a time too, and each run's copies become groups before the next. The
    // cache is asked for all of them before the first pass's digests go in beside the reading.
    report(0.5, QStringLiteral("Verifying byte-for-byte matches…"));
    FingerprintDigestAnswers cachedFulls;
    {
        std::vector<const CandidateFile*> inOrder;
        inOrder.reserve(candidatesLeft);
        for (const DetectorCandidates& partialGroup : partialGroups)
            inOrder.insert(inOrder.end(), partialGroup.cbegin(), partialGroup.cend());
        cachedFulls = lookUpDigests(fingerprintCache_, FingerprintPassKind::full, inOrder, partialJobs, stop);
    }
    // The full digests follow the first pass's into the cache as the jobs give them, in one
    // batch all the same, so that once the reading ends little more than the commit is left.
    // The first pass's digests of what goes on to the full pass wait for the rows of their full
    // digests. Without a thread of its own the store could not wait for the parts: then the first
    // pass's digests go in here and the full ones once the reading is done.
    heldPartials = HeldPartialDigests(newPartials.inBytes, partialGroups);
    const auto storeHeldPartials = [this, &heldPartials](bool includingTaken) {
        NewDigests rest;
        rest.inBytes = heldPartials.rest(includingTaken);
        storeNewDigests(fingerprintCache_, FingerprintPassKind::partial, rest);
    };
    bool handsOverFullDigests = true;
    try {
        storing = std::async(std::launch::async, [this, storePartials, storeHeldPartials, &fullHandOver] {
            storePartials();
            fingerprintCache_.storeFullDigestBytesInParts(
                [&fullHandOver](FingerprintDigestPart& part) { return fullHandOver.next(part); });
            // The rows of an abandoned batch went with it.
            storeHeldPartials(fullHandOver.end() == FingerprintPartOutcome::abandoned);
        });
    } catch (const std::system_error&) {
        handsOverFullDigests = false;
        storePartials();
        storeHeldPartials(true);
    }
    const BoundedTaskGroup fullJobs(fullConcurrency_, jobPool_.get(), BoundedTaskGroup::PoolUse::reserved,
                                    BoundedTaskGroup::NextJob::takenByWorker);
    std::size_t nextPartialGroup = 0;
    std::size_t nextFullCandidate = 0;
    const auto prepareFullRun = [&] {
        FingerprintRun run;
        FingerprintWorkBuilder builder;
        while (nextPartialGroup < partialGroups.size()
               && (run.candidates == 0
                   || run.candidates + static_cast<std::size_t>(partialGroups[nextPartialGroup].size())
                       <= candidatesPerRun_)) {
            for (const DuplicateCandidateFile* candidate : partialGroups[nextPartialGroup])
                builder.add(*candidate, static_cast<qint64>(nextPartialGroup),
                            DetectorDigest::answerAt(cachedFulls, nextFullCandidate++),
                            carriedDigestOf(carriedFulls, candidate));
            run.candidates += static_cast<std::size_t>(partialGroups[nextPartialGroup].size());
            ++nextPartialGroup;
        }
        run.works = builder.take();
        return run;
    };

    IntervalLogger fullInterval(fingerprintSignposter(), QStringLiteral("Duplicate Full Hashing"));
    std::vector<DuplicateGroup> groups;
    std::size_t fullWorkCount = 0;
    std::size_t fullReads = 0;
    std::size_t fullDone = 0;
    std::size_t copies = 0;
    NewDigests newFulls;
    if (handsOverFullDigests) {
        newFulls.handOver = &fullHandOver;
        newFulls.heldPartials = &heldPartials;
    }
    FingerprintRun fullRun = prepareFullRun();
    // A run's groups are made beside the next run's reading, so that the reading never waits for
    // them; their order stays that of the runs.
    std::future<void> grouping;
    while (fullRun.candidates > 0) {
        const auto fractionAt = [candidatesLeft](std::size_t done) {
            return 0.5 + 0.43 * static_cast<double>(done) / static_cast<double>(candidatesLeft);
        };
        const FingerprintPassSetup fullSetup{FingerprintPassKind::full, fullJobs, fractionAt(fullDone),
                                             fractionAt(fullDone + fullRun.candidates), QStringLiteral("Verifying")};
        FingerprintRun nextRun;
        FingerprintPassResult result = runFingerprintPass(fullRun.works, newFulls, fullSetup, *reader_, progress, stop,
                                                          [&] { nextRun = prepareFullRun(); });
        fullDone += fullRun.candidates;
        fullWorkCount += fullRun.works.size();
        fullReads += result.readWorks;
        copies += result.groups.candidatesInSharedGroups();
        newFulls.handOverTheRest();
        // The groups of earlier runs go first.
        if (grouping.valid())
            grouping.get();
        grouping = runBeside([&groups, &partialJobs, &stop, digestGroups = std::move(result.groups)] {
            appendDuplicateGroups(digestGroups, partialJobs, groups, stop);
        });
        result = {};
        fullRun = std::move(nextRun);
        releaseFreedMemory();
    }
    cachedFulls = {};
    carriedFulls = {};
    // The last groups are made and all of them sorted while the full digests are committed.
    fullHandOver.finish(FingerprintPartOutcome::complete);
    // The groups take the memory the reading needed.
    releaseIdleFingerprintBuffers();
    if (grouping.valid())
        grouping.get();
    endSignpostInterval(fullInterval);
    qCDebug(duplicatesLogger).noquote() << "Duplicate Full Hashing read" << fullReads << "of" << fullWorkCount
                                        << "works; candidates left:" << copies;
    sortDuplicateGroups(groups);
    if (storing.valid())
        storing.wait();
    if (!handsOverFullDigests)
        storeNewDigests(fingerprintCache_, FingerprintPassKind::full, newFulls);
    else if (!newFulls.asTexts.isEmpty())
        fingerprintCache_.storeFullHashes(newFulls.asTexts);
    report(0.95, QStringLiteral("Building duplicate groups…"));
    report(1.0, QStringLiteral("Duplicate scan complete"));
    endSignpostInterval(detection);
    return groups;
}

bool DuplicateDetectorService::fingerprintMatches(const DuplicateFileItem& item, const QString& expected) const
{
    return checkCopy(item, expected).matches;
}

DuplicateCopyCheck DuplicateDetectorService::checkCopy(const DuplicateFileItem& item, const QString& expected) const
{
    return checkDuplicateCopy(*reader_, item, expected);
}

} // namespace corvane
