/*
 * Turns the view model's state into one screen choice and the texts, figures and rows the page
 * binds to. A new state, the developer files switch and the cleaning flag all lead to refresh,
 * which recomputes everything in one pass, fills the child models and then emits changed once.
 * Storage runs on a separate path through refreshStorage and storageChanged, so a new snapshot
 * leaves the screen alone. Quick fixes go straight to the tune-up model and touch none of these
 * fields.
 */
#include "SmartScanPageModel.h"

#include "SmartScanPlaceListModel.h"
#include "platform/foundation/ValueRowsModel.h"
#include "status/StorageStatusModel.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "tools/smartscan/screens/SmartScanScreenFigures.h"
#include "tools/tuneup/TuneUpModel.h"
#include "ui/PhaseName.h"

#include <QVariant>

namespace corvane {

using namespace smartscan_screens;
using Case = SmartScanState::Case;

SmartScanPageModel::SmartScanPageModel(QObject* parent)
    : QObject(parent)
    , places_(new SmartScanPlaceListModel(this))
    , checkups_(new SmartScanCheckupListModel(this))
    , quickFixRows_(ValueRowsModel::forRoles<QuickFixRole>(this))
{
    // Both refreshes run before a view model or storage model is set, so the page starts from the
    // idle state and its Start screen. The child models must exist by now, as refresh fills them.
    refresh();
    refreshStorage();
}

SmartScanPageModel::~SmartScanPageModel() = default;

QAbstractItemModel* SmartScanPageModel::quickFixRowsModel() const
{
    return quickFixRows_;
}

bool SmartScanPageModel::hasQuickFixRows() const
{
    return quickFixRows_->rowCount() > 0;
}

void SmartScanPageModel::setViewModel(SmartScanViewModel* viewModel)
{
    if (viewModel_.rebind(viewModel, &SmartScanViewModel::stateChanged, this, &SmartScanPageModel::refresh)) {
        Q_EMIT viewModelChanged();
        // The binding reports later state changes only; the state the new view model is already in
        // has to be read here.
        refresh();
    }
}

StorageStatusModel* SmartScanPageModel::storageStatus() const
{
    return storageStatus_;
}

void SmartScanPageModel::setStorageStatus(StorageStatusModel* model)
{
    if (storageStatus_.rebind(model, &StorageStatusModel::snapshotChanged, this, &SmartScanPageModel::refreshStorage)) {
        Q_EMIT storageStatusChanged();
        refreshStorage();
    }
}

void SmartScanPageModel::setDeveloperFilesShown(bool shown)
{
    if (shown == developerFilesShown_)
        return;
    developerFilesShown_ = shown;
    refresh();
}

void SmartScanPageModel::setCleaning(bool cleaning)
{
    if (cleaning == isCleaning_)
        return;
    isCleaning_ = cleaning;
    refresh();
}

QObject* SmartScanPageModel::tuneUp() const
{
    return tuneUp_;
}

void SmartScanPageModel::setTuneUp(QObject* tuneUp)
{
    // An object of another type casts to null and so clears the tune-up model, as passing null
    // does.
    auto* model = qobject_cast<TuneUpModel*>(tuneUp);
    if (model == tuneUp_)
        return;
    tuneUp_ = model;
    Q_EMIT tuneUpChanged();
}

void SmartScanPageModel::runQuickFixes()
{
    if (tuneUp_)
        runQuickFixes(*tuneUp_);
}

QFuture<void> SmartScanPageModel::runQuickFixes(TuneUpModel& tuneUp)
{
    // An empty list runs nothing, where no list would run every runnable fix.
    return tuneUp.run(tuneUp.smartScanFixes());
}

// Desk, AllTidy, Verifying, Done, Stopped, Failed and Nothing share one key, so moving between
// them leaves the section unchanged.
QString SmartScanPageModel::section() const
{
    switch (screen_) {
    case Screen::Start:
        return QStringLiteral("start");
    case Screen::Scanning:
        return QStringLiteral("scan");
    case Screen::Cleaning:
        return QStringLiteral("clean");
    default:
        return QStringLiteral("content");
    }
}

void SmartScanPageModel::refresh()
{
    // One state serves the whole pass, so screen, figures and messages agree; no view model counts
    // as idle.
    const SmartScanState state = viewModel_ ? viewModel_->state() : SmartScanState::idle();
    const Case current = state.current();
    // The case is carried over by its number, so both enums must keep their cases in the same
    // order.
    contentPhase_ = phaseName(QVariant::fromValue(SmartScanViewModel::State(int(current))));
    isStartBlocked_ = current == Case::scanning || current == Case::paused;

    // The first of the page's rules that applies.
    const SmartScanReport* report = state.report();
    // The order of the branches decides: with isCleaning_ set, completed still gives Start, while
    // scanComplete gives Cleaning.
    if (current == Case::idle || current == Case::scanning || current == Case::paused || current == Case::completed
        || current == Case::completedLimited) {
        screen_ = Screen::Start;
    } else if (current == Case::preparing || current == Case::scanningAll) {
        screen_ = Screen::Scanning;
    } else if (isCleaning_) {
        screen_ = Screen::Cleaning;
    } else if (current == Case::reviewing || (report && !report->cleanupFindings().isEmpty())) {
        // A report with cleanup findings wins over the cases below: scanComplete with 3 findings
        // lands here, with none it reaches AllTidy. Reviewing needs no report.
        screen_ = Screen::Desk;
    } else if (current == Case::scanComplete) {
        screen_ = Screen::AllTidy;
    } else if (current == Case::verifying) {
        screen_ = Screen::Verifying;
    } else if (current == Case::optimizationComplete) {
        screen_ = Screen::Done;
    } else if (current == Case::cancelled) {
        screen_ = Screen::Stopped;
    } else if (current == Case::failed) {
        screen_ = Screen::Failed;
    } else {
        screen_ = Screen::Nothing;
    }

    // Preparing shows a progress whose modules both wait.
    const SmartScanProgress progress = state.smartScanProgress() ? *state.smartScanProgress() : SmartScanProgress{};
    const ScanningFigures scanning = ScanningFigures::of(progress);
    scanFraction_ = scanning.fraction;
    scanLocation_ = scanning.location;
    scanFoundBytes_ = scanning.foundBytes;
    places_->setRows(SmartScanPlace::places(
        progress.cleanupProgress ? progress.cleanupProgress->findings : QList<ScanFinding>(),
        progress.finishedCategories, developerFilesShown_ ? QSet<QString>() : SmartScanPlace::developerTitles()));

    failureMessage_ = state.failure() ? state.failure()->issue.message() : QString();
    allTidyMessage_ = report ? smartscan_screens::allTidyMessage(*report) : QString();
    // The desk shows them while the review holds the report in its plan.
    const SmartScanReport* checked = report ? report : (state.plan() ? &state.plan()->report : nullptr);
    showsCheckups_ = checked && smartscan_screens::showsCheckups(checked->checkups);
    checkups_->setRows(checked ? checkupPills(checked->checkups) : QList<CheckupPill>());
    approvedLine_ =
        current == Case::verifying && state.plan() ? smartscan_screens::approvedLine(*state.plan()) : QString();
    const SmartOptimizationResult* result = state.optimizationResult();
    // A state without a result resets these, so the figures of an earlier clean don't linger.
    doneFreedBytes_ = result ? result->freedBytes() : 0;
    doneTitle_ = result ? smartscan_screens::doneTitle(*result) : QString();
    doneDetail_ = result ? smartscan_screens::doneDetail(*result) : QString();
    // The four values of a row follow the order of QuickFixRole: title, status, symbol, needs
    // attention.
    QList<ValueRowsModel::Row> fixRows;
    for (const QuickFixLine& line : result ? quickFixLines(*result) : QList<QuickFixLine>())
        fixRows.append({line.title, line.status, line.symbolName, line.needsAttention});
    quickFixRows_->setRows(std::move(fixRows));
    const std::optional<ScanResult>* partial = state.cancelledPartialResult();
    // A null pointer and an empty optional both mean that there is no partial result to mention.
    stoppedMessage_ = smartscan_screens::stoppedMessage(partial && partial->has_value());
    // Emitted last, when fields and rows are complete, since handlers may read them at once; it
    // fires even if nothing differs.
    Q_EMIT changed();
}

void SmartScanPageModel::refreshStorage()
{
    // Without a model the footer is built from an empty snapshot, which replaces the figures of a
    // model taken away.
    const StorageFooter footer =
        StorageFooter::of(storageStatus_ ? storageStatus_->snapshot() : std::optional<StorageCapacitySnapshot>());
    storageUsed_ = footer.used;
    storageFree_ = footer.free;
    storageTotal_ = footer.total;
    storageUsedFraction_ = footer.usedFraction;
    Q_EMIT storageChanged();
}

} // namespace corvane
