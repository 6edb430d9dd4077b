/*
 * Turns the state of the bound view model into the texts, counts and flags of the page, and the
 * page's input into calls on that view model. The getters here work out their value on each read
 * and fall back to a neutral one while no view model is bound; setViewModel relays the view
 * model's signals as the page's own, so bindings know when to read again. Removal takes two
 * stages: openRemoveDialog presents the choice, then confirmRemoval records the free space and
 * queues the removal. The dialog and the Shift anchor belong to the page and outlast a change of
 * view model.
 */
#include "ScreenshotFinderPageModel.h"

#include "platform/foundation/RemovingPhrase.h"
#include "tools/screenshots/view/ScreenshotPageTexts.h"

#include "platform/apps/FileManagerReveal.h"
#include "platform/apps/LocalFileActions.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/FilePathExtension.h"
#include "platform/foundation/NotRemovedPhrase.h"
#include "platform/system/VolumeCapacity.h"
#include "ui/MinuteTick.h"
#include "ui/PhaseName.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QMetaEnum>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace corvane {

namespace {

// How many picked files the dialog fans out above its card.
constexpr qsizetype screenshotDialogFanCount = 3;

// Fills only the functions left empty, so a caller can replace one and keep the host's others.
// Later code calls homeFreeSpace and shiftIsHeld without a check and relies on this having run.
ScreenshotFinderPageModel::Environment screenshotPageHostEnvironment(ScreenshotFinderPageModel::Environment given)
{
    if (!given.homeFreeSpace)
        given.homeFreeSpace = [] { return volumeAvailableCapacity(QUrl::fromLocalFile(QDir::homePath())); };
    if (!given.reveal)
        given.reveal = [](const QStringList& paths) { revealInFileManager(paths); };
    if (!given.shiftIsHeld)
        given.shiftIsHeld = [] { return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier); };
    return given;
}

QStringList screenshotIdentifiersOf(const QList<ScreenshotItem>& items)
{
    QStringList identifiers;
    identifiers.reserve(items.size());
    for (const ScreenshotItem& item : items)
        identifiers.append(item.id);
    return identifiers;
}

// Position in the shown order, or -1 when the id is not shown, for example because the filter now
// hides it. A linear search is enough for the two lookups of a Shift click.
qsizetype screenshotShownIndex(const QList<ScreenshotItem>& shown, const QString& identifier)
{
    for (qsizetype index = 0; index < shown.size(); ++index) {
        if (shown.at(index).id == identifier)
            return index;
    }
    return -1;
}

} // namespace

ScreenshotFinderPageModel::ScreenshotFinderPageModel(QObject* parent)
    : ScreenshotFinderPageModel(Environment{}, parent)
{
}

ScreenshotFinderPageModel::ScreenshotFinderPageModel(Environment environment, QObject* parent)
    : QObject(parent)
    , environment_(screenshotPageHostEnvironment(std::move(environment)))
    , removal_(new LFRemovePresentation(this))
{
    // "12 MB · 5 minutes ago" stays true while the start page is open.
    connect(&MinuteTick::shared(), &MinuteTick::minutePassed, this, &ScreenshotFinderPageModel::idleTagChanged);
    // selectsInGrid depends on whether the dialog is open but notifies through pageChanged, so
    // opening or closing the dialog has to raise both signals.
    connect(removal_, &LFRemovePresentation::presentedChanged, this, [this] {
        Q_EMIT confirmsMoveChanged();
        Q_EMIT pageChanged();
    });
}

ScreenshotFinderPageModel::~ScreenshotFinderPageModel() = default;

void ScreenshotFinderPageModel::setViewModel(ScreenshotFinderViewModel* viewModel)
{
    const bool rebound =
        viewModel_.rebind(viewModel, [this](ScreenshotFinderViewModel& model, ViewModelConnections& made) {
            using Model = ScreenshotFinderViewModel;
            // One source signal may feed several page signals, because properties are grouped by
            // notifier and not by what they read. stateChanged also raises actionBarChanged since
            // the hint, the button title and removalAllowed read the phase; itemsChanged also
            // raises pageChanged since showsSelectionBar, scanFoundCount and offersReviewRemaining
            // read the items. A getter that starts to read something new needs its notifier
            // connected here.
            made = {
                connect(&model, &Model::stateChanged, this, &ScreenshotFinderPageModel::pageChanged),
                connect(&model, &Model::stateChanged, this, &ScreenshotFinderPageModel::actionBarChanged),
                connect(&model, &Model::isShowingScanMomentChanged, this, &ScreenshotFinderPageModel::pageChanged),
                connect(&model, &Model::lastRemovalWasPermanentChanged, this, &ScreenshotFinderPageModel::pageChanged),
                connect(&model, &Model::removalProgressLineChanged, this, &ScreenshotFinderPageModel::pageChanged),
                connect(&model, &Model::itemsChanged, this, &ScreenshotFinderPageModel::itemsChanged),
                connect(&model, &Model::itemsChanged, this, &ScreenshotFinderPageModel::pageChanged),
                connect(&model, &Model::summaryChanged, this, &ScreenshotFinderPageModel::summaryChanged),
                connect(&model, &Model::confidenceFilterChanged, this, &ScreenshotFinderPageModel::filterChanged),
                connect(&model, &Model::selectionChanged, this, &ScreenshotFinderPageModel::selectionChanged),
                connect(&model, &Model::selectionChanged, this, &ScreenshotFinderPageModel::actionBarChanged),
                connect(&model, &Model::lastScanChanged, this, &ScreenshotFinderPageModel::idleTagChanged),
            };
        });
    if (!rebound)
        return;
    // Taken from the new view model, so a figure stored there by an earlier page shows up again.
    // The field is set directly because setFreeBefore would write the value back to the model it
    // was just read from. Without a view model the figure is cleared.
    freeBefore_ = viewModel ? viewModel->freeSpaceBeforeLastRemoval() : std::nullopt;
    Q_EMIT freeBeforeChanged();
    // Every property that reads the view model may have changed with it, so each group is
    // announced once, after the new state is in place.
    Q_EMIT viewModelChanged();
    Q_EMIT pageChanged();
    Q_EMIT itemsChanged();
    Q_EMIT summaryChanged();
    Q_EMIT filterChanged();
    Q_EMIT selectionChanged();
    Q_EMIT actionBarChanged();
    Q_EMIT idleTagChanged();
}

QString ScreenshotFinderPageModel::idleTag() const
{
    return viewModel_ ? viewModel_->lastScanSummary() : QStringLiteral("never checked");
}

void ScreenshotFinderPageModel::setAppStoreEdition(bool appStore)
{
    if (isAppStoreEdition_ == appStore)
        return;
    isAppStoreEdition_ = appStore;
    Q_EMIT editionChanged();
}

void ScreenshotFinderPageModel::setFreeBefore(std::optional<qint64> bytes)
{
    if (freeBefore_ == bytes)
        return;
    freeBefore_ = bytes;
    // The view model keeps a copy so that the figure survives this page; setViewModel reads it
    // back.
    if (viewModel_)
        viewModel_->setFreeSpaceBeforeLastRemoval(bytes);
    Q_EMIT freeBeforeChanged();
}

void ScreenshotFinderPageModel::setLastClickedID(const QString& identifier)
{
    if (lastClickedID_ == identifier)
        return;
    lastClickedID_ = identifier;
    Q_EMIT lastClickedIDChanged();
}

// What the page shows.

QString ScreenshotFinderPageModel::phase() const
{
    if (!viewModel_)
        return QStringLiteral("idle");
    // Asked before the phase, because the scan moment can outlast the scan itself. During that
    // time this returns "scanning" while isScanning(), which looks at the phase alone, is already
    // false; the scan texts below use that difference to switch from live counters to final ones.
    if (viewModel_->isShowingScanMoment())
        return QStringLiteral("scanning");
    const ScreenshotFinderViewModel::Phase state = viewModel_->phase();
    return phaseName(QVariant::fromValue(state), {{QStringLiteral("loaded"), QStringLiteral("moving")}});
}

bool ScreenshotFinderPageModel::isMoving() const
{
    return viewModel_ && viewModel_->phase() == ScreenshotFinderViewModel::Phase::moving;
}

QString ScreenshotFinderPageModel::removalProgressLine() const
{
    return viewModel_ ? viewModel_->removalProgressLine() : QString();
}

bool ScreenshotFinderPageModel::isScanning() const
{
    return viewModel_ && viewModel_->phase() == ScreenshotFinderViewModel::Phase::scanning;
}

bool ScreenshotFinderPageModel::isLoaded() const
{
    return viewModel_ && viewModel_->phase() == ScreenshotFinderViewModel::Phase::loaded;
}

bool ScreenshotFinderPageModel::selectsInGrid() const
{
    return isLoaded() && !confirmsMove();
}

bool ScreenshotFinderPageModel::showsSelectionBar() const
{
    if (!viewModel_ || viewModel_->items().isEmpty())
        return false;
    // Decided by exclusion, so with items present the bar also stays during a removal, where it
    // carries the progress wording, and goes once the phase is completed or failed.
    const ScreenshotFinderViewModel::Phase state = viewModel_->phase();
    return state != ScreenshotFinderViewModel::Phase::completed && state != ScreenshotFinderViewModel::Phase::failed;
}

int ScreenshotFinderPageModel::scanFoundCount() const
{
    if (!viewModel_)
        return 0;
    // After a quick scan the moment keeps the scanning page up with what was found.
    return isScanning() ? viewModel_->foundItemCount() : itemCount();
}

QString ScreenshotFinderPageModel::scanLocation() const
{
    if (!viewModel_)
        return {};
    return isScanning() ? viewModel_->currentLocation() : QStringLiteral("Sorting what was found");
}

QString ScreenshotFinderPageModel::scanningDetail() const
{
    if (!viewModel_)
        return screenshotScanningDetail(0, 0);
    // While the scan runs, the two numbers are found and inspected files. Afterwards both are the
    // item count: with 40 items the text is built from 40 and 40.
    if (isScanning())
        return screenshotScanningDetail(viewModel_->foundItemCount(), viewModel_->inspectedItemCount());
    return screenshotScanningDetail(itemCount(), itemCount());
}

QString ScreenshotFinderPageModel::doneDetail() const
{
    if (!viewModel_)
        return {};
    const QString detail = screenshotDoneDetail(viewModel_->completedItemCount(), viewModel_->lastRemovalWasPermanent(),
                                                viewModel_->lastRemovalGoneCount());
    const QStringList& reasons = viewModel_->lastRemovalFailureReasons();
    // The number of reasons serves as the number of files left in place, so the list must hold one
    // entry per file, repeats included. Without reasons the detail stands alone, with no separator
    // after it.
    return reasons.isEmpty() ? detail
                             : detail + QStringLiteral(" \u00B7 ") + notRemovedPhrase(reasons.size(), reasons, {});
}

int ScreenshotFinderPageModel::itemCount() const
{
    return viewModel_ ? int(viewModel_->items().size()) : 0;
}

// Counts over all items, not the shown ones, so choosing a filter pill leaves this number and
// likelyCount unchanged.
int ScreenshotFinderPageModel::confirmedCount() const
{
    if (!viewModel_)
        return 0;
    return int(std::count_if(viewModel_->items().cbegin(), viewModel_->items().cend(), [](const ScreenshotItem& item) {
        return item.confidence == ScreenshotConfidence::confirmed;
    }));
}

int ScreenshotFinderPageModel::likelyCount() const
{
    if (!viewModel_)
        return 0;
    return int(std::count_if(viewModel_->items().cbegin(), viewModel_->items().cend(), [](const ScreenshotItem& item) {
        return item.confidence == ScreenshotConfidence::likely;
    }));
}

QString ScreenshotFinderPageModel::totalText() const
{
    return formatByteCount(viewModel_ ? viewModel_->totalPotentialBytes() : 0);
}

QString ScreenshotFinderPageModel::countLine() const
{
    return screenshotCountLine(viewModel_ ? viewModel_->items() : QList<ScreenshotItem>{}, QLocale());
}

// Builds the same optional note as notCheckedNote and only asks whether it exists, so the flag and
// the text cannot disagree.
bool ScreenshotFinderPageModel::hasNotCheckedNote() const
{
    return viewModel_ && screenshotNotCheckedNote(viewModel_->summary()).has_value();
}

QString ScreenshotFinderPageModel::notCheckedNote() const
{
    return viewModel_ ? screenshotNotCheckedNote(viewModel_->summary()).value_or(QString()) : QString();
}

QString ScreenshotFinderPageModel::filterPill() const
{
    if (!viewModel_ || !viewModel_->confidenceFilter())
        return QStringLiteral("All");
    return toString(*viewModel_->confidenceFilter());
}

QStringList ScreenshotFinderPageModel::selectedIdentifiers() const
{
    if (!viewModel_)
        return {};
    QStringList identifiers(viewModel_->selectedItemIdentifiers().cbegin(),
                            viewModel_->selectedItemIdentifiers().cend());
    // The selection is a hash set with no stable iteration order; sorting gives the same list for
    // the same ticks.
    identifiers.sort();
    return identifiers;
}

bool ScreenshotFinderPageModel::isSelected(const QString& identifier) const
{
    return viewModel_ && viewModel_->selectedItemIdentifiers().contains(identifier);
}

int ScreenshotFinderPageModel::selectedCount() const
{
    return viewModel_ ? viewModel_->selectedCount() : 0;
}

QString ScreenshotFinderPageModel::selectedBytesText() const
{
    return formatByteCount(viewModel_ ? viewModel_->selectedPotentialBytes() : 0);
}

QString ScreenshotFinderPageModel::selectionCountText() const
{
    return screenshotSelectionCountText(selectedCount(), QLocale());
}

QString ScreenshotFinderPageModel::selectionHint() const
{
    // Moving is checked first because the ticks can still be there while the removal runs, and the
    // usual hint would then speak of a choice that is already made. removeButtonTitle follows the
    // same order.
    if (isMoving())
        return removingTickedLine(QStringLiteral("screenshots"));
    return screenshotSelectionHint(selectedCount(), viewModel_ ? viewModel_->hiddenSelectedCount() : 0);
}

QString ScreenshotFinderPageModel::removeButtonTitle() const
{
    if (isMoving())
        return removingButtonTitle();
    return screenshotRemoveButtonTitle(selectedCount(), QLocale());
}

// Two ticked screenshots during a scan give false, as does an empty selection at rest.
// openRemoveDialog asks this again, so a call from the page that comes too early or twice does
// nothing once a removal runs.
bool ScreenshotFinderPageModel::removalAllowed() const
{
    return selectedCount() > 0 && !isScanning() && !isMoving();
}

// What the page does.

void ScreenshotFinderPageModel::startScan()
{
    if (viewModel_)
        viewModel_->startScan(authorizedRoots());
}

void ScreenshotFinderPageModel::clickTile(const QString& identifier, bool shiftHeld)
{
    if (!viewModel_)
        return;
    const QList<ScreenshotItem>& shown = viewModel_->shownItems();
    // Without an anchor a Shift click has nothing to span from and falls through to the plain
    // toggle below. The same happens when the anchor or the clicked tile is not among the shown
    // items.
    if (shiftHeld && !lastClickedID_.isEmpty()) {
        const qsizetype anchor = screenshotShownIndex(shown, lastClickedID_);
        const qsizetype clicked = screenshotShownIndex(shown, identifier);
        if (anchor >= 0 && clicked >= 0) {
            // The anchor may lie on either side of the click. With the anchor at index 5 and a
            // click at 2, first is 2 and last is 5, and mid(2, 4) takes indexes 2 to 5 with both
            // ends included.
            const qsizetype first = std::min(anchor, clicked);
            const qsizetype last = std::max(anchor, clicked);
            // A range only adds: ticks outside it and inside it stay.
            viewModel_->setSelection(screenshotIdentifiersOf(shown.mid(first, last - first + 1)), true);
            // The anchor moves to the clicked tile, so a further Shift click spans from here and
            // not from where the first range began.
            setLastClickedID(identifier);
            return;
        }
    }
    viewModel_->toggleSelection(identifier);
    setLastClickedID(identifier);
}

bool ScreenshotFinderPageModel::shiftIsHeld() const
{
    return environment_.shiftIsHeld();
}

void ScreenshotFinderPageModel::chooseFilter(const QString& pill)
{
    if (!viewModel_)
        return;
    // Returns before the last line of this method, so picking Confirmed leaves the setting for
    // likely results as it was.
    if (pill == QLatin1String("Confirmed")) {
        viewModel_->setConfidenceFilter(ScreenshotConfidence::confirmed);
        return;
    }
    // Any pill other than Confirmed and Likely, "All" included, clears the filter. Both remaining
    // cases then switch likely results on, since picking either pill asks to see them.
    viewModel_->setConfidenceFilter(pill == QLatin1String("Likely") ? std::optional(ScreenshotConfidence::likely)
                                                                    : std::nullopt);
    viewModel_->setShowsLikelyResults(true);
}

bool ScreenshotFinderPageModel::isWholeSectionSelected(const QStringList& selectableIdentifiers) const
{
    // all_of is true for an empty list, so without this check a section with nothing to tick would
    // count as wholly ticked.
    if (!viewModel_ || selectableIdentifiers.isEmpty())
        return false;
    const QSet<QString>& selection = viewModel_->selectedItemIdentifiers();
    return std::all_of(selectableIdentifiers.cbegin(), selectableIdentifiers.cend(),
                       [&selection](const QString& identifier) { return selection.contains(identifier); });
}

// The direction comes from the tickable ids alone, while the change is applied to all ids of the
// section. With three tickable items and two ticked, the section gets ticked; with all three
// ticked, it gets cleared.
void ScreenshotFinderPageModel::toggleSection(const QStringList& itemIdentifiers,
                                              const QStringList& selectableIdentifiers)
{
    if (viewModel_)
        viewModel_->setSelection(itemIdentifiers, !isWholeSectionSelected(selectableIdentifiers));
}

void ScreenshotFinderPageModel::selectAllShown()
{
    // Passes the shown ids itself, unlike selectAllVisible, which leaves the choice to the view
    // model. A key press can arrive in any phase, hence the check that the results are up and the
    // dialog is closed.
    if (viewModel_ && selectsInGrid())
        viewModel_->setSelection(screenshotIdentifiersOf(viewModel_->shownItems()), true);
}

void ScreenshotFinderPageModel::escapePressed()
{
    // The dialog takes the key alone: the return keeps the ticks, and clearing them needs a second
    // Escape.
    if (confirmsMove()) {
        removal_->dismiss();
        return;
    }
    if (viewModel_ && selectsInGrid())
        viewModel_->clearSelection();
}

bool ScreenshotFinderPageModel::canSelectAllVisible() const
{
    return viewModel_ && viewModel_->hasVisibleToSelect();
}

QString ScreenshotFinderPageModel::selectAllHelp() const
{
    // An explanation is given only when items are shown and none of them can be ticked by the
    // button; otherwise the text is empty.
    if (!viewModel_ || canSelectAllVisible() || viewModel_->shownItems().isEmpty())
        return {};
    const bool anyLikely =
        std::any_of(viewModel_->shownItems().cbegin(), viewModel_->shownItems().cend(), [](const ScreenshotItem& item) {
            // Likely items that exist only in the cloud do not count, because the advice to click
            // a pill would not help with them. One local likely item is enough to choose the first
            // text.
            return item.confidence == ScreenshotConfidence::likely && !item.isCloudOnly;
        });
    // Said as what to click: right after a scan the All pill is drawn chosen while the likely
    // ones still wait for a pill to be picked.
    return anyLikely ? QStringLiteral(
               "Click All or Likely above to tick likely screenshots all at once. You can also tick "
               "them one by one, select a month, or press Ctrl+A.")
                     : QStringLiteral("These screenshots are only in iCloud, so there is nothing here to tick.");
}

void ScreenshotFinderPageModel::selectAllVisible()
{
    if (viewModel_)
        viewModel_->selectAllVisible();
}

void ScreenshotFinderPageModel::deselectAll()
{
    if (viewModel_)
        viewModel_->clearSelection();
}

void ScreenshotFinderPageModel::openRemoveDialog()
{
    if (!viewModel_ || !removalAllowed())
        return;
    const QList<QString> selected(viewModel_->selectedItemIdentifiers().cbegin(),
                                  viewModel_->selectedItemIdentifiers().cend());
    QStringList extensions;
    // Three files at most are looked up, for their extensions only. They come from a hash set, so
    // which three of a larger selection appear is not fixed.
    for (const ScreenshotItem& item : viewModel_->items(selected.mid(0, screenshotDialogFanCount)))
        extensions.append(filePathExtension(item.url.path()));

    LFRemoveDialog::Content content;
    // Title and size cover the whole selection, including ticks the filter hides, so the detail
    // line is given the hidden count to account for them.
    content.title = screenshotRemoveDialogTitle(viewModel_->selectedCount());
    content.detail = screenshotRemoveDialogDetail(viewModel_->hiddenSelectedCount());
    content.bytes = viewModel_->selectedPotentialBytes();
    content.trashDetail = QStringLiteral("Put them back any time until you empty the Trash.");
    content.illustration = LFRemoveIllustration::files(extensions);
    content.defaultMethod = LFRemovalMethod::moveToTrash;

    LFRemovePresentation::PageAnswers answers;
    // The answer arrives later, when the user decides; the guarded pointer makes it a no-op if the
    // page is gone by then.
    answers.onConfirm = [self = QPointer(this)](LFRemovalMethod method) {
        if (self)
            self->confirmRemoval(method);
    };
    removal_->present(std::move(content), std::move(answers));
}

void ScreenshotFinderPageModel::confirmRemoval(LFRemovalMethod method)
{
    const bool permanently = method == LFRemovalMethod::deletePermanently;
    // Measured before the removal is queued, since afterwards the space would already have
    // changed. A move to the Trash resets the figure to none, so one from an earlier permanent
    // deletion does not linger.
    setFreeBefore(permanently ? environment_.homeFreeSpace() : std::nullopt);
    // Its own turn of the event loop: the dialog closes before the removal changes the page.
    QTimer::singleShot(0, this, [viewModel = viewModel_.guarded(), permanently] {
        if (viewModel)
            viewModel->removeSelected(permanently);
    });
}

void ScreenshotFinderPageModel::reviewWhatsLeft()
{
    if (viewModel_)
        viewModel_->reviewWhatsLeft();
}

void ScreenshotFinderPageModel::startOver()
{
    if (viewModel_)
        viewModel_->startOver();
}

void ScreenshotFinderPageModel::cancelScan()
{
    if (viewModel_)
        viewModel_->cancelScan();
}

void ScreenshotFinderPageModel::reveal(const QUrl& url) const
{
    revealLocalFile(url, environment_.reveal);
}

QString ScreenshotFinderPageModel::sectionDetail(int itemCount, qint64 bytes) const
{
    return screenshotSectionDetail(itemCount, bytes);
}

} // namespace corvane
