/*
 * Runs the scan behind the Similar Photos page and holds what the page shows: phase, sets, ticks,
 * focus, filter and ignore rules. Scan results land in allDetectedGroups_; the ignore rules turn
 * them into groups_, and search and sort turn those into filteredPositions_, which are indices
 * into groups_. Each of these steps has to run again once the one before it changes, and ticks and
 * focus, held as identifiers, are then fitted to the new sets. Work on a worker thread reaches the
 * members only through reports and end handlers run on the GUI thread. The setters of page values
 * compare first and signal only a real change.
 */
#include "tools/photos/SimilarPhotosViewModel.h"

#include "tools/lifecycle/LastScanFigure.h"
#include "tools/photos/SimilarPhotoGroupListModel.h"
#include "tools/photos/SimilarPhotoIgnoring.h"
#include "tools/photos/SimilarPhotoSetListing.h"
#include "tools/photos/SimilarPhotosScanSetup.h"
#include "tools/photos/SimilarPhotosSelection.h"

#include "disk/DiskWorkCoordinator.h"
#include "platform/foundation/SaturatingSum.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/owned/PerformanceCacheActivityCenter.h"
#include "ui/LastScanSummary.h"

#include <algorithm>
#include <numeric>

namespace corvane {

// Unset parts of the environment fall back to the application's shared ones. Defaults are the
// exception: without them the ignore rules use the standard defaults, but lastScanDefaults_ stays
// null and no last scan figure is written. Both set pointers begin at the same empty list, so code
// may dereference them before the first scan.
SimilarPhotosViewModel::SimilarPhotosViewModel(std::shared_ptr<FileInventoryStore> inventoryStore,
                                               std::shared_ptr<RecoveryVaultStore> recoveryStore,
                                               Environment environment, QObject* parent)
    : QObject(parent)
    , inventoryStore_(std::move(inventoryStore))
    , recoveryStore_(std::move(recoveryStore))
    , scan_(withApplicationSimilarPhotosScanServices(std::move(environment.scan), environment.fingerprintCache,
                                                     environment.paths.value_or(AppPaths::fromEnvironment())))
    , removal_(std::move(environment.removal))
    , diskWork_(environment.diskWork ? environment.diskWork : &DiskWorkCoordinator::shared())
    , activityCenter_(environment.activityCenter ? environment.activityCenter
                                                 : &PerformanceCacheActivityCenter::shared())
    , now_(environment.now ? std::move(environment.now) : [] { return QDateTime::currentDateTimeUtc(); })
    , lastScanDefaults_(environment.defaults)
    , groups_(std::make_shared<const std::vector<SimilarPhotoGroup>>())
    , allDetectedGroups_(groups_)
    , groupsModel_(new SimilarPhotoGroupListModel(this))
    , filteredGroupsModel_(new SimilarPhotoGroupListModel(this))
    , ignoreRules_(DuplicateIgnoreRuleStore(environment.defaults ? *environment.defaults : UserDefaults::standard(),
                                            QStringLiteral("SimilarPhotosIgnoreRules.v1")))
    , ignoreRuleRows_(ValueRowsModel::forRoles<IgnoreRuleRole>(this))
    , scans_({diskWork_, activityCenter_, PerformanceCacheFeature::similarPhotos})
{
    // Rebuilds all the rows from the rules; the values after the identifier have to follow the
    // order of the IgnoreRuleRole roles.
    const auto showRules = [this] {
        QList<ValueRowsModel::Row> rows;
        for (const SimilarPhotoIgnoreRule& rule : ignoreRules_.rules())
            rows.append({rule.id.toString(QUuid::WithoutBraces), toString(rule.kind), rule.displayName, rule.detail});
        ignoreRuleRows_->setRows(std::move(rows));
    };
    // Rules stored in an earlier session are present before any signal is sent, so the first fill
    // is done by hand.
    showRules();
    connect(this, &SimilarPhotosViewModel::ignoreRulesChanged, this, showRules);
    // A removal given no library of its own uses the scan's, which is why this waits until scan_
    // has been completed with the application's services.
    if (!removal_.library)
        removal_.library = scan_.library;
    whenLastScanFigureChanges(lastScanDefaults_, lastScanDateKey(), lastScanBytesKey(), this,
                              [this] { Q_EMIT lastScanChanged(); });
}

// Builds a snapshot by value. In the loaded phase it copies every set in groups_, so a caller that
// needs only the phase pays for the sets too.
SimilarPhotosState SimilarPhotosViewModel::state() const
{
    switch (phase_.phase()) {
    case Phase::idle:
        return {SimilarPhotosState::Idle{}};
    case Phase::scanning:
        return {phase_.scanning()};
    case Phase::loaded:
        return {SimilarPhotosState::Loaded{*groups_}};
    case Phase::executing:
        return {SimilarPhotosState::Executing{}};
    case Phase::completed:
        return {phase_.completed()};
    case Phase::failed:
        return {SimilarPhotosState::Failed{phase_.failureMessage()}};
    }
    // A phase without a case above reads as idle, the first alternative of the state's variant.
    return {};
}

// Copies the sets in listed order: positions 2, 0 give the third set of groups_, then the first.
// The indices fit because setGroups recomputes them whenever it replaces groups_.
std::vector<SimilarPhotoGroup> SimilarPhotosViewModel::filteredGroups() const
{
    std::vector<SimilarPhotoGroup> listed;
    listed.reserve(filteredPositions_.size());
    for (const std::size_t position : filteredPositions_)
        listed.push_back((*groups_)[position]);
    return listed;
}

// The signal goes out only for a new text, while the list is rebuilt on every call; the two sort
// setters work the same way.
void SimilarPhotosViewModel::setSearchText(const QString& text)
{
    if (text != searchText_) {
        searchText_ = text;
        Q_EMIT searchTextChanged();
    }
    refreshFilteredGroups();
}

void SimilarPhotosViewModel::setSortOption(SimilarPhotosSortOption option)
{
    if (option != sortOption_) {
        sortOption_ = option;
        Q_EMIT sortOptionChanged();
    }
    refreshFilteredGroups();
}

void SimilarPhotosViewModel::setSortAscending(bool ascending)
{
    if (ascending != sortAscending_) {
        sortAscending_ = ascending;
        Q_EMIT sortAscendingChanged();
    }
    refreshFilteredGroups();
}

// Empty text stands for no set. Only the set half of the focus changes; the photo half is passed
// back as it is.
void SimilarPhotosViewModel::setSelectedGroupIdentifierText(const QString& identifier)
{
    setFocus(identifier.isEmpty() ? std::nullopt : std::make_optional(identifier), selectedPhotoIdentifier_);
}

void SimilarPhotosViewModel::setSelectedPhotoIdentifierText(const QString& identifier)
{
    setFocus(selectedGroupIdentifier_, identifier.isEmpty() ? std::nullopt : std::make_optional(identifier));
}

QStringList SimilarPhotosViewModel::selectedItemIdentifierList() const
{
    // A QSet has no dependable order, so the identifiers are handed out sorted.
    return ticks_.sorted();
}

void SimilarPhotosViewModel::setSafetyMessageText(const QString& message)
{
    setSafetyMessage(message.isEmpty() ? std::nullopt : std::make_optional(message));
}

// Abandons the running scan first, so that its late reports cannot touch the new scan's state. The
// sets of the previous scan stay in groups_ until new results replace them. The roots are kept
// because a later removal is given the roots of the scan that found its photos.
void SimilarPhotosViewModel::startScan(const QList<AuthorizedScanRoot>& roots)
{
    scans_.abandon();
    scanAuthorizedRoots_ = roots;
    setScanCounts(0, 0);
    setTicks({});
    setSelectedPolicy(std::nullopt);
    setFocus(std::nullopt, std::nullopt);
    setCacheActivityMessage(std::nullopt);
    // Also moves the page into the scanning phase, which the progress reports check before they
    // change anything.
    setScanningState(0.02, QStringLiteral("Looking for photos…"));

    scans_.start<SimilarPhotosScanResult>(
        [model = this, services = scan_, roots](const ToolRunLifecycle::Run& run) {
            // Runs on a worker with its own copies of the services and roots; the model is reached
            // only through the reports.
            return runSimilarPhotosScan(services, roots, model->scanReports(run), run.stopToken());
        },
        [this](ToolRunEnd<SimilarPhotosScanResult> end) {
            // A stopped scan was abandoned: the page has left it already.
            if (end.hasValue())
                finishScan(std::move(end.value()));
            else if (end.hasFailed())
                setFailedState(end.failure());
        });
}

SimilarPhotosScanReports SimilarPhotosViewModel::scanReports(const ToolRunLifecycle::Run& run)
{
    // Built on the worker; what they change is changed on the GUI thread, and only while their
    // scan is the current one. The scan never waits for them.
    const auto onGui = [model = this, run](std::function<void(SimilarPhotosViewModel&)> apply) {
        run.report([model, apply = std::move(apply)] { apply(*model); });
    };
    SimilarPhotosScanReports reports;
    reports.walking = [onGui](qint64 photosFound, double progress, const QString& currentFile) {
        // Captured by value: the file name is a reference that may be gone by the time the GUI
        // thread runs this.
        onGui([=](SimilarPhotosViewModel& model) {
            if (model.phase_ != Phase::scanning)
                return;
            // The walk has not yet said how many locations were protected, so that count is
            // carried over; the walked report sets both.
            model.setScanCounts(model.protectedLocationCount_, photosFound);
            model.setScanningState(progress, currentFile);
        });
    };
    // Needs no phase check, unlike the reports around it, since counts do not move the page back
    // to scanning.
    reports.walked = [onGui](int protectedLocationCount, qint64 photosFound) {
        onGui([=](SimilarPhotosViewModel& model) { model.setScanCounts(protectedLocationCount, photosFound); });
    };
    reports.step = [onGui](double progress, const QString& currentFile) {
        onGui([=](SimilarPhotosViewModel& model) {
            if (model.phase_ == Phase::scanning)
                model.setScanningState(progress, currentFile);
        });
    };
    reports.libraryNote = [onGui](const std::optional<QString>& note) {
        onGui([=](SimilarPhotosViewModel& model) { model.setPhotosLibraryNote(note); });
    };
    return reports;
}

// The results are applied before the figure is stored, because that is what recomputes
// potentialSavings_. The stored bytes therefore leave out sets hidden by ignore rules.
void SimilarPhotosViewModel::finishScan(SimilarPhotosScanResult result)
{
    setCacheActivityMessage(std::move(result.cacheActivityMessage));
    applyScanResults(std::move(result.groups));
    if (lastScanDefaults_) {
        lastScanDefaults_->setValue(lastScanBytesKey(), static_cast<double>(potentialSavings_));
        lastScanDefaults_->setValue(lastScanDateKey(), now_());
        Q_EMIT lastScanChanged();
    }
}

void SimilarPhotosViewModel::lowerLastScan()
{
    // The photos a scan found that are gone no longer wait on the start page's tag.
    if (lowerLastScanFigure(lastScanDefaults_, lastScanDateKey(), lastScanBytesKey(),
                            similarPhotosPotentialSavings(*groups_)))
        Q_EMIT lastScanChanged();
}

QString SimilarPhotosViewModel::lastScanSummary() const
{
    if (!lastScanDefaults_)
        return QStringLiteral("never checked");
    // The namespace is needed: the bare name would find this method instead of the free function.
    return corvane::lastScanSummary(*lastScanDefaults_, lastScanDateKey(), lastScanBytesKey(), now_());
}

// The ignore rules run while the phase is still scanning, so applyIgnoreRules does not signal a
// loaded state; setPhase does so at the end, once ticks and focus fit the new sets. The focus goes
// to the first set of groups_, whatever the sort order lists first.
void SimilarPhotosViewModel::applyScanResults(std::vector<SimilarPhotoGroup> groups)
{
    allDetectedGroups_ = std::make_shared<const std::vector<SimilarPhotoGroup>>(std::move(groups));
    applyIgnoreRules();
    setTicks({});
    setSelectedPolicy(std::nullopt);
    if (groups_->empty())
        setFocus(std::nullopt, std::nullopt);
    else
        focus(groups_->front().id);
    setPhase(Phase::loaded);
}

// Only a page that is still scanning goes back to idle; in another phase a late call leaves what
// is shown alone.
void SimilarPhotosViewModel::cancelScan()
{
    scans_.abandon();
    if (phase_ == Phase::scanning)
        setPhase(Phase::idle);
}

void SimilarPhotosViewModel::startOver()
{
    // A running removal still needs its sets and the executing phase, by which finishRemoval knows
    // that the page is waiting for it.
    if (phase_ == Phase::executing)
        return;
    scans_.abandon();
    setGroups({});
    setTicks({});
    setSelectedPolicy(std::nullopt);
    setFocus(std::nullopt, std::nullopt);
    setCacheActivityMessage(std::nullopt);
    setSafetyMessage(std::nullopt);
    if (!searchText_.isEmpty()) {
        searchText_.clear();
        Q_EMIT searchTextChanged();
    }
    refreshFilteredGroups();
    setScanCounts(protectedLocationCount_, 0);
    setPhase(Phase::idle);
}

// The removal has already taken its photos out of the sets before the completed state is shown, so
// changing the phase is enough.
void SimilarPhotosViewModel::returnToResults()
{
    if (phase_ == Phase::completed)
        setPhase(Phase::loaded);
}

// Has to run after every replacement of groups_, or the positions would point into the old list.
// The savings cover all of groups_, not just the matches: with 5 sets and a search that lists 2,
// the figure still counts 5.
void SimilarPhotosViewModel::refreshFilteredGroups()
{
    filteredPositions_ = listedSimilarPhotoGroupPositions(*groups_, searchText_, sortOption_, sortAscending_);
    potentialSavings_ = similarPhotosPotentialSavings(*groups_);
    filteredGroupsModel_->show(groups_, filteredPositions_);
    Q_EMIT filteredGroupsChanged();
}

// While the focused set is still listed, the focus stays as it is, photo included. Otherwise it
// moves to the first listed set, or to nothing when the list is empty.
void SimilarPhotosViewModel::keepFocusVisible()
{
    if (selectedGroupIdentifier_) {
        for (const std::size_t position : filteredPositions_) {
            if ((*groups_)[position].id == *selectedGroupIdentifier_)
                return;
        }
    }
    if (filteredPositions_.empty()) {
        setFocus(std::nullopt, std::nullopt);
        return;
    }
    focus((*groups_)[filteredPositions_.front()].id);
}

// An unknown identifier leaves the focus alone; a set without photos is focused with no photo.
void SimilarPhotosViewModel::focus(const QString& groupId)
{
    const SimilarPhotoGroup* group = findGroup(groupId);
    if (group == nullptr)
        return;
    setFocus(group->id, group->items.empty() ? std::nullopt : std::make_optional(group->items.front().id));
}

QSet<QString> SimilarPhotosViewModel::selectionIdentifiers(const std::vector<SimilarPhotoGroup>& groups,
                                                           SimilarPhotosSelectionPolicy policy)
{
    return similarPhotosPolicyTicks(groups, policy);
}

// Replaces the ticks of the sets in question and keeps those elsewhere. With sets {1, 2} and {3,
// 4}, ticks 1 and 3, and a policy that picks 2 in the first set, applying it to that set alone
// leaves 2 and 3. Without a group identifier every set is cleared and picked anew.
void SimilarPhotosViewModel::applySelectionPolicy(SimilarPhotosSelectionPolicy policy,
                                                  const std::optional<QString>& groupId)
{
    setSelectedPolicy(policy);
    QSet<QString> ticks = ticks_.identifiers();
    for (const SimilarPhotoGroup& group : *groups_) {
        if (groupId && group.id != *groupId)
            continue;
        for (const PhotoItem& photo : group.items)
            ticks.remove(photo.id);
    }
    ticks.unite(similarPhotosPolicyTicks(*groups_, policy, groupId));
    setTicks(std::move(ticks));
}

void SimilarPhotosViewModel::applySelectionPolicy(SelectionPolicy policy, const QString& groupId)
{
    // The cast carries over the bare number, so both enums have to give the same policy the same
    // value.
    applySelectionPolicy(static_cast<SimilarPhotosSelectionPolicy>(policy),
                         groupId.isEmpty() ? std::nullopt : std::make_optional(groupId));
}

void SimilarPhotosViewModel::toggleSelection(const QString& photoId, const QString& groupId)
{
    // No result means the toggle does not apply, and the ticks stay untouched.
    if (std::optional<QSet<QString>> ticks = togglingSimilarPhotoTick(*groups_, ticks_.identifiers(), photoId, groupId))
        setTicks(std::move(*ticks));
}

void SimilarPhotosViewModel::setSelection(const QSet<QString>& identifiers)
{
    setTicks(similarPhotosRangeTicks(*groups_, identifiers));
}

void SimilarPhotosViewModel::setSelection(const QStringList& identifiers)
{
    setSelection(QSet<QString>(identifiers.cbegin(), identifiers.cend()));
}

void SimilarPhotosViewModel::ignorePhoto(const PhotoItem& photo)
{
    addIgnoreRule(makeSimilarPhotoLocationRule(photo, now_()));
}

void SimilarPhotosViewModel::ignoreGroup(const std::vector<PhotoItem>& photos)
{
    addIgnoreRule(makeSimilarPhotoGroupRule(photos, now_()));
}

void SimilarPhotosViewModel::ignorePhoto(const QString& photoId)
{
    // The pointer leads into groups_, which addIgnoreRule replaces. The rule is made from the
    // photo before that happens, and the pointer is not used afterwards.
    if (const PhotoItem* photo = findPhoto(photoId))
        ignorePhoto(*photo);
}

void SimilarPhotosViewModel::ignoreGroup(const QString& groupId)
{
    if (const SimilarPhotoGroup* group = findGroup(groupId))
        ignoreGroup(group->items);
}

void SimilarPhotosViewModel::addIgnoreRule(const SimilarPhotoIgnoreRule& rule)
{
    // A rule the store does not take changes nothing, and the ticks survive; an accepted one
    // clears them all, even in sets it does not touch.
    if (!ignoreRules_.add(rule))
        return;
    Q_EMIT ignoreRulesChanged();
    setTicks({});
    applyIgnoreRules();
}

void SimilarPhotosViewModel::removeIgnoreRule(const QUuid& id)
{
    ignoreRules_.remove(id);
    Q_EMIT ignoreRulesChanged();
    // Starts again from the detected sets, so what the rule had hidden comes back without a new
    // scan.
    applyIgnoreRules();
}

void SimilarPhotosViewModel::removeIgnoreRule(const QString& id)
{
    // Text that is no UUID becomes the null identifier.
    removeIgnoreRule(QUuid::fromString(id));
}

void SimilarPhotosViewModel::clearIgnoreRules()
{
    ignoreRules_.clear();
    Q_EMIT ignoreRulesChanged();
    applyIgnoreRules();
}

// Filters allDetectedGroups_, never the already filtered groups_, which is what lets a rule be
// undone. The order matters: ticks are checked against the new sets, and the focus against the
// positions that setGroups has just recomputed.
void SimilarPhotosViewModel::applyIgnoreRules()
{
    setGroups(applyingSimilarPhotoIgnoreRules(*allDetectedGroups_, ignoreRules_.rules()));
    keepTicksWithinGroups();
    keepFocusVisible();
    // A loaded state carries the sets, which just changed.
    if (phase_ == Phase::loaded)
        Q_EMIT stateChanged();
}

void SimilarPhotosViewModel::setPhase(Phase phase)
{
    if (phase_.set(phase))
        Q_EMIT stateChanged();
}

void SimilarPhotosViewModel::setScanningState(double progress, const QString& currentFile)
{
    if (phase_.setScanning({progress, currentFile}))
        Q_EMIT stateChanged();
}

// Signals on every call, even when the same message is set again, unlike setPhase and
// setScanningState.
void SimilarPhotosViewModel::setFailedState(const QString& message)
{
    phase_.setFailed(message);
    Q_EMIT stateChanged();
}

void SimilarPhotosViewModel::setCompletedState(const SimilarPhotosState::Completed& completed)
{
    phase_.setCompleted(completed);
    Q_EMIT stateChanged();
}

void SimilarPhotosViewModel::setSelectedPolicy(std::optional<SimilarPhotosSelectionPolicy> policy)
{
    if (policy == selectedPolicy_)
        return;
    selectedPolicy_ = policy;
    Q_EMIT selectedPolicyChanged();
}

// Sets both halves before the one signal, so a listener never sees a new set with the old photo.
// The parameters are taken by value because callers pass the members themselves, which are then
// assigned by move.
void SimilarPhotosViewModel::setFocus(std::optional<QString> groupId, std::optional<QString> photoId)
{
    if (groupId == selectedGroupIdentifier_ && photoId == selectedPhotoIdentifier_)
        return;
    selectedGroupIdentifier_ = std::move(groupId);
    selectedPhotoIdentifier_ = std::move(photoId);
    Q_EMIT focusChanged();
}

void SimilarPhotosViewModel::setScanCounts(int protectedLocationCount, qint64 photosFound)
{
    if (protectedLocationCount == protectedLocationCount_ && photosFound == photosFound_)
        return;
    protectedLocationCount_ = protectedLocationCount;
    photosFound_ = photosFound;
    Q_EMIT scanCountsChanged();
}

// The byte total is recomputed only when the ticks change, and a tick whose photo is in no set
// adds nothing. The sum stops at the type's limit instead of wrapping.
void SimilarPhotosViewModel::setTicks(QSet<QString> ticks)
{
    if (!ticks_.replace(std::move(ticks)))
        return;
    qint64 bytes = 0;
    for (const SimilarPhotoGroup& group : *groups_) {
        for (const PhotoItem& photo : group.items) {
            if (ticks_.contains(photo.id))
                bytes = saturatingAdd(bytes, photo.allocatedSize);
        }
    }
    selectedBytes_ = bytes;
    Q_EMIT selectionChanged();
}

// Follows a replacement of groups_, so that no tick stays behind for a photo that is no longer
// shown.
void SimilarPhotosViewModel::keepTicksWithinGroups()
{
    setTicks(similarPhotoTicksWithin(*groups_, ticks_.identifiers()));
}

void SimilarPhotosViewModel::setCacheActivityMessage(std::optional<QString> message)
{
    if (message == cacheActivityMessage_)
        return;
    cacheActivityMessage_ = std::move(message);
    Q_EMIT cacheActivityMessageChanged();
}

void SimilarPhotosViewModel::setSafetyMessage(std::optional<QString> message)
{
    if (message == safetyMessage_)
        return;
    safetyMessage_ = std::move(message);
    Q_EMIT safetyMessageChanged();
}

void SimilarPhotosViewModel::setPhotosLibraryNote(std::optional<QString> note)
{
    if (note == photosLibraryNote_)
        return;
    photosLibraryNote_ = std::move(note);
    Q_EMIT photosLibraryNoteChanged();
}

// Puts a new list in place instead of editing the old one: a removal on a worker may hold the old
// pointer and goes on reading unchanged sets.
void SimilarPhotosViewModel::setGroups(std::vector<SimilarPhotoGroup> groups)
{
    groups_ = std::make_shared<const std::vector<SimilarPhotoGroup>>(std::move(groups));
    std::vector<std::size_t> positions(groups_->size());
    // The unfiltered model shows every set in its own order: 3 sets give positions 0, 1, 2.
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    groupsModel_->show(groups_, positions);
    refreshFilteredGroups();
    Q_EMIT groupsChanged();
}

SimilarSetRecord SimilarPhotosViewModel::groupValue(const QString& groupId) const
{
    const SimilarPhotoGroup* group = findGroup(groupId);
    return group ? SimilarSetRecord(*group) : SimilarSetRecord();
}

// An unknown set, or one without a best photo, gives a variant holding nullptr, which QML reads as
// null.
QVariant SimilarPhotosViewModel::bestPhotoValue(const QString& groupId) const
{
    const SimilarPhotoGroup* group = findGroup(groupId);
    const PhotoItem* best = group ? bestPhoto(group->items) : nullptr;
    return best ? QVariant::fromValue(SimilarPhotoRecord(*best)) : QVariant::fromValue(nullptr);
}

// The pointer leads into the current groups_ and must not be kept across setGroups.
const SimilarPhotoGroup* SimilarPhotosViewModel::findGroup(const QString& groupId) const
{
    const auto found = std::find_if(groups_->begin(), groups_->end(),
                                    [&groupId](const SimilarPhotoGroup& group) { return group.id == groupId; });
    return found == groups_->end() ? nullptr : &*found;
}

// Looks through the shown sets only, so a photo hidden by an ignore rule is not found. The pointer
// has the same short life as findGroup's.
const PhotoItem* SimilarPhotosViewModel::findPhoto(const QString& photoId) const
{
    for (const SimilarPhotoGroup& group : *groups_) {
        for (const PhotoItem& photo : group.items) {
            if (photo.id == photoId)
                return &photo;
        }
    }
    return nullptr;
}

} // namespace corvane
