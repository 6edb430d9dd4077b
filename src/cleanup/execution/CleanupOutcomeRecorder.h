#pragma once

#include "cleanup/recovery/CleanupReceiptRecord.h"
#include "cleanup/recovery/RecoveryVaultItemRecord.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace corvane {

class RecoveryVaultStore;

// Writes the items' outcomes of one cleanup run, each with the receipt as it stands after it.
// With room for more than one it holds them back and writes a group in one commit: the items
// stay where their outcome says they were taken (a moved item under its staging name) until
// the group is on disk, so a run killed in between leaves only what the next opening puts back.
class CleanupOutcomeRecorder {
public:
    // Put back a moved item whose outcome could not be written: true when it is in place again.
    using PutBack = std::function<bool()>;
    // What happens to an item once its outcome is on disk, such as deleting its staged entry.
    using Recorded = std::function<void()>;

    CleanupOutcomeRecorder(RecoveryVaultStore& store, std::size_t largestGroup);
    ~CleanupOutcomeRecorder();
    CleanupOutcomeRecorder(const CleanupOutcomeRecorder&) = delete;
    CleanupOutcomeRecorder& operator=(const CleanupOutcomeRecorder&) = delete;

    // Records `outcome` with `receipt`, at once or with the group; `stored` becomes `outcome`
    // once written. A refused write puts every held moved item back and passes the store's
    // error on, or persistenceFailedAfterMove when one of them could not be put back.
    void record(RecoveryVaultItemRecord& stored, RecoveryVaultItemRecord outcome, const CleanupReceiptRecord& receipt,
                PutBack putBack = {}, Recorded recorded = {});
    // Whether the group held back is as large as it may grow now.
    bool groupIsFull() const;
    std::size_t heldCount() const { return held_.size(); }
    // The receipt of the last write that went through, if any did.
    const std::optional<CleanupReceiptRecord>& lastWrittenReceipt() const { return lastWritten_; }
    // Writes what is held in one commit, then lets each item's `recorded` step run. The next
    // group may be twice as large, up to the largest.
    void writeHeld();

private:
    struct Held {
        RecoveryVaultItemRecord* stored;
        RecoveryVaultItemRecord outcome;
        PutBack putBack;
        Recorded recorded;
    };

    RecoveryVaultStore& store_;
    const std::size_t largestGroup_;
    // The first outcome is written alone; groups then double: a short run waits on few held
    // outcomes, and a refused write puts back few items.
    std::size_t group_ = 1;
    std::vector<Held> held_;
    CleanupReceiptRecord receipt_;
    std::optional<CleanupReceiptRecord> lastWritten_;
};

} // namespace corvane
