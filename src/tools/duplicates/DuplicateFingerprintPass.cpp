#include "tools/duplicates/DuplicateFingerprintPass.h"

#include "tools/duplicates/DuplicateContentFingerprints.h"
#include "tools/duplicates/DuplicateContentReader.h"

#include "platform/concurrency/BoundedTaskGroup.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/AppError.h"

#include <QChar>
#include <QLatin1Char>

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

} // namespace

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

} // namespace corvane
