#pragma once

#include "access/ScanRootAccess.h"
#include "cleanup/execution/CleanupExecutionCoordinatorState.h"
#include "cleanup/execution/CleanupExecutionItem.h"
#include "cleanup/execution/PreparedCleanupTransaction.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace corvane {

class CleanupService;
class CleanupStopController;
class RecoveryVaultStore;

// Drives one verified cleanup from its prepared draft to completed or failed: stages the draft
// in the recovery store, hands it to the cleanup service on confirmation, relays progress and
// stop requests, and tells its observer every state it enters, in order.
//
// Every operation blocks, so call it from a worker thread; several threads may call at once.
// One mutex makes each guard, the state change after it and the observer's notice a single
// step: a guard that fails changes nothing. The observer is called on the calling thread with
// that mutex held, so it must return promptly (hand the state to another thread) and must never
// call back into the coordinator. confirm runs the cleanup service without the mutex, so
// requestStop and the service's progress are served while it runs.
class CleanupExecutionCoordinator {
public:
    using CurrentDate = std::function<QDateTime()>;
    using StateObserver = std::function<void(const CleanupExecutionCoordinatorState&)>;
    // Re-checks the items' folders while staging; throws when one is no longer usable.
    using RootValidator = std::function<void(const std::vector<AuthorizedScanRoot>&)>;

    struct StagedExecution {
        PreparedCleanupTransaction draft;
        std::vector<CleanupExecutionItem> items;

        bool operator==(const StagedExecution&) const = default;
    };

    CleanupExecutionCoordinator(std::shared_ptr<RecoveryVaultStore> store,
                                std::shared_ptr<CleanupService> cleanupService,
                                std::shared_ptr<CleanupStopController> stopController,
                                CurrentDate currentDate = &QDateTime::currentDateTimeUtc,
                                StateObserver stateObserver = {},
                                RootValidator rootValidator = standardRootValidator(ScanRootAccess::host()));
    ~CleanupExecutionCoordinator();

    CleanupExecutionCoordinator(const CleanupExecutionCoordinator&) = delete;
    CleanupExecutionCoordinator& operator=(const CleanupExecutionCoordinator&) = delete;

    // From idle: checks the items and their folders, stores the draft and moves it on to
    // awaitingConfirmation. Throws CleanupExecutionCoordinatorError(invalidState) without any
    // change, or, after entering failed, the error that stopped the stage.
    CleanupExecutionReadySummary stage(const PreparedCleanupTransaction& draft,
                                       const std::vector<CleanupExecutionItem>& items);
    // From awaitingConfirmation: runs the cleanup service on this thread. Throws invalidState
    // without any change, or, after entering failed, the service's error.
    CleanupExecutionResult confirm();
    // Only while cleaning: the service finishes the item in hand and returns.
    void requestStop();
    // From completed, failed or idle back to idle; else throws invalidState.
    void reset();
    // The progress handler confirm hands to the cleanup service.
    void progress(const CleanupExecutionProgress& progress);

    CleanupExecutionCoordinatorState state() const;
    std::optional<StagedExecution> stagedExecution() const;

    // Each folder once, in order: it must resolve and be a folder, not a symbolic link.
    // Access started by a resolution is given back on every way out.
    static void validateAuthorizedRoots(const std::vector<AuthorizedScanRoot>& roots,
                                        const ScanRootAccess& access = ScanRootAccess::host());
    static RootValidator standardRootValidator(ScanRootAccess access = ScanRootAccess::host());
    // The items must be exactly the draft's, record for record; throws itemSetMismatch or the
    // draft validation's error.
    static void validateItemSet(const PreparedCleanupTransaction& draft,
                                const std::vector<CleanupExecutionItem>& items);

private:
    void enter(CleanupExecutionCoordinatorState state); // mutex held
    [[noreturn]] void failStage(const std::optional<CleanupTransactionRecord>& persisted,
                                CleanupReceiptRecord workingReceipt);
    [[noreturn]] void failConfirm(const QUuid& transactionIdentifier);

    const std::shared_ptr<RecoveryVaultStore> store_;
    const std::shared_ptr<CleanupService> cleanupService_;
    const std::shared_ptr<CleanupStopController> stopController_;
    const CurrentDate currentDate_;
    const StateObserver stateObserver_;
    const RootValidator rootValidator_;

    mutable std::mutex mutex_;
    CleanupExecutionCoordinatorState state_;
    std::optional<StagedExecution> stagedExecution_;
    std::optional<CleanupExecutionProgress> latestProgress_;
};

} // namespace corvane
