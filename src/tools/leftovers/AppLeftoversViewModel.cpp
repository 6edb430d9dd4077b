/*
 * Keeps the findings of a leftovers scan, the ticks on them and the page's state, and runs scans
 * and removals whose ends come back here to change them. A scan replaces the findings, ticks pick
 * items by identifier, and a removal takes the ticked items out of the list, as does word of paths
 * removed elsewhere. The setters do nothing when given the value already held. Steps that touch
 * several values sit inside a ChangeInSteps, so that changeSettled comes once, after the last of
 * them. Both byte totals are cached until the findings change, the ticked one also until the ticks
 * do.
 */
#include "tools/leftovers/AppLeftoversViewModel.h"

#include "cleanup/removal/RemovalProgress.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/StandardCompare.h"
#include "platform/foundation/UserDefaults.h"
#include "tools/lifecycle/LastScanFigure.h"
#include "ui/LastScanSummary.h"

#include <QDateTime>

#include <QDir>

#include <algorithm>
#include <vector>

namespace corvane {
namespace {

qint64 allocatedBytes(const AppLeftoverFinding& finding)
{
    qint64 sum = 0;
    for (const OwnedApplicationItem& item : finding.items)
        sum += item.candidate.allocatedSize;
    return sum;
}

// One matching item path is enough to show the whole finding: "cache" keeps a finding with a place
// under Caches even when neither its name nor its bundle identifier holds the word.
bool matches(const AppLeftoverFinding& finding, const QString& text)
{
    if (finding.displayName.contains(text, Qt::CaseInsensitive)
        || finding.bundleIdentifier.contains(text, Qt::CaseInsensitive))
        return true;
    return std::any_of(finding.items.cbegin(), finding.items.cend(), [&](const OwnedApplicationItem& item) {
        return item.candidate.url.contains(text, Qt::CaseInsensitive);
    });
}

} // namespace

// Groups several changes into one changeSettled. Groups may nest: the count goes 0, 1, 2, 1, 0 and
// only the last step back to 0 signals. The single signals in between still go out at once, so
// their listeners can see values that are only half changed.
class AppLeftoversViewModel::ChangeInSteps {
public:
    explicit ChangeInSteps(AppLeftoversViewModel& model)
        : model_(model)
    {
        ++model_.changing_;
    }
    ~ChangeInSteps()
    {
        // The count is already 0 when the signal goes out, so a listener that makes a change of
        // its own opens a new group with its own changeSettled.
        if (--model_.changing_ == 0)
            Q_EMIT model_.changeSettled();
    }
    // A copy would lower the count a second time for one raise, so copying is ruled out.
    ChangeInSteps(const ChangeInSteps&) = delete;
    ChangeInSteps& operator=(const ChangeInSteps&) = delete;

private:
    AppLeftoversViewModel& model_;
};

// Whatever the environment leaves empty falls back to the real scan, removal, disk queue or clock;
// without defaults no scan figure is kept. The library root is cleaned, so a trailing slash makes
// no difference. scans_ is built from diskWork_, which therefore has to be declared before it in
// the class.
AppLeftoversViewModel::AppLeftoversViewModel(DistributionEdition edition,
                                             std::shared_ptr<RecoveryVaultStore> recoveryStore,
                                             ApplicationLeftoverScanService scanService, const QString& libraryRoot,
                                             Environment environment, QObject* parent)
    : QObject(parent)
    , edition_(edition)
    , recoveryStore_(std::move(recoveryStore))
    , scanService_(std::move(scanService))
    , libraryRoot_(QDir::cleanPath(libraryRoot))
    , scan_(environment.scan
                ? std::move(environment.scan)
                : Scan([](const ApplicationLeftoverScanService& service, const AppLeftoverScanProgressHandler& progress,
                          std::stop_token stop) { return service.scanLeftovers(progress, std::move(stop)); }))
    , remove_(environment.remove
                  ? std::move(environment.remove)
                  : AppLeftoverRemover([](const QList<OwnedApplicationItem>& items,
                                          const QList<AppLeftoverFinding>& findings, RemovalMode mode,
                                          const ApplicationLeftoverScanService& service, const QString& libraryRoot,
                                          std::stop_token stop) {
                        return removeAppLeftovers(items, findings, mode, service, libraryRoot, std::move(stop));
                    }))
    , diskWork_(environment.diskWork ? environment.diskWork : &DiskWorkCoordinator::shared())
    , lastScanDefaults_(environment.defaults)
    , now_(environment.now ? std::move(environment.now) : [] { return QDateTime::currentDateTimeUtc(); })
    , scans_({diskWork_})
{
    whenLastScanFigureChanges(lastScanDefaults_, lastScanDateKey(), lastScanBytesKey(), this,
                              [this] { Q_EMIT lastScanChanged(); });
}

// Without defaults the answer stays "never checked", even after a scan has finished.
QString AppLeftoversViewModel::lastScanSummary() const
{
    if (!lastScanDefaults_)
        return QStringLiteral("never checked");
    // The qualifier is needed: inside the class the plain name means this method, which hides the
    // free function.
    return corvane::lastScanSummary(*lastScanDefaults_, lastScanDateKey(), lastScanBytesKey(), now_());
}

// The scan's run stops as its lifecycle goes; a removal runs to its end unseen.
AppLeftoversViewModel::~AppLeftoversViewModel() = default;

// Means something only while scanning, as the other states carry a default progress. There is no
// default label, so a case added to the scan stage and not listed here would read as finishing.
AppLeftoversViewModel::ScanStage AppLeftoversViewModel::stage() const
{
    switch (state_.progress.stage.stageCase) {
    case AppLeftoverScanStage::Case::discoveringSoftware:
        return ScanStage::discoveringSoftware;
    case AppLeftoverScanStage::Case::enumeratingLibraryRoots:
        return ScanStage::enumeratingLibraryRoots;
    case AppLeftoverScanStage::Case::classifying:
        return ScanStage::classifying;
    case AppLeftoverScanStage::Case::measuring:
        return ScanStage::measuring;
    case AppLeftoverScanStage::Case::waitingForDiskAccess:
        return ScanStage::waitingForDiskAccess;
    case AppLeftoverScanStage::Case::finishing:
        break;
    }
    return ScanStage::finishing;
}

QString AppLeftoversViewModel::stageDetail() const
{
    return state_.progress.stage.detail();
}

bool AppLeftoversViewModel::hasStageFraction() const
{
    return state_.progress.stage.fraction().has_value();
}

// An unknown fraction reads as 0 here, the same as a stage that has just begun; hasStageFraction
// tells the two apart.
double AppLeftoversViewModel::stageFraction() const
{
    return state_.progress.stage.fraction().value_or(0);
}

void AppLeftoversViewModel::setSearchText(const QString& text)
{
    if (text == searchText_)
        return;
    // Kept as typed, blanks included. visibleLeftovers trims its own copy, so a text of blanks
    // alone filters nothing.
    searchText_ = text;
    Q_EMIT searchTextChanged();
}

void AppLeftoversViewModel::setSort(AppLeftoversSort sort)
{
    if (sort == sort_)
        return;
    sort_ = sort;
    Q_EMIT sortChanged();
}

QList<AppLeftoverFinding> AppLeftoversViewModel::visibleLeftovers() const
{
    const QString text = searchText_.trimmed();
    // The findings are ordered by reference with their sizes added up once, rather than moved
    // through the sort with their places summed at every comparison.
    struct Shown {
        const AppLeftoverFinding* finding;
        // Filled in only for the size order; the others leave it 0 and never read it.
        qint64 bytes;
    };
    std::vector<Shown> shown;
    shown.reserve(static_cast<std::size_t>(leftovers_.size()));
    // The method is const, so this loop does not detach the list, and the stored pointers stay
    // good until the findings are copied out below.
    for (const AppLeftoverFinding& finding : leftovers_) {
        if (text.isEmpty() || matches(finding, text))
            shown.push_back({&finding, sort_ == AppLeftoversSort::size ? allocatedBytes(finding) : 0});
    }
    // Equal sizes or equal place counts fall through to the name, and equal names keep the scan's
    // order because the sort is stable. By size, B with 40, C with 10 and A with 40 come out as A,
    // B, C.
    std::stable_sort(shown.begin(), shown.end(), [this](const Shown& a, const Shown& b) {
        switch (sort_) {
        case AppLeftoversSort::size:
            if (a.bytes != b.bytes)
                return a.bytes > b.bytes;
            break;
        case AppLeftoversSort::locationCount:
            if (a.finding->items.size() != b.finding->items.size())
                return a.finding->items.size() > b.finding->items.size();
            break;
        case AppLeftoversSort::name:
            break;
        }
        return standardCompare(a.finding->displayName, b.finding->displayName) < 0;
    });
    QList<AppLeftoverFinding> visible;
    visible.reserve(static_cast<qsizetype>(shown.size()));
    for (const Shown& each : shown)
        visible.append(*each.finding);
    return visible;
}

// Goes through the findings rather than the ticks, so the items come in list order and a tick
// whose item is no longer listed adds nothing.
QList<OwnedApplicationItem> AppLeftoversViewModel::selectedItems() const
{
    QList<OwnedApplicationItem> items;
    for (const AppLeftoverFinding& finding : leftovers_) {
        for (const OwnedApplicationItem& item : finding.items) {
            if (ticks_.contains(item.id()))
                items.append(item);
        }
    }
    return items;
}

// Worked out on the first read after a reset and kept, since redraws ask for it often. A change of
// ticks or findings that skipped the reset would leave an old sum here.
qint64 AppLeftoversViewModel::selectedBytes() const
{
    if (!selectedBytes_) {
        qint64 sum = 0;
        for (const AppLeftoverFinding& finding : leftovers_) {
            for (const OwnedApplicationItem& item : finding.items) {
                if (ticks_.contains(item.id()))
                    sum += item.candidate.allocatedSize;
            }
        }
        selectedBytes_ = sum;
    }
    return *selectedBytes_;
}

// Depends on the findings alone, ticked or not, so only setLeftovers drops it.
qint64 AppLeftoversViewModel::totalBytes() const
{
    if (!totalBytes_) {
        qint64 sum = 0;
        for (const AppLeftoverFinding& finding : leftovers_)
            sum += allocatedBytes(finding);
        totalBytes_ = sum;
    }
    return *totalBytes_;
}

// Equality looks only at the payload of the current case, so a progress report equal to the last
// one signals nothing.
void AppLeftoversViewModel::setState(AppLeftoversState state)
{
    if (state == state_)
        return;
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

void AppLeftoversViewModel::setLeftovers(QList<AppLeftoverFinding> leftovers)
{
    if (leftovers == leftovers_)
        return;
    leftovers_ = std::move(leftovers);
    // Both sums go before the signal, as a listener may read them while it is being sent and would
    // otherwise get the old findings' bytes.
    totalBytes_.reset();
    selectedBytes_.reset();
    Q_EMIT leftoversChanged();
    // The ticked bytes are read through the findings.
    announceSelection();
}

void AppLeftoversViewModel::setRoutedFindings(QList<RoutedLeftoverFinding> routed)
{
    if (routed == routedFindings_)
        return;
    routedFindings_ = std::move(routed);
    Q_EMIT routedFindingsChanged();
}

void AppLeftoversViewModel::setCoverage(const AppLeftoverScanCoverage& coverage)
{
    if (coverage == coverage_)
        return;
    coverage_ = coverage;
    Q_EMIT coverageChanged();
}

void AppLeftoversViewModel::clearTicks()
{
    if (ticks_.clear())
        announceSelection();
}

// Every change of the ticks has to end here, because this is where the cached ticked bytes are
// dropped. The reset comes first so that listeners read the new sum.
void AppLeftoversViewModel::announceSelection()
{
    selectedBytes_.reset();
    Q_EMIT selectionChanged();
}

void AppLeftoversViewModel::setCleanupErrorMessage(std::optional<QString> message)
{
    if (message == cleanupErrorMessage_)
        return;
    cleanupErrorMessage_ = std::move(message);
    Q_EMIT cleanupErrorMessageChanged();
}

// Refused while a scan or a removal runs. Ticks, error, routed findings and coverage are cleared
// at once, but the earlier findings stay until the new run succeeds or fails, so a stopped scan
// leaves them in place.
void AppLeftoversViewModel::startScan()
{
    if (state_.kind == AppLeftoversState::Kind::scanning || state_.kind == AppLeftoversState::Kind::cleaning)
        return;
    scans_.abandon();
    {
        // The block closes before the run is started, so changeSettled is sent with the page
        // already in its scanning state. If the disk is busy, the state changes twice inside it
        // but settles once.
        const ChangeInSteps change(*this);
        clearTicks();
        setCleanupErrorMessage(std::nullopt);
        setRoutedFindings({});
        setCoverage({});
        setState(AppLeftoversState::scanning({AppLeftoverScanStage::discoveringSoftware(0, 0, std::nullopt)}));
        // Another job holds the turn: say so while the scan queues for it.
        if (diskWork_->isOccupied())
            setState(AppLeftoversState::scanning({AppLeftoverScanStage::waitingForDiskAccess()}));
    }

    // A run that failed before its work began lost the turn's owner: that ends the scan as a stop does.
    const auto workBegan = std::make_shared<bool>(false);
    // The service and the scan function are copied into the work, so it does not read them from
    // the view model while it runs. The flag is shared because the work sets it and the separate
    // end handler reads it.
    scans_.start<AppLeftoverScanResult>(
        [this, service = scanService_, scan = scan_, workBegan](const ToolRunLifecycle::Run& run) {
            *workBegan = true;
            // Each report is applied on the GUI thread before the scan goes on.
            const AppLeftoverScanProgressHandler progress = [this, run](const AppLeftoverScanProgress& report) {
                run.reportAndWait([this, report] { applyProgress(report); });
            };
            return scan(service, progress, run.stopToken());
        },
        [this, workBegan](ToolRunEnd<AppLeftoverScanResult> end) {
            // Turned into a stop, the page goes back to idle and keeps the earlier findings; a
            // failure after the work began clears them and shows its sentence.
            finishScan(end.hasFailed() && !*workBegan ? ToolRunEnd<AppLeftoverScanResult>::stopped() : std::move(end));
        });
}

void AppLeftoversViewModel::applyProgress(const AppLeftoverScanProgress& progress)
{
    // A report that comes after the scan was stopped is dropped; applying it would put an idle
    // page back into scanning.
    if (state_.kind != AppLeftoversState::Kind::scanning)
        return;
    setState(AppLeftoversState::scanning(progress));
}

// The results are set before the state, so whoever reacts to ready finds the new findings, routed
// findings and coverage in place.
void AppLeftoversViewModel::finishScan(ToolRunEnd<AppLeftoverScanResult> end)
{
    const ChangeInSteps change(*this);
    if (end.hasValue()) {
        AppLeftoverScanResult& result = end.value();
        setLeftovers(std::move(result.findings));
        setRoutedFindings(std::move(result.routedFindings));
        setCoverage(result.coverage);
        setState(AppLeftoversState::ready());
        if (lastScanDefaults_) {
            // Must follow setLeftovers, since the total is that of the findings just set. A double
            // holds whole byte counts exactly up to 2^53, about 9 PB.
            lastScanDefaults_->setValue(lastScanBytesKey(), static_cast<double>(totalBytes()));
            lastScanDefaults_->setValue(lastScanDateKey(), now_());
            Q_EMIT lastScanChanged();
        }
    } else if (end.wasStopped()) {
        // A stop changes neither the findings nor the saved figure of the last finished scan.
        setState(AppLeftoversState::idle());
    } else {
        // A failure also drops what an earlier scan found. Coverage needs no reset, as startScan
        // has already cleared it, and the saved figure stays.
        setLeftovers({});
        setRoutedFindings({});
        setState(AppLeftoversState::failed(end.failure()));
    }
}

void AppLeftoversViewModel::stopScan()
{
    scans_.abandon();
    setState(AppLeftoversState::idle());
}

// Refused during a removal, whose end still works on the findings and sets the state itself. The
// sort order and the saved scan figure are kept.
void AppLeftoversViewModel::startOver()
{
    if (state_.kind == AppLeftoversState::Kind::cleaning)
        return;
    scans_.abandon();
    const ChangeInSteps change(*this);
    setLeftovers({});
    setRoutedFindings({});
    clearTicks();
    setSearchText({});
    setCleanupErrorMessage(std::nullopt);
    setState(AppLeftoversState::idle());
}

// Unticking needs no look at the findings, while ticking needs a selectable finding that holds the
// item. An identifier found in no finding does nothing.
void AppLeftoversViewModel::toggleItem(const QString& itemIdentifier)
{
    if (ticks_.contains(itemIdentifier)) {
        if (ticks_.setTicked(itemIdentifier, false))
            announceSelection();
        return;
    }
    for (const AppLeftoverFinding& finding : leftovers_) {
        const bool holds = std::any_of(finding.items.cbegin(), finding.items.cend(),
                                       [&](const OwnedApplicationItem& item) { return item.id() == itemIdentifier; });
        if (!holds)
            continue;
        if (finding.assessment.isSelectable() && ticks_.setTicked(itemIdentifier, true))
            announceSelection();
        return;
    }
}

void AppLeftoversViewModel::toggleFinding(const AppLeftoverFinding& finding)
{
    if (!finding.assessment.isSelectable())
        return;
    QSet<QString> identifiers;
    for (const OwnedApplicationItem& item : finding.items)
        identifiers.insert(item.id());
    // The items go over as one set, so a finding with five places signals one change of selection
    // rather than five.
    if (ticks_.toggleAll(identifiers))
        announceSelection();
}

// Hands over the ticked items together with the whole findings that hold them: with one of three
// places ticked, there is one item and a finding that still lists all three. Both lists are taken
// now, so ticks changed later do not alter the run.
QFuture<void> AppLeftoversViewModel::removeSelectedItems(bool permanently)
{
    const QList<OwnedApplicationItem> items = selectedItems();
    QList<AppLeftoverFinding> findings;
    for (const AppLeftoverFinding& finding : leftovers_) {
        const bool holdsTicked =
            std::any_of(finding.items.cbegin(), finding.items.cend(),
                        [&](const OwnedApplicationItem& item) { return ticks_.contains(item.id()); });
        if (holdsTicked)
            findings.append(finding);
    }
    // One finding that may not be removed holds back the whole removal; it is not merely left out.
    const bool allSelectable = std::all_of(findings.cbegin(), findings.cend(), [](const AppLeftoverFinding& finding) {
        return finding.assessment.isSelectable();
    });
    // The empty check is needed, because all_of is true for an empty list. The future returned
    // here is already finished, so a finished future alone does not mean that anything was
    // removed.
    if (items.isEmpty() || !allSelectable || state_.kind == AppLeftoversState::Kind::cleaning)
        return QtFuture::makeReadyFuture();

    {
        // The counts of the previous removal are cleared along with the change to cleaning, so
        // they are not shown as this one's.
        const ChangeInSteps change(*this);
        setState(AppLeftoversState::cleaning());
        lastRemovalWasPermanent_ = permanently;
        itemsLeftInTrash_ = 0;
        lastRemovalGoneCount_ = 0;
        Q_EMIT removalChanged();
    }

    const RemovalMode mode = permanently ? RemovalMode::deletePermanently : RemovalMode::moveToTrash;
    auto progress = std::make_shared<RemovalProgress>();
    removalProgress_.start(progress);
    return removals_.start<AppLeftoverRemoval>(
        [remove = remove_, items, findings, mode, service = scanService_, libraryRoot = libraryRoot_,
         progress](const ToolRunLifecycle::Run&) {
            const RemovalProgress::Watched watched(progress);
            // The empty stop token can never ask for a stop, so none reaches the removal.
            return remove(items, findings, mode, service, libraryRoot, {});
        },
        [this](ToolRunEnd<AppLeftoverRemoval> end) {
            // Comes before the outcome is looked at, so the progress ends on failure as well as on
            // success.
            removalProgress_.stop();
            // Nothing stops a removal, so a cancellation it meets (its turn's owner went away) is told.
            if (!end.hasValue()) {
                // Findings and ticks are left as they were, so the same selection can be tried
                // again from the ready state.
                setCleanupErrorMessage(end.hasFailed() ? end.failure() : CancellationError().description());
                setState(AppLeftoversState::ready());
                return;
            }
            const AppLeftoverRemoval& removal = end.value();
            // A place found already gone leaves the list as a removed one does; only what was
            // removed is announced.
            RemovedPaths removed;
            {
                const ChangeInSteps change(*this);
                itemsLeftInTrash_ = removal.itemsLeftInTrash;
                lastRemovalGoneCount_ = static_cast<int>(removal.goneItemIdentifiers.size());
                Q_EMIT removalChanged();
                QList<AppLeftoverFinding> remaining;
                // Each finding is copied and trimmed apart from the list, which setLeftovers still
                // needs unchanged to tell whether anything differs. With A removed, B already gone
                // and C left, the finding stays with C, only A is announced, and the removed and
                // gone counts are 1 each.
                for (AppLeftoverFinding finding : leftovers_) {
                    finding.items.removeIf([&](const OwnedApplicationItem& item) {
                        if (removal.removedItemIdentifiers.contains(item.id())) {
                            removed.add(item.candidate.url);
                            return true;
                        }
                        return removal.goneItemIdentifiers.contains(item.id());
                    });
                    // A finding that lost its last item leaves the list.
                    if (!finding.items.isEmpty())
                        remaining.append(std::move(finding));
                }
                setLeftovers(std::move(remaining));
                // Has to follow setLeftovers, as it takes the new figure from the remaining
                // findings.
                lowerLastScan();
                // Items neither removed nor gone keep their ticks, so what could not be removed is
                // still selected.
                if (ticks_.untick(removal.removedItemIdentifiers | removal.goneItemIdentifiers))
                    announceSelection();
                setState(AppLeftoversState::completed(static_cast<int>(removal.removedItemIdentifiers.size()),
                                                      removal.removedBytes));
            }
            // Sent after the group has closed, so listeners meet the shortened list and the
            // completed state.
            if (!removed.isEmpty())
                Q_EMIT removedFromDisk(removed);
        });
}

// Takes out places that were removed by other means, without a change of state. Findings, routed
// findings, ticks and the saved figure all follow.
void AppLeftoversViewModel::forgetRemoved(const RemovedPaths& removed)
{
    if (removed.isEmpty())
        return;
    // A few hundred places at most, each looked up by its depth: cheap enough for this thread.
    QSet<QString> gone;
    QList<AppLeftoverFinding> remaining;
    remaining.reserve(leftovers_.size());
    for (AppLeftoverFinding finding : std::as_const(leftovers_)) {
        finding.items.removeIf([&](const OwnedApplicationItem& item) {
            if (!removed.covers(item.candidate.url))
                return false;
            gone.insert(item.id());
            // The finding's name-only identifiers are kept in step with its items.
            finding.nameOnlyItemIDs.remove(item.id());
            return true;
        });
        if (!finding.items.isEmpty())
            remaining.append(std::move(finding));
    }
    QList<RoutedLeftoverFinding> routed = routedFindings_;
    routed.removeIf([&](const RoutedLeftoverFinding& finding) { return removed.covers(finding.url); });
    // Done before the early return below, since a removed path may cover a routed finding and no
    // listed item.
    setRoutedFindings(std::move(routed));
    if (gone.isEmpty())
        return;
    setLeftovers(std::move(remaining));
    lowerLastScan();
    if (ticks_.untick(gone))
        announceSelection();
}

// Callers shorten the findings first, because the figure is lowered to their total. During a scan
// the list is still the earlier one, and a scan that finishes writes its own figure.
void AppLeftoversViewModel::lowerLastScan()
{
    // The places a finished scan found that are gone no longer wait on the start page's tag.
    if (state_.kind != AppLeftoversState::Kind::scanning
        && lowerLastScanFigure(lastScanDefaults_, lastScanDateKey(), lastScanBytesKey(), totalBytes()))
        Q_EMIT lastScanChanged();
}

// The removal has already taken its items out of the list, so going back to ready needs no new
// scan. In other states this does nothing.
void AppLeftoversViewModel::reviewWhatsLeft()
{
    if (state_.kind == AppLeftoversState::Kind::completed)
        setState(AppLeftoversState::ready());
}

void AppLeftoversViewModel::dismissCleanupError()
{
    setCleanupErrorMessage(std::nullopt);
}

} // namespace corvane
