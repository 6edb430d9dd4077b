/*
 * Turns the state of a SimilarPhotosViewModel into the values, rows and signals that a QML page
 * binds to, and passes the page's actions back to it. Most getters hold no data and work their
 * answer out from the view model at each read, with a neutral answer when none is set. The listed
 * sets, the shown set and the burst count are cached by refresh(), which runs on every view model
 * change that can alter the list and then tells what differs. A removal goes from presentRemoval()
 * through the dialog's answer to confirmRemoval(), after which the view model's signals bring the
 * page up to date.
 */
#include "SimilarPhotosPageModel.h"

#include "SimilarPhotosPageTexts.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/OptionalRecordField.h"
#include "platform/foundation/RemovingPhrase.h"
#include "platform/system/VolumeCapacity.h"
#include "tools/photos/SimilarPhotoGroupListModel.h"
#include "tools/photos/SimilarPhotoSetListing.h"
#include "tools/photos/SimilarPhotosViewModel.h"
#include "ui/MinuteTick.h"
#include "ui/PhaseName.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QDir>
#include <QLocale>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <numeric>

namespace corvane {

namespace {

SimilarSetFilter similarPhotosPageFilter(SimilarPhotoViews::Filter filter)
{
    // The cast goes by number alone, so SimilarPhotoViews::Filter and SimilarSetFilter::Kind must
    // keep the same values for the same choices; renumbering one of them would silently apply
    // another filter.
    return SimilarSetFilter{static_cast<SimilarSetFilter::Kind>(filter)};
}

} // namespace

SimilarPhotosPageModel::SimilarPhotosPageModel(QObject* parent)
    : SimilarPhotosPageModel(Environment{}, parent)
{
}

// The row models, the list model and the presentation have this object as parent, so Qt deletes
// them with it. visibleGroups_ starts as an empty vector, not as a null pointer, because refresh()
// and the list dereference what it points to.
SimilarPhotosPageModel::SimilarPhotosPageModel(Environment environment, QObject* parent)
    : QObject(parent)
    , environment_(std::move(environment))
    , visibleSets_(new SimilarPhotoGroupListModel(this))
    , pills_(ValueRowsModel::forRoles<PillRole>(this))
    , policyItems_(ValueRowsModel::forRoles<PolicyItemRole>(this))
    , sortItems_(ValueRowsModel::forRoles<SortItemRole>(this))
    , presentation_(new LFRemovePresentation(this))
    , visibleGroups_(std::make_shared<const std::vector<SimilarPhotoGroup>>())
{
    // "1.2 GB · 5 minutes ago" stays true while the start page is open.
    connect(&MinuteTick::shared(), &MinuteTick::minutePassed, this, &SimilarPhotosPageModel::idleTagChanged);
    // Each row gives its values in the order of the role enum: the policy's number for
    // PolicyItemRole::policy, then its title. The sort rows below follow SortItemRole in the same
    // way.
    QList<ValueRowsModel::Row> policies;
    for (const SimilarPhotosSelectionPolicy policy : allSimilarPhotosSelectionPolicies)
        policies.append({int(policy), similar_photos_page::policyMenuTitle(policy)});
    policyItems_->setRows(std::move(policies));
    QList<ValueRowsModel::Row> sorts;
    for (const SimilarPhotosSortOption option : allSimilarPhotosSortOptions)
        sorts.append({int(option), similar_photos_page::sortTitle(option)});
    sortItems_->setRows(std::move(sorts));
    // With no view model yet this gives the three pills with a count of zero, so the filter row
    // has its titles from the start.
    refreshPills();
    // Only an empty function is replaced; one handed in through Environment stays, which lets a
    // caller supply its own figure instead of the home volume's.
    if (!environment_.freeSpace)
        environment_.freeSpace = [] { return volumeAvailableCapacity(QUrl::fromLocalFile(QDir::homePath())); };
    // changed() is needed beside confirmsMoveChanged(), because selectionShortcutsEnabled depends
    // on confirmsMove() but notifies through changed().
    connect(presentation_, &LFRemovePresentation::presentedChanged, this, [this] {
        Q_EMIT confirmsMoveChanged();
        Q_EMIT changed();
    });
}

SimilarPhotosPageModel::~SimilarPhotosPageModel() = default;

void SimilarPhotosPageModel::setViewModel(SimilarPhotosViewModel* viewModel)
{
    const bool rebound =
        viewModel_.rebind(viewModel, [this](SimilarPhotosViewModel& model, ViewModelConnections& made) {
            // These signals can alter which sets are listed or which one is shown, so each runs
            // the whole refresh().
            for (auto signal : {&SimilarPhotosViewModel::stateChanged, &SimilarPhotosViewModel::groupsChanged,
                                &SimilarPhotosViewModel::filteredGroupsChanged, &SimilarPhotosViewModel::focusChanged,
                                &SimilarPhotosViewModel::ignoreRulesChanged, &SimilarPhotosViewModel::scanCountsChanged,
                                &SimilarPhotosViewModel::lastRemovalWasPermanentChanged})
                made << connect(&model, signal, this, &SimilarPhotosPageModel::refresh);
            // Ticks change no set listed: only the words and figures that count them.
            for (auto signal :
                 {&SimilarPhotosViewModel::selectionChanged, &SimilarPhotosViewModel::selectedPolicyChanged,
                  &SimilarPhotosViewModel::removalProgressLineChanged})
                made << connect(&model, signal, this, &SimilarPhotosPageModel::changed);
            // The ticks of the shown set have a signal of their own, so changed() alone would not
            // update a binding to shownSetSelection.
            made << connect(&model, &SimilarPhotosViewModel::selectionChanged, this,
                            &SimilarPhotosPageModel::refreshShownSelection);
            made << connect(&model, &SimilarPhotosViewModel::lastScanChanged, this,
                            &SimilarPhotosPageModel::idleTagChanged);
            // A new search may hide the chosen set: once the list follows it, the view model chooses
            // one that is listed.
            searchText_ = model.searchText();
            // Connected after refresh(), and Qt calls slots in the order of connection, so the
            // list already shows the new search's sets here. The text is stored before
            // keepFocusVisible(), so if that call leads to another filteredGroupsChanged, the
            // comparison ends it.
            made << connect(&model, &SimilarPhotosViewModel::filteredGroupsChanged, this, [this] {
                if (viewModel_->searchText() == searchText_)
                    return;
                searchText_ = viewModel_->searchText();
                viewModel_->keepFocusVisible();
            });
        });
    if (!rebound)
        return;
    // Counterpart of setFreeSpaceBeforeLastRemoval() in confirmRemoval(): the figure is kept in
    // the view model, so a page model bound to it later can still show it on the done page. With
    // no view model the figure is cleared.
    freeBefore_.restore(viewModel ? viewModel->freeSpaceBeforeLastRemoval() : std::nullopt);
    refresh();
    Q_EMIT viewModelChanged();
    Q_EMIT idleTagChanged();
}

QString SimilarPhotosPageModel::idleTag() const
{
    return viewModel_ ? viewModel_->lastScanSummary() : QStringLiteral("never checked");
}

void SimilarPhotosPageModel::setSetFilter(SimilarPhotoViews::Filter filter)
{
    // Setting the same filter again does nothing, so a binding that writes the value back causes
    // no second refresh.
    if (filter == setFilter_)
        return;
    setFilter_ = filter;
    Q_EMIT setFilterChanged();
    refresh();
}

void SimilarPhotosPageModel::setShowsIgnoreList(bool shows)
{
    if (shows == showsIgnoreList_)
        return;
    showsIgnoreList_ = shows;
    Q_EMIT showsIgnoreListChanged();
}

// Rebuilds the cached state in a fixed order: sets, listed positions, shown set, then signals.
// shown_ is a bare pointer into the vector visibleGroups_ holds, so it must be looked up anew
// whenever that vector is replaced, and the members are stored before the first signal that tells
// of them.
void SimilarPhotosPageModel::refresh()
{
    // The list shares the view model's sets: nothing of them is copied as the page follows it.
    visibleGroups_ = viewModel_ ? viewModel_->sharedGroups() : std::make_shared<const std::vector<SimilarPhotoGroup>>();
    const std::vector<SimilarPhotoGroup>& groups = *visibleGroups_;
    // Static, so the reference below has a lasting empty vector to bind to when there is no view
    // model; an unnamed temporary in the conditional would make it copy the positions on every
    // refresh.
    static const std::vector<std::size_t> none;
    // The positions are indexes into groups, so both have to be taken from the view model in the
    // same pass; positions kept from an earlier result could point past the end.
    const std::vector<std::size_t>& filtered = viewModel_ ? viewModel_->filteredPositions() : none;
    visiblePositions_ = similar_photos_page::visibleSetPositions(groups, filtered, similarPhotosPageFilter(setFilter_));
    // Counted over the searched sets, before the pill's filter, so the pills keep their counts
    // whichever of them is chosen.
    burstCount_ = similar_photos_page::burstCount(groups, filtered);
    visibleSets_->show(visibleGroups_, visiblePositions_);
    const std::optional<QString> chosen = viewModel_ ? viewModel_->selectedGroupIdentifier() : std::nullopt;
    // Falls back to the first listed set when nothing is chosen or the chosen set is filtered out.
    // With positions {0, 2, 5} and the chosen set at 5, the row is 2; once the filter leaves {0,
    // 2}, the row is 0 while the view model's choice stays as it was.
    int shownRow = visiblePositions_.empty() ? -1 : 0;
    if (chosen) {
        const auto found = std::find_if(visiblePositions_.cbegin(), visiblePositions_.cend(),
                                        [&](std::size_t position) { return groups[position].id == *chosen; });
        if (found != visiblePositions_.cend())
            shownRow = int(found - visiblePositions_.cbegin());
    }
    shown_ = shownRow >= 0 ? &groups[visiblePositions_[std::size_t(shownRow)]] : nullptr;
    const QString shownId = shown_ ? shown_->id : QString();
    // Id and row are compared apart, since either can change alone: a set sorted from row 3 to row
    // 0 keeps its id, and a new set can take the same row.
    const bool shownChanged = shownId != shownSetId_;
    const bool rowChanged = shownRow != shownSetRow_;
    shownSetId_ = shownId;
    shownSetRow_ = shownRow;
    refreshPills();
    Q_EMIT changed();
    if (shownChanged)
        Q_EMIT shownSetChanged();
    if (rowChanged)
        Q_EMIT shownSetRowChanged();
    // The whole set is compared by value, not by id or address. A set that loses a photo keeps its
    // id but must still reach the detail, while a refresh that yields an equal set must not make
    // it rebuild its grid.
    const std::optional<SimilarPhotoGroup> shownValue = shown_ ? std::make_optional(*shown_) : std::nullopt;
    if (shownValue != shownValue_) {
        shownValue_ = shownValue;
        Q_EMIT shownSetValueChanged();
    }
    // Last, as the ticks are looked up through shown_; a different shown set can change them
    // without any tick being toggled.
    refreshShownSelection();
}

void SimilarPhotosPageModel::refreshShownSelection()
{
    QStringList selection = shownSetSelection();
    if (selection == shownSelection_)
        return;
    shownSelection_ = std::move(selection);
    Q_EMIT shownSetSelectionChanged();
}

QString SimilarPhotosPageModel::phaseName() const
{
    if (!viewModel_)
        return QStringLiteral("idle");
    // The pair folds executing into "loaded", so the page stays on its results while a removal
    // runs; isExecuting() is what tells the two apart.
    return corvane::phaseName(QVariant::fromValue(viewModel_->phase()),
                              {{QStringLiteral("loaded"), QStringLiteral("executing")}});
}

bool SimilarPhotosPageModel::hasGroups() const
{
    // Asks for sets in the whole result, so it stays true when the search or the pill's filter
    // leaves the list empty.
    return viewModel_ && !viewModel_->groups().empty();
}

int SimilarPhotosPageModel::visibleSetCount() const
{
    return int(visiblePositions_.size());
}

SimilarSetRecord SimilarPhotosPageModel::shownSet() const
{
    return shown_ ? SimilarSetRecord(*shown_) : SimilarSetRecord();
}

QString SimilarPhotosPageModel::shownBestId() const
{
    return fieldOf(shown_ ? bestPhoto(shown_->items) : nullptr, &PhotoItem::id);
}

QStringList SimilarPhotosPageModel::shownSetSelection() const
{
    QStringList ticked;
    if (!shown_ || !viewModel_)
        return ticked;
    // Goes through the set's photos and not through the ticks, which are a QSet without a defined
    // order; a stable order is also what lets refreshShownSelection() compare two lists.
    for (const PhotoItem& photo : shown_->items) {
        if (viewModel_->selectedItemIdentifiers().contains(photo.id))
            ticked.append(photo.id);
    }
    return ticked;
}

bool SimilarPhotosPageModel::selectionShortcutsEnabled() const
{
    // Reads the phase itself and not phaseName(), which also says "loaded" during a removal; the
    // shortcuts are off then and while the dialog is open.
    return viewModel_ && viewModel_->phase() == SimilarPhotosViewModel::Phase::loaded && !confirmsMove();
}

QString SimilarPhotosPageModel::foundSavingsText() const
{
    return formatByteCount(viewModel_ ? viewModel_->potentialSavings() : 0);
}

QString SimilarPhotosPageModel::foundCountsText() const
{
    if (!viewModel_)
        return similar_photos_page::foundCounts(0, 0, QLocale());
    return similar_photos_page::foundCounts(totalPhotosCount(), viewModel_->groupCount(), QLocale());
}

int SimilarPhotosPageModel::totalPhotosCount() const
{
    // Adds up the sets at each read, over the whole result and not only the listed ones.
    return viewModel_ ? int(similar_photos_page::totalPhotos(viewModel_->groups())) : 0;
}

int SimilarPhotosPageModel::burstCountValue() const
{
    return burstCount_;
}

// Reads burstCount_, so refresh() calls it only after counting. The values in a row follow
// PillRole: filter, title, count.
void SimilarPhotosPageModel::refreshPills()
{
    const int filtered = viewModel_ ? int(viewModel_->filteredPositions().size()) : 0;
    const int bursts = burstCount_;
    QList<ValueRowsModel::Row> pills;
    for (const SimilarSetFilter::Kind kind :
         {SimilarSetFilter::all, SimilarSetFilter::bursts, SimilarSetFilter::lookalikes})
        pills.append({int(kind), similar_photos_page::filterTitle(kind),
                      similar_photos_page::pillCount(kind, filtered, bursts)});
    pills_->setRows(std::move(pills));
}

QString SimilarPhotosPageModel::policyPhrase() const
{
    return similar_photos_page::policyPhrase(viewModel_ ? viewModel_->selectedPolicy() : std::nullopt);
}

QString SimilarPhotosPageModel::ignoreListItemTitle() const
{
    return similar_photos_page::ignoreListItemTitle(viewModel_ ? viewModel_->ignoreRuleCount() : 0);
}

int SimilarPhotosPageModel::tickedCount() const
{
    return viewModel_ ? viewModel_->selectedItemCount() : 0;
}

QString SimilarPhotosPageModel::selectedBytesText() const
{
    // The count is zero without a view model, so the test also guards the dereference after it.
    return tickedCount() > 0 ? formatByteCount(viewModel_->selectedBytes()) : QString();
}

QString SimilarPhotosPageModel::selectionLine() const
{
    const int count = tickedCount();
    // Paired with selectedBytesText(): with ticks this is the tail that follows the figure,
    // without ticks the figure is empty and this is a hint that stands alone.
    return count > 0 ? similar_photos_page::actionSelectionTail(count, QLocale()) : similar_photos_page::actionHint();
}

QString SimilarPhotosPageModel::removeButtonTitle() const
{
    // Tested first, because the photos may still be ticked while they are being removed and the
    // button would otherwise go on offering the removal.
    if (isExecuting())
        return removingButtonTitle();
    return similar_photos_page::removeButtonTitle(tickedCount(), QLocale());
}

QString SimilarPhotosPageModel::actionNext() const
{
    if (isExecuting())
        return removingTickedLine(QStringLiteral("photos"), removalProgressLine());
    return similar_photos_page::actionNextLine();
}

bool SimilarPhotosPageModel::removalAllowed() const
{
    return tickedCount() > 0 && !isExecuting();
}

QString SimilarPhotosPageModel::removalProgressLine() const
{
    return viewModel_ ? viewModel_->removalProgressLine() : QString();
}

bool SimilarPhotosPageModel::isExecuting() const
{
    return viewModel_ && viewModel_->phase() == SimilarPhotosViewModel::Phase::executing;
}

QString SimilarPhotosPageModel::scanningDetail() const
{
    return similar_photos_page::scanningDetail(viewModel_ ? viewModel_->progress() : 0);
}

QString SimilarPhotosPageModel::doneDetail() const
{
    if (!viewModel_)
        return similar_photos_page::doneDetail(0, false);
    return similar_photos_page::doneDetail(viewModel_->completedItemCount(), viewModel_->lastRemovalWasPermanent(),
                                           viewModel_->completedLeftInPlaceReasons(), viewModel_->completedGoneCount(),
                                           viewModel_->completedLoneCount());
}

bool SimilarPhotosPageModel::hasDoneNote() const
{
    return !doneNote().isEmpty();
}

QString SimilarPhotosPageModel::doneNote() const
{
    if (!viewModel_)
        return {};
    // No note becomes an empty string, which is what hasDoneNote() tests for.
    return similar_photos_page::doneNote(viewModel_->completedItemCount(), viewModel_->completedLeftInPlaceCount())
        .value_or(QString());
}

bool SimilarPhotosPageModel::hasDoneFreeBefore() const
{
    return viewModel_ && freeBefore_.shownAfter(viewModel_->lastRemovalWasPermanent());
}

qint64 SimilarPhotosPageModel::doneFreeBefore() const
{
    // Zero stands for "not measured" too, so hasDoneFreeBefore() has to be asked first.
    return viewModel_ ? freeBefore_.shownAfter(viewModel_->lastRemovalWasPermanent()).value_or(0) : 0;
}

bool SimilarPhotosPageModel::offersReviewRemaining() const
{
    return hasGroups();
}

QObject* SimilarPhotosPageModel::presentationObject() const
{
    return presentation_;
}

bool SimilarPhotosPageModel::confirmsMove() const
{
    return presentation_->isPresented();
}

void SimilarPhotosPageModel::startScan()
{
    if (viewModel_)
        viewModel_->startScan(authorizedRoots());
}

void SimilarPhotosPageModel::presentRemoval()
{
    // Repeats the conditions of removalAllowed(), so a call that doesn't come from the enabled
    // button opens no dialog either.
    if (!viewModel_ || viewModel_->selectedItemCount() == 0 || isExecuting())
        return;
    // Title, bytes and illustration are taken once, as the dialog opens. The removal itself works
    // on what the view model has ticked when the answer comes.
    LFRemoveDialog::Content content;
    content.title = similar_photos_page::removeDialogTitle(viewModel_->selectedItemCount());
    content.detail = QStringLiteral("At least one photo from every set stays");
    content.bytes = viewModel_->selectedBytes();
    content.trashDetail = QStringLiteral("Put them back any time until you empty the Trash.");
    content.illustration = LFRemoveIllustration::files(
        similar_photos_page::removeDialogExtensions(viewModel_->groups(), viewModel_->selectedItemIdentifiers()));
    content.defaultMethod = LFRemovalMethod::moveToTrash;
    LFRemovePresentation::PageAnswers answers;
    // The presentation keeps this callback, so it holds a QPointer, which turns null once the page
    // model is destroyed, instead of a bare this.
    answers.onConfirm = [self = QPointer<SimilarPhotosPageModel>(this)](LFRemovalMethod method) {
        if (self)
            self->confirmRemoval(method);
    };
    presentation_->present(std::move(content), std::move(answers));
}

void SimilarPhotosPageModel::confirmRemoval(LFRemovalMethod method)
{
    // The view model can be unset while the dialog is open, so it is checked again here.
    if (!viewModel_)
        return;
    // Measured before removeSelected(), as the removal itself can change the free space and the
    // figure is meant to be the one from before.
    freeBefore_.measure(method, environment_.freeSpace);
    viewModel_->setFreeSpaceBeforeLastRemoval(freeBefore_.measured());
    // The page follows the removal through the view model's state; nothing waits for it here.
    viewModel_->removeSelected(method == LFRemovalMethod::deletePermanently);
    Q_EMIT changed();
}

// In a set A, B, C with B and C ticked and A the keeper, keeping B instead first unticks B, then
// ticks A, which leaves A and C ticked.
void SimilarPhotosPageModel::keepInstead(const QString& photoId, const QString& keeperId, const QString& groupId)
{
    if (!viewModel_)
        return;
    // Unticked first, so the view model lets the old keeper take the tick.
    if (viewModel_->selectedItemIdentifiers().contains(photoId))
        viewModel_->toggleSelection(photoId, groupId);
    // The ticks are read again after the first toggle. The test for a tick matters because
    // toggling a keeper that is already ticked would untick it.
    if (!keeperId.isEmpty() && keeperId != photoId && !viewModel_->selectedItemIdentifiers().contains(keeperId))
        viewModel_->toggleSelection(keeperId, groupId);
}

// Takes the shown set's ids out of a copy of all ticks and adds the given ones: with {a1, a2, b1}
// ticked and set A shown, {a3} gives {b1, a3}. The result is handed over in a single
// setSelection() call, so the view model gets no state in between. An empty list clears the shown
// set's ticks.
void SimilarPhotosPageModel::applySetSelection(const QStringList& photoIds)
{
    if (!viewModel_)
        return;
    QSet<QString> next = viewModel_->selectedItemIdentifiers();
    if (shown_) {
        for (const PhotoItem& photo : shown_->items)
            next.remove(photo.id);
    }
    for (const QString& id : photoIds)
        next.insert(id);
    viewModel_->setSelection(next);
}

int SimilarPhotosPageModel::tickedCountIn(const SimilarSetRecord& group) const
{
    if (!viewModel_)
        return 0;
    int count = 0;
    // Counts in the record passed in, which need not be the shown set; a photo of the record that
    // is no longer ticked simply doesn't count.
    for (const PhotoItem& photo : group.group().items) {
        if (viewModel_->selectedItemIdentifiers().contains(photo.id))
            ++count;
    }
    return count;
}

double SimilarPhotosPageModel::listColumnWidth(double splitWidth) const
{
    return similar_photos_page::listColumnWidth(splitWidth);
}

bool SimilarPhotosPageModel::filterRowFitsOneLine(double headerWidth, double pillsWidth, double availableWidth) const
{
    return similar_photos_page::filterRowFitsOneLine(headerWidth, pillsWidth, availableWidth);
}

void SimilarPhotosPageModel::clearSafetyMessage()
{
    if (viewModel_)
        viewModel_->setSafetyMessageText(QString());
}

} // namespace corvane
