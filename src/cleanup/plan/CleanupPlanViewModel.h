#pragma once

#include "cleanup/plan/CleanupConfirmationState.h"
#include "cleanup/plan/CleanupPlanItem.h"
#include "cleanup/plan/CleanupPlanLoadState.h"
#include "platform/foundation/DistributionEdition.h"
#include "storage/InventoryScanSession.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QThreadPool;

namespace corvane {

struct AuthorizedScanRoot;
class CleanupPlanRows;
class CleanupPreflightService;
class CleanupTransactionPreparationService;
class FileInventoryStore;

// The verified cleanup plan on the GUI thread: the newest finished scan with cleanable
// records becomes rows, each row gets a fresh preflight off the GUI thread, and the ticked
// rows become a prepared execution for the user to confirm. Operations never fail: every
// outcome, failure texts included, lands in the published fields. A newer load supersedes
// the running one, whose later results are dropped.
class CleanupPlanViewModel : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("cleanup/plan/CleanupPlanRows.h")
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

    // Published fields, in the order they are assigned.
    Q_PROPERTY(LoadState loadState READ publishedLoadState NOTIFY stateChanged)
    Q_PROPERTY(QString loadFailureMessage READ loadFailureMessage NOTIFY stateChanged)
    Q_PROPERTY(bool hasSession READ hasSession NOTIFY sessionChanged)
    // The items, one row each; it lives as long as the view model.
    Q_PROPERTY(corvane::CleanupPlanRows* rows READ rows CONSTANT)
    Q_PROPERTY(QStringList selectedItemIdentifiers READ selectedIdentifierList WRITE setSelectedIdentifierList NOTIFY
                   selectedItemIdentifiersChanged)
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY isCheckingChanged)
    Q_PROPERTY(qint64 checkedItemCount READ checkedItemCount NOTIFY checkedItemCountChanged)
    Q_PROPERTY(ConfirmationState confirmationState READ publishedConfirmationState NOTIFY confirmationStateChanged)
    Q_PROPERTY(QString confirmationFailureMessage READ confirmationFailureMessage NOTIFY confirmationStateChanged)

public:
    // The cases of CleanupPlanLoadState and CleanupConfirmationState, as QML reads them.
    enum class LoadState { Loading, Empty, Loaded, Failed };
    Q_ENUM(LoadState)
    enum class ConfirmationState { Idle, Preparing, Ready, Failed };
    Q_ENUM(ConfirmationState)

    // Builds one extra preflight worker like the application's own service, with empty caches.
    using MakeWorker = std::function<std::shared_ptr<CleanupPreflightService>()>;
    using ActiveProcessorCount = std::function<int()>;

    // Up to 400 consecutive records go to a worker at a time.
    static constexpr qsizetype batchSize = 400;

    // Without a preparation service, a local one is made around `preflightService`.
    // `activeProcessorCount` and `makeWorker` default to the host's; `pool` to the cleanup work pool.
    CleanupPlanViewModel(std::shared_ptr<FileInventoryStore> store,
                         std::shared_ptr<CleanupPreflightService> preflightService,
                         std::shared_ptr<CleanupTransactionPreparationService> preparationService,
                         QString applicationVersion, DistributionEdition edition,
                         ActiveProcessorCount activeProcessorCount = {}, MakeWorker makeWorker = {},
                         QThreadPool* pool = nullptr, QObject* parent = nullptr);
    ~CleanupPlanViewModel() override;

    const CleanupPlanLoadState& state() const { return state_; }
    const std::optional<InventoryScanSession>& session() const { return session_; }
    const QList<CleanupPlanItem>& items() const { return items_; }
    const QSet<QString>& selectedItemIdentifiers() const { return selectedItemIdentifiers_; }
    bool isChecking() const { return isChecking_; }
    qint64 checkedItemCount() const { return checkedItemCount_; }
    const CleanupConfirmationState& confirmationState() const { return confirmationState_; }

    // Callers may replace the selection at any time; there is no other selection operation.
    void setSelectedItemIdentifiers(const QSet<QString>& identifiers);

    // Rebuilds the plan from the newest eligible scan and checks every row. `excludedPrefixes`
    // are relative paths pinned as never to be cleaned; rows of `selectedRuleIdentifiers`
    // that pass are ticked.
    void loadPlan(const QList<AuthorizedScanRoot>& roots, const QSet<QString>& excludedPrefixes,
                  const QSet<QString>& selectedRuleIdentifiers);
    // Prepares the ticked rows; does nothing unless a plan is loaded.
    void prepareCleanup(const QList<AuthorizedScanRoot>& roots);
    // Stops the running load and preparation, as when the page that started them goes away:
    // nothing more is published, except that a running check shows as no longer checking.
    Q_INVOKABLE void cancel();

    LoadState publishedLoadState() const;
    QString loadFailureMessage() const { return state_.message(); }
    bool hasSession() const { return session_.has_value(); }
    CleanupPlanRows* rows() const { return rows_; }
    QStringList selectedIdentifierList() const;
    void setSelectedIdentifierList(const QStringList& identifiers);
    ConfirmationState publishedConfirmationState() const;
    QString confirmationFailureMessage() const { return confirmationState_.message(); }

Q_SIGNALS:
    void stateChanged();
    void sessionChanged();
    void itemsChanged();
    void selectedItemIdentifiersChanged();
    void isCheckingChanged();
    void checkedItemCountChanged();
    void confirmationStateChanged();

private:
    struct PlanLoad;
    struct Preparation;
    struct PlanSource;
    struct BatchResult;

    void receivePlanSource(const std::shared_ptr<PlanLoad>& load, PlanSource source);
    void startBatch(const std::shared_ptr<PlanLoad>& load, std::size_t workerIndex);
    void receiveBatch(const std::shared_ptr<PlanLoad>& load, BatchResult result);
    void finishChecks(const std::shared_ptr<PlanLoad>& load);
    bool isCurrent(const std::shared_ptr<PlanLoad>& load) const;
    void stopRunningWork();

    void setState(CleanupPlanLoadState state);
    void setSession(std::optional<InventoryScanSession> session);
    void setItems(QList<CleanupPlanItem> items);
    void setChecking(bool checking);
    void setCheckedItemCount(qint64 count);
    void setConfirmationState(CleanupConfirmationState state);

    std::shared_ptr<FileInventoryStore> store_;
    std::shared_ptr<CleanupPreflightService> preflightService_;
    std::shared_ptr<CleanupTransactionPreparationService> preparationService_;
    QString applicationVersion_;
    DistributionEdition edition_;
    ActiveProcessorCount activeProcessorCount_;
    MakeWorker makeWorker_;
    QThreadPool* pool_;

    CleanupPlanLoadState state_ = CleanupPlanLoadState::loading();
    std::optional<InventoryScanSession> session_;
    QList<CleanupPlanItem> items_;
    QSet<QString> selectedItemIdentifiers_;
    bool isChecking_ = false;
    qint64 checkedItemCount_ = 0;
    CleanupConfirmationState confirmationState_ = CleanupConfirmationState::idle();

    std::shared_ptr<PlanLoad> load_;
    std::shared_ptr<Preparation> preparation_;
    CleanupPlanRows* rows_;
};

} // namespace corvane
