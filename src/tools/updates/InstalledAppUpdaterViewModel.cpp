/*
 * Drives the Updates page through its states, from a scan to a result and on to the hand-off of
 * the updates. Public calls check for a busy state, change the state and then start a run on one
 * of two lifecycles; the run's closing callback publishes the outcome through the private setters.
 * Those setters signal only on a real change, so they can be called freely. The filtered and
 * sorted lists are worked out from the stored result at each call, so no second copy has to be
 * kept in step.
 */
#include "tools/updates/InstalledAppUpdaterViewModel.h"

#include "platform/foundation/SaturatingSum.h"
#include "platform/foundation/UserDefaults.h"
#include "tools/updates/ApplicationUpdateDestinationOpening.h"
#include "tools/updates/InstalledAppUpdateScanning.h"

#include <QStringList>

#include <algorithm>
#include <stop_token>
#include <utility>

namespace corvane {

// The header casts between the two enums by number. Comparing the last case stops the build when a
// case is added to or removed from only one of them; the order of the earlier cases has to be kept
// by hand.
static_assert(int(InstalledAppUpdaterViewModel::State::failed) == int(InstalledAppUpdaterState::Kind::failed),
              "the published cases follow the state's own");
static_assert(int(InstalledAppUpdaterViewModel::Sort::updateSize) == int(InstalledAppUpdaterSort::updateSize),
              "the sorts in their order");

namespace {

// Keeps the order of `candidates`; no match gives an empty list.
QList<InstalledAppUpdateCandidate> updateCandidatesFrom(const QList<InstalledAppUpdateCandidate>& candidates,
                                                        InstalledAppUpdateSource source)
{
    QList<InstalledAppUpdateCandidate> matching;
    for (const InstalledAppUpdateCandidate& candidate : candidates) {
        if (candidate.source == source)
            matching.append(candidate);
    }
    return matching;
}

} // namespace

InstalledAppUpdaterViewModel::InstalledAppUpdaterViewModel(
    std::shared_ptr<const InstalledAppUpdateScanning> scanner,
    std::shared_ptr<const ApplicationUpdateDestinationOpening> destinationOpener, UserDefaults* defaults,
    QObject* parent)
    : QObject(parent)
    , scanner_(std::move(scanner))
    , destinationOpener_(std::move(destinationOpener))
    , lastCheckDefaults_(defaults)
    // A value of another type under the key reads as no check.
    , lastCheckedAt_(defaults ? defaults->dateValue(lastCheckDateKey()) : std::nullopt)
{
}

// The two lifecycles are declared last and so destroyed first, while the state that their
// callbacks write to still exists.
InstalledAppUpdaterViewModel::~InstalledAppUpdaterViewModel() = default;

bool InstalledAppUpdaterViewModel::isBusy() const
{
    return state_.kind == InstalledAppUpdaterState::Kind::scanning
        || state_.kind == InstalledAppUpdaterState::Kind::openingUpdaters;
}

void InstalledAppUpdaterViewModel::setSelectedUpdaterIDs(QSet<QString> ids)
{
    if (updaterTicks_.replace(std::move(ids)))
        Q_EMIT selectedUpdatersChanged();
}

void InstalledAppUpdaterViewModel::setSearchText(const QString& text)
{
    if (text == searchText_)
        return;
    searchText_ = text;
    Q_EMIT searchTextChanged();
}

void InstalledAppUpdaterViewModel::setSort(InstalledAppUpdaterSort sort)
{
    if (sort == sort_)
        return;
    sort_ = sort;
    Q_EMIT sortChanged();
}

QList<InstalledAppUpdateCandidate> InstalledAppUpdaterViewModel::allCandidates() const
{
    return result_ ? result_->candidates : QList<InstalledAppUpdateCandidate>();
}

QList<InstalledAppUpdateCandidate> InstalledAppUpdaterViewModel::visibleCandidates() const
{
    // A search of nothing but spaces trims to empty and shows every candidate.
    const QString text = searchText_.trimmed();
    QList<InstalledAppUpdateCandidate> visible;
    for (const InstalledAppUpdateCandidate& candidate : allCandidates()) {
        if (text.isEmpty() || candidate.application.displayName.contains(text, Qt::CaseInsensitive)
            || candidate.application.bundleIdentifier.contains(text, Qt::CaseInsensitive)
            || candidate.availableVersion.contains(text, Qt::CaseInsensitive))
            visible.append(candidate);
    }
    // A stable sort keeps candidates that tie even by name in the order of the scan result, so the
    // cards do not swap places between calls.
    std::stable_sort(visible.begin(), visible.end(), [sort = sort_](const auto& left, const auto& right) {
        return updateCandidatePrecedes(sort, left, right);
    });
    return visible;
}

QList<InstalledAppUpdateCandidate> InstalledAppUpdaterViewModel::appStoreCandidates() const
{
    return updateCandidatesFrom(allCandidates(), InstalledAppUpdateSource::appStore);
}

QList<InstalledAppUpdateCandidate> InstalledAppUpdaterViewModel::ownUpdaterCandidates() const
{
    return updateCandidatesFrom(allCandidates(), InstalledAppUpdateSource::vivuvar);
}

qint64 InstalledAppUpdaterViewModel::totalDownloadSize() const
{
    // Sizes come from the network: a sum out of range stops at the largest value.
    qint64 total = 0;
    // Runs over the whole result, so the search text does not change the total.
    for (const InstalledAppUpdateCandidate& candidate : allCandidates())
        total = saturatingAdd(total, candidate.downloadSize.value_or(0));
    return total;
}

QFuture<void> InstalledAppUpdaterViewModel::scan()
{
    if (isBusy())
        return QtFuture::makeReadyFuture();
    cancelTasks();
    setSelectedUpdaterIDs({});
    setState(InstalledAppUpdaterState::scanning());
    // Must be cleared before the run starts, because takeProgress drops a report that is lower
    // than the stored count. With 40 left over from an earlier scan, the new scan's reports of 1
    // to 39 would be ignored.
    setScanProgress(std::nullopt);
    // The run holds its own reference to the scanner. It does not use `model` itself but passes it
    // on in the closures given to `run`.
    return scans_.start<InstalledAppUpdateScanResult>(
        [model = this, scanner = scanner_](const ToolRunLifecycle::Run& run) {
            // Each report crosses to the GUI thread on its own and is weighed there.
            const InstalledAppUpdateScanning::Progress progress = [model,
                                                                   run](const InstalledAppUpdateScanProgress& report) {
                // The report is captured by copy, since the closure may run after the scanner's
                // reference has gone.
                run.report([model, report] { model->takeProgress(report); });
            };
            try {
                return scanner->scan(progress, run.stopToken());
            } catch (const std::exception&) {
                // Heard even once the scan was let go, which its end is not.
                run.reportUntilReplaced([model] { model->settleCancelledScan(); });
                // Thrown on so that the run's end carries the failure to finishScan. When the scan
                // failed without being cancelled, the state is still scanning and the settling
                // above changes nothing.
                throw;
            }
        },
        [this](ToolRunEnd<InstalledAppUpdateScanResult> end) { finishScan(std::move(end)); });
}

void InstalledAppUpdaterViewModel::takeProgress(const InstalledAppUpdateScanProgress& progress)
{
    // A report can arrive after the page has left scanning; taking it would change the progress of
    // a finished scan.
    if (state_.kind != InstalledAppUpdaterState::Kind::scanning)
        return;
    // Only a lower count is dropped. After 12 checked, a report of 11 is ignored, while another
    // report of 12 still passes and can update its other values.
    if (progress.checked < scanChecked())
        return;
    setScanProgress(progress);
}

// Completes what cancel() began: cancel() leaves the page idle, and this makes it ready if an
// earlier result exists. After startOver() there is no result, so the page stays idle.
void InstalledAppUpdaterViewModel::settleCancelledScan()
{
    // A cancelled scan ends in a cancellation or in failed loads: either way it was stopped, not
    // failed. A page left idle by the cancel returns to its earlier result, unless other work
    // has begun since. A result that still came is dropped.
    if (!hasTask() && state_.kind == InstalledAppUpdaterState::Kind::idle && result_)
        setState(InstalledAppUpdaterState::ready());
}

void InstalledAppUpdaterViewModel::finishScan(ToolRunEnd<InstalledAppUpdateScanResult> end)
{
    if (end.hasValue()) {
        // The identifier is taken before the result is moved out of `end` below. An empty result
        // selects nothing.
        const std::optional<QString> first = end.value().candidates.isEmpty()
            ? std::nullopt
            : std::optional<QString>(end.value().candidates.first().id());
        // The result goes in before the selection and the ready state, so whoever hears those
        // signals already finds the new candidates.
        setResult(std::move(end.value()));
        setSelectedCandidateID(first);
        setState(InstalledAppUpdaterState::ready());
    } else if (end.wasStopped()) {
        // A stop is not shown as a failure; the page falls back to the earlier result, or to idle
        // without one.
        setState(result_ ? InstalledAppUpdaterState::ready() : InstalledAppUpdaterState::idle());
    } else {
        // The earlier result is left in place, which lets acknowledge() return to it.
        setState(InstalledAppUpdaterState::failed(end.failure()));
    }
}

QFuture<void> InstalledAppUpdaterViewModel::updateAll()
{
    if (isBusy() || allCandidates().isEmpty())
        return QtFuture::makeReadyFuture();
    // One page serves all store candidates, so they count together or not at all. With 3 store
    // candidates and 2 applications that both open, the run completes with 5; if the page does not
    // open, with 2.
    int handedOff = static_cast<int>(appStoreCandidates().size());
    if (handedOff > 0 && !destinationOpener_->openAppStoreUpdatesPage())
        handedOff = 0;
    // With store candidates alone the list is empty, and the call below completes at once with
    // `handedOff`.
    return openOwnUpdaters(ownUpdaterCandidates(), handedOff);
}

QFuture<void> InstalledAppUpdaterViewModel::update(const InstalledAppUpdateCandidate& candidate)
{
    // Starts from 0, so the run completes with 1 if the application opened and 0 if it did not.
    // The store page below leaves the state alone and is therefore opened even while busy.
    if (candidate.source == InstalledAppUpdateSource::vivuvar)
        return openOwnUpdaters({candidate}, 0);
    (void)destinationOpener_->openStorePage(candidate);
    return QtFuture::makeReadyFuture();
}

QFuture<void> InstalledAppUpdaterViewModel::openOwnUpdaters(const QList<InstalledAppUpdateCandidate>& candidates,
                                                            int handedOffCount)
{
    // Checked here too, because update() and outside callers come in without a check of their own.
    if (isBusy())
        return QtFuture::makeReadyFuture();
    if (candidates.isEmpty()) {
        setState(InstalledAppUpdaterState::completed(handedOffCount));
        return QtFuture::makeReadyFuture();
    }
    // Set before the run starts, so that isBusy() turns away a second request from here on.
    setState(InstalledAppUpdaterState::openingUpdaters());
    // The paths are copied out beforehand, so the run needs neither the candidates nor the view
    // model.
    QStringList bundlePaths;
    for (const InstalledAppUpdateCandidate& candidate : candidates)
        bundlePaths.append(candidate.application.bundleURL);
    return openings_.start<int>(
        [opener = destinationOpener_, bundlePaths, handedOffCount](const ToolRunLifecycle::Run& run) {
            int count = handedOffCount;
            // Each opening waits for the system's report, so the next starts only after it; an
            // application that cannot be opened only misses from the count.
            for (const QString& bundlePath : bundlePaths) {
                // A stop takes effect between two applications; this loop does not interrupt an
                // opening already under way.
                if (run.stopRequested())
                    break;
                try {
                    // The count must come after the call, since an exception skips it. Starting
                    // from 3, two paths of which one throws give 4.
                    opener->openApplication(bundlePath);
                    ++count;
                } catch (const std::exception&) {
                }
            }
            return count;
        },
        [this](ToolRunEnd<int> end) {
            // The openings give their count however they end; a let-go run is not heard.
            if (!end.hasValue())
                return;
            // The ticks are cleared before the completed state is signalled, so its listeners see
            // none left.
            setSelectedUpdaterIDs({});
            setState(InstalledAppUpdaterState::completed(end.value()));
        });
}

// The result and the selections stay; only the run and the state are given up.
void InstalledAppUpdaterViewModel::cancel()
{
    cancelTasks();
    setState(InstalledAppUpdaterState::idle());
}

void InstalledAppUpdaterViewModel::acknowledge()
{
    if (state_.kind != InstalledAppUpdaterState::Kind::completed
        && state_.kind != InstalledAppUpdaterState::Kind::failed)
        return;
    setState(result_ ? InstalledAppUpdaterState::ready() : InstalledAppUpdaterState::idle());
}

void InstalledAppUpdaterViewModel::startOver()
{
    if (isBusy())
        return;
    cancelTasks();
    // Clearing the result leaves the last check's date alone, as setResult notes a date only from
    // a result that is present.
    setResult(std::nullopt);
    setSelectedCandidateID(std::nullopt);
    setSelectedUpdaterIDs({});
    setSearchText(QString());
    setScanProgress(std::nullopt);
    setState(InstalledAppUpdaterState::idle());
}

// Changes no state and sends no signal; the callers set the state that follows.
void InstalledAppUpdaterViewModel::cancelTasks()
{
    scans_.abandon();
    openings_.abandon();
}

void InstalledAppUpdaterViewModel::setState(InstalledAppUpdaterState state)
{
    // Payloads count only in their own case, so a second completed with the same count sends no
    // signal.
    if (state == state_)
        return;
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

void InstalledAppUpdaterViewModel::setResult(std::optional<InstalledAppUpdateScanResult> result)
{
    // An equal result ends here, so its date is not noted again either.
    if (result == result_)
        return;
    result_ = std::move(result);
    Q_EMIT resultChanged();
    // An invalid date marks no check and leaves the last known one standing.
    if (result_ && result_->checkedAt.isValid())
        noteChecked(result_->checkedAt);
}

void InstalledAppUpdaterViewModel::noteChecked(const QDateTime& at)
{
    // Keeps the date from moving back. With 10:00 known, 09:30 and another 10:00 change nothing,
    // while 10:05 is taken.
    if (!at.isValid() || (lastCheckedAt_ && *lastCheckedAt_ >= at))
        return;
    lastCheckedAt_ = at;
    // Stored before the signal, so a listener that reads the settings finds the new date.
    if (lastCheckDefaults_)
        lastCheckDefaults_->setValue(lastCheckDateKey(), at);
    Q_EMIT lastCheckedAtChanged();
}

void InstalledAppUpdaterViewModel::setScanProgress(std::optional<InstalledAppUpdateScanProgress> progress)
{
    if (progress == scanProgress_)
        return;
    scanProgress_ = progress;
    Q_EMIT scanProgressChanged();
}

void InstalledAppUpdaterViewModel::setSelectedCandidateID(std::optional<QString> id)
{
    if (id == selectedCandidateID_)
        return;
    selectedCandidateID_ = std::move(id);
    Q_EMIT selectedCandidateChanged();
}

} // namespace corvane
