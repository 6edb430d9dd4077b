#include "tools/duplicates/DuplicateDetectorService.h"

#include "tools/duplicates/DuplicateContentFingerprints.h"
#include "tools/duplicates/DuplicateContentReader.h"
#include "tools/duplicates/DuplicatesLogging.h"

#include "disk/DiskIndexPaths.h"
#include "disk/FileTimestamp.h"
#include "platform/concurrency/BoundedTaskGroup.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/AllocatorArenas.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/AppSignposts.h"
#include "platform/foundation/Logging.h"
#include "platform/foundation/StandardCompare.h"
#include "platform/foundation/UuidText.h"
#include "platform/fs/CloneSharing.h"
#include "platform/fs/FileDates.h"
#include "storage/fingerprints/ContentFingerprintCache.h"

#include <QHash>
#include <QStringList>
#include <QThread>
#include <QThreadPool>
#include <QUuid>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <future>
#include <mutex>
#include <numeric>
#include <set>
#include <system_error>
#include <utility>

namespace corvane {

namespace {

// What a partial fingerprint reads at most: three slices of 64 KiB.
constexpr qint64 partialReadBytes = 3 * 65536;
// A job reads about this much, or this many files, before it hands its digests back.
constexpr qint64 batchByteTarget = 4 * 1048576;
constexpr std::size_t batchWorkLimit = 64;
// Works read in one call at most: files that may be copies of each other are read together, so
// that what they share is hashed once.
constexpr std::size_t togetherWorkLimit = 16;

// The candidates one digest stands for. Most works and many groups hold one or two.
using DetectorCandidates = QVarLengthArray<const DuplicateCandidateFile*, 2>;

// A digest as the detector keeps it: a SHA-256 in hexadecimal as its bytes, so that most never
// need a text of their own; any other text (only a reader other than the file system gives
// one) as itself.
struct DetectorDigest {
    FingerprintDigestBytes bytes{};
    QString text;
    bool isText = false;

    static DetectorDigest of(const QString& digest)
    {
        if (const std::optional<FingerprintDigestBytes> parsed = fingerprintDigestBytes(digest))
            return DetectorDigest{*parsed, {}, false};
        return DetectorDigest{{}, digest, true};
    }
    // The answer at a place of the cache's answers; none without one.
    static std::optional<DetectorDigest> answerAt(const FingerprintDigestAnswers& answers, std::size_t place)
    {
        if (place < answers.bytes.size() && answers.bytes[place])
            return DetectorDigest{*answers.bytes[place], {}, false};
        const auto text = answers.texts.constFind(place);
        if (text == answers.texts.cend())
            return std::nullopt;
        return DetectorDigest{{}, *text, true};
    }

    QString hexText() const { return isText ? text : fingerprintDigestHex(bytes); }

    bool operator==(const DetectorDigest&) const = default;
};

size_t qHash(const DetectorDigest& digest, size_t seed = 0) noexcept
{
    if (digest.isText)
        return ::qHash(digest.text, seed);
    // A digest's bytes are already evenly spread: eight of them make a good hash.
    std::uint64_t head = 0;
    std::memcpy(&head, digest.bytes.data(), sizeof head);
    return ::qHash(head, seed);
}

// One hashing job: only the first candidate is read, the digest stands for all of them.
struct FingerprintWork {
    DetectorCandidates candidates;
    // Works with equal values may be read together: one size in the first pass, one partial
    // group in the second.
    qint64 together = 0;
    // What the cache answered for the key, or a full digest the first pass already worked out.
    std::optional<DetectorDigest> cached;
    // Whether that digest came from the first pass, so that the cache is still to be given it.
    bool cachedIsNew = false;
};

struct FingerprintGroupKey {
    qint64 logicalSize = 0;
    DetectorDigest hash;

    bool operator==(const FingerprintGroupKey&) const = default;
};

size_t qHash(const FingerprintGroupKey& key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.logicalSize, key.hash);
}

// Candidates by size and digest, in the order their groups were first met, so that equal
// digests of different sizes never meet.
class FingerprintGroups {
public:
    void append(qint64 logicalSize, const DetectorDigest& hash, const DetectorCandidates& candidates)
    {
        FingerprintGroupKey key{logicalSize, hash};
        const auto found = indexOf_.constFind(key);
        if (found == indexOf_.cend()) {
            indexOf_.insert(key, groups_.size());
            groups_.emplace_back(std::move(key), candidates);
            return;
        }
        groups_[*found].second.append(candidates.constData(), candidates.size());
    }

    const std::vector<std::pair<FingerprintGroupKey, DetectorCandidates>>& all() const { return groups_; }

    std::size_t candidatesInSharedGroups() const
    {
        std::size_t count = 0;
        for (const auto& group : groups_) {
            if (group.second.size() >= 2)
                count += static_cast<std::size_t>(group.second.size());
        }
        return count;
    }

private:
    QHash<FingerprintGroupKey, std::size_t> indexOf_;
    std::vector<std::pair<FingerprintGroupKey, DetectorCandidates>> groups_;
};

// What a candidate's cache key is made of: candidates with equal values have equal keys, and
// only they, without the text being written for each.
struct FingerprintWorkKey {
    bool isPackage = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    qint64 logicalSize = 0;
    std::uint64_t stamp = 0;
    // Only without an identity, whose place the path then takes.
    QByteArray url;

    static FingerprintWorkKey of(const DuplicateCandidateFile& candidate)
    {
        FingerprintWorkKey key{
            candidate.isPackage, 0, 0, candidate.logicalSize, fingerprintKeyDateStamp(candidate.modificationDate), {}};
        if (candidate.hasIdentity()) {
            key.device = candidate.identity.device;
            key.inode = candidate.identity.inode;
        } else {
            key.url = candidate.url;
        }
        return key;
    }

    bool operator==(const FingerprintWorkKey&) const = default;
};

size_t qHash(const FingerprintWorkKey& key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.isPackage, key.device, key.inode, key.logicalSize, key.stamp, key.url);
}

// Gathers candidates under their cache keys: a key met for the first time starts a work.
class FingerprintWorkBuilder {
public:
    // Adds the candidate to the work of its key, with the cache's answer for that key and a
    // digest worked out already.
    void add(const DuplicateCandidateFile& candidate, qint64 together, std::optional<DetectorDigest> cached,
             std::optional<FingerprintDigestBytes> carried = std::nullopt)
    {
        FingerprintWorkKey key = FingerprintWorkKey::of(candidate);
        const auto found = indexOf_.constFind(key);
        if (found != indexOf_.cend()) {
            works_[*found].candidates.append(&candidate);
            return;
        }
        indexOf_.insert(std::move(key), works_.size());
        const bool carries = !cached && carried;
        if (carries)
            cached = DetectorDigest{*carried, {}, false};
        works_.push_back(FingerprintWork{{&candidate}, together, std::move(cached), carries});
    }

    // Largest first, so the longest reads start early; equal sizes keep the order met.
    std::vector<FingerprintWork> take()
    {
        indexOf_.clear();
        const auto larger = [](const FingerprintWork& left, const FingerprintWork& right) {
            return left.candidates.front()->logicalSize > right.candidates.front()->logicalSize;
        };
        // Size groups mostly come largest first already, and a stable sort would copy them all.
        if (!std::is_sorted(works_.cbegin(), works_.cend(), larger))
            std::stable_sort(works_.begin(), works_.end(), larger);
        return std::move(works_);
    }

private:
    QHash<FingerprintWorkKey, std::size_t> indexOf_;
    std::vector<FingerprintWork> works_;
};

enum class FingerprintPassKind { partial, full };

// What one pass settles for a detection.
struct FingerprintPassSetup {
    FingerprintPassKind kind;
    const BoundedTaskGroup& jobs;
    double startFraction;
    double endFraction;
    QString label;
};

// The full digests that the pass hands to the store as its jobs finish, while it goes on reading.
class FullDigestHandOver {
public:
    using Rows = std::vector<std::pair<const DuplicateCandidateFile*, FingerprintDigestBytes>>;

    void give(Rows&& rows)
    {
        if (rows.empty())
            return;
        {
            const std::lock_guard lock(mutex_);
            waiting_.insert(waiting_.end(), rows.cbegin(), rows.cend());
        }
        rows.clear();
        ready_.notify_one();
    }
    // The batch ends; only the first end counts.
    void finish(FingerprintPartOutcome end)
    {
        {
            const std::lock_guard lock(mutex_);
            if (!end_)
                end_ = end;
        }
        ready_.notify_one();
    }
    // For the store: the rows given since it last asked, once there are any, or the end.
    FingerprintPartOutcome next(FingerprintDigestPart& part)
    {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return !waiting_.empty() || end_; });
        if (end_ == FingerprintPartOutcome::abandoned || waiting_.empty())
            return *end_;
        taken_.swap(waiting_);
        waiting_.clear();
        part.count = taken_.size();
        part.keyAt = [this](std::size_t index) { return DuplicateDetectorService::cacheKey(*taken_[index].first); };
        part.digestAt = [this](std::size_t index) { return taken_[index].second; };
        return FingerprintPartOutcome::part;
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    Rows waiting_;
    // The part the store is writing; only the store's thread reads it.
    Rows taken_;
    std::optional<FingerprintPartOutcome> end_;
};

// Abandons the hand-over when the detection leaves without having finished it.
class FullDigestHandOverEnd {
public:
    explicit FullDigestHandOverEnd(FullDigestHandOver& handOver)
        : handOver_(handOver)
    {
    }
    ~FullDigestHandOverEnd() { handOver_.finish(FingerprintPartOutcome::abandoned); }
    FullDigestHandOverEnd(const FullDigestHandOverEnd&) = delete;
    FullDigestHandOverEnd& operator=(const FullDigestHandOverEnd&) = delete;

private:
    FullDigestHandOver& handOver_;
};

// Digests a pass computed, kept small until the pass stores them all: each with the first
// candidate of its work, whose key is worked out again then.
struct NewDigests {
    std::vector<std::pair<const DuplicateCandidateFile*, FingerprintDigestBytes>> inBytes;
    // Those that are no SHA-256 in hexadecimal, which only a reader other than the file
    // system gives, by cache key.
    QHash<QString, QString> asTexts;

    // Where the digests in bytes go a few hundred at a time instead, when set.
    FullDigestHandOver* handOver = nullptr;

    void add(const FingerprintWork& work, const DetectorDigest& digest)
    {
        if (digest.isText) {
            asTexts.insert(DuplicateDetectorService::cacheKey(*work.candidates.front()), digest.text);
            return;
        }
        inBytes.emplace_back(work.candidates.front(), digest.bytes);
        if (handOver != nullptr && inBytes.size() >= handedOverRows)
            handOver->give(std::move(inBytes));
    }
    void handOverTheRest()
    {
        if (handOver != nullptr)
            handOver->give(std::move(inBytes));
    }

private:
    static constexpr std::size_t handedOverRows = 256;
};

// Full digests of the first pass's works, for each of their candidates; sorted once all are in.
using CarriedDigests = std::vector<std::pair<const DuplicateCandidateFile*, FingerprintDigestBytes>>;

std::optional<FingerprintDigestBytes> carriedDigestOf(const CarriedDigests& carried,
                                                      const DuplicateCandidateFile* candidate)
{
    const auto found = std::lower_bound(
        carried.cbegin(), carried.cend(), candidate,
        [](const auto& entry, const DuplicateCandidateFile* key) { return std::less<>()(entry.first, key); });
    if (found == carried.cend() || found->first != candidate)
        return std::nullopt;
    return found->second;
}

struct FingerprintPassResult {
    FingerprintGroups groups;
    std::size_t readWorks = 0;
    // The first pass's: the files read whole beside a copy.
    CarriedDigests fullDigests;
};

std::optional<QString> computeFingerprint(const DuplicateContentReader& reader, const DuplicateCandidateFile& candidate,
                                          FingerprintPassKind kind, const std::stop_token& stop)
{
    try {
        ContentFingerprintOutcome outcome;
        if (kind == FingerprintPassKind::partial) {
            outcome = candidate.isPackage ? reader.partialPackageHash(candidate.url, stop)
                                          : reader.partialFileHash(candidate.url, candidate.logicalSize, stop);
        } else {
            outcome = candidate.isPackage ? reader.fullPackageHash(candidate.url, stop, nullptr)
                                          : reader.fullFileHash(candidate.url, stop, nullptr);
        }
        return outcome.digest;
    } catch (const CancellationError&) {
        throw;
    } catch (...) {
        // Whatever else fails only takes this candidate out of the scan.
        return std::nullopt;
    }
}

// The fingerprints of works that may be read together, into `digests`; one by one when the
// reader cannot take them together.
void computeFingerprintsTogether(const DuplicateContentReader& reader, const FingerprintWork* const* works,
                                 std::size_t count, FingerprintPassKind kind, std::optional<QString>* digests,
                                 std::optional<QString>* fullDigests, const std::stop_token& stop)
{
    std::vector<QByteArray> paths;
    paths.reserve(count);
    for (std::size_t index = 0; index < count; ++index)
        paths.push_back(works[index]->candidates.front()->url);
    try {
        const std::vector<ContentFingerprintOutcome> outcomes = kind == FingerprintPassKind::partial
            ? reader.partialFileHashesOfOneSize(paths, works[0]->candidates.front()->logicalSize, stop)
            : reader.fullFileHashesTogether(paths, stop);
        if (outcomes.size() == count) {
            for (std::size_t index = 0; index < count; ++index) {
                digests[index] = outcomes[index].digest;
                if (outcomes[index].digest && kind == FingerprintPassKind::partial)
                    fullDigests[index] = outcomes[index].fullDigest;
            }
            return;
        }
    } catch (const CancellationError&) {
        throw;
    } catch (...) {
    }
    for (std::size_t index = 0; index < count; ++index)
        digests[index] = computeFingerprint(reader, *works[index]->candidates.front(), kind, stop);
}

// `alongside` runs on this thread while the jobs work.
FingerprintPassResult runFingerprintPass(const std::vector<FingerprintWork>& works, NewDigests& newDigests,
                                         const FingerprintPassSetup& setup, const DuplicateContentReader& reader,
                                         const DuplicateDetectorService::ProgressHandler& progress,
                                         const std::stop_token& stop, const std::function<void()>& alongside)
{
    FingerprintPassResult result;
    qint64 total = 0;
    qint64 done = 0;
    std::vector<const FingerprintWork*> pending;
    for (const FingerprintWork& work : works) {
        total += work.candidates.size();
        if (!work.cached) {
            pending.push_back(&work);
            continue;
        }
        result.groups.append(work.candidates.front()->logicalSize, *work.cached, work.candidates);
        if (work.cachedIsNew)
            newDigests.add(work, *work.cached);
        done += work.candidates.size();
    }

    // Files that may be copies of each other (pending works lie by size, and by partial group
    // within a size) are read in one call, a unit. Small files are read in runs of units, so
    // that handing a job to a thread costs little beside the read itself; large ones (they come
    // first) go one unit at a time.
    std::vector<std::size_t> unitEnds;
    std::vector<std::size_t> batchEnds; // in units
    qint64 batchBytes = 0;
    std::size_t batchWorks = 0;
    for (std::size_t index = 0; index < pending.size();) {
        const FingerprintWork& first = *pending[index];
        std::size_t end = index + 1;
        while (end < pending.size() && end - index < togetherWorkLimit && !first.candidates.front()->isPackage
               && !pending[end]->candidates.front()->isPackage && pending[end]->together == first.together)
            ++end;
        for (std::size_t member = index; member < end; ++member) {
            const qint64 size = pending[member]->candidates.front()->logicalSize;
            batchBytes += setup.kind == FingerprintPassKind::partial ? std::min(size, partialReadBytes) : size;
        }
        batchWorks += end - index;
        unitEnds.push_back(end);
        index = end;
        if (batchBytes >= batchByteTarget || batchWorks >= batchWorkLimit || index == pending.size()) {
            batchEnds.push_back(unitEnds.size());
            batchBytes = 0;
            batchWorks = 0;
        }
    }
    const auto unitStart = [&unitEnds](std::size_t unit) { return unit == 0 ? 0 : unitEnds[unit - 1]; };
    const auto batchStart = [&](std::size_t batch) { return batch == 0 ? 0 : unitStart(batchEnds[batch - 1]); };
    const auto batchEnd = [&](std::size_t batch) { return unitStart(batchEnds[batch]); };

    std::vector<std::optional<QString>> digests(pending.size());
    std::vector<std::optional<QString>> fullDigests(setup.kind == FingerprintPassKind::partial ? pending.size() : 0);
    std::size_t finished = 0;
    setup.jobs.run(
        batchEnds.size(),
        alongside ? BoundedTaskGroup::Extension([&alongside]() -> std::size_t {
            alongside();
            return 0;
        })
                  : BoundedTaskGroup::Extension(),
        [&](std::size_t batch, std::stop_token jobStop) {
            for (std::size_t unit = batch == 0 ? 0 : batchEnds[batch - 1]; unit < batchEnds[batch]; ++unit) {
                const std::size_t start = unitStart(unit);
                const std::size_t count = unitEnds[unit] - start;
                if (count == 1)
                    digests[start] =
                        computeFingerprint(reader, *pending[start]->candidates.front(), setup.kind, jobStop);
                else
                    computeFingerprintsTogether(reader, &pending[start], count, setup.kind, &digests[start],
                                                fullDigests.empty() ? nullptr : fullDigests.data() + start, jobStop);
            }
        },
        [&](std::size_t batch) {
            throwIfStopped(stop);
            for (std::size_t index = batchStart(batch); index < batchEnd(batch); ++index) {
                ++finished;
                const FingerprintWork& work = *pending[index];
                done += work.candidates.size();
                if (const std::optional<QString>& text = digests[index]) {
                    const DetectorDigest digest = DetectorDigest::of(*text);
                    result.groups.append(work.candidates.front()->logicalSize, digest, work.candidates);
                    newDigests.add(work, digest);
                    // Only a SHA-256 in hexadecimal is carried; anything else is read again.
                    const std::optional<FingerprintDigestBytes> full = index < fullDigests.size() && fullDigests[index]
                        ? fingerprintDigestBytes(*fullDigests[index])
                        : std::nullopt;
                    if (full) {
                        for (const DuplicateCandidateFile* candidate : work.candidates)
                            result.fullDigests.emplace_back(candidate, *full);
                    }
                }
                if (finished % 16 == 0 || finished == pending.size()) {
                    const double fraction = setup.startFraction
                        + (setup.endFraction - setup.startFraction) * static_cast<double>(done)
                            / static_cast<double>(total);
                    if (progress)
                        progress(fraction,
                                 setup.label + QLatin1Char(' ') + work.candidates.front()->displayName()
                                     + QChar(0x2026));
                }
            }
        },
        stop);
    result.readWorks = pending.size();
    return result;
}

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

// Hands a pass's new digests to the cache in one batch.
void storeNewDigests(ContentFingerprintCache& cache, FingerprintPassKind kind, const NewDigests& digests)
{
    const auto keyAt = [&digests](std::size_t index) {
        return DuplicateDetectorService::cacheKey(*digests.inBytes[index].first);
    };
    const auto digestAt = [&digests](std::size_t index) { return digests.inBytes[index].second; };
    if (kind == FingerprintPassKind::partial) {
        cache.storePartialDigestBytes(digests.inBytes.size(), keyAt, digestAt);
        if (!digests.asTexts.isEmpty())
            cache.storePartialHashes(digests.asTexts);
    } else {
        cache.storeFullDigestBytes(digests.inBytes.size(), keyAt, digestAt);
        if (!digests.asTexts.isEmpty())
            cache.storeFullHashes(digests.asTexts);
    }
}

// The row keys of the candidates, worked out beside each other: a scan looks up hundreds of
// thousands, and each is a text and a SHA-256 of it.
std::vector<FingerprintDigestBytes> storedKeysOf(const std::vector<const DuplicateCandidateFile*>& candidates,
                                                 const BoundedTaskGroup& jobs, const std::stop_token& stop)
{
    constexpr std::size_t keysPerJob = 4096;
    std::vector<FingerprintDigestBytes> keys(candidates.size());
    jobs.run((candidates.size() + keysPerJob - 1) / keysPerJob,
             [&](std::size_t job, std::stop_token) {
                 const std::size_t end = std::min(candidates.size(), (job + 1) * keysPerJob);
                 for (std::size_t index = job * keysPerJob; index < end; ++index)
                     keys[index] = fingerprintStoredKeyBytes(DuplicateDetectorService::cacheKey(*candidates[index]));
             },
             {}, stop);
    return keys;
}

// The cache's answers for the candidates of a pass, in their order.
FingerprintDigestAnswers lookUpDigests(ContentFingerprintCache& cache, FingerprintPassKind kind,
                                       const std::vector<const DuplicateCandidateFile*>& candidates,
                                       const BoundedTaskGroup& jobs, const std::stop_token& stop)
{
    const std::vector<FingerprintDigestBytes> storedKeys = storedKeysOf(candidates, jobs, stop);
    const auto keyAt = [&candidates](std::size_t index) {
        return DuplicateDetectorService::cacheKey(*candidates[index]);
    };
    const auto storedKeyAt = [&storedKeys](std::size_t index) { return storedKeys[index]; };
    return kind == FingerprintPassKind::partial ? cache.partialDigestBytes(candidates.size(), keyAt, storedKeyAt)
                                                : cache.fullDigestBytes(candidates.size(), keyAt, storedKeyAt);
}

// The detector's own threads: hashing jobs wait on disk, and must not wait for threads that
// other work holds.
std::unique_ptr<QThreadPool> makeDetectorPool(int threads)
{
    auto pool = std::make_unique<QThreadPool>();
    pool->setMaxThreadCount(threads);
    return pool;
}

std::optional<FileTimestamp> fileTimestampOf(bool present, std::int64_t seconds, std::int32_t nanoseconds)
{
    if (!present)
        return std::nullopt;
    return FileTimestamp{seconds, nanoseconds};
}

// Whether the file systems of candidates' devices can share blocks between files, asked once
// per device: where they cannot, a copy has no private size, and its file need not be opened to
// learn that.
class BlockSharingByDevice {
public:
    bool mayShare(const DuplicateCandidateFile& candidate, const QByteArray& path)
    {
        const std::uint64_t device = candidate.identity.device;
        if (device == 0)
            return true;
        if (known_ && device_ == device)
            return answer_;
        std::uint64_t found = 0;
        const bool answer = fileSystemAtMayShareBlocks(path.constData(), &found);
        // A path that no longer leads to the candidate's device settles nothing: the file is asked.
        if (found != device)
            return true;
        known_ = true;
        device_ = device;
        answer_ = answer;
        return answer;
    }

private:
    bool known_ = false;
    std::uint64_t device_ = 0;
    bool answer_ = false;
};

DuplicateFileItem makeDuplicateItem(const DuplicateCandidateFile& candidate,
                                    std::set<std::pair<std::uint64_t, std::uint64_t>>& seenIdentities,
                                    BlockSharingByDevice& sharing)
{
    DuplicateFileItem item;
    item.id = uuidText(QUuid::createUuid());
    item.url = standardizedPathBytes(candidate.url);
    item.displayName = candidate.displayName();
    item.relativePath = candidate.relativePath();
    item.authorizedRootIdentifier = candidate.authorizedRootIdentifier;
    item.logicalSize = candidate.logicalSize;
    item.allocatedSize = candidate.allocatedSize;
    item.category = candidate.category();
    item.duplicateCategory = candidate.duplicateCategory;
    // Copies mostly lie on one volume: they share its text instead of holding one each.
    thread_local std::pair<std::uint64_t, std::optional<QString>> lastVolume{0, std::nullopt};
    if (candidate.identity.device == 0 || candidate.identity.device != lastVolume.first)
        lastVolume = {candidate.identity.device, candidate.volumeIdentifier()};
    item.volumeIdentifier = lastVolume.second;
    item.fileResourceIdentifier = candidate.fileResourceIdentifier();
    item.isPackage = candidate.isPackage;
    item.linkCount = candidate.isPackage ? 1 : candidate.linkCount;

    FileDates dates;
    const bool datesRead = readFileDates(item.url.constData(), &dates) == 0;
    item.creationDate = candidate.creationDate
        ? candidate.creationDate
        : fileTimestampOf(datesRead && dates.hasCreation, dates.creationSeconds, dates.creationNanoseconds);
    item.modificationDate = datesRead ? FileTimestamp{dates.modificationSeconds, dates.modificationNanoseconds}
                                      : candidate.modificationDate;

    if (candidate.hasIdentity())
        item.isHardLink = !seenIdentities.emplace(candidate.identity.device, candidate.identity.inode).second;
    if (!item.isHardLink && !item.isPackage && sharing.mayShare(candidate, item.url)) {
        std::int64_t privateSize = 0;
        std::int32_t error = 0;
        if (fileCloneUniqueSize(item.url.constData(), &privateSize, &error) == 0)
            item.privateSize = privateSize;
    }
    return item;
}

DuplicateGroup makeDuplicateGroup(const FingerprintGroupKey& key, const DetectorCandidates& candidates,
                                  BlockSharingByDevice& sharing)
{
    DuplicateGroup group;
    group.id = QString::number(key.logicalSize) + QLatin1Char(':') + key.hash.hexText();
    group.fullHash = group.id;
    group.fileSize = key.logicalSize;
    group.items.reserve(static_cast<std::size_t>(candidates.size()));
    std::set<std::pair<std::uint64_t, std::uint64_t>> seenIdentities;
    for (const DuplicateCandidateFile* candidate : candidates)
        group.items.push_back(makeDuplicateItem(*candidate, seenIdentities, sharing));
    return group;
}

// The groups of two or more copies among a run's full digests, each copy's dates and private
// size read from its file, beside each other on the jobs' threads.
void appendDuplicateGroups(const FingerprintGroups& digestGroups, const BoundedTaskGroup& jobs,
                           std::vector<DuplicateGroup>& groups, const std::stop_token& stop)
{
    std::vector<const std::pair<FingerprintGroupKey, DetectorCandidates>*> confirmed;
    for (const auto& group : digestGroups.all()) {
        if (group.second.size() >= 2)
            confirmed.push_back(&group);
    }
    const std::size_t first = groups.size();
    groups.resize(first + confirmed.size());
    constexpr std::size_t groupsPerJob = 64;
    jobs.run((confirmed.size() + groupsPerJob - 1) / groupsPerJob,
             [&](std::size_t job, std::stop_token jobStop) {
                 const std::size_t end = std::min(confirmed.size(), (job + 1) * groupsPerJob);
                 BlockSharingByDevice sharing;
                 for (std::size_t index = job * groupsPerJob; index < end; ++index) {
                     throwIfStopped(jobStop);
                     groups[first + index] =
                         makeDuplicateGroup(confirmed[index]->first, confirmed[index]->second, sharing);
                 }
             },
             {}, stop);
}

// The returned order, with each group's figures worked out once.
void sortDuplicateGroups(std::vector<DuplicateGroup>& groups)
{
    struct Figures {
        qint64 wasted;
        qint64 total;
        QString name;
    };
    std::vector<Figures> figures;
    figures.reserve(groups.size());
    for (const DuplicateGroup& group : groups)
        figures.push_back({group.wastedBytes(), group.totalBytes(), group.displayName()});
    std::vector<std::size_t> order(groups.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t left, std::size_t right) {
        const Figures& a = figures[left];
        const Figures& b = figures[right];
        if (a.wasted != b.wasted)
            return a.wasted > b.wasted;
        if (a.total != b.total)
            return a.total > b.total;
        return standardCompare(a.name, b.name) < 0;
    });
    std::vector<DuplicateGroup> sorted;
    sorted.reserve(groups.size());
    for (const std::size_t index : order)
        sorted.push_back(std::move(groups[index]));
    groups = std::move(sorted);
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

QString DuplicateDetectorService::cacheKey(const CandidateFile& candidate)
{
    // Written in place: a scan makes this key several times for each of its candidates.
    std::array<char, 128> numbers{};
    char* end = numbers.data();
    const auto appendNumber = [&end, &numbers](auto value) {
        end = std::to_chars(end, numbers.data() + numbers.size(), value).ptr;
    };
    // Four numbers of at most 20 digits and three separators always fit.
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
    const QLatin1StringView tail(numbers.data(), end - numbers.data());
    const QLatin1StringView package = candidate.isPackage ? QLatin1StringView("package|") : QLatin1StringView();
    if (candidate.hasIdentity())
        return package + tail;
    return package + QString::fromUtf8(candidate.url) + tail;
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
    // Without a thread of its own the store could not wait for the parts: then the first pass's
    // digests go in here and the full ones once the reading is done.
    bool handsOverFullDigests = true;
    try {
        storing = std::async(std::launch::async, [this, storePartials, &fullHandOver] {
            storePartials();
            fingerprintCache_.storeFullDigestBytesInParts(
                [&fullHandOver](FingerprintDigestPart& part) { return fullHandOver.next(part); });
        });
    } catch (const std::system_error&) {
        handsOverFullDigests = false;
        storePartials();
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
    if (handsOverFullDigests)
        newFulls.handOver = &fullHandOver;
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
