#pragma once

#include "cleanup/execution/CleanupService.h"
#include "cleanup/recovery/RecoveryStates.h"

#include <QDateTime>
#include <QString>

#include <cstddef>
#include <functional>

namespace corvane {

class CleanupOutcomeRecorder;
class CleanupPreflightService;
class RecoveryVaultStore;
struct CleanupReceiptRecord;
struct CleanupTransactionRecord;
struct RecoveryVaultItemRecord;

// What one kind of cleanup service does differently inside the common run.
class CleanupRunSteps {
public:
    virtual ~CleanupRunSteps() = default;

    // The service's own checks, after the plan checks and before anything is written.
    virtual void checkBeforeRun(const std::vector<CleanupExecutionItem>& items) = 0;
    // Whether the item handed in is still the stored plan entry it claims to be.
    virtual bool matchesPlan(const RecoveryVaultItemRecord& stored, const CleanupExecutionItem& item,
                             const CleanupTransactionRecord& transaction) const = 0;
    // Acts on an item whose fresh preflight passed, records its outcome with the receipt
    // through `recorder` (which updates `stored` once it is written) and returns the receipt
    // as recorded. Throwing ends the run as failed.
    virtual CleanupReceiptRecord act(RecoveryVaultItemRecord& stored, const CleanupExecutionItem& item,
                                     const CleanupReceiptRecord& receipt, CleanupOutcomeRecorder& recorder) = 0;
    // How many items' outcomes may be written in one commit; more than one only where an item
    // held back waits where the next opening finds it.
    virtual std::size_t largestOutcomeGroup() const { return 1; }
};

struct CleanupRunServices {
    RecoveryVaultStore& store;
    CleanupPreflightService& preflightService;
    std::function<QDateTime()> currentDate;
    std::function<bool()> shouldStop; // empty: never stop
};

// The sequence every cleanup service follows: the plan checks, the transaction stored as
// cleaning, each stored item matched, re-checked and handled in the store's order with a
// progress report after it, the stop query between items, and the transaction stored as
// completed, or as failed before the first error is passed on.
CleanupExecutionResult runCleanup(const CleanupRunServices& services, CleanupRunSteps& steps,
                                  const QUuid& transactionIdentifier, const std::vector<CleanupExecutionItem>& items,
                                  const CleanupService::ProgressHandler& progress);

// Records one item's outcome with the receipt's matching count raised by one and returns that
// receipt; `stored` becomes the outcome once it is written. `state` is skipped or failed.
CleanupReceiptRecord recordItemOutcome(CleanupOutcomeRecorder& recorder, RecoveryVaultItemRecord& stored,
                                       RecoveryVaultItemState state, const QString& message,
                                       const CleanupReceiptRecord& receipt);

// Records the outcome of an item that was moved away from its place; `recorded` runs once it
// is written. When the store refuses it, the item is put back first: then the store's error
// passes on, or persistenceFailedAfterMove when the item could not be put back. On success
// `stored` becomes `outcome`.
void recordMovedItem(CleanupOutcomeRecorder& recorder, RecoveryVaultItemRecord& stored, RecoveryVaultItemRecord outcome,
                     const CleanupReceiptRecord& receipt, std::function<bool()> putBack,
                     std::function<void()> recorded = {});

// Where the bytes of a removed item went.
enum class ReclaimedSpace { recoverable, permanent };

// The receipt after one more item was removed and its allocated size reclaimed.
CleanupReceiptRecord receiptAfterRemoval(const CleanupReceiptRecord& receipt, qint64 allocatedSize,
                                         ReclaimedSpace reclaimed);

// The sentence of an item whose own file differs from the scan: it is skipped, not failed.
QString changedAfterScanMessage();

} // namespace corvane
