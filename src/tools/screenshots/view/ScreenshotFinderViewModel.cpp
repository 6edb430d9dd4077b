/*
 * Turns the events of one screenshot scan at a time into the lists, ticks and totals the page
 * shows, and removes the ticked files in the background. Upserts fill an index of items and their
 * positions; the index is copied to the found items, which are filtered and sorted into the shown
 * items and their sections, and the tick totals and row models follow. Sections are not rebuilt in
 * the scanning state, so code that ends a scan has to change the state before it rebuilds. A
 * removal that returns a result shrinks the index and runs the same chain again. Work of a
 * replaced or cancelled scan is recognised by its scan id and ignored.
 */
#include "tools/screenshots/view/ScreenshotFinderViewModel.h"

#include "cleanup/removal/RemovalProgress.h"
#include "platform/foundation/OptionalRecordField.h"
#include "tools/lifecycle/LastScanFigure.h"
#include "tools/screenshots/ScreenshotScanning.h"

#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "ui/LastScanSummary.h"

#include <QDateTime>

#include <QLocale>

#include <algorithm>
#include <chrono>
#include <type_traits>
#include <variant>

namespace corvane {

namespace {

// How long the scan moment stays up, whatever the scan does: one that completes after 300 ms still
// leaves it showing until 1600 ms. Only cancelling or starting over ends it sooner.
constexpr std::chrono::milliseconds screenshotScanMoment{1600};

// Supplies the location text for phase events; progress events bring a location of their own.
QString screenshotPhaseLocation(ScreenshotScanPhase phase)
{
    switch (phase) {
    case ScreenshotScanPhase::queued:
        return QStringLiteral("Waiting for another disk task");
    case ScreenshotScanPhase::spotlight:
        return QStringLiteral("Checking the macOS screenshot index");
    case ScreenshotScanPhase::quickLocations:
        return QStringLiteral("Scanning common screenshot locations");
    case ScreenshotScanPhase::deepScan:
        return QStringLiteral("Scanning the rest of your authorized folders");
    case ScreenshotScanPhase::completed:
        return QStringLiteral("Screenshot scan complete");
    }
    return {};
}

} // namespace

// The clock is kept by reference and the defaults by bare pointer, so both must outlive the view
// model. The three models are children of this object, and Qt deletes them with it.
ScreenshotFinderViewModel::ScreenshotFinderViewModel(std::shared_ptr<ScreenshotScanning> scanService,
                                                     std::shared_ptr<RecoveryRestorationStore> recoveryStore,
                                                     Environment environment, QObject* parent)
    : QObject(parent)
    , scanService_(std::move(scanService))
    , recoveryStore_(std::move(recoveryStore))
    , clock_(environment.clock ? *environment.clock : Clock::system())
    , lastScanDefaults_(environment.defaults)
    , moveToTrash_(environment.moveToTrash ? std::move(environment.moveToTrash)
                                           : UserSelectedFileTrashService::hostMoveToTrash())
    , removePermanently_(environment.removePermanently ? std::move(environment.removePermanently)
                                                       : UserSelectedFileTrashService::hostRemovePermanently())
    , state_{ScreenshotFinderState::Idle{}}
    , itemsModel_(new ScreenshotItemListModel(this))
    , shownItemsModel_(new ScreenshotItemListModel(this))
    , sectionsModel_(new ScreenshotSectionListModel(this))
{
    // A scan service is a precondition: startScan() calls it without checking for null.
    Q_ASSERT(scanService_);
    whenLastScanFigureChanges(lastScanDefaults_, lastScanDateKey(), lastScanBytesKey(), this,
                              [this] { Q_EMIT lastScanChanged(); });
}

ScreenshotFinderViewModel::~ScreenshotFinderViewModel()
{
    // The sleepers hold tokens that share this source's stop state, so the request still reaches
    // them after lifetime_ itself is destroyed.
    lifetime_.request_stop();
    // Dropped while every member is still alive. Its callbacks use members declared after
    // scanTask_, and those would be destroyed before it if this were left to member destruction.
    dropScanTask();
}

// Plain assignments, each announced only when it changes something.

void ScreenshotFinderViewModel::setState(ScreenshotFinderState state)
{
    if (state_ == state)
        return;
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

void ScreenshotFinderViewModel::setShowingScanMoment(bool showing)
{
    if (isShowingScanMoment_ == showing)
        return;
    isShowingScanMoment_ = showing;
    Q_EMIT isShowingScanMomentChanged();
}

void ScreenshotFinderViewModel::setSummary(std::optional<ScreenshotScanSummary> summary)
{
    if (summary_ == summary)
        return;
    summary_ = summary;
    Q_EMIT summaryChanged();
}

ScreenshotFinderViewModel::Phase ScreenshotFinderViewModel::phase() const
{
    return std::visit(
        [](const auto& current) {
            using Case = std::decay_t<decltype(current)>;
            // Each state is a type of its own, so the choice is made at compile time. A state
            // without a branch reads as idle, which means a newly added one needs its branch here.
            if constexpr (std::is_same_v<Case, ScreenshotFinderState::Scanning>)
                return Phase::scanning;
            else if constexpr (std::is_same_v<Case, ScreenshotFinderState::Completed>)
                return Phase::completed;
            else if constexpr (std::is_same_v<Case, ScreenshotFinderState::Failed>)
                return Phase::failed;
            else if constexpr (std::is_same_v<Case, ScreenshotFinderState::Loaded>)
                return Phase::loaded;
            else if constexpr (std::is_same_v<Case, ScreenshotFinderState::Moving>)
                return Phase::moving;
            else
                return Phase::idle;
        },
        state_.current);
}

ScreenshotScanProgress ScreenshotFinderViewModel::currentProgress() const
{
    if (const auto* scanning = state_.as<ScreenshotFinderState::Scanning>())
        return scanning->progress;
    return ScreenshotScanProgress{ScreenshotScanPhase::queued, 0, int(items_.size()), {}};
}

int ScreenshotFinderViewModel::completedItemCount() const
{
    return fieldOf(state_.as<ScreenshotFinderState::Completed>(), &ScreenshotFinderState::Completed::itemCount);
}

qint64 ScreenshotFinderViewModel::vaultedBytes() const
{
    return fieldOf(state_.as<ScreenshotFinderState::Completed>(), &ScreenshotFinderState::Completed::vaultedBytes);
}

QString ScreenshotFinderViewModel::failureMessage() const
{
    return fieldOf(state_.as<ScreenshotFinderState::Failed>(), &ScreenshotFinderState::Failed::message);
}

// An identifier given twice yields its item twice. The lookup uses the index, so it still finds
// items after cancelScan() has emptied items_.
QList<ScreenshotItem> ScreenshotFinderViewModel::items(const QStringList& identifiers) const
{
    QList<ScreenshotItem> found;
    for (const QString& identifier : identifiers) {
        if (const auto position = indexPositions_.constFind(identifier); position != indexPositions_.cend())
            found.append(indexItems_.at(*position));
    }
    return found;
}

// The settings of the list.

void ScreenshotFinderViewModel::setSortOption(ScreenshotSortOption option)
{
    // The signal goes out before the rebuild, so a directly connected listener still sees the old
    // order; sectionsChanged marks the new one. During a scan the option is only stored, and the
    // rebuild at the scan's end applies it.
    const bool changed = sortOption_ != option;
    sortOption_ = option;
    if (changed)
        Q_EMIT sortOptionChanged();
    rebuildSections();
}

void ScreenshotFinderViewModel::setSortOptionText(const QString& text)
{
    // Text that names no option leaves the current sort in place.
    if (const std::optional<ScreenshotSortOption> option = screenshotSortOptionFromString(text))
        setSortOption(*option);
}

// Filtering does not untick anything. Ticked items it leaves out are counted as hidden and still
// go with removeSelected().
void ScreenshotFinderViewModel::setConfidenceFilter(std::optional<ScreenshotConfidence> confidence)
{
    const bool changed = confidenceFilter_ != confidence;
    confidenceFilter_ = confidence;
    if (changed)
        Q_EMIT confidenceFilterChanged();
    rebuildSections();
}

QString ScreenshotFinderViewModel::confidenceFilterText() const
{
    return confidenceFilter_ ? toString(*confidenceFilter_) : QString();
}

void ScreenshotFinderViewModel::setConfidenceFilterText(const QString& text)
{
    // Empty text clears the filter, while text that names no confidence leaves it as it was.
    if (text.isEmpty())
        setConfidenceFilter(std::nullopt);
    else if (const std::optional<ScreenshotConfidence> confidence = screenshotConfidenceFromString(text))
        setConfidenceFilter(confidence);
}

void ScreenshotFinderViewModel::setShowsLikelyResults(bool shows)
{
    const bool changed = showsLikelyResults_ != shows;
    showsLikelyResults_ = shows;
    if (changed)
        Q_EMIT showsLikelyResultsChanged();
    // The flag enters none of the totals, but hasVisibleToSelect() depends on it and has no signal
    // of its own; selectionChanged is what tells listeners to ask again.
    updateSelectionTotals();
}

// The found items, the shown ones and the totals.

void ScreenshotFinderViewModel::clearIndex()
{
    indexItems_.clear();
    indexPositions_.clear();
}

void ScreenshotFinderViewModel::assignItemsFromIndex()
{
    // QList shares its data implicitly, so this hands over one buffer that is copied only when
    // either list is next written to.
    assignItems(indexItems_);
}

void ScreenshotFinderViewModel::assignItems(QList<ScreenshotItem> items)
{
    items_ = std::move(items);
    // The counter is raised before use, so 0 stays the number of the empty list both row models
    // start with. The found and shown lists draw from the same counter.
    itemsList_ = ++listsMade_;
    totalPotentialBytes_ = 0;
    for (const ScreenshotItem& item : std::as_const(items_))
        totalPotentialBytes_ += screenshotPotentialBytes(item);
    QList<ScreenshotItemRow> rows;
    rows.reserve(items_.size());
    for (const ScreenshotItem& item : std::as_const(items_))
        rows.append(ScreenshotItemRow{item, selection_.contains(item.id)});
    // The rows are set here because rebuildSections() returns before reaching refreshRows() while
    // a scan runs. Noting their source keeps refreshRows() from making them a second time when it
    // is reached.
    itemsModel_->setRows(rows);
    itemsRowsSource_ = {itemsList_, selection_.identifiers()};
    Q_EMIT itemsChanged();
    rebuildSections();
}

void ScreenshotFinderViewModel::rebuildSections()
{
    // While a scan runs only the found items follow it; the list is made once it is done.
    if (isScanning())
        return;
    shownItems_ = shownScreenshots(items_, sortOption_, confidenceFilter_);
    // Every rebuild takes a new number, even if the items come out the same, so the shown
    // identifiers and the shown rows are known to be out of date.
    shownList_ = ++listsMade_;
    sections_ = screenshotSections(shownItems_, sortOption_, QLocale());
    QList<ScreenshotSectionRow> sectionRows;
    for (const ScreenshotSection& section : std::as_const(sections_))
        sectionRows.append(ScreenshotSectionRow{section});
    sectionsModel_->setRows(sectionRows);
    Q_EMIT sectionsChanged();
    updateSelectionTotals();
}

// Has to run after every change to the ticks or the shown list. It refreshes the rows before it
// emits selectionChanged, and emits even when the totals are unchanged.
void ScreenshotFinderViewModel::updateSelectionTotals()
{
    selectedPotentialBytes_ = 0;
    for (const QString& identifier : selection_.identifiers()) {
        if (const auto position = indexPositions_.constFind(identifier); position != indexPositions_.cend())
            selectedPotentialBytes_ += screenshotPotentialBytes(indexItems_.at(*position));
    }
    // With a and b shown and a and c ticked, only c is missing from the shown identifiers, so the
    // count is 1.
    hiddenSelectedCount_ = 0;
    if (!selection_.isEmpty()) {
        // Hidden is what the filter leaves out of the page: every shown tile is in sight, a
        // likely one too while the likely results are not revealed. The shown identifiers are
        // gathered once per shown list, not on every tick.
        if (shownIdentifiersList_ != shownList_) {
            shownIdentifiers_.clear();
            shownIdentifiers_.reserve(shownItems_.size());
            for (const ScreenshotItem& item : std::as_const(shownItems_))
                shownIdentifiers_.insert(item.id);
            shownIdentifiersList_ = shownList_;
        }
        for (const QString& identifier : selection_.identifiers())
            hiddenSelectedCount_ += shownIdentifiers_.contains(identifier) ? 0 : 1;
    }
    refreshRows();
    Q_EMIT selectionChanged();
}

void ScreenshotFinderViewModel::refreshRows()
{
    // Thousands of rows are made and compared again only for a list or ticks they were not
    // made from.
    const auto refresh = [this](ScreenshotItemListModel* model, const QList<ScreenshotItem>& items, quint64 list,
                                RowsSource& source) {
        // One changed tick makes the sets differ and both models get new rows. A call after which
        // list number and ticks are the same stops at the comparison.
        RowsSource wanted{list, selection_.identifiers()};
        if (source == wanted)
            return;
        QList<ScreenshotItemRow> rows;
        rows.reserve(items.size());
        for (const ScreenshotItem& item : items)
            rows.append(ScreenshotItemRow{item, selection_.contains(item.id)});
        model->setRows(rows);
        source = std::move(wanted);
    };
    refresh(itemsModel_, items_, itemsList_, itemsRowsSource_);
    refresh(shownItemsModel_, shownItems_, shownList_, shownRowsSource_);
}

// The ticks.

bool ScreenshotFinderViewModel::isSelectable(const QString& identifier) const
{
    // Unknown identifiers are refused along with cloud-only items. selectAllVisible() does not ask
    // here; ticksWithSelectAll() applies the cloud-only rule for it.
    const auto position = indexPositions_.constFind(identifier);
    return position != indexPositions_.cend() && !indexItems_.at(*position).isCloudOnly;
}

void ScreenshotFinderViewModel::toggleSelection(const QString& identifier)
{
    if (isScanning() || !isSelectable(identifier))
        return;
    selection_.toggle(identifier);
    updateSelectionTotals();
}

void ScreenshotFinderViewModel::setSelection(const QStringList& identifiers, bool selected)
{
    if (isScanning())
        return;
    // Gathered into one set first, so the totals and rows are worked out once for the whole group.
    // Identifiers that are not selectable are skipped when unticking too.
    QSet<QString> selectable;
    for (const QString& identifier : identifiers) {
        if (isSelectable(identifier))
            selectable.insert(identifier);
    }
    if (selected)
        selection_.tick(selectable);
    else
        selection_.untick(selectable);
    updateSelectionTotals();
}

// With two confirmed items, one more confirmed but cloud-only, and two likely ones on disk, select
// all ticks 2, or 4 once likely results are revealed.
bool ScreenshotFinderViewModel::ticksWithSelectAll(const ScreenshotItem& item) const
{
    return (showsLikelyResults_ || item.confidence == ScreenshotConfidence::confirmed) && !item.isCloudOnly;
}

void ScreenshotFinderViewModel::selectAllVisible()
{
    if (isScanning())
        return;
    QSet<QString> visible;
    // Walks the shown items, so an active filter limits what gets ticked, while earlier ticks
    // outside the filter stay.
    for (const ScreenshotItem& item : std::as_const(shownItems_)) {
        if (ticksWithSelectAll(item))
            visible.insert(item.id);
    }
    selection_.tick(visible);
    updateSelectionTotals();
}

bool ScreenshotFinderViewModel::hasVisibleToSelect() const
{
    return !isScanning() && std::any_of(shownItems_.cbegin(), shownItems_.cend(), [this](const ScreenshotItem& item) {
        return ticksWithSelectAll(item);
    });
}

void ScreenshotFinderViewModel::replaceSelection(const QStringList& identifiers)
{
    // Compared as a set, so order and duplicates do not matter, and handing the current ticks back
    // emits nothing.
    const QSet<QString> given(identifiers.cbegin(), identifiers.cend());
    if (isScanning() || given == selection_.identifiers())
        return;
    QSet<QString> selection;
    for (const QString& identifier : given) {
        if (isSelectable(identifier))
            selection.insert(identifier);
    }
    selection_.replace(std::move(selection));
    updateSelectionTotals();
}

void ScreenshotFinderViewModel::clearSelection()
{
    replaceSelection({});
}

// The scan.

void ScreenshotFinderViewModel::dropScanTask()
{
    // Letting go of the stream stops its scan.
    scanTask_.reset();
}

void ScreenshotFinderViewModel::startScan(const QList<AuthorizedScanRoot>& authorizedRoots)
{
    dropScanTask();
    // Not a ToolRunLifecycle run: the service takes the disk-work turn itself, says when it has to
    // wait for it, and streams its events to the GUI thread; the scan id keeps a replaced scan's
    // events and scan moment off the page.
    const QUuid scanID = QUuid::createUuid();
    // From here on, events and the scan moment of an earlier scan no longer match and are ignored.
    activeScanID_ = scanID;
    setShowingScanMoment(true);
    startScanMoment(scanID);
    // Kept for removeSelected(), which hands the remover the same roots the items were found
    // under.
    scanAuthorizedRoots_ = authorizedRoots;

    // This comes before the scanning state is set: assignItems() can then rebuild the sections as
    // empty, where afterwards the previous results would stay shown. If a running scan is being
    // replaced the rebuild is skipped, but its own start had already emptied the shown list.
    clearIndex();
    assignItems({});
    selection_.clear();
    updateSelectionTotals();
    setSummary(std::nullopt);
    setShowsLikelyResults(false);
    setState(ScreenshotFinderState{ScreenshotFinderState::Scanning{
        {ScreenshotScanPhase::queued, 0, 0, QStringLiteral("Preparing screenshot scan…")}}});

    // The service takes the disk-work turn itself and says when it has to wait for it.
    scanTask_.emplace(scanService_->scan(scanID, authorizedRoots));
    // Listening starts last, once the id, the empty index and the state all belong to this scan;
    // the clearing above would wipe anything applied earlier.
    scanTask_->listen(
        this, [this, scanID](const ScreenshotScanEvent& event) { apply(scanID, event); },
        [this, scanID](const ScreenshotScanEnding& ending) { end(scanID, ending); });
}

// If a second scan starts 500 ms after the first, the first sleeper wakes at 1600 ms, finds
// another id and leaves the moment showing; the second ends it at 2100 ms. A completed scan keeps
// its id, so its sleeper still matches.
void ScreenshotFinderViewModel::startScanMoment(const QUuid& scanID)
{
    runInBackground<bool>(
        this, WorkPriority::utility,
        [clock = &clock_, stop = lifetime_.get_token()] { return clock->sleepFor(screenshotScanMoment, stop); },
        [this, scanID](bool) {
            if (activeScanID_ == scanID)
                setShowingScanMoment(false);
        });
}

void ScreenshotFinderViewModel::apply(const QUuid& scanID, const ScreenshotScanEvent& event)
{
    // After a cancel activeScanID_ is empty, which equals no id, so late events stop here as well.
    if (activeScanID_ != scanID || event.scanID != scanID)
        return;
    if (const auto* phase = event.as<ScreenshotScanEvent::Phase>()) {
        // A phase event brings no counts, so the inspected count is carried over. With 1200
        // inspected and 35 found, moving to the deep scan keeps both numbers and changes only the
        // phase and its text.
        setState(ScreenshotFinderState{
            ScreenshotFinderState::Scanning{{phase->phase, currentProgress().inspectedItemCount, int(items_.size()),
                                             screenshotPhaseLocation(phase->phase)}}});
    } else if (const auto* progress = event.as<ScreenshotScanEvent::Progress>()) {
        setState(ScreenshotFinderState{ScreenshotFinderState::Scanning{progress->progress}});
    } else if (const auto* upsert = event.as<ScreenshotScanEvent::Upsert>()) {
        // A batch of thousands grows the index once rather than item by item; many small
        // batches still grow it by doubling.
        const qsizetype needed = indexItems_.size() + upsert->items.size();
        // The needed size treats every item as new, though some may be updates. With 1000 items in
        // a full list, a batch of 10 needs 1010 and reserves 2000.
        if (needed > indexItems_.capacity())
            indexItems_.reserve(std::max(needed, 2 * indexItems_.size()));
        if (needed > indexPositions_.capacity())
            indexPositions_.reserve(std::max(needed, 2 * indexPositions_.size()));
        for (const ScreenshotItem& item : upsert->items) {
            // An item reported again replaces the earlier one in place, which keeps the order of
            // finding and every stored position valid.
            if (const auto position = indexPositions_.constFind(item.id); position != indexPositions_.cend()) {
                indexItems_[*position] = item;
            } else {
                // Inserted before the append, while the size is still the position the item is
                // about to take: with five items in the list, the sixth gets position 5.
                indexPositions_.insert(item.id, indexItems_.size());
                indexItems_.append(item);
            }
        }
        // itemsChanged reports the batch now, while foundItemCount comes from the scanning state
        // and waits for the next phase or progress event.
        assignItemsFromIndex();
    } else if (const auto* completed = event.as<ScreenshotScanEvent::Completed>()) {
        setSummary(completed->summary);
        // Must precede rebuildSections(), which does nothing in the scanning state; the list would
        // otherwise stay empty after the scan.
        setState(ScreenshotFinderState{ScreenshotFinderState::Loaded{}});
        // What is left of the scan is giving back what it holds.
        dropScanTask();
        rebuildSections();
        if (lastScanDefaults_) {
            // Stored as a double, which holds whole byte counts exactly up to 2^53.
            lastScanDefaults_->setValue(lastScanBytesKey(), static_cast<double>(totalPotentialBytes_));
            lastScanDefaults_->setValue(lastScanDateKey(), clock_.now());
            Q_EMIT lastScanChanged();
        }
    }
}

QString ScreenshotFinderViewModel::lastScanSummary() const
{
    if (!lastScanDefaults_)
        return QStringLiteral("never checked");
    // The namespace is spelled out because the member function of the same name hides the free
    // one.
    return corvane::lastScanSummary(*lastScanDefaults_, lastScanDateKey(), lastScanBytesKey(), clock_.now());
}

void ScreenshotFinderViewModel::end(const QUuid& scanID, const ScreenshotScanEnding& ending)
{
    if (activeScanID_ != scanID)
        return;
    switch (ending.kind) {
    // Nothing to do: the Completed event, handled in apply(), is what loads the results.
    case ScreenshotScanEnding::Kind::finished:
        return;
    case ScreenshotScanEnding::Kind::cancelled:
        // A scan the service reports as cancelled keeps what it had found. One stopped through
        // cancelScan() does not get here, since that clears the active id.
        setState(items_.isEmpty() ? ScreenshotFinderState{ScreenshotFinderState::Idle{}}
                                  : ScreenshotFinderState{ScreenshotFinderState::Loaded{}});
        rebuildSections();
        return;
    case ScreenshotScanEnding::Kind::failed:
        setState(ScreenshotFinderState{ScreenshotFinderState::Failed{ending.message}});
        return;
    }
}

void ScreenshotFinderViewModel::cancelScan()
{
    dropScanTask();
    activeScanID_.reset();
    setShowingScanMoment(false);
    assignItems({});
    setState(ScreenshotFinderState{ScreenshotFinderState::Idle{}});
    // Rebuilt again after the state change, because the rebuild inside assignItems() was skipped
    // if the page was still scanning.
    rebuildSections();
}

void ScreenshotFinderViewModel::startOver()
{
    // A removal under way would later report its result onto a page that had been emptied.
    if (state_.is<ScreenshotFinderState::Moving>())
        return;
    dropScanTask();
    activeScanID_.reset();
    setShowingScanMoment(false);
    assignItems({});
    clearIndex();
    selection_.clear();
    updateSelectionTotals();
    setSummary(std::nullopt);
    rebuildSections();
    // Set last, so listeners to stateChanged find the lists, ticks and summary already cleared.
    setState(ScreenshotFinderState{ScreenshotFinderState::Idle{}});
}

// Removal.

void ScreenshotFinderViewModel::removeSelected(bool permanently)
{
    // A second removal would take the place of the one under way, whose files are gone by then.
    if (removals_.isRunning())
        return;
    if (lastRemovalWasPermanent_ != permanently) {
        lastRemovalWasPermanent_ = permanently;
        Q_EMIT lastRemovalWasPermanentChanged();
    }
    if (isScanning())
        return;
    QList<UserSelectedFileItem> chosen;
    // Walks all found items, not just the shown ones, so ticked items hidden by the filter are
    // included. After cancelScan() this list is empty and nothing is removed, even though the
    // ticks remain.
    for (const ScreenshotItem& item : std::as_const(items_)) {
        if (!selection_.contains(item.id))
            continue;
        UserSelectedFileItem request;
        request.id = item.id;
        request.url = item.url;
        request.relativePath = item.relativePath;
        request.authorizedRootIdentifier = item.authorizedRootIdentifier;
        // The file as the scan saw it: one put under its name since is left alone.
        request.expected = item.expected;
        chosen.append(std::move(request));
    }
    if (chosen.isEmpty())
        return;
    setState(ScreenshotFinderState{ScreenshotFinderState::Moving{}});
    auto progress = std::make_shared<RemovalProgress>();
    removalProgress_.start(progress);

    // What the service throws fails the page with its sentence; nothing stops a removal but the
    // view model going.
    removals_.start<UserSelectedFileTrashResult>(
        [chosen, roots = scanAuthorizedRoots_, permanently, moveToTrash = moveToTrash_,
         removePermanently = removePermanently_, progress](const ToolRunLifecycle::Run&) {
            // Named so that it lives until remove() has returned; a temporary would end on this
            // line.
            const RemovalProgress::Watched watched(progress);
            // A service of its own for each removal; folders are never taken.
            UserSelectedFileTrashService service(moveToTrash, removePermanently, false);
            return service.remove(chosen, roots,
                                  permanently ? RemovalMode::deletePermanently : RemovalMode::moveToTrash);
        },
        [this](ToolRunEnd<UserSelectedFileTrashResult> end) {
            // Stopped first, so the progress line ends whichever way the run ended.
            removalProgress_.stop();
            if (end.hasFailed()) {
                setState(ScreenshotFinderState{ScreenshotFinderState::Failed{end.failure()}});
                return;
            }
            if (!end.hasValue())
                return;
            const QSet<QString>& moved = end.value().movedItemIdentifiers;
            RemovedPaths removed;
            // The paths are gathered before dropFromIndex(), which discards the items that hold
            // them. Items found already gone are not included.
            for (const ScreenshotItem& item : std::as_const(indexItems_)) {
                if (moved.contains(item.id))
                    removed.add(item.url.toLocalFile());
            }
            // One found already gone leaves the list as a removed one does.
            dropFromIndex(moved | end.value().goneItemIdentifiers);
            // The reasons and the gone count have no signal of their own, so they are stored
            // before setState() announces the end.
            lastRemovalFailureReasons_ = end.value().failureReasons;
            lastRemovalGoneCount_ = int(end.value().goneItemIdentifiers.size());
            setState(
                ScreenshotFinderState{ScreenshotFinderState::Completed{int(moved.size()), end.value().trashedBytes}});
            if (!removed.isEmpty())
                Q_EMIT removedFromDisk(removed);
        });
}

void ScreenshotFinderViewModel::forgetRemoved(const RemovedPaths& removed)
{
    if (removed.isEmpty() || removals_.isRunning())
        return;
    QSet<QString> gone;
    // Another tool's removal is known here only by its paths, so items are matched by local path
    // and turned into the ids dropFromIndex() takes.
    for (const ScreenshotItem& item : std::as_const(indexItems_)) {
        if (removed.covers(item.url.toLocalFile()))
            gone.insert(item.id);
    }
    if (!gone.isEmpty())
        dropFromIndex(gone);
}

void ScreenshotFinderViewModel::dropFromIndex(const QSet<QString>& identifiers)
{
    indexItems_.removeIf([&identifiers](const ScreenshotItem& item) { return identifiers.contains(item.id); });
    // Removal shifts the items behind it, so all positions are made anew. Dropping b from a, b, c
    // moves c from 2 to 1, and its old position would lie past the end.
    indexPositions_.clear();
    for (qsizetype position = 0; position < indexItems_.size(); ++position)
        indexPositions_.insert(indexItems_.at(position).id, position);
    assignItemsFromIndex();
    selection_.untick(identifiers);
    // A second pass is needed: assignItemsFromIndex() ran with the dropped ticks still set, and
    // outside a scan it counted them as hidden.
    updateSelectionTotals();
    // The screenshots a finished scan found that are gone no longer wait on the start page's
    // tag; a scan under way has not counted its own yet.
    if (!isScanning()
        && lowerLastScanFigure(lastScanDefaults_, lastScanDateKey(), lastScanBytesKey(), totalPotentialBytes_))
        Q_EMIT lastScanChanged();
}

void ScreenshotFinderViewModel::reviewWhatsLeft()
{
    // Only the state changes, because dropFromIndex() already rebuilt the list when the removal
    // ended. In any other state the call does nothing.
    if (state_.is<ScreenshotFinderState::Completed>())
        setState(ScreenshotFinderState{ScreenshotFinderState::Loaded{}});
}

} // namespace corvane
