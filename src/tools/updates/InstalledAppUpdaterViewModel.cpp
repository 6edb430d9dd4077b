#include "tools/updates/InstalledAppUpdaterViewModel.h"

#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/SaturatingSum.h"
#include "tools/updates/ApplicationUpdateDestinationOpening.h"
#include "tools/updates/InstalledAppUpdateScanning.h"

#include <QPointer>
#include <QPromise>

#include <algorithm>
#include <stop_token>
#include <utility>

namespace corvane {

static_assert(int(InstalledAppUpdaterViewModel::State::failed) == int(InstalledAppUpdaterState::Kind::failed),
              "the published cases follow the state's own");
static_assert(int(InstalledAppUpdaterViewModel::Sort::updateSize) == int(InstalledAppUpdaterSort::updateSize),
              "the sorts in their order");

// One scan or opening, known by its address: a task the view model no longer holds was
// cancelled or replaced. Its stop ends the scan's network loads.
struct InstalledAppUpdaterViewModel::Task {
    std::stop_source stop;
};

// What a scan on the worker gave: its result, or how it failed.
struct InstalledAppUpdaterViewModel::ScanOutcome {
    std::optional<InstalledAppUpdateScanResult> result;
    bool cancelled = false;
    QString error; // the sentence of any other failure
};

// The applications still to open and how many were handed off so far.
struct InstalledAppUpdaterViewModel::Opening {
    std::shared_ptr<Task> task;
    QList<InstalledAppUpdateCandidate> candidates;
    qsizetype next = 0;
    int count = 0;
    std::shared_ptr<QPromise<void>> finished;
};

namespace {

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
    std::shared_ptr<const ApplicationUpdateDestinationOpening> destinationOpener, QObject* parent)
    : QObject(parent)
    , scanner_(std::move(scanner))
    , destinationOpener_(std::move(destinationOpener))
{
}

InstalledAppUpdaterViewModel::~InstalledAppUpdaterViewModel()
{
    cancelTask();
}

bool InstalledAppUpdaterViewModel::isBusy() const
{
    return state_.kind == InstalledAppUpdaterState::Kind::scanning
        || state_.kind == InstalledAppUpdaterState::Kind::openingUpdaters;
}

void InstalledAppUpdaterViewModel::setSelectedUpdaterIDs(QSet<QString> ids)
{
    if (ids == selectedUpdaterIDs_)
        return;
    selectedUpdaterIDs_ = std::move(ids);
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
    const QString text = searchText_.trimmed();
    QList<InstalledAppUpdateCandidate> visible;
    for (const InstalledAppUpdateCandidate& candidate : allCandidates()) {
        if (text.isEmpty() || candidate.application.displayName.contains(text, Qt::CaseInsensitive)
            || candidate.application.bundleIdentifier.contains(text, Qt::CaseInsensitive)
            || candidate.availableVersion.contains(text, Qt::CaseInsensitive))
            visible.append(candidate);
    }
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
    for (const InstalledAppUpdateCandidate& candidate : allCandidates())
        total = saturatingAdd(total, candidate.downloadSize.value_or(0));
    return total;
}

QFuture<void> InstalledAppUpdaterViewModel::scan()
{
    if (isBusy())
        return QtFuture::makeReadyFuture();
    cancelTask();
    setSelectedUpdaterIDs({});
    setState(InstalledAppUpdaterState::scanning());
    setScanProgress(std::nullopt);
    auto task = std::make_shared<Task>();
    task_ = task;
    // Each report crosses to the GUI thread on its own and is weighed there.
    InstalledAppUpdateScanning::Progress progress = [self = QPointer<InstalledAppUpdaterViewModel>(this),
                                                     task](const InstalledAppUpdateScanProgress& report) {
        runOnGuiThread([self, task, report] {
            if (self)
                self->takeProgress(task, report);
        });
    };
    return runInBackgroundTracked<ScanOutcome>(
        this, WorkPriority::userInitiated,
        [scanner = scanner_, progress = std::move(progress), stop = task->stop.get_token()] {
            ScanOutcome outcome;
            try {
                outcome.result = scanner->scan(progress, stop);
            } catch (const CancellationError&) {
                outcome.cancelled = true;
            } catch (const std::exception&) {
                outcome.error = describeCurrentException();
            }
            return outcome;
        },
        [this, task](ScanOutcome outcome) { finishScan(task, std::move(outcome)); });
}

void InstalledAppUpdaterViewModel::takeProgress(const std::shared_ptr<Task>& task,
                                                const InstalledAppUpdateScanProgress& progress)
{
    if (task_ != task || state_.kind != InstalledAppUpdaterState::Kind::scanning)
        return;
    if (progress.checked < scanChecked())
        return;
    setScanProgress(progress);
}

void InstalledAppUpdaterViewModel::finishScan(const std::shared_ptr<Task>& task, ScanOutcome outcome)
{
    if (task_ != task) {
        // A cancelled scan ends in a cancellation or in failed loads: either way it was stopped,
        // not failed. A page left idle by the cancel returns to its earlier result, unless
        // other work has begun since. A result that still came is dropped.
        if (!outcome.result && !task_ && state_.kind == InstalledAppUpdaterState::Kind::idle && result_)
            setState(InstalledAppUpdaterState::ready());
        return;
    }
    task_.reset();
    if (outcome.result) {
        const std::optional<QString> first = outcome.result->candidates.isEmpty()
            ? std::nullopt
            : std::optional<QString>(outcome.result->candidates.first().id());
        setResult(std::move(outcome.result));
        setSelectedCandidateID(first);
        setState(InstalledAppUpdaterState::ready());
    } else if (outcome.cancelled) {
        setState(result_ ? InstalledAppUpdaterState::ready() : InstalledAppUpdaterState::idle());
    } else {
        setState(InstalledAppUpdaterState::failed(outcome.error));
    }
}

QFuture<void> InstalledAppUpdaterViewModel::updateAll()
{
    if (isBusy() || allCandidates().isEmpty())
        return QtFuture::makeReadyFuture();
    int handedOff = static_cast<int>(appStoreCandidates().size());
    if (handedOff > 0 && !destinationOpener_->openAppStoreUpdatesPage())
        handedOff = 0;
    return openOwnUpdaters(ownUpdaterCandidates(), handedOff);
}

QFuture<void> InstalledAppUpdaterViewModel::update(const InstalledAppUpdateCandidate& candidate)
{
    if (candidate.source == InstalledAppUpdateSource::vivuvar)
        return openOwnUpdaters({candidate}, 0);
    (void)destinationOpener_->openStorePage(candidate);
    return QtFuture::makeReadyFuture();
}

QFuture<void> InstalledAppUpdaterViewModel::openOwnUpdaters(const QList<InstalledAppUpdateCandidate>& candidates,
                                                            int handedOffCount)
{
    if (isBusy())
        return QtFuture::makeReadyFuture();
    if (candidates.isEmpty()) {
        setState(InstalledAppUpdaterState::completed(handedOffCount));
        return QtFuture::makeReadyFuture();
    }
    setState(InstalledAppUpdaterState::openingUpdaters());
    auto opening = std::make_shared<Opening>();
    opening->task = std::make_shared<Task>();
    opening->candidates = candidates;
    opening->count = handedOffCount;
    // Unfinished when the view model goes first, the promise is cancelled on its way out.
    opening->finished = std::make_shared<QPromise<void>>();
    opening->finished->start();
    task_ = opening->task;
    QFuture<void> future = opening->finished->future();
    openNext(opening);
    return future;
}

void InstalledAppUpdaterViewModel::openNext(const std::shared_ptr<Opening>& opening)
{
    if (task_ != opening->task) {
        opening->finished->finish();
        return;
    }
    if (opening->next == opening->candidates.size()) {
        task_.reset();
        setSelectedUpdaterIDs({});
        setState(InstalledAppUpdaterState::completed(opening->count));
        opening->finished->finish();
        return;
    }
    const QString bundlePath = opening->candidates[opening->next].application.bundleURL;
    ++opening->next;
    // Opening waits for the system's report, so it runs off the GUI thread; an application
    // that cannot be opened only misses from the count.
    runInBackground<bool>(
        this, WorkPriority::userInitiated,
        [opener = destinationOpener_, bundlePath] {
            try {
                opener->openApplication(bundlePath);
            } catch (const std::exception&) {
                return false;
            }
            return true;
        },
        [this, opening](bool opened) {
            if (opened)
                ++opening->count;
            openNext(opening);
        });
}

void InstalledAppUpdaterViewModel::cancel()
{
    cancelTask();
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
    cancelTask();
    setResult(std::nullopt);
    setSelectedCandidateID(std::nullopt);
    setSelectedUpdaterIDs({});
    setSearchText(QString());
    setScanProgress(std::nullopt);
    setState(InstalledAppUpdaterState::idle());
}

void InstalledAppUpdaterViewModel::cancelTask()
{
    if (task_)
        task_->stop.request_stop();
    task_.reset();
}

void InstalledAppUpdaterViewModel::setState(InstalledAppUpdaterState state)
{
    if (state == state_)
        return;
    state_ = std::move(state);
    Q_EMIT stateChanged();
}

void InstalledAppUpdaterViewModel::setResult(std::optional<InstalledAppUpdateScanResult> result)
{
    if (result == result_)
        return;
    result_ = std::move(result);
    Q_EMIT resultChanged();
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
