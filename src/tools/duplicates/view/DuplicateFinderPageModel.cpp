/*
 * Stands between the duplicate finder's view model and its page: results, ticks and phase become
 * texts, rows and flags, and the page's clicks go back as calls. Texts and flags are worked out
 * when asked for, with a plain fallback when no view model is set, so the page learns of a change
 * through the signals wired up in setViewModel. The folder pairs are kept as finished rows next to
 * the pairs they came from, because their texts are costly; a worker makes them when the pairs
 * change, and a counter lets a newer listing outrank an older one. The view mode lives in the user
 * defaults.
 */
#include "DuplicateFinderPageModel.h"

#include "DuplicatePageFigures.h"
#include "DuplicatePageTexts.h"

#include "platform/apps/FileManagerReveal.h"
#include "platform/concurrency/BackgroundRelease.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/OptionalRecordField.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/RemovingPhrase.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/VolumeCapacity.h"
#include "tools/duplicates/DuplicateFolderPairs.h"
#include "tools/duplicates/DuplicateGroupListModel.h"
#include "tools/duplicates/DuplicateIgnoreRules.h"
#include "ui/LFFolderKind.h"
#include "ui/LastScanSummary.h"
#include "ui/MinuteTick.h"
#include "ui/PhaseName.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

namespace corvane {
namespace {

// LFCheckbox's states as QML numbers them.
int duplicatePairCheckboxState(DuplicatePairTicks ticks)
{
    // A mixed pair leaves the switch and takes the return at the end, which also gives the
    // function a result for a value outside the enum.
    switch (ticks) {
    case DuplicatePairTicks::off:
        return 0;
    case DuplicatePairTicks::on:
        return 1;
    case DuplicatePairTicks::mixed:
        break;
    }
    return 2;
}

// The folder icon's kind from the folder's label: its last component as the name.
QString duplicatePairFolderKind(const QString& label, const QByteArray& folder)
{
    // A label such as "~/Pictures/Trips" gives "Trips". A label that ends in a slash has an empty
    // last component, so the name is then looked for in the full path.
    QString name = label.section(u'/', -1);
    if (name.isEmpty())
        name = pathText(folder).section(u'/', -1);
    return toString(folderKindFor(name, label));
}

} // namespace

DuplicateFinderPageModel::DuplicateFinderPageModel(QObject* parent)
    : DuplicateFinderPageModel(Environment{}, parent)
{
}

// Fills in whatever the given environment leaves out, so a caller can replace the home folder, the
// free space reading or the reveal action one by one. The models and the removal presentation are
// children of this object and go with it.
DuplicateFinderPageModel::DuplicateFinderPageModel(Environment environment, QObject* parent)
    : QObject(parent)
    , environment_(std::move(environment))
    , removal_(new LFRemovePresentation(this))
    , categoryPills_(ValueRowsModel::forRoles<PillRole>(this))
    , policyItems_(ValueRowsModel::forRoles<PolicyItemRole>(this))
    , pairRows_(ValueRowsModel::forRoles<PairRole>(this))
    , ignoreRuleRows_(ValueRowsModel::forRoles<IgnoreRuleRole>(this))
{
    // "72 KB · 5 minutes ago" stays true while the start page is open.
    connect(&MinuteTick::shared(), &MinuteTick::minutePassed, this, &DuplicateFinderPageModel::idleTagChanged);
    // Each row carries the policy's number next to its title; choosePolicy takes such a number
    // back from the page.
    QList<ValueRowsModel::Row> policies;
    for (const DuplicateSelectionPolicy policy : allDuplicateSelectionPolicies)
        policies.append({static_cast<int>(policy), duplicatePolicyMenuTitle(policy)});
    policyItems_->setRows(std::move(policies));
    // The home folder is settled before the free space reader below, which copies it at this
    // point; in the other order the reader would ask about an empty path.
    if (environment_.home.isEmpty())
        environment_.home = AppPaths::fromEnvironment().home();
    if (!environment_.homeFreeSpace) {
        environment_.homeFreeSpace = [home = environment_.home] {
            return volumeAvailableCapacity(QUrl::fromLocalFile(home));
        };
    }
    if (!environment_.reveal)
        environment_.reveal = [](const QStringList& paths) { revealInFileManager(paths); };
    // shortcutsEnabled() depends on whether the removal dialog is open, so opening or closing it
    // has to be announced as well.
    connect(removal_, &LFRemovePresentation::presentedChanged, this, [this] { Q_EMIT shortcutsEnabledChanged(); });
    // The shown group's ticks follow both the ticks and the group shown.
    connect(this, &DuplicateFinderPageModel::selectionChanged, this,
            &DuplicateFinderPageModel::shownGroupSelectionChanged);
    connect(this, &DuplicateFinderPageModel::shownGroupChanged, this,
            &DuplicateFinderPageModel::shownGroupSelectionChanged);
}

DuplicateFinderPageModel::~DuplicateFinderPageModel() = default;

// Binds the page to another view model, or to none. The connections are made inside rebind, and
// when it reports no new binding nothing is refreshed or announced. Otherwise the kept rows and
// the kept group are brought up to date before the signals that make the page read them.
void DuplicateFinderPageModel::setViewModel(DuplicateFinderViewModel* viewModel)
{
    using Model = DuplicateFinderViewModel;
    const bool rebound = viewModel_.rebind(viewModel, [this](Model& model, ViewModelConnections& made) {
        made << connect(&model, &Model::groupsChanged, this, [this] {
            // The pairs of a result follow once worked out; the last ones stay until then.
            if (viewModel_->groupCount() == 0 || viewModel_->hasFolderPairs())
                refreshPairs();
            refreshPills();
            Q_EMIT groupsChanged();
            refreshShownGroup();
        });
        // A new category changes which pill is marked as chosen as well as the list, so the pills
        // are made again here, though their counts come from the full set of groups.
        made << connect(&model, &Model::selectedCategoryChanged, this, [this] {
            // The detail keeps a group once the list is filtered anew.
            viewModel_->keepSelectedGroupVisible();
            refreshPills();
        });
        made << connect(&model, &Model::searchTextChanged, this, [this] { viewModel_->keepSelectedGroupVisible(); });
        made << connect(&model, &Model::folderPairsChanged, this, &DuplicateFinderPageModel::refreshPairsInBackground);
        made << connect(&model, &Model::selectedPolicyChanged, this, &DuplicateFinderPageModel::policyChanged);
        // The count, the bytes, the hint and the remove button all derive from the ticks. The rows
        // of the folder view hold their check states as stored values, so they are recomputed
        // rather than announced.
        made << connect(&model, &Model::selectionChanged, this, [this] {
            Q_EMIT selectionChanged();
            Q_EMIT actionLeadChanged();
            Q_EMIT actionBarChanged();
            Q_EMIT removalAllowedChanged();
            refreshPairStates();
        });
        made << connect(&model, &Model::filteredGroupsChanged, this, &DuplicateFinderPageModel::refreshShownGroup);
        made << connect(&model, &Model::selectedGroupIdentifierChanged, this,
                        &DuplicateFinderPageModel::refreshShownGroup);
        made << connect(&model, &Model::stateChanged, this, &DuplicateFinderPageModel::stateDidChange);
        made << connect(&model, &Model::lastRemovalWasPermanentChanged, this, &DuplicateFinderPageModel::doneChanged);
        made << connect(&model, &Model::lastRemovalSkippedCountChanged, this, &DuplicateFinderPageModel::doneChanged);
        made << connect(&model, &Model::scanModeChanged, this, &DuplicateFinderPageModel::scanModeChanged);
        // The progress line is also part of actionNext(), hence the second signal.
        made << connect(&model, &Model::removalProgressLineChanged, this, [this] {
            Q_EMIT removalProgressLineChanged();
            Q_EMIT actionBarChanged();
        });
        made << connect(&model, &Model::ignoreRulesChanged, this, [this] {
            refreshIgnoreRules();
            Q_EMIT ignoreRulesChanged();
        });
    });
    if (!rebound)
        return;
    // The figure measured before the last removal is kept by the view model too, where
    // requestRemoval puts it, so a page bound later to the same view model can still show it.
    // Without a view model it is reset to none.
    freeBefore_.restore(viewModel ? viewModel->freeSpaceBeforeLastRemoval() : std::nullopt);
    refreshPairs();
    refreshPills();
    refreshIgnoreRules();
    Q_EMIT viewModelChanged();
    Q_EMIT groupsChanged();
    Q_EMIT policyChanged();
    Q_EMIT selectionChanged();
    Q_EMIT actionLeadChanged();
    Q_EMIT actionBarChanged();
    Q_EMIT removalAllowedChanged();
    // Set directly instead of through refreshShownGroup, which stays silent when the group and row
    // are equal to the former ones; after a new binding the signal is sent in either case.
    const DuplicateGroup* shown = viewModel ? viewModel->selectedGroup() : nullptr;
    shownValue_ = shown ? std::make_optional(*shown) : std::nullopt;
    shownRow_ = shownGroupRow();
    Q_EMIT shownGroupChanged();
    Q_EMIT phaseChanged();
    Q_EMIT removalProgressLineChanged();
    Q_EMIT shortcutsEnabledChanged();
    Q_EMIT scanModeChanged();
    Q_EMIT doneChanged();
    Q_EMIT ignoreRulesChanged();
}

// A new phase touches more than phase(): the remove button's title and permission, the shortcuts
// and the texts of the completed page also read the view model's state.
void DuplicateFinderPageModel::stateDidChange()
{
    Q_EMIT phaseChanged();
    Q_EMIT actionBarChanged();
    Q_EMIT removalAllowedChanged();
    Q_EMIT shortcutsEnabledChanged();
    Q_EMIT doneChanged();
}

// Switches the store that holds the view mode and the last scan's figures; null is allowed. The
// connection to the former store is cut first, or its changes would go on redrawing this page. The
// new store may hold other values, so what is read from it is announced at the end.
void DuplicateFinderPageModel::setDefaults(UserDefaults* defaults)
{
    if (defaults == defaults_)
        return;
    disconnect(defaultsConnection_);
    defaults_ = defaults;
    if (defaults_) {
        defaultsConnection_ = connect(defaults_, &UserDefaults::valueChanged, this, [this](const QString& key) {
            if (key == DuplicateFinderViewModel::lastScanDateKey()
                || key == DuplicateFinderViewModel::lastScanBytesKey())
                Q_EMIT idleTagChanged();
            // The hint in actionLead() and the shortcuts differ between the two view modes, so
            // they are announced together with the mode.
            if (key == QLatin1String(duplicateViewModeKey)) {
                Q_EMIT viewModeChanged();
                Q_EMIT actionLeadChanged();
                Q_EMIT shortcutsEnabledChanged();
            }
        });
    }
    Q_EMIT defaultsChanged();
    Q_EMIT idleTagChanged();
    Q_EMIT viewModeChanged();
    Q_EMIT actionLeadChanged();
    Q_EMIT shortcutsEnabledChanged();
}

// Read from the defaults at each call and not kept here, so there is one place that holds the
// mode. Without defaults an absent value is handed on, and what is then chosen is up to
// storedDuplicateViewMode.
DuplicateFinderPageModel::ViewMode DuplicateFinderPageModel::viewMode() const
{
    const DuplicateViewMode stored =
        storedDuplicateViewMode(defaults_ ? defaults_->stringValue(QLatin1String(duplicateViewModeKey)) : std::nullopt);
    return stored == DuplicateViewMode::files ? ViewMode::Files : ViewMode::Folders;
}

void DuplicateFinderPageModel::setViewMode(ViewMode mode)
{
    if (!defaults_)
        return;
    // Written at once, so the next launch opens in it; the change signal redraws the page.
    defaults_->setValue(QLatin1String(duplicateViewModeKey),
                        toString(mode == ViewMode::Files ? DuplicateViewMode::files : DuplicateViewMode::folders));
}

bool DuplicateFinderPageModel::hasGroups() const
{
    return viewModel_ && viewModel_->groupCount() > 0;
}

// The age is counted from the view model's own clock, so both the defaults and a view model are
// needed for more than the fallback text.
QString DuplicateFinderPageModel::idleTag() const
{
    if (!defaults_ || !viewModel_)
        return QStringLiteral("never checked");
    return lastScanSummary(*defaults_, DuplicateFinderViewModel::lastScanDateKey(),
                           DuplicateFinderViewModel::lastScanBytesKey(), viewModel_->now());
}

QString DuplicateFinderPageModel::filesSummary() const
{
    if (!viewModel_)
        return duplicateFilesSummary(0, 0);
    return duplicateFilesSummary(viewModel_->freeingCopyCount(), viewModel_->groupCount());
}

void DuplicateFinderPageModel::refreshPills()
{
    QList<ValueRowsModel::Row> pills;
    if (viewModel_) {
        // The cast relies on the view model's categories having the same numbers as
        // DuplicateCategory; chooseCategory makes the same assumption the other way round.
        // Reordering one enum alone would mark the wrong pill.
        const auto chosen = static_cast<DuplicateCategory>(viewModel_->selectedCategory());
        for (const DuplicateCategoryPill& pill : duplicateCategoryPills(viewModel_->groups()))
            pills.append({static_cast<int>(pill.category), duplicateCategoryTitle(pill.category), pill.count,
                          pill.category == chosen});
    }
    categoryPills_->setRows(std::move(pills));
}

QString DuplicateFinderPageModel::policyPhrase() const
{
    return duplicatePolicyPhrase(viewModel_ ? static_cast<DuplicateSelectionPolicy>(viewModel_->selectedPolicy())
                                            : DuplicateSelectionPolicy::deselectAll);
}

// Walks the shown group and looks up each copy among the ticks, so the ids come out in the group's
// order and the cost follows the group's size, not the number of ticks.
QStringList DuplicateFinderPageModel::shownGroupSelection() const
{
    QStringList ticked;
    const DuplicateGroup* group = viewModel_ ? viewModel_->selectedGroup() : nullptr;
    if (group == nullptr)
        return ticked;
    for (const DuplicateFileItem& item : group->items) {
        if (viewModel_->selectedItemIdentifiers().contains(item.id))
            ticked.append(item.id);
    }
    return ticked;
}

int DuplicateFinderPageModel::tickedCount() const
{
    return viewModel_ ? viewModel_->selectedItemCount() : 0;
}

QString DuplicateFinderPageModel::tickedBytesText() const
{
    return formatByteCount(viewModel_ ? viewModel_->totalWastedBytes() : 0);
}

QString DuplicateFinderPageModel::actionLead() const
{
    const int ticked = tickedCount();
    if (ticked >= 1)
        return duplicateSelectedCountText(ticked);
    return duplicateNothingTickedHint(viewMode() == ViewMode::Files ? DuplicateViewMode::files
                                                                    : DuplicateViewMode::folders);
}

QString DuplicateFinderPageModel::removeButtonTitle() const
{
    // Checked before the count, so the button keeps its removing title while a removal runs,
    // whatever happens to the ticks meanwhile.
    if (executing())
        return removingButtonTitle();
    return duplicateRemoveButtonTitle(tickedCount());
}

QString DuplicateFinderPageModel::actionNext() const
{
    return duplicateActionNext(executing(), removalProgressLine());
}

// requestRemoval() tests this again by itself, so a call that arrives with nothing ticked or
// during a removal has no effect.
bool DuplicateFinderPageModel::removalAllowed() const
{
    return viewModel_ && tickedCount() >= 1 && viewModel_->phase() != DuplicateFinderViewModel::Phase::executing;
}

bool DuplicateFinderPageModel::hasShownGroup() const
{
    return viewModel_ && viewModel_->selectedGroup() != nullptr;
}

DuplicateGroupRecord DuplicateFinderPageModel::shownGroup() const
{
    const DuplicateGroup* group = viewModel_ ? viewModel_->selectedGroup() : nullptr;
    return group ? DuplicateGroupRecord(*group) : DuplicateGroupRecord();
}

QString DuplicateFinderPageModel::shownGroupId() const
{
    return fieldOf(viewModel_ ? viewModel_->selectedGroup() : nullptr, &DuplicateGroup::id);
}

int DuplicateFinderPageModel::shownGroupRow() const
{
    return viewModel_ ? viewModel_->selectedGroupRow() : -1;
}

// Announces the shown group when its contents or its row differ from what was last announced.
// Several view model signals end here for one change, and the comparison reduces them to one
// redraw. A copy of the group is compared and not a pointer, since a rescan can put other contents
// behind the same id. The row counts too: a group that moves from row 5 to row 2 under a new
// filter is announced though it is unchanged.
void DuplicateFinderPageModel::refreshShownGroup()
{
    const DuplicateGroup* group = viewModel_ ? viewModel_->selectedGroup() : nullptr;
    std::optional<DuplicateGroup> value = group ? std::make_optional(*group) : std::nullopt;
    const int row = shownGroupRow();
    if (value == shownValue_ && row == shownRow_)
        return;
    shownValue_ = std::move(value);
    shownRow_ = row;
    Q_EMIT shownGroupChanged();
}

// Makes the rows of the folder view from its arguments alone, without touching the page, so that a
// worker can run it. The ticks used are kept in the listing, which lets showPairs notice that they
// have changed since. Row n belongs to pair n of `listed`; showPairs and refreshPairStates index
// both by the same number.
DuplicateFinderPageModel::PairListing
DuplicateFinderPageModel::pairListing(const std::vector<DuplicateFolderPair>& pairs, const QString& home,
                                      const QSet<QString>& ticks)
{
    DuplicateListedPairs listed = listDuplicateFolderPairs(pairs);
    PairListing listing;
    listing.ticks = ticks;
    listing.singleCopies = static_cast<int>(listed.singleCopies);
    listing.rows.reserve(qsizetype(listed.listed.size()));
    const auto displayPath = DuplicateFolderPairs::displayPaths(home);
    for (const DuplicateFolderPair& pair : listed.listed) {
        const QString keepLabel = displayPath(pair.keepFolder);
        const QString removeLabel = displayPath(pair.removeFolder);
        const std::optional<QString> more = duplicateMoreCopiesText(pair.removableItemIDs.size());
        // The cells follow the order of PairRole, since the check state is later found by its
        // role's number. A cell added here needs its role at the same place.
        listing.rows.append({
            pair.id(),
            pathText(pair.keepFolder),
            pathText(pair.removeFolder),
            keepLabel,
            removeLabel,
            duplicatePairFolderKind(keepLabel, pair.keepFolder),
            duplicatePairFolderKind(removeLabel, pair.removeFolder),
            duplicatePairTitle(removeLabel, keepLabel),
            duplicatePairSubtitle(keepLabel, removeLabel),
            QStringList(pair.extensions.mid(0, 5)),
            more.value_or(QString()),
            formatByteCount(pair.bytes),
            countedNoun(pair.removableItemIDs.size(), QStringLiteral("copy"), QStringLiteral("copies")),
            duplicateRevealFolderTitle(keepLabel),
            duplicateRevealFolderTitle(removeLabel),
            duplicatePairCheckboxState(duplicatePairTicks(pair, ticks)),
        });
    }
    // Moved out after the loop, which still reads the pairs through references into this vector.
    listing.listed = std::move(listed.listed);
    return listing;
}

void DuplicateFinderPageModel::refreshPairs()
{
    // Counting this listing as asked makes one still under way on a worker outdated: if that one
    // was number 4, this is number 5, and the worker's result is dropped when it arrives.
    ++pairListingsAsked_;
    // Read only while there are groups: the view model works the pairs out on first use.
    showPairs(viewModel_ && viewModel_->groupCount() > 0
                  ? pairListing(viewModel_->folderPairs(), environment_.home, viewModel_->selectedItemIdentifiers())
                  : PairListing());
}

void DuplicateFinderPageModel::refreshPairsInBackground()
{
    // Thousands of rows of texts: made on a worker, shown unless a newer listing was asked for.
    const quint64 asked = ++pairListingsAsked_;
    // Keeps refreshPairStates away from the old rows until a listing is shown; showPairs clears
    // it. An outdated result leaves it as it is, for the newer listing to clear.
    pairListingPending_ = true;
    // The pairs, the home folder and the ticks are captured as values on the GUI thread, so the
    // worker does not reach into the view model, which may change meanwhile.
    runInBackground<PairListing>(
        this, WorkPriority::userInitiated,
        [pairs = viewModel_->folderPairs(), home = environment_.home, ticks = viewModel_->selectedItemIdentifiers()] {
            return pairListing(pairs, home, ticks);
        },
        [this, asked](PairListing listing) {
            // Of two listings asked for in quick succession, the first may finish last; without
            // this test it would replace the newer rows.
            if (asked == pairListingsAsked_)
                showPairs(std::move(listing));
        });
}

// Puts a finished listing in place, whether made here or on a worker. The pairs go in before the
// rows are announced, because the headline texts, togglePair and reviewPair read listedPairs_.
void DuplicateFinderPageModel::showPairs(PairListing listing)
{
    pairListingPending_ = false;
    // The pairs replaced hold every copy's id: freed off the GUI thread.
    releaseInBackground(std::make_shared<const std::vector<DuplicateFolderPair>>(
        std::exchange(listedPairs_, std::move(listing.listed))));
    singleCopyCount_ = listing.singleCopies;
    // The roles start at Qt::UserRole + 1, which is column 0; a role of Qt::UserRole + 16 is thus
    // column 15, where pairListing puts the check state.
    constexpr int checkStateColumn = static_cast<int>(PairRole::checkState) - (Qt::UserRole + 1);
    // Ticks changed while the rows were made: their states are worked out again.
    if (viewModel_ && listing.ticks != viewModel_->selectedItemIdentifiers()) {
        // The texts do not depend on the ticks, so the check state is the one cell to correct;
        // making the whole listing again could be overtaken by the next tick in the same way.
        for (qsizetype row = 0; row < listing.rows.size(); ++row)
            listing.rows[row][checkStateColumn] = duplicatePairCheckboxState(
                duplicatePairTicks(listedPairs_[size_t(row)], viewModel_->selectedItemIdentifiers()));
        // May be the last holder of the ticks replaced, one id per copy: freed off the GUI thread.
        releaseInBackground(std::make_shared<const QSet<QString>>(std::move(listing.ticks)));
    }
    pairRows_->setRows(std::move(listing.rows));
    Q_EMIT pairsChanged();
}

// Brings the check states of the rows in line with the ticks and leaves their texts alone, which
// keeps a click cheap compared with a new listing.
void DuplicateFinderPageModel::refreshPairStates()
{
    // Pairs of groups since replaced, or about to be, take the ticks when the new ones are in.
    if (!viewModel_ || pairListingPending_ || (viewModel_->groupCount() > 0 && !viewModel_->hasFolderPairs()))
        return;
    QList<ValueRowsModel::Row> rows = pairRows_->rows();
    constexpr int checkStateColumn = static_cast<int>(PairRole::checkState) - (Qt::UserRole + 1);
    // Bounded by both sizes, since each row is matched with the pair at the same index.
    for (qsizetype row = 0; row < rows.size() && row < qsizetype(listedPairs_.size()); ++row) {
        const int state = duplicatePairCheckboxState(
            duplicatePairTicks(listedPairs_[size_t(row)], viewModel_->selectedItemIdentifiers()));
        // A row left as it was stays shared, so the rows compare at once.
        if (rows.at(row).at(checkStateColumn).toInt() != state)
            rows[row][checkStateColumn] = state;
    }
    pairRows_->setRows(std::move(rows));
}

QString DuplicateFinderPageModel::singleCopiesText() const
{
    return duplicateSingleCopiesText(singleCopyCount_);
}

QString DuplicateFinderPageModel::foldersHeadline() const
{
    return duplicateFoldersSentences(qsizetype(listedPairs_.size())).headline;
}

QString DuplicateFinderPageModel::foldersAccent() const
{
    return duplicateFoldersSentences(qsizetype(listedPairs_.size())).accent;
}

QString DuplicateFinderPageModel::foldersListNote() const
{
    return duplicateFoldersSentences(qsizetype(listedPairs_.size())).listNote;
}

QString DuplicateFinderPageModel::phase() const
{
    const auto phase = viewModel_ ? viewModel_->phase() : DuplicateFinderViewModel::Phase::idle;
    // One page, so a removal keeps the results in place.
    return phaseName(QVariant::fromValue(phase), {{QStringLiteral("loaded"), QStringLiteral("executing")}});
}

bool DuplicateFinderPageModel::executing() const
{
    // Without a view model nothing runs, so callers can use this without a test of their own.
    return viewModel_ && viewModel_->phase() == DuplicateFinderViewModel::Phase::executing;
}

QString DuplicateFinderPageModel::removalProgressLine() const
{
    return viewModel_ ? viewModel_->removalProgressLine() : QString();
}

// True just for a loaded file view with no removal dialog over it. It also implies that a view
// model is set, which the two shortcut methods rely on.
bool DuplicateFinderPageModel::shortcutsEnabled() const
{
    return viewModel_ && viewMode() == ViewMode::Files && viewModel_->phase() == DuplicateFinderViewModel::Phase::loaded
        && !removal_->isPresented();
}

bool DuplicateFinderPageModel::deepScan() const
{
    return viewModel_ && viewModel_->scanMode() == DuplicateFinderViewModel::ScanMode::deep;
}

// Emits nothing itself: the view model's scanModeChanged is passed on by the connection made in
// setViewModel.
void DuplicateFinderPageModel::setDeepScan(bool deep)
{
    if (viewModel_)
        viewModel_->setScanMode(deep ? DuplicateFinderViewModel::ScanMode::deep
                                     : DuplicateFinderViewModel::ScanMode::recommended);
}

QString DuplicateFinderPageModel::scanModeTitle() const
{
    return deepScan() ? QStringLiteral("Deep Scan") : QStringLiteral("Recommended");
}

QString DuplicateFinderPageModel::depthHelp() const
{
    return deepScan() ? QStringLiteral("Includes tiny files down to 1 KB")
                      : QStringLiteral("Files and packages of at least 1 MB");
}

QString DuplicateFinderPageModel::doneDetail() const
{
    if (!viewModel_)
        return duplicateDoneDetail(0, false);
    return duplicateDoneDetail(viewModel_->completedItemCount(), viewModel_->lastRemovalWasPermanent(),
                               viewModel_->lastRemovalFailureReasons(), viewModel_->lastRemovalGoneCount(),
                               viewModel_->lastRemovalLoneCount());
}

// Built from the same two figures as doneNote(), so the flag and the text agree on whether there
// is a note.
bool DuplicateFinderPageModel::hasDoneNote() const
{
    return viewModel_
        && duplicateDoneNote(viewModel_->completedItemCount(), viewModel_->lastRemovalSkippedCount()).has_value();
}

QString DuplicateFinderPageModel::doneNote() const
{
    if (!viewModel_)
        return {};
    return duplicateDoneNote(viewModel_->completedItemCount(), viewModel_->lastRemovalSkippedCount())
        .value_or(QString());
}

bool DuplicateFinderPageModel::hasFreeBefore() const
{
    // Tests whether there is a figure, not whether it is above zero: a full volume with 0 bytes
    // free still counts. freeBefore() returns 0 for both cases, so the page has to ask here first.
    return viewModel_ && freeBefore_.shownAfter(viewModel_->lastRemovalWasPermanent());
}

qint64 DuplicateFinderPageModel::freeBefore() const
{
    return viewModel_ ? freeBefore_.shownAfter(viewModel_->lastRemovalWasPermanent()).value_or(0) : 0;
}

bool DuplicateFinderPageModel::offersReviewRemaining() const
{
    return hasGroups();
}

QString DuplicateFinderPageModel::ignoreListMenuTitle() const
{
    return duplicateIgnoreListMenuTitle(viewModel_ ? viewModel_->ignoreRuleCount() : 0);
}

void DuplicateFinderPageModel::refreshIgnoreRules()
{
    QList<ValueRowsModel::Row> rows;
    if (viewModel_) {
        for (const DuplicateIgnoreRule& rule : viewModel_->ignoreRules()) {
            // A rule is shown either as a group or as a location; any kind other than group takes
            // the folder icon and the "Location" label.
            const bool isGroup = rule.kind == DuplicateIgnoreKind::group;
            rows.append({
                rule.id.toString(QUuid::WithoutBraces),
                isGroup,
                isGroup ? QStringLiteral("square.stack.3d.down.right") : QStringLiteral("folder"),
                rule.displayName,
                rule.detail,
                isGroup ? QStringLiteral("Group") : QStringLiteral("Location"),
            });
        }
    }
    ignoreRuleRows_->setRows(std::move(rows));
}

QString DuplicateFinderPageModel::ruleCountText() const
{
    return duplicateIgnoreRuleCountText(viewModel_ ? viewModel_->ignoreRuleCount() : 0);
}

void DuplicateFinderPageModel::startScan()
{
    if (viewModel_)
        viewModel_->startScan(authorizedRoots());
}

// Opens the confirmation and removes nothing itself; the removal starts in onConfirm. The count
// and the bytes in the dialog are those of the moment it opens.
void DuplicateFinderPageModel::requestRemoval()
{
    if (!removalAllowed())
        return;
    const int ticked = tickedCount();
    LFRemoveDialog::Content content;
    content.title = duplicateRemoveDialogTitle(ticked);
    content.detail = QStringLiteral("One copy of everything stays");
    content.bytes = viewModel_->totalWastedBytes();
    content.trashDetail = QStringLiteral("Put them back any time until you empty the Trash.");
    content.illustration = LFRemoveIllustration::files(
        firstTickedDuplicateExtensions(viewModel_->groups(), viewModel_->selectedItemIdentifiers(), 3));
    content.defaultMethod = LFRemovalMethod::moveToTrash;

    LFRemovePresentation::PageAnswers answers;
    // The answer comes later, when the view model may be gone, so a guarded pointer is captured
    // and tested before use. It also ties the answer to the view model the dialog was opened for,
    // even if the page has been bound to another since.
    answers.onConfirm = [this, model = viewModel_.guarded()](LFRemovalMethod method) {
        if (!model)
            return;
        // Measured before anything goes; an unreadable volume shows no before and after.
        freeBefore_.measure(method, environment_.homeFreeSpace);
        // Stored before removeSelected is called, so the view model already holds the figure when
        // the removal reports its end.
        model->setFreeSpaceBeforeLastRemoval(freeBefore_.measured());
        Q_EMIT doneChanged();
        model->removeSelected(method == LFRemovalMethod::deletePermanently);
    };
    removal_->present(std::move(content), std::move(answers));
}

// The pointer leads into listedPairs_ and is valid until showPairs replaces that vector, so it
// should not be kept across calls that may refresh the pairs. Null stands for an id that is no
// longer listed, for instance from a click on a row just replaced.
const DuplicateFolderPair* DuplicateFinderPageModel::pairWithId(const QString& pairId) const
{
    for (const DuplicateFolderPair& pair : listedPairs_) {
        if (pair.id() == pairId)
            return &pair;
    }
    return nullptr;
}

void DuplicateFinderPageModel::togglePair(const QString& pairId)
{
    const DuplicateFolderPair* pair = viewModel_ ? pairWithId(pairId) : nullptr;
    if (!pair)
        return;
    // A partly ticked pair counts as not fully ticked: with 2 of 3 copies ticked a click asks for
    // the whole pair, and a click on a fully ticked pair unticks it.
    const bool allTicked = duplicatePairTicks(*pair, viewModel_->selectedItemIdentifiers()) == DuplicatePairTicks::on;
    viewModel_->setSelection(pair->removableItemIDs, !allTicked);
}

void DuplicateFinderPageModel::reviewPair(const QString& pairId)
{
    const DuplicateFolderPair* pair = viewModel_ ? pairWithId(pairId) : nullptr;
    if (!pair)
        return;
    // Copied because the calls below change the view model, whose signals can lead to a new
    // listing that frees the pair found.
    const DuplicateFolderPair reviewed = *pair;
    // The filter is widened and applied before the group is chosen; under a narrower category the
    // group could be missing from the list and the choice would have no row.
    viewModel_->setSelectedCategory(DuplicateFinderViewModel::Category::all);
    viewModel_->refreshFilteredGroups();
    if (const DuplicateGroup* group = firstDuplicateGroupOfPair(reviewed, viewModel_->groups()))
        viewModel_->setSelectedGroupIdentifier(group->id);
    // Last, so the file view opens with the group already chosen. It opens even when no group of
    // the pair is found.
    setViewMode(ViewMode::Files);
}

void DuplicateFinderPageModel::chooseCategory(int category)
{
    // The number comes from the page as a plain int, so it is checked before the cast: with five
    // categories 0 to 4 would pass, and -1 or 5 would be ignored.
    if (!viewModel_ || category < 0 || category >= int(allDuplicateCategories.size()))
        return;
    viewModel_->setSelectedCategory(static_cast<DuplicateFinderViewModel::Category>(category));
    viewModel_->refreshFilteredGroups();
}

void DuplicateFinderPageModel::choosePolicy(int policy)
{
    // The same range test as for categories, since a cast of an unknown number would hand the view
    // model a policy that does not exist.
    if (viewModel_ && policy >= 0 && policy < int(allDuplicateSelectionPolicies.size()))
        viewModel_->applySelectionPolicy(static_cast<DuplicateFinderViewModel::SelectionPolicy>(policy));
}

void DuplicateFinderPageModel::deselectAll()
{
    if (viewModel_ && !executing())
        viewModel_->applySelectionPolicy(DuplicateFinderViewModel::SelectionPolicy::deselectAll);
}

void DuplicateFinderPageModel::selectAllShortcut()
{
    // Selecting everything means the smart policy here, not a tick on each copy. The test also
    // covers a missing view model, so the call needs no check of its own.
    if (shortcutsEnabled())
        viewModel_->applySelectionPolicy(DuplicateFinderViewModel::SelectionPolicy::smart);
}

void DuplicateFinderPageModel::clearSelectionShortcut()
{
    if (shortcutsEnabled())
        viewModel_->applySelectionPolicy(DuplicateFinderViewModel::SelectionPolicy::deselectAll);
}

// Takes the ids that are to be ticked in the shown group as a whole, the counterpart of
// shownGroupSelection(), and not a list of changes. Without a shown group the call has no effect.
void DuplicateFinderPageModel::applySelection(const QStringList& itemIds)
{
    if (!viewModel_)
        return;
    // Only the shown group's ticks change: the others are not read again.
    const DuplicateGroup* group = viewModel_->selectedGroup();
    if (group == nullptr)
        return;
    viewModel_->setGroupSelection(group->id, QSet<QString>(itemIds.begin(), itemIds.end()));
}

void DuplicateFinderPageModel::ignoreGroup(const DuplicateGroupRecord& group)
{
    if (viewModel_)
        viewModel_->addIgnoreRule(makeGroupIgnoreRule(group.group(), QDateTime::currentDateTimeUtc()));
}

void DuplicateFinderPageModel::ignoreLocation(const DuplicateCopyRecord& copy)
{
    if (viewModel_)
        viewModel_->ignoreLocation(copy.item());
}

DuplicateGroupRecord DuplicateFinderPageModel::filteredGroup(int row) const
{
    if (!viewModel_)
        return {};
    const QList<DuplicateGroupRow>& rows = viewModel_->filteredGroupsModel()->rows();
    // A row outside the list, such as -1 or one left over from a longer list, gives an empty
    // record.
    return row >= 0 && row < rows.size() ? DuplicateGroupRecord(rows.at(row).group()) : DuplicateGroupRecord();
}

void DuplicateFinderPageModel::revealFolder(const QString& path)
{
    // Called without a test because the constructor puts in a default when the environment brings
    // no reveal action.
    environment_.reveal({path});
}

} // namespace corvane
