/*
 * Permanently deletes authorized files, folder by folder, and reports an outcome for each file it
 * gets to. A pass groups the authorizations by parent folder, and a few workers take the groups
 * one at a time. A worker opens and verifies the parent once, then checks and removes each file by
 * its name relative to that open descriptor. Outcomes leave in batches through a sink that several
 * workers may call at the same moment, so the sink has to cope with concurrent calls. The groups
 * hold pointers into the caller's authorization list, which must stay alive and unchanged for the
 * whole pass.
 */
#include "tools/junk/NativeJunkDeleter.h"

#include "platform/concurrency/BoundedTaskGroup.h"
#include "platform/concurrency/Clock.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SystemErrorText.h"
#include "platform/fs/EntryStatus.h"
#include "platform/fs/ResolvedItemHandle.h"
#include "platform/system/OpenFileLimit.h"
#include "tools/junk/JunkCleanupRunningApplicationTracker.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <limits>

namespace corvane {

namespace {

// A batch goes out at 64 outcomes or once 100 ms have passed, whichever comes first. The time is
// looked at only after a file has been handled, so one slow removal can stretch the interval.
constexpr qsizetype batchLimit = 64;
constexpr std::chrono::milliseconds deliveryInterval(100);
constexpr int largestWorkerCount = 4;
constexpr qsizetype manyAuthorizations = 1000;

QString ownerStartedRunningSentence()
{
    return QStringLiteral("The related application started running, so this file was left in place.");
}

// The original index travels with the outcome because workers report their folders interleaved; it
// is what ties an outcome back to its place in the request.
IndexedJunkCleanupOutcome indexedOutcome(const NativeJunkDeletionAuthorization& authorization,
                                         JunkCleanupOutcomeDisposition disposition, QString message, qint64 bytes = 0)
{
    return {authorization.originalIndex,
            authorization.item.displayName,
            {authorization.item.id, disposition, bytes, std::move(message)}};
}

IndexedJunkCleanupOutcome skipped(const NativeJunkDeletionAuthorization& authorization, QString message)
{
    return indexedOutcome(authorization, JunkCleanupOutcomeDisposition::skipped, std::move(message));
}

// Keeps a large folder from reaching the sink as one huge list: 130 outcomes arrive as 64, 64 and
// 2. An empty list causes no call.
void deliverInSlices(const QList<IndexedJunkCleanupOutcome>& outcomes, const NativeJunkOutcomeSink& sink)
{
    for (qsizetype start = 0; start < outcomes.size(); start += batchLimit)
        sink(outcomes.mid(start, batchLimit));
}

// Handles one parent folder from opening to the last delivery. The descriptor stays open across
// the loop, so every file is looked up in the folder that was verified, even if its path comes to
// name another one meanwhile.
void processParentBucket(const NativeJunkParentBucket& bucket, const JunkCleanupRunningApplicationTracker& tracker,
                         const NativeJunkRunningTest& isRunning, const NativeJunkOutcomeSink& sink, Clock& clock,
                         const std::stop_token& stop)
{
    NativeJunkDeletionError error;
    const UniqueDescriptor parent =
        openVerifiedParent(bucket.allowedRootPath, bucket.allowedRootIdentity, bucket.relativeParentPath, &error);
    // Without a verified parent no file of the bucket is touched; each is reported as skipped with
    // the same reason.
    if (!parent.isOpen()) {
        const QString message = error.description();
        QList<IndexedJunkCleanupOutcome> outcomes;
        outcomes.reserve(bucket.authorizations.size());
        for (const NativeJunkDeletionAuthorization* authorization : bucket.authorizations)
            outcomes.append(skipped(*authorization, message));
        deliverInSlices(outcomes, sink);
        return;
    }

    QList<IndexedJunkCleanupOutcome> batch;
    batch.reserve(batchLimit);
    Clock::TimePoint lastDelivery = clock.monotonicNow();
    // Answers of the running test by owner, valid for one tracker generation only. Many files of a
    // folder can share an owner, so the test runs once per owner until the generation changes.
    QHash<QString, bool> ownerAnswers;
    // Empty at first, so the first file always records the current generation.
    std::optional<qint64> seenGeneration;
    for (const NativeJunkDeletionAuthorization* pointer : bucket.authorizations) {
        const NativeJunkDeletionAuthorization& authorization = *pointer;
        // Leaves the loop rather than the function, so that outcomes already gathered are still
        // delivered below. The files not reached get no outcome.
        if (stop.stop_requested())
            break;
        // Taken anew for each file, so an application that starts halfway through a folder
        // protects the files still to come.
        const JunkCleanupRunningApplicationTracker::Snapshot running = tracker.snapshot();
        if (running.generation != seenGeneration) {
            ownerAnswers.clear(); // an application started or quit since the answers were given
            seenGeneration = running.generation;
        }
        const std::optional<QString>& owner = authorization.item.ownerBundleIdentifier;
        bool ownerRuns = false;
        if (owner) {
            auto answer = ownerAnswers.constFind(*owner);
            if (answer == ownerAnswers.constEnd())
                answer = ownerAnswers.insert(*owner, isRunning(owner, running.bundleIdentifiers));
            ownerRuns = *answer;
        } else {
            // Without an owner there is no key to remember the answer under, so the test is asked
            // for each such file.
            ownerRuns = isRunning(owner, running.bundleIdentifiers);
        }
        batch.append(ownerRuns ? skipped(authorization, ownerStartedRunningSentence())
                               : deleteVerifiedLeaf(authorization, parent.get()));
        if (batch.size() >= batchLimit || clock.monotonicNow() - lastDelivery >= deliveryInterval) {
            sink(batch);
            batch.clear();
            lastDelivery = clock.monotonicNow();
        }
    }
    if (!batch.isEmpty())
        sink(batch);
}

} // namespace

QString NativeJunkDeletionError::description() const
{
    switch (kind) {
    case Kind::openFailed:
        return QStringLiteral("The verified parent folder could not be opened (") + path + QStringLiteral("): ")
            + systemErrorText(code) + QLatin1Char('.');
    case Kind::rootChanged:
        // Code 0 means there is no system error to quote, so the sentence stands without one.
        if (code == 0)
            return QStringLiteral("The approved cleanup root changed after review.");
        return QStringLiteral("The approved cleanup root could not be verified: ") + systemErrorText(code)
            + QLatin1Char('.');
    case Kind::unsafePath:
        return QStringLiteral("The verified parent path contained an unsafe component.");
    }
    // Reached only if `kind` holds none of the values above.
    return {};
}

// Groups by session, root and parent path. The buckets point into `authorizations`, so a temporary
// list must not be passed in if the buckets are to outlive the call.
QList<NativeJunkParentBucket> makeParentBuckets(const QList<NativeJunkDeletionAuthorization>& authorizations)
{
    // A null character cannot occur in a path, so it keeps the parts apart: root "/a" with parent
    // "b/c" and root "/a/b" with parent "c" get different keys.
    const QChar separator(u'\0');
    QHash<QString, qsizetype> positions;
    QList<NativeJunkParentBucket> buckets;
    // No real key is empty, since each contains two separators. The first authorization therefore
    // always sets `lastPosition` before it is used as an index.
    QString lastKey;
    qsizetype lastPosition = -1;
    for (const NativeJunkDeletionAuthorization& authorization : authorizations) {
        // Authorizations of different cleans never share a bucket.
        QString key = authorization.sessionIdentifier.toString(QUuid::WithoutBraces).toUpper() + separator
            + authorization.allowedRootPath + separator + authorization.relativeParentPath;
        // Files of one folder mostly come one after another.
        if (key != lastKey) {
            auto found = positions.constFind(key);
            if (found == positions.constEnd()) {
                // The position is the size before the append, which is the index the new bucket is
                // about to get. The first authorization of a key supplies the root path and
                // identity for the whole bucket.
                found = positions.insert(key, buckets.size());
                buckets.append({key,
                                authorization.allowedRootPath,
                                authorization.allowedRootIdentity,
                                authorization.relativeParentPath,
                                {}});
            }
            lastPosition = *found;
            lastKey = std::move(key);
        }
        buckets[lastPosition].authorizations.append(&authorization);
    }
    for (NativeJunkParentBucket& bucket : buckets) {
        // Within a folder, files are deleted and reported in their original order.
        std::stable_sort(bucket.authorizations.begin(), bucket.authorizations.end(),
                         [](const NativeJunkDeletionAuthorization* left, const NativeJunkDeletionAuthorization* right) {
                             return left->originalIndex < right->originalIndex;
                         });
    }
    // The largest folders come first, so a long one is started early instead of keeping a single
    // worker busy at the end. Keys are unique, so equal sizes still give the same order on every
    // run.
    std::sort(buckets.begin(), buckets.end(),
              [](const NativeJunkParentBucket& left, const NativeJunkParentBucket& right) {
                  if (left.authorizations.size() != right.authorizations.size())
                      return left.authorizations.size() > right.authorizations.size();
                  return left.key < right.key;
              });
    return buckets;
}

// Takes the smallest of the wish, the number of buckets and the descriptor budget, then keeps it
// within 1 to 4. With 4 requested and 10 buckets, a limit of 256 allows 8 and gives 4, a limit of
// 64 gives 2, and a limit of 20 gives 1. When the limit is unknown, the budget of 8 holds nothing
// back.
int nativeWorkerCount(int requested, qsizetype bucketCount, std::optional<std::uint64_t> openFileSoftLimit)
{
    // A worker holds at most two folders open at once; a 32nd of the limit leaves the rest of
    // the application its descriptors.
    std::uint64_t budget = 8;
    if (openFileSoftLimit) {
        const std::uint64_t limit =
            std::min<std::uint64_t>(*openFileSoftLimit, std::numeric_limits<std::int64_t>::max());
        budget = limit < 32 ? 1 : limit / 32;
    }
    // Negative values are raised to 0 before the cast, as they would otherwise turn into huge
    // unsigned numbers and drop out of the minimum.
    const std::uint64_t smallest = std::min({static_cast<std::uint64_t>(std::max(requested, 0)),
                                             static_cast<std::uint64_t>(std::max<qsizetype>(bucketCount, 0)), budget});
    return static_cast<int>(std::clamp<std::uint64_t>(smallest, 1, largestWorkerCount));
}

// Tests the same bytes that are later handed to the system calls, not the text form of the name.
bool isSafeLeafName(const QString& name)
{
    return isPlainName(pathBytes(name).toStdString());
}

// Opens the folder through the shared helper and translates its failure into this module's error.
// `error` may be null and is written only on failure; the caller tells success from `isOpen()`.
UniqueDescriptor openVerifiedParent(const QString& rootPath, const NativeJunkDirectoryIdentity& rootIdentity,
                                    const QString& relativeParentPath, NativeJunkDeletionError* error,
                                    BeneathResolution resolution)
{
    VerifiedFolderError failure;
    UniqueDescriptor folder = openVerifiedFolder(pathBytes(rootPath).toStdString(), rootIdentity,
                                                 pathBytes(relativeParentPath).toStdString(), &failure, resolution);
    if (!folder.isOpen() && error != nullptr) {
        switch (failure.kind) {
        case VerifiedFolderError::Kind::openFailed:
            *error = {NativeJunkDeletionError::Kind::openFailed, pathText(QByteArray::fromStdString(failure.path)),
                      failure.code};
            break;
        case VerifiedFolderError::Kind::rootChanged:
            *error = {NativeJunkDeletionError::Kind::rootChanged, {}, failure.code};
            break;
        case VerifiedFolderError::Kind::unsafePath:
            *error = {NativeJunkDeletionError::Kind::unsafePath, {}, 0};
            break;
        }
    }
    return folder;
}

// `parentDescriptor` has to come from a successful `openVerifiedParent` for this authorization's
// folder, since nothing here checks the folder again. The checks that need no file access come
// first, and every mismatch ends in a skipped outcome before anything is removed.
IndexedJunkCleanupOutcome deleteVerifiedLeaf(const NativeJunkDeletionAuthorization& authorization, int parentDescriptor)
{
    if (authorization.policyVersion != nativeJunkPolicyVersion)
        return skipped(authorization, QStringLiteral("The cleanup policy changed after review."));
    if (!isSafeLeafName(authorization.leafName))
        return skipped(authorization, QStringLiteral("The reviewed filename is no longer safe."));
    const QByteArray leaf = pathBytes(authorization.leafName);

    EntryStatus status;
    if (const int code = readEntryStatusAt(parentDescriptor, leaf.constData(), &status); code != 0) {
        // A file that is already gone counts as skipped and not as failed, and adds no reclaimed
        // bytes.
        if (code == ENOENT)
            return skipped(authorization, QStringLiteral("The file was already missing."));
        return skipped(authorization,
                       QStringLiteral("The file could not be verified: ") + systemErrorText(code) + QLatin1Char('.'));
    }
    // The status just read must match the fingerprint stored with the authorization, so a
    // different file that took over the name is left alone.
    if (NativeJunkFileFingerprint(status) != authorization.fingerprint)
        return skipped(authorization, QStringLiteral("The file changed after review and was left in place."));
    // From here on a problem is reported as failed, because the removal itself was attempted.
    if (const int code = removeNonFolderEntryAt(parentDescriptor, leaf.constData()); code != 0) {
        return indexedOutcome(authorization, JunkCleanupOutcomeDisposition::failed,
                              QStringLiteral("The verified file could not be removed: ") + systemErrorText(code)
                                  + QLatin1Char('.'));
    }
    // The byte count comes from the item as it was authorized; it is not measured after the
    // removal.
    return indexedOutcome(authorization, JunkCleanupOutcomeDisposition::deleted,
                          QStringLiteral("Permanently deleted after a native identity check."),
                          authorization.item.reclaimableBytes());
}

// Runs the whole pass and lets the sink carry all results. With no authorizations it returns
// without starting a worker or calling the sink.
void runNativeDeletionPass(const QList<NativeJunkDeletionAuthorization>& authorizations,
                           const JunkCleanupRunningApplicationTracker& tracker, const NativeJunkRunningTest& isRunning,
                           const NativeJunkOutcomeSink& sink, Clock& clock, QThreadPool* pool, std::stop_token stop)
{
    const QList<NativeJunkParentBucket> buckets = makeParentBuckets(authorizations);
    if (buckets.isEmpty())
        return;
    // 999 authorizations ask for 2 workers, 1000 ask for 4; the bucket count and the open file
    // limit can still lower that.
    const int requested = authorizations.size() >= manyAuthorizations ? 4 : 2;
    const int workers = nativeWorkerCount(requested, buckets.size(), openFileSoftLimit());

    // Each bucket goes to exactly one worker, in list order.
    std::atomic<qsizetype> nextBucket{0};
    const auto worker = [&](std::size_t, std::stop_token workerStop) {
        for (;;) {
            if (workerStop.stop_requested())
                return;
            // The atomic increment hands out each index once. With 3 buckets and 2 workers, the
            // numbers 3 and 4 are drawn as well, and each ends the worker that drew it.
            const qsizetype index = nextBucket.fetch_add(1);
            if (index >= buckets.size())
                return;
            processParentBucket(buckets.at(index), tracker, isRunning, sink, clock, workerStop);
        }
    };
    try {
        BoundedTaskGroup(workers, pool, BoundedTaskGroup::PoolUse::reserved)
            .run(static_cast<std::size_t>(workers), worker, {}, std::move(stop));
    } catch (const CancellationError&) {
        // A stop before some worker started: what the others reported stands, the rest gets no outcome here.
    }
}

} // namespace corvane
