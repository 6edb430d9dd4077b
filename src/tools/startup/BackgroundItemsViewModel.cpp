/*
 * Drives the list of background items: scanning, filtering, sorting, ticking, removing and turning
 * on the helper that removal needs. Slow calls run as background work that captures shared
 * pointers and copied values, and their closing callbacks alone touch the model's fields. Removal
 * goes by tokens and ticks go by record ids, so the results of a removal are translated from one
 * to the other. Scans and removals exclude each other through isBusy, while helper requests have a
 * flag of their own and may run beside them.
 */
#include "tools/startup/BackgroundItemsViewModel.h"

#include "platform/concurrency/BackgroundWork.h"
#include "platform/foundation/AppError.h"
#include "tools/maintenance/MaintenanceExecutionError.h"
#include "tools/maintenance/PrivilegedMaintenanceHelperManaging.h"
#include "tools/startup/BackgroundItemRemovalError.h"
#include "tools/startup/BackgroundItemRemoving.h"
#include "tools/startup/BackgroundItemScanning.h"

#include <memory>
#include <optional>
#include <utility>

namespace corvane {

// What turning the helper on came to.
struct BackgroundItemsViewModel::HelperTurnOn {
    MaintenanceHelperStatus status = MaintenanceHelperStatus::notFound;
    bool neededApproval = false; // the approval was opened, so no registration error is shown
    QString registrationError; // empty when registering worked
    QString approvalError; // empty when asking for the approval worked
};

namespace {

// What asking for the approval came to: the status read after it, and why it could not be
// asked for (no polkit, say), empty when it was.
struct BackgroundHelperApproval {
    MaintenanceHelperStatus status = MaintenanceHelperStatus::notFound;
    QString error;
};

// Runs on the background thread, so a failure is returned as text rather than thrown. The status
// is read after a failed request too, so the caller gets the current one either way.
BackgroundHelperApproval askForHelperApproval(const PrivilegedMaintenanceHelperManaging& manager)
{
    BackgroundHelperApproval approval;
    try {
        manager.openApprovalSettings();
    } catch (const std::exception&) {
        approval.error = describeCurrentException();
    }
    // Approving here is done once the call returns, unlike a settings page left open.
    approval.status = manager.currentStatus();
    return approval;
}

} // namespace

// The manager is asked for its status during construction, so it must not be null.
BackgroundItemsViewModel::BackgroundItemsViewModel(
    std::shared_ptr<const BackgroundItemScanning> scanner, std::shared_ptr<const BackgroundItemRemoving> remover,
    std::shared_ptr<const PrivilegedMaintenanceHelperManaging> helperManager, QObject* parent)
    : StartupItemListViewModel(parent)
    , scanner_(std::move(scanner))
    , remover_(std::move(remover))
    , helperManager_(std::move(helperManager))
    , helperStatus_(helperManager_->currentStatus())
{
}

BackgroundItemsViewModel::~BackgroundItemsViewModel() = default;

void BackgroundItemsViewModel::setSelectedFilter(BackgroundItemFilter filter)
{
    // An unchanged value emits nothing, which keeps a two-way binding from looping.
    if (filter == selectedFilter_)
        return;
    selectedFilter_ = filter;
    Q_EMIT selectedFilterChanged();
}

void BackgroundItemsViewModel::setSelectedFilterName(const QString& name)
{
    // An unknown name leaves the current filter as it is.
    if (const std::optional<BackgroundItemFilter> filter = backgroundItemFilterFromString(name))
        setSelectedFilter(*filter);
}

void BackgroundItemsViewModel::setSort(BackgroundItemSort sort)
{
    if (sort == sort_)
        return;
    sort_ = sort;
    Q_EMIT sortChanged();
}

void BackgroundItemsViewModel::setSortName(const QString& name)
{
    if (const std::optional<BackgroundItemSort> sort = backgroundItemSortFromString(name))
        setSort(*sort);
}

QFuture<void> BackgroundItemsViewModel::scan()
{
    if (isBusy())
        return QtFuture::makeReadyFuture();
    // Earlier work and ticks are let go before the new scan starts, so an old selection cannot
    // carry over to records about to be replaced.
    tasks().abandon();
    clearTicks();
    setHelperStatus(helperManager_->currentStatus());
    setState(BackgroundItemsViewState::scanning());
    return runScan<QList<BackgroundItemRecord>>(
        [scanner = scanner_](std::stop_token stop) { return scanner->scan(std::move(stop)); },
        [this](QList<BackgroundItemRecord> records) {
            setRecords(std::move(records));
            // Comes after setRecords because it looks through the new records.
            keepFilterShowingRecords();
        },
        LetGo::unheard);
}

QFuture<void> BackgroundItemsViewModel::removeSelected()
{
    // The selection, the helper and a running task are checked in this order; the first two
    // failures are shown to the user, while a busy model just returns a finished future.
    const QList<BackgroundItemRecord> selected = selectedRecords();
    if (selected.isEmpty()) {
        setState(BackgroundItemsViewState::failed(
            BackgroundItemRemovalError(BackgroundItemRemovalError::Case::noSelection).description(),
            BackgroundItemsViewState::Failure::removing));
        return QtFuture::makeReadyFuture();
    }
    if (helperStatus_ != MaintenanceHelperStatus::enabled) {
        setState(BackgroundItemsViewState::failed(
            BackgroundItemRemovalError(BackgroundItemRemovalError::Case::helperNotEnabled).description(),
            BackgroundItemsViewState::Failure::removing));
        return QtFuture::makeReadyFuture();
    }
    if (isBusy())
        return QtFuture::makeReadyFuture();
    // Tokens are copied out before the work starts, so the background thread never reads the
    // records.
    QStringList tokens;
    for (const BackgroundItemRecord& record : selected)
        tokens.append(record.removalToken());
    // Tokens a failed removal took all the same; written by the work before its end is heard.
    auto removedBefore = std::make_shared<QStringList>();
    return runRemoval<QStringList>(
        [remover = remover_, tokens, removedBefore] {
            try {
                return remover->removeItems(tokens);
            } catch (const MaintenanceExecutionError& error) {
                *removedBefore = error.removedBefore();
                // Rethrown once the partial result is stored, so the removal still ends as failed
                // and the failure callback can drop what did go.
                throw;
            }
        },
        [this](const QStringList& removedTokens) {
            // As a set, a token reported twice counts once: two equal tokens give 1.
            const QSet<QString> removed(removedTokens.cbegin(), removedTokens.cend());
            dropRecordsOf(removed);
            return static_cast<int>(removed.size());
        },
        // The rest stay ticked.
        [this, removedBefore] { dropRecordsOf(QSet<QString>(removedBefore->cbegin(), removedBefore->cend())); },
        LetGo::unheard);
}

QFuture<void> BackgroundItemsViewModel::turnOnHelper()
{
    // approveHelper tests and sets the same flag, so registering and asking for approval never
    // overlap.
    if (helperStatus_ == MaintenanceHelperStatus::enabled || turningOnHelper_)
        return QtFuture::makeReadyFuture();
    turningOnHelper_ = true;
    // Beside the task rather than as it: the helper may be turned on while a scan runs.
    return runInBackgroundTracked<HelperTurnOn>(
        this, WorkPriority::userInitiated,
        [manager = helperManager_] {
            HelperTurnOn turnOn;
            // A registration error is held rather than ending the work, because the status read
            // next decides whether it matters.
            try {
                manager->registerHelper();
            } catch (const std::exception&) {
                turnOn.registrationError = describeCurrentException();
            }
            turnOn.status = manager->currentStatus();
            turnOn.neededApproval = turnOn.status == MaintenanceHelperStatus::requiresApproval;
            if (turnOn.neededApproval) {
                const BackgroundHelperApproval approval = askForHelperApproval(*manager);
                turnOn.status = approval.status;
                turnOn.approvalError = approval.error;
            }
            return turnOn;
        },
        [this](HelperTurnOn turnOn) {
            turningOnHelper_ = false;
            setHelperStatus(turnOn.status);
            // When approval was needed, its own outcome replaces the registration error. If
            // registering failed with the status at requiresApproval and the approval then worked,
            // no error is shown.
            const QString& error = turnOn.neededApproval ? turnOn.approvalError : turnOn.registrationError;
            if (!error.isEmpty())
                setState(BackgroundItemsViewState::failed(error, BackgroundItemsViewState::Failure::turningOnHelper));
        });
}

QFuture<void> BackgroundItemsViewModel::approveHelper()
{
    // Unlike turnOnHelper, this registers nothing and goes straight to the approval request.
    if (helperStatus_ == MaintenanceHelperStatus::enabled || turningOnHelper_)
        return QtFuture::makeReadyFuture();
    turningOnHelper_ = true;
    return runInBackgroundTracked<BackgroundHelperApproval>(
        this, WorkPriority::userInitiated, [manager = helperManager_] { return askForHelperApproval(*manager); },
        [this](const BackgroundHelperApproval& approval) {
            turningOnHelper_ = false;
            setHelperStatus(approval.status);
            // Asking could not even start: the page says why, or the button would do nothing.
            if (!approval.error.isEmpty())
                setState(BackgroundItemsViewState::failed(approval.error,
                                                          BackgroundItemsViewState::Failure::turningOnHelper));
        });
}

void BackgroundItemsViewModel::refreshHelperStatus()
{
    setHelperStatus(helperManager_->currentStatus());
}

void BackgroundItemsViewModel::toggleSelection(const BackgroundItemRecord& record)
{
    // Ticks are frozen while a task runs, and a record the helper would refuse cannot be ticked,
    // so it never reaches removeSelected from here.
    if (isBusy() || !record.isRemovable())
        return;
    toggleTick(record.id());
}

void BackgroundItemsViewModel::toggleSelectionOf(const QString& recordId)
{
    // An id with no record, such as one dropped meanwhile, is ignored.
    if (const BackgroundItemRecord* record = recordOf(records_, recordId))
        toggleSelection(*record);
}

void BackgroundItemsViewModel::setHelperStatus(MaintenanceHelperStatus status)
{
    if (status == helperStatus_)
        return;
    helperStatus_ = status;
    Q_EMIT helperStatusChanged();
}

// Takes the records of removed tokens out of the list, for a finished removal and for a partly
// failed one alike.
void BackgroundItemsViewModel::dropRecordsOf(const QSet<QString>& tokens)
{
    if (tokens.isEmpty())
        return;
    QList<BackgroundItemRecord> kept;
    QSet<QString> droppedIDs;
    for (const BackgroundItemRecord& record : std::as_const(records_)) {
        // A token holds only kind and label, so two files sharing both are dropped together, each
        // under its own id.
        if (tokens.contains(record.removalToken()))
            droppedIDs.insert(record.id());
        else
            kept.append(record);
    }
    setRecords(std::move(kept));
    // Only the dropped ids lose their ticks; what was not removed stays selected for another try.
    untick(droppedIDs);
    // A record's identity is the standardized path of the file that went with it.
    if (!droppedIDs.isEmpty())
        Q_EMIT removedFromDisk(RemovedPaths(droppedIDs.values()));
}

void BackgroundItemsViewModel::keepFilterShowingRecords()
{
    const auto showsAny = [this](BackgroundItemFilter filter) {
        for (const BackgroundItemRecord& record : std::as_const(records_)) {
            if (matches(filter, record))
                return true;
        }
        return false;
    };
    if (showsAny(selectedFilter_))
        return;
    // The list begins with `all`, which matches any record. With userAgent selected and only
    // system daemons found, the filter becomes `all`; with no records at all nothing matches and
    // the choice stays.
    for (const BackgroundItemFilter filter : allBackgroundItemFilters()) {
        if (showsAny(filter)) {
            setSelectedFilter(filter);
            return;
        }
    }
}

} // namespace corvane
