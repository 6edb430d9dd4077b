#pragma once

#include "access/ScanRootAccess.h"
#include "cleanup/removal/InterruptedRemovalSweep.h"

#include <QDateTime>
#include <QUuid>

#include <functional>
#include <optional>

namespace corvane {

class ItemRemovalStep;
class RecoveryVaultStore;
struct CleanupTransactionRecord;
struct RecoveryVaultItemRecord;

// Ends the verified cleanups that a process left unfinished when it died. Run when the
// recovery store is opened, before anything can be staged, and only by the session's one
// instance: an unfinished transaction then belongs to a process that is gone.
//
// A planned item found under its staging name, reached from its folder grant with the
// identity its record holds, is renamed back under its own name (never replacing what took
// that name meanwhile); a deleted item still under its staging name is deleted as recorded.
// The transaction is then stored as failed, with its receipt as its items last wrote it, and
// what its items had deleted is counted: the run's page never told it.
class InterruptedCleanupRecovery {
public:
    // The folder grant of an identifier, or none when the grant is no longer known.
    using FindRoot = std::function<std::optional<AuthorizedScanRoot>(const QUuid& identifier)>;
    using CurrentDate = std::function<QDateTime()>;

    explicit InterruptedCleanupRecovery(FindRoot findRoot, ScanRootAccess rootAccess = ScanRootAccess::host(),
                                        CurrentDate currentDate = &QDateTime::currentDateTimeUtc);

    // Never throws: what cannot be done is logged. A transaction whose folder cannot be
    // reached now stays as it is, so the next opening tries again and counts it then. Returns
    // what the ended transactions' items had deleted, with the bytes their receipts counted.
    InterruptedRemovalSweep::CutShortRemovals recover(RecoveryVaultStore& store) const;

private:
    struct Tally;
    void recoverTransaction(RecoveryVaultStore& store, CleanupTransactionRecord transaction,
                            InterruptedRemovalSweep::CutShortRemovals& cutShort) const;
    void recoverItem(const RecoveryVaultItemRecord& item, Tally& tally) const;
    static void putBack(const ItemRemovalStep& staged, const QString& originalName, Tally& tally);
    static void finishDeletion(const ItemRemovalStep& staged, Tally& tally);

    FindRoot findRoot_;
    ScanRootAccess rootAccess_;
    CurrentDate currentDate_;
};

} // namespace corvane
