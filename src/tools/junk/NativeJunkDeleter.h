#pragma once

#include "platform/foundation/UniqueDescriptor.h"
#include "platform/fs/VerifiedFolder.h"
#include "tools/junk/IndexedJunkCleanupOutcome.h"
#include "tools/junk/NativeJunkDeletionAuthorization.h"
#include "tools/junk/RunningBundleIdentifierSnapshot.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>

class QThreadPool;

namespace corvane {

class Clock;
class JunkCleanupRunningApplicationTracker;

// The native junk deleter: removes approved plain files relative to their verified parent
// folder, one open and one root check per folder, after comparing each file with its
// fingerprint. Every problem becomes a per-file outcome; nothing is thrown.

// Why a bucket's parent folder could not be opened; its description is every file's message.
struct NativeJunkDeletionError {
    enum class Kind { openFailed, rootChanged, unsafePath };

    Kind kind = Kind::openFailed;
    QString path; // of openFailed
    int code = 0; // errno; 0 for a root that is another folder now

    QString description() const;

    bool operator==(const NativeJunkDeletionError&) const = default;
};

// The authorizations that share one parent folder, in ascending position. They point into the
// list the buckets were made from, which must outlive them.
struct NativeJunkParentBucket {
    QString key; // session, root and relative parent, joined with NUL
    QString allowedRootPath;
    NativeJunkDirectoryIdentity allowedRootIdentity;
    QString relativeParentPath;
    QList<const NativeJunkDeletionAuthorization*> authorizations;
};

// Whether the running applications include the owner (none: no owner).
using NativeJunkRunningTest =
    std::function<bool(const std::optional<QString>& owner, const RunningBundleIdentifierSnapshot& running)>;
// Takes a batch of outcomes; called from the workers, several at once.
using NativeJunkOutcomeSink = std::function<void(const QList<IndexedJunkCleanupOutcome>& batch)>;

// One bucket per parent folder, largest first, equal sizes by key.
QList<NativeJunkParentBucket> makeParentBuckets(const QList<NativeJunkDeletionAuthorization>& authorizations);

// How many workers the pass runs: the requested number, no more than there are buckets or than
// a 32nd of the open-file soft limit allows (8 when it is unknown), between 1 and 4.
int nativeWorkerCount(int requested, qsizetype bucketCount, std::optional<std::uint64_t> openFileSoftLimit);

// False for "", ".", ".." and a name holding "/" (or NUL).
bool isSafeLeafName(const QString& name);

// Opens the parent folder below the approved root, proving the root is still the approved
// folder. An unopened descriptor with `error` set when it cannot.
UniqueDescriptor openVerifiedParent(const QString& rootPath, const NativeJunkDirectoryIdentity& rootIdentity,
                                    const QString& relativeParentPath, NativeJunkDeletionError* error,
                                    BeneathResolution resolution = BeneathResolution::kernel);

// Checks the file in the opened parent against its fingerprint and removes it.
IndexedJunkCleanupOutcome deleteVerifiedLeaf(const NativeJunkDeletionAuthorization& authorization,
                                             int parentDescriptor);

// The native road of one clean: groups the authorizations by parent folder and lets 2 workers
// (4 from 1,000 authorizations) take the buckets one at a time on `pool`, which must have a
// thread for each. Before each file the owner is tested against the tracker's current set.
// Outcomes go to the sink in batches of up to 64, at least every 100 ms on the clock. Returns
// when every worker has finished; after a stop, the files not reached get no outcome.
void runNativeDeletionPass(const QList<NativeJunkDeletionAuthorization>& authorizations,
                           const JunkCleanupRunningApplicationTracker& tracker, const NativeJunkRunningTest& isRunning,
                           const NativeJunkOutcomeSink& sink, Clock& clock, QThreadPool* pool,
                           std::stop_token stop = {});

} // namespace corvane
