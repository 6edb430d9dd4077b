/*
 * Runs sampling, helper registration and the speed test off the GUI thread and publishes their
 * results on it. A sample travels from the sampling thread to applySample, which updates the
 * histories, the peak, the app order and the quitting set before the list rows are rebuilt. Each
 * sampling run and each speed test has its own stop source, so late results of a stopped one are
 * dropped even if another has started since.
 */
#include "tools/status/view/StatusModel.h"

#include "navigation/StartSpeedTestSignal.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/concurrency/WhenFinished.h"
#include "platform/foundation/AppError.h"
#include "status/SystemStatsSampler.h"
#include "tools/maintenance/PrivilegedMaintenanceHelperManaging.h"
#include "tools/maintenance/SystemdMaintenanceHelperManager.h"
#include "tools/status/ApplicationQuitRequest.h"
#include "tools/status/NetworkQualitySpeedTest.h"
#include "tools/status/SpeedTesting.h"
#include "tools/status/StatusSamplingLoop.h"
#include "tools/status/view/StatusAppListTexts.h"
#include "tools/tuneup/SystemTuneUpExecutor.h"
#include "tools/tuneup/TuneUpExecuting.h"

#include <QHash>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace corvane {

namespace {

// Drops the oldest values from the front, so the 31st append removes the first.
void appendToStatusHistory(QList<double>& history, double value)
{
    history.append(value);
    if (history.size() > StatusModel::historyLength)
        history.remove(0, history.size() - StatusModel::historyLength);
}

double statusMemoryPercent(const SystemStatsReading& reading)
{
    if (reading.memoryTotalBytes < 1)
        return 0;
    return double(reading.memoryUsedBytes) / double(reading.memoryTotalBytes) * 100;
}

// Rounds before clamping, so 37.5 becomes 38 and 100.4 becomes 100. NaN is caught first, since
// converting it to int is undefined.
int wholeStatusPercent(double percent)
{
    if (!std::isfinite(percent))
        return 0;
    return int(std::clamp(std::round(percent), 0.0, 100.0));
}

// What the worker hands back to the GUI thread. The two fields are independent: registering may
// fail while the status can still be read.
struct StatusHelperTurnOn {
    MaintenanceHelperStatus status = MaintenanceHelperStatus::unavailable;
    std::optional<QString> failure;
};

struct StatusSpeedTestOutcome {
    std::optional<SpeedTestResult> result;
    std::optional<QString> failure; // none with no result: the test was cancelled
};

} // namespace

// One span of sampling from start() to stop(). The thread holds a raw pointer to `finished`, so
// the run stays at one heap address when its owner moves, and the destructor joins before the
// members go.
struct StatusModel::SamplingRun {
    std::stop_source stop;
    std::atomic<bool> finished = false;
    std::thread thread;

    ~SamplingRun()
    {
        stop.request_stop();
        if (thread.joinable())
            thread.join();
    }
};

// Stands for one speed test; finishSpeedTest compares the pointers to tell the current test from
// an earlier one.
struct StatusModel::SpeedTask {
    std::stop_source stop;
};

StatusModel::Environment StatusModel::production()
{
    Environment environment;
    environment.machine = MachineFacts::current();
    // Held by shared_ptr because std::function needs a copyable callable; each copy of `sample`,
    // including the one start() gives the loop, then uses this same sampler.
    auto sampler = std::make_shared<SystemStatsSampler>();
    environment.sample = [sampler] { return sampler->sample(); };
    environment.executor = std::make_shared<SystemTuneUpExecutor>(makeSystemTuneUpExecutor());
    environment.helperManager = std::make_shared<SystemdMaintenanceHelperManager>();
    environment.speedTester = std::make_shared<NetworkQualitySpeedTest>();
    environment.readMemory = [] { return TuneUpMemoryReading::current(); };
    environment.askToQuit = askRunningApplicationToQuit;
    environment.clock = &Clock::system();
    environment.readConnection = [] { return readConnectionKind(); };
    environment.speedTestRequests = &StartSpeedTestSignal::shared();
    return environment;
}

// environment_ is declared before helperStatus_, so it is already filled when the initialiser list
// asks helperManager for the status. That pointer must not be null.
StatusModel::StatusModel(Environment environment, QObject* parent)
    : QObject(parent)
    , environment_(std::move(environment))
    , connection_(connectionText(ConnectionKind::offline))
    , shownAppsModel_(new StatusAppListModel(this))
    , helperStatus_(environment_.helperManager->currentStatus())
    , speedTestRunning_(std::make_shared<std::atomic<bool>>(false))
{
    if (!environment_.clock)
        environment_.clock = &Clock::system();
    StartSpeedTestSignal* requests =
        environment_.speedTestRequests ? environment_.speedTestRequests : &StartSpeedTestSignal::shared();
    // Queued: each request becomes a task of its own on this thread, and none arrives once
    // the model is gone.
    connect(requests, &StartSpeedTestSignal::startSpeedTest, this, &StatusModel::startSpeedTest, Qt::QueuedConnection);
}

StatusModel::~StatusModel()
{
    // The tool would otherwise run on for up to its whole time limit with nobody to tell.
    if (speedTask_)
        speedTask_->stop.request_stop();
}

// Prepares the steps completely before the thread starts. Earlier runs sit apart in
// endingSamplingRuns_, so restarting right after stop() does not wait for the old thread.
void StatusModel::start()
{
    if (sampling_)
        return;
    refreshHelperStatus();
    // Erasing a run joins its thread, so only runs whose loop has returned are erased; another
    // could block the GUI thread for the rest of a sample.
    std::erase_if(endingSamplingRuns_, [](const std::unique_ptr<SamplingRun>& run) { return run->finished.load(); });

    auto run = std::make_unique<SamplingRun>();
    const std::stop_token stop = run->stop.get_token();
    // The model may be gone when a delivery reaches the GUI thread, and the pointer is then null.
    // It is tested there rather than on the sampling thread, where the model could vanish between
    // the test and the use.
    const QPointer<StatusModel> model(this);
    StatusSamplingSteps steps;
    steps.sample = environment_.sample;
    steps.deliver = [model, stop, readConnection = environment_.readConnection](SystemStatsReading sample) {
        const ConnectionKind connection = readConnection ? readConnection() : ConnectionKind::offline;
        runOnGuiThread([model, stop, sample = std::move(sample), connection] {
            // A run that was stopped meanwhile shows nothing more.
            if (!model || stop.stop_requested())
                return;
            model->setConnection(connection);
            model->applySample(sample);
        });
    };
    // Captures the shared flag instead of the model, so the sampling thread touches no member of
    // it.
    steps.speedTestRunning = [running = speedTestRunning_] { return running->load(); };
    // Shows the connection without waiting for the first sample; the token drops an answer that
    // comes after stop().
    if (environment_.readConnection) {
        runInBackground<ConnectionKind>(this, WorkPriority::userInitiated, environment_.readConnection,
                                        [this, stop](ConnectionKind kind) {
                                            if (!stop.stop_requested())
                                                setConnection(kind);
                                        });
    }
    run->thread = std::thread([steps = std::move(steps), clock = environment_.clock, stop, finished = &run->finished] {
        runStatusSamplingLoop(steps, *clock, stop);
        finished->store(true);
    });
    sampling_ = std::move(run);
}

// Asks the loop to stop without joining, so the GUI thread is not held up. The run moves to
// endingSamplingRuns_, where a later start() or the model's destruction joins it, and the null
// sampling_ lets start() begin anew.
void StatusModel::stop()
{
    if (!sampling_)
        return;
    sampling_->stop.request_stop();
    endingSamplingRuns_.push_back(std::move(sampling_));
}

void StatusModel::setConnection(ConnectionKind kind)
{
    const QString text = connectionText(kind);
    if (text == connection_)
        return;
    connection_ = text;
    Q_EMIT connectionChanged();
}

// The order matters: reading_ is replaced first because reorderApps and shownApps read it, and the
// rows are rebuilt last so that they carry the new order and quitting flags.
void StatusModel::applySample(const SystemStatsReading& sample)
{
    reading_ = sample;
    appendToStatusHistory(cpuHistory_, sample.cpuPercent);
    appendToStatusHistory(memoryHistory_, statusMemoryPercent(sample));
    appendToStatusHistory(networkHistory_, sample.downloadBytesPerSecond + sample.uploadBytesPerSecond);
    // A sample without a GPU figure appends nothing, so this history can be shorter than the
    // others.
    if (sample.gpuPercent)
        appendToStatusHistory(gpuHistory_, *sample.gpuPercent);
    Q_EMIT readingChanged();

    updateSpeedTestPeak(sample);

    // The list is in the order its header names at every sample.
    reorderApps();

    QSet<QString> present;
    for (const ProcessUsage& usage : sample.processes)
        present.insert(usage.id);
    // Asks whether every quitting id is still in the sample. If A is gone from {A, B}, intersect
    // leaves {B}, and A can be asked again should it reappear. An empty set is contained in any
    // set, so nothing is emitted then.
    if (!present.contains(quitting_)) {
        quitting_.intersect(present);
        Q_EMIT quittingChanged();
    }
    refreshShownApps();
}

void StatusModel::updateSpeedTestPeak(const SystemStatsReading& sample)
{
    if (speedTest_.current != SpeedTestState::Case::running)
        return;
    // Bytes per second become megabits per second: 62,500 × 8 / 1,000,000 = 0.5, the smallest rate
    // that counts. The negated test below also drops NaN.
    const double rate = sample.downloadBytesPerSecond * 8 / 1'000'000;
    // Below half a megabit it is background chatter, not the test.
    if (!(rate >= 0.5))
        return;
    if (!speedTestPeakMbps_ || rate > *speedTestPeakMbps_)
        setSpeedTestPeak(rate);
}

// Sorts a copy of the processes by the chosen figure, largest first, and stores just their ids;
// shownApps looks the figures up again. Without a reading the order becomes empty.
void StatusModel::reorderApps()
{
    QList<ProcessUsage> apps = reading_ ? reading_->processes : QList<ProcessUsage>();
    // Apps whose shown figure is equal keep the places they had, so they do not swap with every
    // sample; a new app comes after them, in the sampler's order.
    QHash<QString, qsizetype> place;
    for (qsizetype index = 0; index < appOrder_.size(); ++index)
        place.insert(appOrder_.at(index), index);
    // The default is one past the last known index, so new apps tie with each other and the stable
    // sort leaves them as they came.
    const auto placeOf = [&](const ProcessUsage& app) { return place.value(app.id, appOrder_.size()); };
    // The processor figure as the row shows it, to one decimal.
    const auto shownCpu = [](const ProcessUsage& app) { return statusAppCpuText(app.cpuPercent).toDouble(); };
    const bool byCpu = sort_ == StatusSort::cpu;
    // 12.34 and 12.31 both show as 12.3, so they tie here. The text also turns NaN into 0.0, which
    // keeps the comparison a consistent order, as std::stable_sort requires.
    std::stable_sort(apps.begin(), apps.end(), [&](const ProcessUsage& left, const ProcessUsage& right) {
        if (byCpu && shownCpu(left) != shownCpu(right))
            return shownCpu(left) > shownCpu(right);
        if (!byCpu && left.memoryBytes != right.memoryBytes)
            return left.memoryBytes > right.memoryBytes;
        return placeOf(left) < placeOf(right);
    });
    appOrder_.clear();
    appOrder_.reserve(apps.size());
    for (const ProcessUsage& app : apps)
        appOrder_.append(app.id);
}

// The map points into reading_, so the figures are copied out. An id the reading lacks is skipped,
// and the length limit counts apps found, not ids tried.
QList<ProcessUsage> StatusModel::shownApps() const
{
    QHash<QString, const ProcessUsage*> byId;
    if (reading_) {
        for (const ProcessUsage& usage : reading_->processes)
            if (!byId.contains(usage.id)) // the first one wins
                byId.insert(usage.id, &usage);
    }
    QList<ProcessUsage> shown;
    for (const QString& id : appOrder_) {
        if (!showsAllApps_ && shown.size() == shortAppListLength)
            break;
        if (const ProcessUsage* usage = byId.value(id))
            shown.append(*usage);
    }
    return shown;
}

// Rebuilds the whole row list, so it has to run after a change to the order, the limit, the
// reading or quitting_.
void StatusModel::refreshShownApps()
{
    QList<StatusAppRow> rows;
    for (ProcessUsage& usage : shownApps()) {
        const bool isQuitting = quitting_.contains(usage.id);
        rows.append(StatusAppRow{std::move(usage), isQuitting});
    }
    shownAppsModel_->setRows(rows);
}

void StatusModel::setSort(StatusSort sort)
{
    if (sort == sort_)
        return;
    sort_ = sort;
    Q_EMIT sortChanged();
    reorderApps();
    refreshShownApps();
}

void StatusModel::setShowsAllApps(bool showsAll)
{
    if (showsAll == showsAllApps_)
        return;
    showsAllApps_ = showsAll;
    Q_EMIT showsAllAppsChanged();
    refreshShownApps();
}

// Searches the whole reading, not just the rows shown, and refuses an app without a PID to ask.
// quitting_ changes only after askToQuit accepts, so a refused request can be repeated.
bool StatusModel::quitApp(const QString& appId)
{
    if (quitting_.contains(appId) || !reading_)
        return false;
    const auto app = std::find_if(reading_->processes.cbegin(), reading_->processes.cend(),
                                  [&appId](const ProcessUsage& usage) { return usage.id == appId; });
    if (app == reading_->processes.cend() || !app->quittablePID)
        return false;
    if (!environment_.askToQuit(*app->quittablePID, appId))
        return false;
    quitting_.insert(appId);
    Q_EMIT quittingChanged();
    refreshShownApps();
    return true;
}

// Prefers a fresh reading to the last sample, which may be old or absent while sampling is
// stopped. A fraction of 0.42 gives 42.
int StatusModel::memoryPercentNow() const
{
    const TuneUpMemoryReading memory = environment_.readMemory();
    if (memory.usedFraction)
        return wholeStatusPercent(*memory.usedFraction * 100);
    if (reading_)
        return wholeStatusPercent(statusMemoryPercent(*reading_));
    return 0;
}

void StatusModel::setMemoryAction(MemoryAction action)
{
    if (action == memoryAction_)
        return;
    memoryAction_ = std::move(action);
    Q_EMIT memoryActionChanged();
}

// The working state acts as the lock: it is set before the executor starts, and a second call then
// gets a finished future at once. Memory is read before and after the run, so a fall from 71 to 58
// is published as done(71, 58).
QFuture<void> StatusModel::freeMemory()
{
    if (memoryAction_.current == MemoryAction::Case::working)
        return QtFuture::makeReadyFuture();
    // The helper may have been switched on or off since the last look, so the stored status is not
    // relied on.
    refreshHelperStatus();
    if (helperStatus_ != MaintenanceHelperStatus::enabled)
        return QtFuture::makeReadyFuture();
    setMemoryAction(MemoryAction::working());
    const int before = memoryPercentNow();
    return thenLater(this, environment_.executor->run(TuneUpFix::memory), [this, before](const TuneUpRun& run) {
        if (run.outcome.kind == TuneUpOutcome::Kind::done)
            setMemoryAction(MemoryAction::done(before, memoryPercentNow()));
        else
            setMemoryAction(MemoryAction::failed(run.outcome.text));
    });
}

void StatusModel::refreshHelperStatus()
{
    const MaintenanceHelperStatus status = environment_.helperManager->currentStatus();
    if (status == helperStatus_)
        return;
    helperStatus_ = status;
    Q_EMIT helperStatusChanged();
}

// Registers on a worker and publishes from the continuation. A default-constructed QFuture counts
// as finished, so the first call gets past the guard.
QFuture<void> StatusModel::turnOnHelper()
{
    // An administrator may still be answering the first request's dialog.
    if (!turningOnHelper_.isFinished())
        return turningOnHelper_;
    turningOnHelper_ = runInBackgroundTracked<StatusHelperTurnOn>(
        this, WorkPriority::userInitiated,
        [manager = environment_.helperManager] {
            // Exceptions become text inside the catch blocks, while there is a current one to
            // describe, and travel back as data along with the status.
            StatusHelperTurnOn outcome;
            try {
                manager->registerHelper();
            } catch (...) {
                outcome.failure = describeCurrentException();
            }
            // Registered or not, the status is read again, and pending approval is asked for.
            outcome.status = manager->currentStatus();
            if (outcome.status == MaintenanceHelperStatus::requiresApproval) {
                try {
                    manager->openApprovalSettings();
                    // Approving here ends before the call returns.
                    outcome.status = manager->currentStatus();
                } catch (...) {
                    // A registration error came first and is kept; an approval error is reported
                    // only if there was none.
                    if (!outcome.failure)
                        outcome.failure = describeCurrentException();
                }
            }
            return outcome;
        },
        [this](StatusHelperTurnOn outcome) {
            // A failure and a usable status can arrive together, so both are published.
            if (outcome.failure)
                setMemoryAction(MemoryAction::failed(*outcome.failure));
            helperStatus_ = outcome.status;
            Q_EMIT helperStatusChanged();
        });
    return turningOnHelper_;
}

// An invalid QVariant stands for no figure: hasResponsiveness() tests isValid(), and
// responsiveness() then reads 0.
QVariant StatusModel::responsivenessValue() const
{
    if (speedTest_.current != SpeedTestState::Case::done || !speedTest_.result.responsiveness)
        return {};
    return *speedTest_.result.responsiveness;
}

void StatusModel::setSpeedTest(SpeedTestState state)
{
    // Stored before the early return, so the sampling thread's flag matches the state even when
    // nothing is emitted.
    speedTestRunning_->store(state.current == SpeedTestState::Case::running);
    if (state == speedTest_)
        return;
    speedTest_ = std::move(state);
    Q_EMIT speedTestChanged();
}

void StatusModel::setSpeedPanelOpen(bool open)
{
    if (open == isSpeedPanelOpen_)
        return;
    isSpeedPanelOpen_ = open;
    Q_EMIT isSpeedPanelOpenChanged();
}

void StatusModel::setSpeedTestPeak(std::optional<double> peak)
{
    if (peak == speedTestPeakMbps_)
        return;
    speedTestPeakMbps_ = peak;
    Q_EMIT speedTestPeakMbpsChanged();
}

SpeedTestTool StatusModel::speedTestTool() const
{
    return environment_.speedTester->tool();
}

void StatusModel::startSpeedTest()
{
    setSpeedPanelOpen(true);
    if (speedTest_.current == SpeedTestState::Case::running)
        return;
    // The completion callback holds this task too, so its stop state can still be read after
    // closeSpeedPanel has let go of speedTask_.
    auto task = std::make_shared<SpeedTask>();
    speedTask_ = task;
    // Cleared before the state turns to running, so a listener to speedTestChanged does not take
    // the last test's peak for the new one's.
    setSpeedTestPeak(std::nullopt);
    setSpeedTest(SpeedTestState::running());
    runInBackground<StatusSpeedTestOutcome>(
        this, WorkPriority::userInitiated,
        [tester = environment_.speedTester, stop = task->stop.get_token()] {
            StatusSpeedTestOutcome outcome;
            try {
                outcome.result = tester->run(stop);
            } catch (const CancellationError&) {
            } catch (...) {
                outcome.failure = describeCurrentException();
            }
            return outcome;
        },
        [this, task](StatusSpeedTestOutcome outcome) {
            finishSpeedTest(task, std::move(outcome.result), std::move(outcome.failure));
        });
}

void StatusModel::finishSpeedTest(const std::shared_ptr<SpeedTask>& task, std::optional<SpeedTestResult> result,
                                  std::optional<QString> failure)
{
    // After a close and a new start, speedTask_ already belongs to the newer test, and the older
    // one's end must not clear it.
    if (speedTask_ == task)
        speedTask_.reset();
    // A stopped test already reads idle; a cancellation changes nothing.
    if (task->stop.stop_requested())
        return;
    if (result)
        setSpeedTest(SpeedTestState::done(*result));
    else if (failure)
        setSpeedTest(SpeedTestState::failed(std::move(*failure)));
}

// Goes idle at once instead of waiting for the tool to end; finishSpeedTest later sees the stop
// request and leaves the state alone. The stop has to be requested before speedTask_ is reset,
// since that pointer is the way to it.
void StatusModel::closeSpeedPanel()
{
    if (speedTest_.current == SpeedTestState::Case::running) {
        if (speedTask_)
            speedTask_->stop.request_stop();
        setSpeedTest(SpeedTestState::idle());
    }
    speedTask_.reset();
    setSpeedPanelOpen(false);
}

} // namespace corvane
