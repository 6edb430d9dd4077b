/*
 * Drives the page from scan through ticking to removal, keeping three layers in step: the detected
 * groups, the groups left under the ignore rules, and the positions that pass the filter. Long
 * work runs on workers that hold shared snapshots; where the groups may be replaced meanwhile, the
 * completion compares pointers and drops or redoes what no longer fits. New groups go in through
 * setResultGroups, after which the caller trims or clears the ticks and refreshes the filter.
 * Scans, refreshes, rulings and removals have a lifecycle each, so one can be abandoned while the
 * others go on.
 */
#include "tools/duplicates/DuplicateFinderViewModel.h"

#include "cleanup/removal/RemovalProgress.h"
#include "tools/duplicates/DuplicateFolderPairs.h"
#include "tools/duplicates/DuplicateGroupListModel.h"
#include "tools/duplicates/DuplicateIgnoreRules.h"
#include "tools/duplicates/DuplicateKeeperChoice.h"
#include "tools/duplicates/DuplicateRemovalVerification.h"
#include "tools/duplicates/DuplicateRemovedCopies.h"
#include "tools/lifecycle/LastScanFigure.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/BackgroundRelease.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/owned/PerformanceCacheActivityCenter.h"

#include <QScopeGuard>

#include <algorithm>
#include <memory>
#include <numeric>
#include <utility>

namespace corvane {

namespace {

// The unfiltered model lists the groups in their stored order: 3 groups give 0, 1, 2.
std::vector<std::size_t> finderAllPositions(std::size_t count)
{
    std::vector<std::size_t> positions(count);
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    return positions;
}

// The filter used when the environment brings none. The stop token goes to the sort keys as well
// as to the sort, so an abandoned refresh can end in either.
std::vector<std::size_t> finderFilterAndSort(const DuplicateResultGroups& groups, DuplicateCategory category,
                                             const QString& searchText, DuplicateSortOption option,
                                             const std::stop_token& stop)
{
    return filteredAndSortedPositions(groups.groups(), groups.orderKeys(stop), category, searchText, option, stop);
}

// The paths of the copies the removal moved.
QSet<QByteArray> movedDuplicateCopyPaths(const DuplicateRemovalOutcome& outcome)
{
    // A set of paths: two handed copies with one path make one entry here, while noteMovedCopies
    // counts them per copy.
    QSet<QByteArray> moved;
    for (const DuplicateFileItem& copy : outcome.handed) {
        if (outcome.result.movedItemIdentifiers.contains(copy.id))
            moved.insert(copy.url);
    }
    return moved;
}

} // namespace

// Members are initialised in the order of their declaration, so scan_ must be declared before
// removal_, which copies its checkCopy, groups_ before filteredSource_ and allDetectedGroups_, and
// diskWork_ and activityCenter_ before scans_. One empty result serves as both groups_ and
// filteredSource_, so neither is null before the first scan.
DuplicateFinderViewModel::DuplicateFinderViewModel(Environment environment, QObject* parent)
    : QObject(parent)
    , scan_(std::move(environment.scan))
    , diskWork_(environment.diskWork ? environment.diskWork : &DiskWorkCoordinator::shared())
    , activityCenter_(environment.activityCenter ? environment.activityCenter
                                                 : &PerformanceCacheActivityCenter::shared())
    , paths_(environment.paths.value_or(AppPaths::fromEnvironment()))
    , now_(environment.now ? std::move(environment.now) : [] { return QDateTime::currentDateTimeUtc(); })
    , defaults_(environment.defaults ? environment.defaults : &UserDefaults::standard())
    , filterAndSort_(environment.filterAndSort ? std::move(environment.filterAndSort)
                                               : Environment::FilterAndSort(&finderFilterAndSort))
    , removal_{scan_.checkCopy, std::move(environment.makeRemover)}
    , groups_(std::make_shared<const DuplicateResultGroups>())
    , filteredSource_(groups_)
    , groupsModel_(new DuplicateGroupListModel(this))
    , filteredGroupsModel_(new DuplicateGroupListModel(this))
    , ignoreRules_(DuplicateIgnoreRuleStore(environment.defaults ? *environment.defaults : UserDefaults::standard()))
    , allDetectedGroups_(groups_->sharedGroups())
    , scans_({diskWork_, activityCenter_, PerformanceCacheFeature::duplicateFinder})
{
}

// Builds a new value on each call. In the loaded phase that copies the whole group list, so code
// in here that only needs the phase reads phase_ instead.
DuplicateFinderState DuplicateFinderViewModel::state() const
{
    switch (phase_.phase()) {
    case Phase::idle:
        return DuplicateFinderState::idle();
    case Phase::scanning:
        return DuplicateFinderState::scanning(phase_.scanning().progress, phase_.scanning().currentFile);
    case Phase::loaded:
        return DuplicateFinderState::loaded(groups_->groups());
    case Phase::executing:
        return DuplicateFinderState::executing();
    case Phase::completed:
        return DuplicateFinderState::completed(phase_.completed().itemCount, phase_.completed().vaultedBytes);
    case Phase::failed:
        return DuplicateFinderState::failed(phase_.failureMessage());
    }
    return DuplicateFinderState::idle();
}

// The positions count into filteredSource_, not groups_: after the groups are replaced, the
// filtered list belongs to the older result until its refresh ends.
std::vector<DuplicateGroup> DuplicateFinderViewModel::filteredGroups() const
{
    std::vector<DuplicateGroup> listed;
    listed.reserve(filteredPositions_.size());
    for (const std::size_t position : filteredPositions_)
        listed.push_back(filteredSource_->groups()[position]);
    return listed;
}

// The selected group if the filter lists it, else the first listed one, and null when the list is
// empty. The pointer leads into filteredSource_ and must not be kept beyond the next
// setFilteredGroups.
const DuplicateGroup* DuplicateFinderViewModel::selectedGroup() const
{
    if (filteredPositions_.empty())
        return nullptr;
    if (selectedGroupIdentifier_) {
        const std::optional<std::size_t> position = filteredSource_->positionOf(*selectedGroupIdentifier_);
        // filteredListed_ has a flag for each group of the source, which answers this without
        // searching the positions.
        if (position && filteredListed_[*position])
            return &filteredSource_->groups()[*position];
    }
    return &filteredSource_->groups()[filteredPositions_.front()];
}

int DuplicateFinderViewModel::selectedGroupRow() const
{
    const DuplicateGroup* shown = selectedGroup();
    if (!shown)
        return -1;
    // selectedGroup returns an address inside this very vector, so the difference is the group's
    // position. The row is where that position stands in the filtered list: position 7 in {2, 7,
    // 9} is row 1.
    const auto position = static_cast<std::size_t>(shown - filteredSource_->groups().data());
    const auto row = std::find(filteredPositions_.begin(), filteredPositions_.end(), position);
    return row == filteredPositions_.end() ? -1 : static_cast<int>(row - filteredPositions_.begin());
}

const std::vector<DuplicateFolderPair>& DuplicateFinderViewModel::folderPairs()
{
    // Worked out on the calling thread when the worker started by setResultGroups has not
    // delivered yet; its later answer is then dropped. The returned reference holds until the
    // groups are replaced.
    if (!folderPairsCache_)
        folderPairsCache_ = DuplicateFolderPairs::pairs(groups_->groups(), paths_.home());
    return *folderPairsCache_;
}

void DuplicateFinderViewModel::setSelectedCategory(Category category)
{
    // The cast relies on Category and DuplicateCategory having the same numeric values; the sort
    // option, scan mode and selection policy are converted in the same way.
    const auto value = static_cast<DuplicateCategory>(category);
    if (value == category_)
        return;
    category_ = value;
    Q_EMIT selectedCategoryChanged();
    refreshFilteredGroups();
}

void DuplicateFinderViewModel::setSortOption(SortOption option)
{
    const auto value = static_cast<DuplicateSortOption>(option);
    if (value == sortOption_)
        return;
    sortOption_ = value;
    Q_EMIT sortOptionChanged();
    refreshFilteredGroups();
}

void DuplicateFinderViewModel::setSearchText(const QString& text)
{
    if (text == searchText_)
        return;
    searchText_ = text;
    Q_EMIT searchTextChanged();
    // Each change abandons the refresh under way, so while someone types, the list follows the
    // last text whose refresh was left to finish.
    refreshFilteredGroups();
}

// Changes nothing in the results shown: startScan takes its minimum file size from the mode, so it
// counts from the next scan on.
void DuplicateFinderViewModel::setScanMode(ScanMode mode)
{
    const auto value = static_cast<DuplicateScanMode>(mode);
    if (value == scanMode_)
        return;
    scanMode_ = value;
    Q_EMIT scanModeChanged();
}

// The identifier is not checked against the groups. One that is not listed stays stored, and
// selectedGroup shows the first listed group in its place until keepSelectedGroupVisible moves the
// selection.
void DuplicateFinderViewModel::setSelectedGroupIdentifier(std::optional<QString> identifier)
{
    if (identifier == selectedGroupIdentifier_)
        return;
    selectedGroupIdentifier_ = std::move(identifier);
    Q_EMIT selectedGroupIdentifierChanged();
}

void DuplicateFinderViewModel::setSelectedGroupIdentifierText(const QString& identifier)
{
    setSelectedGroupIdentifier(identifier.isEmpty() ? std::nullopt : std::make_optional(identifier));
}

void DuplicateFinderViewModel::setSelectedItemIdentifiers(QSet<QString> identifiers)
{
    if (ticks_.replace(std::move(identifiers), *groups_))
        Q_EMIT selectionChanged();
}

void DuplicateFinderViewModel::startScan(const QList<AuthorizedScanRoot>& authorizedRoots)
{
    scans_.abandon();
    // A removal under way is not stopped. The page leaves Phase::executing below, so finishRemoval
    // still takes the removed copies out of the results but leaves the page state to this scan.
    removalOwnsPage_ = false;
    QList<AuthorizedScanRoot> roots;
    // The applications root is never scanned here. A list holding nothing else ends up empty, just
    // like an empty one, and the personal files root takes its place.
    std::copy_if(authorizedRoots.begin(), authorizedRoots.end(), std::back_inserter(roots),
                 [](const AuthorizedScanRoot& root) { return root.id != applicationsRootID; });
    if (roots.isEmpty())
        roots.append(makePersonalFilesRoot(paths_, now_()));
    // Kept for removeSelected, which hands the same roots to its worker.
    scanAuthorizedRoots_ = roots;
    // The groups of the last result stay in place until finishScan replaces them; the ticks must
    // go now, as they would otherwise outlive the result they were made on.
    clearTicks();
    setSelectedPolicy(DuplicateSelectionPolicy::deselectAll);
    setSelectedGroupIdentifier(std::nullopt);
    setSafetyMessage(std::nullopt);
    setScanningState(0.01, QStringLiteral("Indexing your files…"));

    // The worker gets its own copies of the services, roots, minimum size and rules, so changes on
    // the page do not reach it. The model pointer is used only inside reports, which run on the
    // GUI thread.
    scans_.start<ScannedGroups>(
        [model = this, services = scan_, roots, minimum = minimumFileSize(scanMode_),
         rules = ignoreRules_.rules()](const ToolRunLifecycle::Run& run) {
            // Each report is a hop of its own to the GUI thread; the scan never waits for it.
            const auto preparationProgress = [model, run](qint64 count, const QString& name) {
                const QString text = QStringLiteral("Indexed ") + countedNoun(count, QStringLiteral("item"))
                    + QStringLiteral(" · ") + name;
                // The fraction stays at 0.01 during the whole indexing; just the text moves on.
                run.report([model, text] { model->applyProgress(0.01, text); });
            };
            const auto detectionProgress = [model, run](double fraction, const QString& message) {
                run.report([model, fraction, message] { model->applyProgress(fraction, message); });
            };
            DuplicateScanResult result =
                runDuplicateScan(services, roots, minimum, preparationProgress, detectionProgress, run.stopToken());
            // Grows with the copies: made here, not on the GUI thread.
            ScannedGroups scanned;
            // The groups are kept as detected, before any rule, so that a rule removed later can
            // bring its copies back without another scan.
            scanned.detected = std::make_shared<const std::vector<DuplicateGroup>>(std::move(result.groups));
            scanned.names = std::move(result.names);
            scanned.rules = rules;
            // Without rules the shown result holds the same vector as the detected one. Later
            // steps compare the two pointers to learn whether pruning once serves both.
            scanned.shown = std::make_shared<const DuplicateResultGroups>(
                rules.empty() ? scanned.detected
                              : std::make_shared<const std::vector<DuplicateGroup>>(
                                  applyingDuplicateIgnoreRules(*scanned.detected, rules)),
                scanned.names);
            return scanned;
        },
        [this](ToolRunEnd<ScannedGroups> end) {
            // A stopped scan was abandoned: the page has left it already.
            if (end.hasValue())
                finishScan(std::move(end.value()));
            else if (end.hasFailed())
                setFailedState(end.failure());
        });
}

// A report may arrive after its scan has left the page. Without the phase check it would turn an
// idle or loaded page back into a scanning one.
void DuplicateFinderViewModel::applyProgress(double progress, const QString& currentFile)
{
    if (phase_ == Phase::scanning)
        setScanningState(progress, currentFile);
}

void DuplicateFinderViewModel::finishScan(ScannedGroups scanned)
{
    releaseInBackground(std::exchange(allDetectedGroups_, std::move(scanned.detected)));
    // Set before the groups are shown, because groupsUnderRules below takes these names.
    names_ = std::move(scanned.names);
    // Rules changed during the scan are applied here, before the page shows the result.
    rulings_.abandon();
    // The worker's result holds only for the rules it ran under. If they differ by now, the shown
    // groups are made again from the detected ones, here on the GUI thread.
    if (scanned.rules == ignoreRules_.rules())
        showGroups(std::move(scanned.shown));
    else
        showGroups(groupsUnderRules(allDetectedGroups_, ignoreRules_.rules(), names_));
    clearTicks();
    setSelectedPolicy(DuplicateSelectionPolicy::deselectAll);
    // The first group of the whole result, whatever the filter says. The refresh started by
    // showGroups moves the selection afterwards if the filter hides that group.
    setSelectedGroupIdentifier(groups_->empty() ? std::nullopt : std::make_optional(groups_->groups().front().id));
    // Stored as a double, which holds whole byte counts exactly up to 2^53.
    defaults_->setValue(lastScanBytesKey(), static_cast<double>(groups_->totalReclaimableBytes()));
    defaults_->setValue(lastScanDateKey(), now_());
    // Comes last so that the loaded state is announced once, with groups, ticks, selection and
    // stored figures in place: while the phase is still scanning, showGroups emits no
    // stateChanged.
    setPhase(Phase::loaded);
}

void DuplicateFinderViewModel::lowerLastScan()
{
    // The copies a scan found that are gone no longer wait on the start page's tag.
    lowerLastScanFigure(defaults_, lastScanDateKey(), lastScanBytesKey(), groups_->totalReclaimableBytes());
}

// Leaves a page that is not scanning as it is. An earlier result stays in groups_; the phase alone
// goes back to idle.
void DuplicateFinderViewModel::stopScan()
{
    // Has to be read before abandon, after which there is no running scan to find.
    const bool wasRunning = scans_.isRunning();
    scans_.abandon();
    if (wasRunning && phase_ == Phase::scanning)
        setPhase(Phase::idle);
}

void DuplicateFinderViewModel::startOver()
{
    // A removal under way needs the page for its outcome, so starting over is refused until it
    // ends.
    if (phase_ == Phase::executing)
        return;
    scans_.abandon();
    // A ruling left running would find the detected groups unchanged when it ends and put the old
    // result back on the page.
    rulings_.abandon();
    removalOwnsPage_ = false;
    setGroups(nullptr);
    clearTicks();
    setSelectedPolicy(DuplicateSelectionPolicy::deselectAll);
    setSelectedGroupIdentifier(std::nullopt);
    setSafetyMessage(std::nullopt);
    if (!searchText_.isEmpty()) {
        // Cleared directly, since setSearchText would start a refresh of its own before the one
        // below.
        searchText_.clear();
        Q_EMIT searchTextChanged();
    }
    // Relies on the groups having been emptied above: the filtered list is then cleared on the
    // spot, without a worker.
    refreshFilteredGroups();
    setPhase(Phase::idle);
}

// finishRemoval has already taken the moved copies out of the groups, so going back to them takes
// no more than the phase.
void DuplicateFinderViewModel::reviewRemaining()
{
    if (phase_ == Phase::completed)
        setPhase(Phase::loaded);
}

void DuplicateFinderViewModel::dismissSafetyMessage()
{
    setSafetyMessage(std::nullopt);
}

void DuplicateFinderViewModel::refreshFilteredGroups()
{
    // Needed for empty groups too: an older refresh that ended later would otherwise fill the list
    // again with groups that are gone.
    refreshes_.abandon();
    if (groups_->empty()) {
        setFilteredGroups(groups_, {});
        setSelectedGroupIdentifier(std::nullopt);
        return;
    }
    // Held by the worker and by the completion, because positions mean something only for the
    // result they were worked out from. Position 4 of another result would name another group.
    const std::shared_ptr<const DuplicateResultGroups> source = groups_;
    using Positions = std::vector<std::size_t>;
    // A newer refresh replaces this one: what it finds then is not the page's any more.
    refreshes_.start<Positions>(
        [source, filter = filterAndSort_, category = category_, search = searchText_, option = sortOption_](
            const ToolRunLifecycle::Run& run) { return filter(*source, category, search, option, run.stopToken()); },
        [this, source](ToolRunEnd<Positions> end) {
            // One that failed leaves the list as it was.
            if (!end.hasValue())
                return;
            setFilteredGroups(source, std::move(end.value()));
            // Follows setFilteredGroups, as it checks the selection against the new flags and
            // positions.
            keepSelectedGroupVisible();
        });
}

// Leaves a selection alone while its group is listed. Otherwise it goes to the first listed group,
// or to none when the filter lists nothing.
void DuplicateFinderViewModel::keepSelectedGroupVisible()
{
    if (selectedGroupIdentifier_) {
        const std::optional<std::size_t> position = filteredSource_->positionOf(*selectedGroupIdentifier_);
        if (position && filteredListed_[*position])
            return;
    }
    setSelectedGroupIdentifier(filteredPositions_.empty()
                                   ? std::nullopt
                                   : std::make_optional(filteredSource_->groups()[filteredPositions_.front()].id));
}

// Unticking one copy departs from the chosen policy, so the policy falls back to deselectAll while
// the other ticks stay. Ticking one leaves the policy as it is.
void DuplicateFinderViewModel::toggleItem(const QString& itemId, const QString& groupId)
{
    switch (ticks_.toggle(itemId, groupId, *groups_)) {
    case DuplicateTickedCopies::Toggle::unchanged:
        return;
    case DuplicateTickedCopies::Toggle::unticked:
        Q_EMIT selectionChanged();
        setSelectedPolicy(DuplicateSelectionPolicy::deselectAll);
        return;
    case DuplicateTickedCopies::Toggle::ticked:
        Q_EMIT selectionChanged();
        return;
    }
}

void DuplicateFinderViewModel::setSelection(const QStringList& itemIds, bool selected)
{
    if (selected) {
        if (ticks_.tick(itemIds, *groups_))
            Q_EMIT selectionChanged();
        return;
    }
    if (ticks_.untick(itemIds, *groups_))
        Q_EMIT selectionChanged();
    // Set even when none of the copies was ticked, unlike in toggleItem, which leaves the policy
    // alone if nothing changed.
    setSelectedPolicy(DuplicateSelectionPolicy::deselectAll);
}

void DuplicateFinderViewModel::setSelection(const QSet<QString>& itemIds)
{
    showHandover(ticks_.handOver(itemIds, *groups_));
}

void DuplicateFinderViewModel::setGroupSelection(const QString& groupId, const QSet<QString>& itemIds)
{
    showHandover(ticks_.handOverGroup(groupId, itemIds, *groups_));
}

// Turns the answer of a handover into page changes: an edit resets the policy, an addition keeps
// it, and both announce the selection. The policy is set first, so a listener to selectionChanged
// reads the new one.
void DuplicateFinderViewModel::showHandover(DuplicateTickedCopies::Handover handover)
{
    switch (handover) {
    case DuplicateTickedCopies::Handover::unchanged:
        return;
    case DuplicateTickedCopies::Handover::edited:
        setSelectedPolicy(DuplicateSelectionPolicy::deselectAll);
        break;
    case DuplicateTickedCopies::Handover::added:
        break;
    }
    Q_EMIT selectionChanged();
}

// Records the policy even when applying it changes no tick, so choosing it again on equal ticks
// emits at most the policy's signal.
void DuplicateFinderViewModel::applySelectionPolicy(DuplicateSelectionPolicy policy,
                                                    const std::optional<QString>& groupId)
{
    setSelectedPolicy(policy);
    if (ticks_.applyPolicy(policy, groupId, *groups_))
        Q_EMIT selectionChanged();
}

void DuplicateFinderViewModel::applySelectionPolicy(SelectionPolicy policy, const QString& groupId)
{
    applySelectionPolicy(static_cast<DuplicateSelectionPolicy>(policy),
                         groupId.isEmpty() ? std::nullopt : std::make_optional(groupId));
}

QSet<QString> DuplicateFinderViewModel::identifiersToTick(const std::vector<DuplicateGroup>& groups,
                                                          DuplicateSelectionPolicy policy)
{
    return duplicateIdentifiersToTick(groups, policy);
}

int DuplicateFinderViewModel::keeperScore(const DuplicateFileItem& item)
{
    return duplicateKeeperScore(item);
}

// Starts the removal on a worker and returns a future for its end, or a finished future when there
// is nothing to start. The worker holds shared groups and copies of the ticks and roots, so a scan
// that replaces these members meanwhile does not change what it works on.
QFuture<void> DuplicateFinderViewModel::removeSelected(bool permanently)
{
    // A second removal would take the place of one still under way after a scan took the page.
    if (phase_ == Phase::executing || removals_.isRunning())
        return QtFuture::makeReadyFuture();
    setLastRemovalWasPermanent(permanently);
    // Ticks of copies in no group leave nothing to hand over: as good as no ticks.
    const QSet<QString>& ticked = ticks_.identifiers();
    if (std::none_of(ticked.begin(), ticked.end(), [this](const QString& id) { return groups_->placeOf(id); }))
        return QtFuture::makeReadyFuture();
    // Comes after the checks above, so a call that starts nothing keeps the leftovers of the last
    // removal.
    setLastRemovalLeftovers({});
    removalOwnsPage_ = true;
    // Shown at once: the worker may wait behind other work, and the results it leaves must not
    // take another removal meanwhile.
    setPhase(Phase::executing);
    auto progress = std::make_shared<RemovalProgress>();
    removalProgress_.start(progress);
    // Never abandoned but by the view model going: its outcome arrives even after a scan started.
    // Which copies are gone is read there first, one look at every copy of the result.
    return removals_.start<RemovalEnd>(
        [groups = groups_, detected = allDetectedGroups_, names = names_, ticks = ticks_, services = removal_,
         roots = scanAuthorizedRoots_, mode = permanently ? RemovalMode::deletePermanently : RemovalMode::moveToTrash,
         progress](const ToolRunLifecycle::Run& run) {
            const RemovalProgress::Watched watched(progress);
            RemovalEnd end{removeTickedDuplicateCopies(groups->groups(), ticks.identifiers(), services, roots, mode,
                                                       run.stopToken()),
                           groups,
                           detected,
                           nullptr,
                           nullptr,
                           ticks,
                           ticks};
            // A refused removal goes back without counts or pruned groups: tickedGone and
            // tickedLone keep their initial values, and left stays null.
            if (end.outcome.kind == DuplicateRemovalOutcome::Kind::refused)
                return end;
            // Every ticked copy is accounted for: handed over, found gone, or left alone in its group.
            int tickedCount = 0;
            for (const DuplicateGroup& group : groups->groups()) {
                for (const DuplicateFileItem& copy : group.items) {
                    if (!ticks.identifiers().contains(copy.id))
                        continue;
                    ++tickedCount;
                    // Compared by path, since vanished holds paths while the ticks hold ids.
                    if (end.outcome.vanished.contains(copy.url))
                        ++end.tickedGone;
                }
            }
            // What is neither gone nor handed over was left alone: 10 ticked, 2 gone and 7 handed
            // over leave 1.
            end.tickedLone = tickedCount - end.tickedGone - static_cast<int>(end.outcome.handed.size());
            if (end.outcome.kind == DuplicateRemovalOutcome::Kind::finished) {
                // The order counts: noteMovedCopies fills movedCopyPaths, leaveOutRemovedCopies
                // prunes by them and sets left, and keepOnly then trims the ticks to left.
                noteMovedCopies(end);
                leaveOutRemovedCopies(end, names);
                end.ticksLeftChanged = end.ticksLeft.keepOnly(*end.left);
            }
            return end;
        },
        [this](ToolRunEnd<RemovalEnd> end) {
            removalProgress_.stop();
            if (end.hasValue()) {
                finishRemoval(std::move(end.value()));
                return;
            }
            // No value means the removal failed or was stopped. A failure is shown only while the
            // page still waits for it; once a scan has taken the page, its state stays.
            removalOwnsPage_ = false;
            if (end.hasFailed() && phase_ == Phase::executing)
                setFailedState(end.failure());
        });
}

// Takes a removal's end into the page in two ways: with the groups the worker pruned, if the page
// still holds those it started from, or by pruning the current ones here. The results are updated
// in either case, but phase and message change only while the page is still executing.
void DuplicateFinderViewModel::finishRemoval(RemovalEnd end)
{
    // The groups it started from may be replaced below, and what it handed over and moved is
    // as long as the ticks: all freed off the GUI thread.
    const auto releaseEnd =
        qScopeGuard([&end] { releaseInBackground(std::make_shared<const RemovalEnd>(std::move(end))); });
    // A scan started meanwhile owns the state; what was removed still leaves the results.
    const bool showsOutcome = phase_ == Phase::executing;
    removalOwnsPage_ = false;
    const DuplicateRemovalOutcome& outcome = end.outcome;
    // What the worker left of the groups, while they are still the ones it started from.
    const bool prepared = end.left && end.startedFrom == groups_ && end.detectedStartedFrom == allDetectedGroups_;
    // Prepared groups already lack the vanished copies. After nothingTicked the worker leaves left
    // null, so the copies it found gone are dropped here, before the switch returns.
    if (!outcome.vanished.isEmpty() && !prepared)
        dropCopies(outcome.vanished);
    switch (outcome.kind) {
    case DuplicateRemovalOutcome::Kind::nothingTicked:
        // No copy counts as skipped here; the ticked ones are reported as gone or as left alone in
        // their group.
        setLastRemovalLeftovers({0, {}, end.tickedGone, end.tickedLone});
        if (showsOutcome) {
            setPhase(Phase::loaded);
            setSafetyMessage(
                QStringLiteral("The ticked copies, or the copies that would stay, are no longer there. "
                               "Nothing was moved."));
        }
        return;
    case DuplicateRemovalOutcome::Kind::refused:
        // The ticks go even when a scan has taken the page; just the phase and the message depend
        // on showsOutcome.
        clearTicks();
        setSelectedPolicy(DuplicateSelectionPolicy::deselectAll);
        if (showsOutcome) {
            setPhase(Phase::loaded);
            setSafetyMessage(outcome.refusal);
        }
        return;
    case DuplicateRemovalOutcome::Kind::finished:
        break;
    }
    // Runs on whichever return follows. Scope guards end in reverse order of declaration, so this
    // one reads movedPaths before releaseEnd moves the whole end away.
    const auto announce = qScopeGuard([this, &end] {
        if (!end.movedPaths.isEmpty())
            Q_EMIT removedFromDisk(end.movedPaths);
    });
    const int moved = end.movedCount;
    if (prepared) {
        // The detected and the shown groups are replaced together, so that they still share one
        // vector if the worker could keep them shared.
        releaseInBackground(std::exchange(allDetectedGroups_, end.detectedLeft));
        setResultGroups(end.left);
    } else {
        // Reached when a scan, a rule or a dropped copy replaced groups since the removal began.
        // Copies are matched by path, because each scan gives them new ids.
        const QSet<QByteArray>& removed = end.movedCopyPaths;
        // Groups that were the detected ones stay shared with them; after rules or dropped copies
        // they are pruned on their own.
        const bool shared = groups_->sharedGroups() == allDetectedGroups_;
        // The sharing has to be tested before this line, which replaces one of the two pointers
        // compared.
        releaseInBackground(std::exchange(
            allDetectedGroups_,
            std::make_shared<const std::vector<DuplicateGroup>>(removingCopies(removed, *allDetectedGroups_))));
        setGroups(shared ? allDetectedGroups_
                         : std::make_shared<const std::vector<DuplicateGroup>>(removingCopies(removed, groups())));
    }
    lowerLastScan();
    // Copies the service left in place stay ticked; worked out on the removal's worker while the
    // ticks are still the ones it started from.
    bool ticksChanged = false;
    if (prepared && ticks_.identifiers() == end.ticksStartedFrom.identifiers()) {
        ticksChanged = end.ticksLeftChanged;
        ticks_ = std::move(end.ticksLeft);
    } else {
        // The ticks or the groups changed while the removal ran, so the current ticks are trimmed
        // to the current groups rather than overwritten with the worker's.
        ticksChanged = ticks_.keepOnly(*groups_);
    }
    if (ticksChanged)
        Q_EMIT selectionChanged();
    refreshFilteredGroups();
    // The first figure is what was handed over but not moved: 7 handed over and 5 moved give 2
    // skipped.
    setLastRemovalLeftovers({static_cast<int>(outcome.handed.size()) - moved, outcome.result.failureReasons,
                             end.tickedGone, end.tickedLone});
    if (!showsOutcome)
        return;
    // Set after the groups, ticks and leftovers, so whoever reads the page on stateChanged finds
    // them up to date.
    phase_.setCompleted({static_cast<int>(outcome.result.movedItemIdentifiers.size()), outcome.result.trashedBytes});
    Q_EMIT stateChanged();
}

// Runs on the removal's worker and therefore touches nothing but end. It keeps the moved paths
// twice: as bytes to prune the groups by, and as text for the removedFromDisk signal.
void DuplicateFinderViewModel::noteMovedCopies(RemovalEnd& end)
{
    end.movedCopyPaths = movedDuplicateCopyPaths(end.outcome);
    for (const QByteArray& path : std::as_const(end.movedCopyPaths))
        end.movedPaths.add(pathText(path));
    // Counts handed copies whose id was reported as moved, so the number can be taken from
    // handed.size() to give the skipped ones.
    end.movedCount = static_cast<int>(
        std::count_if(end.outcome.handed.begin(), end.outcome.handed.end(), [&end](const DuplicateFileItem& copy) {
            return end.outcome.result.movedItemIdentifiers.contains(copy.id);
        }));
}

void DuplicateFinderViewModel::leaveOutRemovedCopies(RemovalEnd& end,
                                                     const std::shared_ptr<const DuplicateNameOrder>& names)
{
    const QSet<QByteArray>& moved = end.movedCopyPaths;
    // As the GUI thread would: the copies found gone leave the shown groups, the moved ones both.
    std::shared_ptr<const std::vector<DuplicateGroup>> shown = end.startedFrom->sharedGroups();
    if (!end.outcome.vanished.isEmpty())
        shown =
            std::make_shared<const std::vector<DuplicateGroup>>(removingDuplicateCopies(end.outcome.vanished, *shown));
    end.detectedLeft =
        std::make_shared<const std::vector<DuplicateGroup>>(removingDuplicateCopies(moved, *end.detectedStartedFrom));
    // While shown is still the detected vector, the pruned detected groups serve both. Rules or
    // vanished copies make it another vector, which is then pruned by itself.
    end.left = std::make_shared<const DuplicateResultGroups>(
        shown == end.detectedStartedFrom
            ? end.detectedLeft
            : std::make_shared<const std::vector<DuplicateGroup>>(removingDuplicateCopies(moved, *shown)),
        names);
}

void DuplicateFinderViewModel::dropVanishedCopies()
{
    const QSet<QByteArray> vanished = vanishedDuplicateCopyPaths(groups());
    if (!vanished.isEmpty())
        dropCopies(vanished);
}

// Takes copies out of the shown groups and leaves allDetectedGroups_ alone. The two no longer
// share a vector afterwards, so a later removal prunes them one by one.
void DuplicateFinderViewModel::dropCopies(const QSet<QByteArray>& paths)
{
    setGroups(std::make_shared<const std::vector<DuplicateGroup>>(removingCopies(paths, groups())));
    // Reads the reclaimable total of the groups just set, so it has to follow setGroups; the ticks
    // below are trimmed to those groups as well.
    lowerLastScan();
    if (ticks_.keepOnly(*groups_))
        Q_EMIT selectionChanged();
    refreshFilteredGroups();
    // A loaded state carries the groups, which just changed.
    if (phase_ == Phase::loaded)
        Q_EMIT stateChanged();
}

// Takes out copies that were removed elsewhere. Both the shown and the detected groups are pruned,
// so a later change of the rules does not bring these copies back.
void DuplicateFinderViewModel::forgetRemoved(const RemovedPaths& removed)
{
    if (removed.isEmpty() || groups_->size() == 0)
        return;
    // An empty gone means that nothing matched; the two pointers are then null and the completion
    // leaves the page as it is.
    struct Left {
        QSet<QByteArray> gone;
        DuplicateResultGroups::Groups detected;
        std::shared_ptr<const DuplicateResultGroups> shown;
    };
    // Tens of thousands of groups: matched and pruned on a worker, the groups shown staying shared
    // with the detected ones when they were.
    const DuplicateResultGroups::Groups detected = allDetectedGroups_;
    // The completion holds both snapshots, so neither can be freed meanwhile: an equal pointer
    // there means the same groups, not a new vector at a reused address.
    const DuplicateResultGroups::Groups shown = groups_->sharedGroups();
    runInBackground<Left>(
        this, WorkPriority::userInitiated,
        [removed, detected, shown, names = names_] {
            Left left;
            const auto match = [&](const DuplicateResultGroups::Groups& groups) {
                if (!groups)
                    return;
                for (const DuplicateGroup& group : *groups) {
                    for (const DuplicateFileItem& copy : group.items) {
                        if (removed.covers(pathText(copy.url)))
                            left.gone.insert(copy.url);
                    }
                }
            };
            match(shown);
            // The detected groups may hold copies that a rule hides from the shown ones, so they
            // are searched too, unless both are one vector.
            if (detected != shown)
                match(detected);
            if (left.gone.isEmpty())
                return left;
            if (detected)
                left.detected =
                    std::make_shared<const std::vector<DuplicateGroup>>(removingCopies(left.gone, *detected));
            left.shown = std::make_shared<const DuplicateResultGroups>(
                shown == detected
                    ? left.detected
                    : std::make_shared<const std::vector<DuplicateGroup>>(removingCopies(left.gone, *shown)),
                names);
            return left;
        },
        [this, detected, shown](Left left) {
            if (left.gone.isEmpty())
                return;
            // What the worker pruned holds while the groups are still those it started from.
            if (allDetectedGroups_ != detected || groups_->sharedGroups() != shown) {
                // The pruned groups belong to a result that was replaced, so they are not used.
                // The paths found are taken out of the current detected and shown groups instead,
                // on this thread.
                releaseInBackground(std::exchange(allDetectedGroups_,
                                                  std::make_shared<const std::vector<DuplicateGroup>>(
                                                      removingCopies(left.gone, *allDetectedGroups_))));
                dropCopies(left.gone);
                return;
            }
            // Both are set from the same worker run, so groups that shared a vector before go on
            // sharing one.
            releaseInBackground(std::exchange(allDetectedGroups_, std::move(left.detected)));
            setResultGroups(std::move(left.shown));
            lowerLastScan();
            if (ticks_.keepOnly(*groups_))
                Q_EMIT selectionChanged();
            refreshFilteredGroups();
            if (phase_ == Phase::loaded)
                Q_EMIT stateChanged();
        });
}

std::vector<DuplicateGroup> DuplicateFinderViewModel::removingCopies(const QSet<QByteArray>& paths,
                                                                     const std::vector<DuplicateGroup>& groups)
{
    return removingDuplicateCopies(paths, groups);
}

void DuplicateFinderViewModel::ignoreLocation(const DuplicateFileItem& item)
{
    addIgnoreRule(makeLocationIgnoreRule(item, now_()));
}

void DuplicateFinderViewModel::addIgnoreRule(const DuplicateIgnoreRule& rule)
{
    // A rule the store does not take changes nothing: no signal, and the ticks stay.
    if (!ignoreRules_.add(rule))
        return;
    Q_EMIT ignoreRulesChanged();
    // Cleared at once, because the groups change only when the worker ends and until then copies
    // under the new rule would stay ticked. Removing or clearing rules keeps the ticks and leaves
    // trimming them to showGroups.
    clearTicks();
    setSelectedPolicy(DuplicateSelectionPolicy::deselectAll);
    applyIgnoreRules();
}

void DuplicateFinderViewModel::removeIgnoreRule(const QUuid& id)
{
    ignoreRules_.remove(id);
    Q_EMIT ignoreRulesChanged();
    applyIgnoreRules();
}

void DuplicateFinderViewModel::removeIgnoreRule(const QString& id)
{
    // A text that is not a UUID becomes the null id.
    removeIgnoreRule(QUuid::fromString(id));
}

void DuplicateFinderViewModel::clearIgnoreRules()
{
    ignoreRules_.clear();
    Q_EMIT ignoreRulesChanged();
    applyIgnoreRules();
}

// Called on a worker by applyIgnoreRules and on the GUI thread by finishScan, so it works from its
// arguments alone.
std::shared_ptr<const DuplicateResultGroups>
DuplicateFinderViewModel::groupsUnderRules(const DuplicateResultGroups::Groups& detected,
                                           const std::vector<DuplicateIgnoreRule>& rules,
                                           const std::shared_ptr<const DuplicateNameOrder>& names)
{
    // Without rules the groups are the detected ones, shared rather than copied.
    return std::make_shared<const DuplicateResultGroups>(
        rules.empty()
            ? detected
            : std::make_shared<const std::vector<DuplicateGroup>>(applyingDuplicateIgnoreRules(*detected, rules)),
        names);
}

void DuplicateFinderViewModel::applyIgnoreRules()
{
    // Grows with the copies: made on a worker, and made again when the detected groups changed
    // meanwhile; a newer change of the rules replaces it.
    rulings_.abandon();
    using Shown = std::shared_ptr<const DuplicateResultGroups>;
    rulings_.start<Shown>([detected = allDetectedGroups_, rules = ignoreRules_.rules(), names = names_](
                              const ToolRunLifecycle::Run&) { return groupsUnderRules(detected, rules, names); },
                          [this, detected = allDetectedGroups_](ToolRunEnd<Shown> end) {
                              if (!end.hasValue())
                                  return;
                              // A removal may have pruned the detected groups since this ruling
                              // started. Showing its result would bring the removed copies back,
                              // so it starts again from the current groups and rules.
                              if (detected != allDetectedGroups_)
                                  applyIgnoreRules();
                              else
                                  showGroups(std::move(end.value()));
                          });
}

// The last step of both a scan and a ruling. The groups go in first, since trimming the ticks and
// refreshing the filter both read groups_.
void DuplicateFinderViewModel::showGroups(std::shared_ptr<const DuplicateResultGroups> groups)
{
    setResultGroups(std::move(groups));
    if (ticks_.keepOnly(*groups_))
        Q_EMIT selectionChanged();
    refreshFilteredGroups();
    // A loaded state carries the groups, which just changed.
    if (phase_ == Phase::loaded)
        Q_EMIT stateChanged();
}

void DuplicateFinderViewModel::setPhase(Phase phase)
{
    if (phase_.set(phase))
        Q_EMIT stateChanged();
}

void DuplicateFinderViewModel::setScanningState(double progress, const QString& currentFile)
{
    if (phase_.setScanning({progress, currentFile}))
        Q_EMIT stateChanged();
}

// Emits without asking whether anything changed, unlike setPhase, so a repeated failure is
// announced again.
void DuplicateFinderViewModel::setFailedState(const QString& message)
{
    phase_.setFailed(message);
    Q_EMIT stateChanged();
}

void DuplicateFinderViewModel::setLastRemovalWasPermanent(bool permanently)
{
    if (permanently == lastRemovalWasPermanent_)
        return;
    lastRemovalWasPermanent_ = permanently;
    Q_EMIT lastRemovalWasPermanentChanged();
}

void DuplicateFinderViewModel::setLastRemovalLeftovers(RemovalLeftovers leftovers)
{
    if (leftovers.skipped == lastRemovalSkippedCount_ && leftovers.reasons == lastRemovalFailureReasons_
        && leftovers.gone == lastRemovalGoneCount_ && leftovers.lone == lastRemovalLoneCount_)
        return;
    lastRemovalSkippedCount_ = leftovers.skipped;
    lastRemovalFailureReasons_ = std::move(leftovers.reasons);
    lastRemovalGoneCount_ = leftovers.gone;
    lastRemovalLoneCount_ = leftovers.lone;
    // One signal stands for all four figures: a change of the reasons alone is announced by it
    // too.
    Q_EMIT lastRemovalSkippedCountChanged();
}

void DuplicateFinderViewModel::setSelectedPolicy(DuplicateSelectionPolicy policy)
{
    if (policy == selectedPolicy_)
        return;
    selectedPolicy_ = policy;
    Q_EMIT selectedPolicyChanged();
}

void DuplicateFinderViewModel::setSafetyMessage(std::optional<QString> message)
{
    if (message == safetyMessage_)
        return;
    safetyMessage_ = std::move(message);
    Q_EMIT safetyMessageChanged();
}

// Wraps plain groups with the current name order. Null is accepted and stands for no groups, as
// startOver passes it.
void DuplicateFinderViewModel::setGroups(DuplicateResultGroups::Groups groups)
{
    setResultGroups(std::make_shared<const DuplicateResultGroups>(std::move(groups), names_));
}

// The swap happens in the guard's capture, so every line below reads the new groups. The old ones
// are released when the function ends, by which time groupsModel_ has been given the new result.
void DuplicateFinderViewModel::setResultGroups(std::shared_ptr<const DuplicateResultGroups> groups)
{
    // The groups replaced may have no other holder: freed off the GUI thread.
    const auto release = qScopeGuard(
        [previous = std::exchange(groups_, std::move(groups))]() mutable { releaseInBackground(std::move(previous)); });
    // A pair for every two folders, each with its copies' ids: freed off the GUI thread.
    if (folderPairsCache_)
        releaseInBackground(std::make_shared<const std::vector<DuplicateFolderPair>>(std::move(*folderPairsCache_)));
    // Moving the vector out leaves the optional filled. Without the reset, folderPairs would
    // return what is left of it as the pairs of the new groups.
    folderPairsCache_.reset();
    groupsModel_->show(groups_, finderAllPositions(groups_->size()));
    // The keepers and ticks of each policy, which read every copy, are ready before the page asks.
    startInBackground(WorkPriority::utility, [groups = groups_] {
        for (const DuplicateSelectionPolicy policy : allDuplicateSelectionPolicies)
            groups->policyTicks(policy);
    });
    // Grows with the copies: worked out off the GUI thread; pairs of groups replaced since are
    // dropped.
    runInBackground<std::vector<DuplicateFolderPair>>(
        this, WorkPriority::userInitiated,
        [groups = groups_, home = paths_.home()] { return DuplicateFolderPairs::pairs(groups->groups(), home); },
        [this, groups = groups_](std::vector<DuplicateFolderPair> pairs) {
            // A filled cache means folderPairs was asked in the meantime and has worked out the
            // pairs of these same groups itself.
            if (groups != groups_ || folderPairsCache_)
                return;
            folderPairsCache_ = std::move(pairs);
            Q_EMIT folderPairsChanged();
        });
    // The ticks may still name copies that have just left the groups; the callers trim or clear
    // them next.
    Q_EMIT groupsChanged();
}

void DuplicateFinderViewModel::setFilteredGroups(std::shared_ptr<const DuplicateResultGroups> source,
                                                 std::vector<std::size_t> positions)
{
    const auto release = qScopeGuard([previous = std::exchange(filteredSource_, std::move(source))]() mutable {
        releaseInBackground(std::move(previous));
    });
    // Source, positions and flags belong together and are all replaced before the model and the
    // signal, since listeners may call selectedGroup, which reads all three.
    filteredPositions_ = std::move(positions);
    // One flag per group of the source: 5 groups with positions {3, 0} give flags for 0 and 3. The
    // indexing is unchecked, so each position must be below the source's size.
    filteredListed_.assign(filteredSource_->size(), false);
    for (const std::size_t position : filteredPositions_)
        filteredListed_[position] = true;
    filteredGroupsModel_->show(filteredSource_, filteredPositions_);
    Q_EMIT filteredGroupsChanged();
}

void DuplicateFinderViewModel::clearTicks()
{
    // Thousands of ticks may go at once: freed off the GUI thread.
    auto released = std::make_shared<DuplicateTickedCopies>(std::exchange(ticks_, DuplicateTickedCopies()));
    // Read before the next line moves the pointer away. Clearing an empty set of ticks emits
    // nothing.
    const bool changed = !released->identifiers().isEmpty();
    releaseInBackground(std::move(released));
    if (changed)
        Q_EMIT selectionChanged();
}

} // namespace corvane
