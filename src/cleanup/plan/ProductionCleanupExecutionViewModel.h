#pragma once

#include "cleanup/execution/CleanupExecutionCoordinatorState.h"
#include "platform/foundation/DistributionEdition.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <stop_token>
#include <vector>

class QThreadPool;

namespace corvane {

class CleanupExecutionCoordinator;
class CleanupService;
class CleanupStopController;
class DiskWorkCoordinator;
class RecoveryRestorationStore;
class RecoveryVaultStore;
struct AuthorizedScanRoot;
struct PreparedCleanupExecution;

// What every stage builds afresh around its coordinator; lives exactly as long as it.
struct CleanupStageMachinery {
    std::shared_ptr<CleanupStopController> stopController;
    std::shared_ptr<CleanupService> cleanupService; // reads stopController between items
    std::function<void(const std::vector<AuthorizedScanRoot>&)> rootValidator;
};

// The application's machinery: a verified-deletion service over a new local preflight
// service, with the coordinator's standard folder check.
CleanupStageMachinery makeProductionCleanupStageMachinery(const std::shared_ptr<RecoveryVaultStore>& store);

// Runs a prepared verified cleanup on the GUI thread's behalf: stages it in a new coordinator,
// confirms it under the shared disk-work turn, purges expired vault items after a cleanup that
// returned, and republishes every coordinator state. Operations never fail; every outcome,
// failure texts included, is published in the state. States of a coordinator that was reset
// or replaced are dropped.
class ProductionCleanupExecutionViewModel : public QObject {
    Q_OBJECT

    Q_PROPERTY(StateKind stateKind READ stateKind NOTIFY stateChanged)
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY stateChanged)
    Q_PROPERTY(qint64 readyItemCount READ readyItemCount NOTIFY stateChanged)
    Q_PROPERTY(qint64 readySelectedBytes READ readySelectedBytes NOTIFY stateChanged)
    Q_PROPERTY(qint64 completedItemCount READ completedItemCount NOTIFY stateChanged)
    Q_PROPERTY(qint64 totalItemCount READ totalItemCount NOTIFY stateChanged)
    Q_PROPERTY(QString currentItemName READ currentItemName NOTIFY stateChanged)
    Q_PROPERTY(qint64 processedItemCount READ processedItemCount NOTIFY stateChanged)
    Q_PROPERTY(qint64 skippedItemCount READ skippedItemCount NOTIFY stateChanged)
    Q_PROPERTY(qint64 failedItemCount READ failedItemCount NOTIFY stateChanged)
    Q_PROPERTY(bool isConfirming READ isConfirming NOTIFY isConfirmingChanged)

public:
    // The cases of CleanupExecutionCoordinatorState, as QML reads them.
    enum class StateKind { Idle, Staging, AwaitingConfirmation, Cleaning, StoppingAfterCurrentItem, Completed, Failed };
    Q_ENUM(StateKind)

    using MakeStageMachinery = std::function<CleanupStageMachinery(const std::shared_ptr<RecoveryVaultStore>&)>;
    using PurgeExpiredItems = std::function<void(const std::shared_ptr<RecoveryVaultStore>&, DistributionEdition)>;

    static QString storeUnavailableMessage() { return QStringLiteral("The cleanup history database is unavailable."); }

    // `store` is absent when the recovery database could not be opened. `makeMachinery`
    // defaults to the application's, `purge` to purgeExpiredRecoveryVaultItems, `pool` to the
    // cleanup work pool; its threads block on the disk-work turn and on the cleanup. `diskWork`
    // is the application's, which lives as long as the process: a confirmation may still be
    // finishing after the view model is gone.
    ProductionCleanupExecutionViewModel(std::shared_ptr<RecoveryRestorationStore> store, DistributionEdition edition,
                                        DiskWorkCoordinator& diskWork, MakeStageMachinery makeMachinery = {},
                                        PurgeExpiredItems purge = {}, QThreadPool* pool = nullptr,
                                        QObject* parent = nullptr);
    ~ProductionCleanupExecutionViewModel() override;

    const CleanupExecutionCoordinatorState& state() const { return state_; }
    bool isConfirming() const { return isConfirming_; }
    // The coordinator of the cleanup staged last, if still held.
    const std::shared_ptr<CleanupExecutionCoordinator>& coordinator() const { return coordinator_; }

    // Asks the held coordinator to reset (a refusal is ignored), drops it and shows idle.
    Q_INVOKABLE void reset();
    // Builds a new coordinator for the execution and stages it; the outcome arrives in state.
    void stage(const PreparedCleanupExecution& execution);
    // Only from awaitingConfirmation, with a coordinator and no confirmation running.
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void requestStop();
    // Gives up waiting for the disk-work turn, as when the page that confirmed goes away.
    // A cleanup that already runs is stopped only through requestStop.
    Q_INVOKABLE void cancel();

    StateKind stateKind() const;
    QString failureMessage() const;
    qint64 readyItemCount() const;
    qint64 readySelectedBytes() const;
    qint64 completedItemCount() const;
    qint64 totalItemCount() const;
    QString currentItemName() const;
    qint64 processedItemCount() const;
    qint64 skippedItemCount() const;
    qint64 failedItemCount() const;

Q_SIGNALS:
    void stateChanged();
    void isConfirmingChanged();

private:
    struct ConfirmOutcome;

    void publish(CleanupExecutionCoordinatorState state);
    void publishFailure(const QString& message);
    void setConfirming(bool confirming);
    void finishConfirm(quint64 generation, const ConfirmOutcome& outcome);
    const CleanupExecutionProgress* shownProgress() const;
    const CleanupReceiptRecord* shownReceipt() const;

    std::shared_ptr<RecoveryRestorationStore> store_;
    DistributionEdition edition_;
    DiskWorkCoordinator& diskWork_;
    MakeStageMachinery makeMachinery_;
    PurgeExpiredItems purge_;
    QThreadPool* pool_;

    CleanupExecutionCoordinatorState state_;
    std::shared_ptr<CleanupExecutionCoordinator> coordinator_;
    quint64 generation_ = 0; // of the held coordinator; its observer's states carry it
    bool isConfirming_ = false;
    std::shared_ptr<std::stop_source> confirmStop_;
};

} // namespace corvane
