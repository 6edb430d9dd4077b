/*
 * Stands between the page and the tool's view model: the getters read the bound view model at each
 * call and fall back to a neutral value when none is bound. Changes of the view model come in as
 * signals and go out as this object's own, the ones about phase, done page and alert through
 * stateDidChange. Removal runs from requestRemoval through the dialog to the confirm answer, which
 * measures the free space before it starts the deletion. That measurement is kept here and in the
 * view model, so that binding the view model again can restore it.
 */
#include "tools/largefiles/view/LargeOldFilesPageModel.h"

#include "platform/foundation/AppPaths.h"
#include "platform/system/VolumeCapacity.h"
#include "tools/largefiles/LargeOldFilesViewModel.h"
#include "tools/largefiles/view/LargeOldPageRules.h"
#include "tools/largefiles/view/LargeOldScanningRules.h"
#include "ui/MinuteTick.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QScopedValueRollback>
#include <QUrl>

namespace corvane {

LargeOldFilesPageModel::LargeOldFilesPageModel(QObject* parent)
    : LargeOldFilesPageModel(Environment{}, parent)
{
}

LargeOldFilesPageModel::LargeOldFilesPageModel(Environment environment, QObject* parent)
    : QObject(parent)
    , environment_(std::move(environment))
    , removal_(new LFRemovePresentation(this))
{
    // "1.2 GB · 5 minutes ago" stays true while the start page is open.
    connect(&MinuteTick::shared(), &MinuteTick::minutePassed, this, &LargeOldFilesPageModel::idleTagChanged);
    // The home path is read once, here, while the capacity is asked for at each call, so a
    // measurement reflects the moment of the removal.
    if (!environment_.homeFreeSpace) {
        environment_.homeFreeSpace = [home = AppPaths::fromEnvironment().home()] {
            return volumeAvailableCapacity(QUrl::fromLocalFile(home));
        };
    }
    // `resolve` decides for the whole access: without it, anything else set in the given access is
    // replaced too.
    if (!environment_.access.resolve)
        environment_.access = ScanRootAccess::host();
}

LargeOldFilesPageModel::~LargeOldFilesPageModel() = default;

QObject* LargeOldFilesPageModel::viewModelObject() const
{
    return viewModel_.data();
}

void LargeOldFilesPageModel::setViewModelObject(QObject* object)
{
    // An object of another type casts to null and is treated like unbinding.
    setViewModel(qobject_cast<LargeOldFilesViewModel*>(object));
}

// Binds the page to a view model, or to none when null. The callback makes the connections and
// lists them in `made` for the binding; nothing below runs when the binding reports no change.
void LargeOldFilesPageModel::setViewModel(LargeOldFilesViewModel* viewModel)
{
    using Model = LargeOldFilesViewModel;
    const bool rebound = viewModel_.rebind(viewModel, [this](Model& model, ViewModelConnections& made) {
        const auto changed = [this] { stateDidChange(); };
        // All of these feed phase, done page or alert, so one handler serves them. The derived
        // records are among them because offersReviewRemaining depends on whether any are left.
        for (auto signal : {&Model::stateChanged, &Model::isScanningPersonalFilesChanged, &Model::trashMessageChanged,
                            &Model::lastRemovedBytesChanged, &Model::lastRemovedCountChanged,
                            &Model::lastRemovalWasPermanentChanged, &Model::lastRemovalFailureCountChanged,
                            &Model::lastRemovalGoneCountChanged, &Model::derivedRecordsChanged})
            made << connect(&model, signal, this, changed);
        made << connect(&model, &Model::personalScanProgressChanged, this,
                        &LargeOldFilesPageModel::scanProgressChanged);
        made << connect(&model, &Model::personalScanFailureChanged, this, &LargeOldFilesPageModel::scanFailureChanged);
        made << connect(&model, &Model::lastScanChanged, this, &LargeOldFilesPageModel::idleTagChanged);
    });
    if (!rebound)
        return;
    // Restored before any signal goes out, since listeners to doneChanged read hasFreeBefore and
    // freeBefore at once.
    freeBefore_.restore(viewModel ? viewModel->freeSpaceBeforeLastRemoval() : std::nullopt);
    // The getters read straight from the view model, so a new one can change each of their values
    // and the signals go out without comparing. Only phaseChanged is held back, by stateDidChange,
    // when the phase text stays the same.
    Q_EMIT viewModelChanged();
    Q_EMIT idleTagChanged();
    stateDidChange();
    Q_EMIT scanProgressChanged();
    Q_EMIT scanFailureChanged();
}

QString LargeOldFilesPageModel::idleTag() const
{
    return viewModel_ ? viewModel_->lastScanSummary() : QStringLiteral("never checked");
}

void LargeOldFilesPageModel::stateDidChange()
{
    // Nothing is remembered while held, so whoever sets holdsPhase_ has to call this again after
    // clearing it.
    if (holdsPhase_)
        return;
    const QString now = phase();
    if (now != lastPhase_) {
        // Stored before the signal, so a listener that leads back here finds the new phase and
        // does not announce it twice.
        lastPhase_ = now;
        Q_EMIT phaseChanged();
    }
    Q_EMIT doneChanged();
    Q_EMIT alertChanged();
}

QObject* LargeOldFilesPageModel::removalObject() const
{
    return removal_;
}

QString LargeOldFilesPageModel::phase() const
{
    // Without a view model the page shows the same face as for an empty inventory.
    if (!viewModel_)
        return largeOldPhaseText(LargeOldPageFace::emptyInventory);
    return largeOldPhaseText(largeOldPageFace(viewModel_->isScanningPersonalFiles(), viewModel_->lastRemovedBytes(),
                                              viewModel_->hasTrashMessage(), viewModel_->state()));
}

QString LargeOldFilesPageModel::failureMessage() const
{
    return viewModel_ ? viewModel_->failureMessage() : QString();
}

bool LargeOldFilesPageModel::hasScanFraction() const
{
    // Tests that a fraction is there, not its value: a scan at 0 has a fraction, one that cannot
    // tell has none. The order matters, as each part is reached through the one before.
    return viewModel_ && viewModel_->personalScanProgress() && viewModel_->personalScanProgress()->fraction;
}

double LargeOldFilesPageModel::scanFraction() const
{
    // The 0 for an unknown share looks like a scan just begun; hasScanFraction tells the two
    // apart.
    return hasScanFraction() ? *viewModel_->personalScanProgress()->fraction : 0;
}

QString LargeOldFilesPageModel::scanDetail() const
{
    const std::optional<ScanProgress> progress = viewModel_ ? viewModel_->personalScanProgress() : std::nullopt;
    // Combines two different counts: the files in the scan's totals and the items scanned so far,
    // which is 0 until a progress has come.
    return largeOldScanDetail(largeOldScanTotals(progress).files, progress ? progress->scannedItemCount : 0);
}

QString LargeOldFilesPageModel::scanLocation() const
{
    return largeOldScanLocation(viewModel_ ? viewModel_->personalScanProgress() : std::nullopt);
}

double LargeOldFilesPageModel::scanFoundBytes() const
{
    // A double holds whole byte counts exactly up to 2^53, far more than a disk's worth.
    return double(largeOldScanTotals(viewModel_ ? viewModel_->personalScanProgress() : std::nullopt).bytes);
}

double LargeOldFilesPageModel::removedBytes() const
{
    return viewModel_ ? double(viewModel_->lastRemovedBytes()) : 0;
}

QString LargeOldFilesPageModel::doneDetail() const
{
    if (!viewModel_)
        return {};
    return largeOldDoneDetail(viewModel_->lastRemovedCount(), viewModel_->lastRemovalWasPermanent(),
                              viewModel_->lastRemovalGoneCount());
}

bool LargeOldFilesPageModel::hasDoneNote() const
{
    return largeOldDoneNote(viewModel_ ? viewModel_->lastRemovalFailureCount() : 0).has_value();
}

QString LargeOldFilesPageModel::doneNote() const
{
    return largeOldDoneNote(viewModel_ ? viewModel_->lastRemovalFailureCount() : 0).value_or(QString());
}

bool LargeOldFilesPageModel::hasFreeBefore() const
{
    // Whether a measurement exists is not enough: shownAfter is also told if the last removal was
    // permanent, and may answer with no value.
    return viewModel_ && freeBefore_.shownAfter(viewModel_->lastRemovalWasPermanent());
}

qint64 LargeOldFilesPageModel::freeBefore() const
{
    return viewModel_ ? freeBefore_.shownAfter(viewModel_->lastRemovalWasPermanent()).value_or(0) : 0;
}

bool LargeOldFilesPageModel::offersReviewRemaining() const
{
    return viewModel_ && !viewModel_->derivedRecords().records.isEmpty();
}

bool LargeOldFilesPageModel::showsAlert() const
{
    return viewModel_ && largeOldShowsRemovalAlert(viewModel_->hasTrashMessage(), viewModel_->lastRemovedBytes());
}

QString LargeOldFilesPageModel::alertMessage() const
{
    // The general sentence covers a read of the property while no message is waiting.
    if (!viewModel_ || !viewModel_->hasTrashMessage())
        return QStringLiteral("The operation finished.");
    return viewModel_->trashMessageText();
}

QString LargeOldFilesPageModel::scanFailure() const
{
    return viewModel_ ? viewModel_->personalScanFailure() : QString();
}

void LargeOldFilesPageModel::dismissScanFailure()
{
    if (viewModel_)
        viewModel_->dismissPersonalScanFailure();
}

void LargeOldFilesPageModel::reload()
{
    if (viewModel_)
        viewModel_->reload();
}

void LargeOldFilesPageModel::startPersonalScan()
{
    if (viewModel_)
        viewModel_->startPersonalScan();
}

void LargeOldFilesPageModel::stopPersonalScan()
{
    if (viewModel_)
        viewModel_->stopPersonalScan();
}

// Fills the dialog from the records ticked now and leaves the work to its confirm answer. Title,
// detail, size and illustration are worked out once, so they do not follow later changes of the
// ticks.
void LargeOldFilesPageModel::requestRemoval()
{
    if (!viewModel_)
        return;
    // One sorted list feeds count, detail and extensions, so the three describe the same files in
    // the same order.
    const QList<FileInventoryRecord> largestFirst = largeOldLargestFirst(viewModel_->selectedRecords());
    if (largestFirst.isEmpty())
        return;
    LFRemoveDialog::Content content;
    content.title = largeOldRemoveDialogTitle(largestFirst.size());
    content.detail = largeOldRemoveDialogDetail(largestFirst);
    content.bytes = viewModel_->selectedBytes();
    content.trashDetail = QStringLiteral("Put them back any time until you empty the Trash.");
    content.illustration = LFRemoveIllustration::files(largeOldRemoveDialogExtensions(largestFirst));
    content.defaultMethod = LFRemovalMethod::moveToTrash;

    LFRemovePresentation::PageAnswers answers;
    // The answer holds on to the view model the dialog was opened for, not to whichever is bound
    // when the user confirms. If that one has gone by then, nothing is measured or removed.
    answers.onConfirm = [this, model = viewModel_.guarded()](LFRemovalMethod method) {
        if (!model)
            return;
        // Measured before anything goes.
        freeBefore_.measure(method, environment_.homeFreeSpace);
        // Handed to the view model before the removal starts, so a page bound to it later finds
        // the figure through setViewModel.
        model->setFreeSpaceBeforeLastRemoval(freeBefore_.measured());
        // hasFreeBefore and freeBefore read the measurement just taken, and no signal of the view
        // model is relied on to announce it.
        Q_EMIT doneChanged();
        // The outcome arrives through the view model; the dialog closes at once.
        (void)model->moveSelectedToTrash(authorizedRoots(), method == LFRemovalMethod::deletePermanently);
    };
    removal_->present(std::move(content), std::move(answers));
}

void LargeOldFilesPageModel::dismissRemovalResult()
{
    if (viewModel_)
        viewModel_->dismissRemovalResult();
}

void LargeOldFilesPageModel::startOver()
{
    if (!viewModel_)
        return;
    {
        // The page moves once, from done to what follows: cleared first, the result would show
        // the list for a moment and build its whole page on the way.
        const QScopedValueRollback<bool> holding(holdsPhase_, true);
        // Both calls can make the view model signal, and each such signal ends at the held
        // stateDidChange.
        viewModel_->dismissRemovalResult();
        viewModel_->startOver();
    }
    // The hold ended with the inner scope, so this call gets through and announces phase, done
    // page and alert together. Inside that scope it would return at once and the page would stay
    // on its old face.
    stateDidChange();
}

QString LargeOldFilesPageModel::urlFor(const QString& recordId) const
{
    // The URL is worked out at each call from the roots as they are now, so a root granted or
    // withdrawn meanwhile counts. No view model, an unknown id and a record that cannot be located
    // all give "".
    if (!viewModel_)
        return {};
    const FileInventoryRecord* loaded = viewModel_->recordWithID(recordId);
    if (!loaded)
        return {};
    const std::optional<QUrl> url = largeOldRecordURL(*loaded, authorizedRoots(), environment_.access);
    return url ? url->toString() : QString();
}

} // namespace corvane
