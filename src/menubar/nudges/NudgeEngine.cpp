#include "menubar/nudges/NudgeEngine.h"

#include "menubar/nudges/NudgeMessages.h"
#include "navigation/AppModel.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/WhenFinished.h"
#include "platform/foundation/SaturatingSum.h"
#include "platform/foundation/UserDefaults.h"
#include "status/StorageStatusModel.h"

#include <QPromise>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace corvane {

namespace {

// Seconds from one time to a later one, to the millisecond; never wraps.
double nudgeEngineElapsedSeconds(const QDateTime& from, const QDateTime& to)
{
    return static_cast<double>(saturatingSubtract(to.toMSecsSinceEpoch(), from.toMSecsSinceEpoch())) / 1000.0;
}

bool isNudgeHistoryNumber(const QVariant& value)
{
    const int type = value.typeId();
    return type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int
        || type == QMetaType::ULongLong || type == QMetaType::UInt || type == QMetaType::Float;
}

// Cut toward zero; none when not finite or outside the 64-bit range.
std::optional<qint64> nudgeHistoryInteger(double value)
{
    // 2^63 is the first double beyond the range; every double below it converts exactly.
    constexpr double limit = 9'223'372'036'854'775'808.0;
    if (!std::isfinite(value) || value >= limit || value < -limit)
        return std::nullopt;
    return static_cast<qint64>(std::trunc(value));
}

int nudgeKindRank(NudgeKind kind)
{
    const auto kinds = allNudgeKinds();
    return static_cast<int>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
}

} // namespace

bool nudgeWindowCoversScreen(const DesktopWindow& window, qint64 processIdentifier, const QList<QSizeF>& screens)
{
    if (window.ownerProcessIdentifier != processIdentifier || window.layer != 0 || !window.width || !window.height)
        return false;
    return std::any_of(screens.cbegin(), screens.cend(), [&window](const QSizeF& screen) {
        return *window.width == screen.width() && *window.height == screen.height();
    });
}

QList<StorageSample> nudgeStorageHistoryFromValue(const QVariant& stored)
{
    if (stored.typeId() != QMetaType::QVariantList)
        return {};
    const QVariantList elements = stored.toList();
    for (const QVariant& element : elements) {
        if (element.typeId() != QMetaType::QVariantList)
            return {};
        const QVariantList numbers = element.toList();
        if (!std::all_of(numbers.cbegin(), numbers.cend(), isNudgeHistoryNumber))
            return {};
    }
    QList<StorageSample> samples;
    for (const QVariant& element : elements) {
        const QVariantList numbers = element.toList();
        if (numbers.size() != 3)
            continue;
        // A time that no date can hold is skipped too: the sample could never be weighed.
        const double seconds = numbers.at(0).toDouble();
        const std::optional<qint64> freeBytes = nudgeHistoryInteger(numbers.at(1).toDouble());
        const std::optional<qint64> totalBytes = nudgeHistoryInteger(numbers.at(2).toDouble());
        if (!std::isfinite(seconds) || std::abs(seconds) > 1e14 || !freeBytes || !totalBytes)
            continue;
        const auto milliseconds = static_cast<qint64>(std::llround(seconds * 1000.0));
        samples.append({QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC), *freeBytes, *totalBytes});
    }
    return samples;
}

QVariantList nudgeStorageHistoryValue(const QList<StorageSample>& samples)
{
    QVariantList stored;
    stored.reserve(samples.size());
    for (const StorageSample& sample : samples) {
        stored.append(
            QVariant(QVariantList{static_cast<double>(sample.at.toMSecsSinceEpoch()) / 1000.0,
                                  static_cast<double>(sample.freeBytes), static_cast<double>(sample.totalBytes)}));
    }
    return stored;
}

struct NudgeEngine::Loop {
    std::stop_source stop;
};

struct NudgeEngine::Pass {
    QPromise<void> done;
    QDateTime now;
};

QString NudgeEngine::kindKey(NudgeKind kind)
{
    return QStringLiteral("nudges.kind.") + toString(kind);
}

struct NudgeEngine::WorkInFlight {
    std::mutex mutex;
    std::condition_variable finished;
    int count = 0;
};

NudgeEngine::NudgeEngine(StorageStatusModel& storageStatus, AppModel& appModel, UserDefaults& defaults,
                         Environment environment, QObject* parent)
    : QObject(parent)
    , ledger(loadNudgeLedger(defaults))
    , storageStatus_(storageStatus)
    , appModel_(appModel)
    , defaults_(defaults)
    , environment_(std::move(environment))
    , storageSamples_(nudgeStorageHistoryFromValue(defaults.value(storageHistoryKey())))
    , workInFlight_(std::make_shared<WorkInFlight>())
{
}

template <typename T>
std::function<T()> NudgeEngine::counted(std::function<T()> work)
{
    const std::shared_ptr<WorkInFlight> inFlight = workInFlight_;
    {
        const std::lock_guard lock(inFlight->mutex);
        ++inFlight->count;
    }
    return [inFlight, work = std::move(work)]() -> T {
        struct Leave {
            WorkInFlight& inFlight;
            ~Leave()
            {
                const std::lock_guard lock(inFlight.mutex);
                --inFlight.count;
                inFlight.finished.notify_all();
            }
        } leave{*inFlight};
        return work();
    };
}

NudgeEngine::~NudgeEngine()
{
    // Wakes the sleep between passes, then waits for the work still reading the clock and the
    // environment; their results are dropped with the engine.
    if (loop_)
        loop_->stop.request_stop();
    std::unique_lock lock(workInFlight_->mutex);
    workInFlight_->finished.wait(lock, [this] { return workInFlight_->count == 0; });
}

void NudgeEngine::start()
{
    if (loop_)
        return;
    loop_ = std::make_shared<Loop>();
    runLoopPass(loop_);
}

void NudgeEngine::stop()
{
    if (loop_) {
        loop_->stop.request_stop();
        loop_.reset();
    }
    if (hideCard)
        hideCard();
}

void NudgeEngine::runLoopPass(const std::shared_ptr<Loop>& loop)
{
    if (loop->stop.stop_requested())
        return;
    whenFinished(this, tick(), [this, loop](const QFuture<void>&) { sleepThenPass(loop); });
}

void NudgeEngine::sleepThenPass(const std::shared_ptr<Loop>& loop)
{
    if (loop->stop.stop_requested())
        return;
    Clock* clock = environment_.clock;
    const Clock::TimePoint deadline = clock->monotonicNow() + std::chrono::seconds(passPeriodSeconds);
    // A sleep cut short by stop() ends in the check at the start of the next pass.
    runInBackground<bool>(this, WorkPriority::utility, counted<bool>([clock, deadline, stop = loop->stop.get_token()] {
                              return clock->sleepUntil(deadline, stop);
                          }),
                          [this, loop](bool) { runLoopPass(loop); });
}

QFuture<void> NudgeEngine::tick()
{
    auto pass = std::make_shared<Pass>();
    pass->done.start();
    QFuture<void> future = pass->done.future();
    if (runningPass_)
        waitingPasses_.append(pass);
    else
        beginPass(pass);
    return future;
}

void NudgeEngine::beginPass(const std::shared_ptr<Pass>& pass)
{
    runningPass_ = pass;
    if (nudgesTurnedOff()) {
        if (pending_)
            dismissPending();
        pass->done.finish();
        runningPass_.reset();
        if (!waitingPasses_.isEmpty())
            beginPass(waitingPasses_.takeFirst());
        return;
    }
    pass->now = environment_.clock->now();
    runInBackground<SystemStatsReading>(
        this, WorkPriority::utility, counted<SystemStatsReading>(environment_.sample),
        [this, pass](SystemStatsReading reading) {
            latestReading_ = std::move(reading);
            std::optional<ProcessUsage> heaviest;
            for (const ProcessUsage& app : latestReading_->heaviestApps) {
                if (app.quittablePID) {
                    heaviest = app;
                    break;
                }
            }
            loadSamples_.append({pass->now, latestReading_->memoryPressure, std::move(heaviest),
                                 environment_.frontmostApplicationPath()});
            loadSamples_.removeIf([&pass](const LoadSample& sample) {
                return nudgeEngineElapsedSeconds(sample.at, pass->now) > loadWindowSeconds;
            });
            refreshFreeSpace(pass);
        });
}

void NudgeEngine::refreshFreeSpace(const std::shared_ptr<Pass>& pass)
{
    if (lastStorageCheck_ && nudgeEngineElapsedSeconds(*lastStorageCheck_, pass->now) < freeSpacePeriodSeconds) {
        refreshTrash(pass);
        return;
    }
    lastStorageCheck_ = pass->now;
    whenFinished(this, storageStatus_.refresh(), [this, pass](const QFuture<void>&) {
        // An earlier refresh's snapshot counts when this one computed none.
        const std::optional<StorageCapacitySnapshot> snapshot = storageStatus_.snapshot();
        if (!snapshot) {
            refreshTrash(pass);
            return;
        }
        recordStorageSample({pass->now, snapshot->availableBytes, snapshot->totalBytes});
        whenFinished(this, environment_.recordWeeklySpace(snapshot->availableBytes, environment_.clock->now()),
                     [this, pass](const QFuture<void>&) { refreshTrash(pass); });
    });
}

void NudgeEngine::refreshTrash(const std::shared_ptr<Pass>& pass)
{
    if (lastTrashCheck_ && nudgeEngineElapsedSeconds(*lastTrashCheck_, pass->now) < trashPeriodSeconds) {
        finishPass(pass);
        return;
    }
    lastTrashCheck_ = pass->now;
    runInBackground<std::optional<qint64>>(
        this, WorkPriority::utility,
        counted<std::optional<qint64>>(
            [access = environment_.hasFullDiskAccess, measure = environment_.measureTrash]() -> std::optional<qint64> {
                if (!access())
                    return std::nullopt;
                return measure();
            }),
        [this, pass](std::optional<qint64> bytes) {
            trashBytes_ = bytes;
            finishPass(pass);
        });
}

void NudgeEngine::finishPass(const std::shared_ptr<Pass>& pass)
{
    evaluate(pass->now);
    pass->done.finish();
    runningPass_.reset();
    if (!waitingPasses_.isEmpty())
        beginPass(waitingPasses_.takeFirst());
}

void NudgeEngine::recordStorageSample(const StorageSample& sample)
{
    storageSamples_.append(sample);
    storageSamples_.removeIf([&sample](const StorageSample& kept) {
        return nudgeEngineElapsedSeconds(kept.at, sample.at) > storageHistorySpanSeconds;
    });
    defaults_.setValue(storageHistoryKey(), nudgeStorageHistoryValue(storageSamples_));
}

void NudgeEngine::evaluate(const QDateTime& now)
{
    if (pending_ && pendingSince_ && nudgeEngineElapsedSeconds(*pendingSince_, now) > pendingExpirySeconds) {
        // The floating card closes by its own countdown.
        pendingSince_.reset();
        setPending(std::nullopt);
    }
    if (pending_ || nudgesTurnedOff() || shouldStayQuiet())
        return;

    const std::optional<qint64> smartScanBytes = recentSmartScanBytes(now);
    QList<Nudge> candidates;
    if (auto nudge = storageNudge(storageSamples_, smartScanBytes, now))
        candidates.append(std::move(*nudge));
    if (auto nudge = memoryNudge(loadSamples_, now))
        candidates.append(std::move(*nudge));
    if (trashBytes_) {
        if (auto nudge = trashNudge(*trashBytes_))
            candidates.append(std::move(*nudge));
    }

    ledger.disabled.clear();
    for (const NudgeKind kind : allNudgeKinds()) {
        if (defaults_.boolValue(kindKey(kind)) == false)
            ledger.disabled.insert(kind);
    }

    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Nudge& a, const Nudge& b) { return nudgeKindRank(a.kind) < nudgeKindRank(b.kind); });
    for (const Nudge& candidate : candidates) {
        if (ledger.allows(candidate, now, environment_.calendar)) {
            show(candidate, now);
            return;
        }
    }
}

void NudgeEngine::show(const Nudge& nudge, const QDateTime& now)
{
    setPending(nudge);
    pendingSince_ = now;
    ledger.recordShown(nudge, now, environment_.calendar);
    saveLedger();
    if (showCard)
        showCard(nudge);
}

bool NudgeEngine::shouldStayQuiet() const
{
    if (latestReading_ && (latestReading_->cameraInUse || latestReading_->microphoneInUse))
        return true;
    if (environment_.applicationIsActive())
        return true;
    if (environment_.screenIsLocked())
        return true;
    return frontmostAppIsFullScreen();
}

bool NudgeEngine::frontmostAppIsFullScreen() const
{
    const std::optional<qint64> processIdentifier = environment_.frontmostProcessIdentifier();
    if (!processIdentifier)
        return false;
    const std::optional<QList<DesktopWindow>> windows = environment_.onScreenWindows();
    if (!windows)
        return false;
    const QList<QSizeF> screens = environment_.screenSizes();
    return std::any_of(windows->cbegin(), windows->cend(), [&](const DesktopWindow& window) {
        return nudgeWindowCoversScreen(window, *processIdentifier, screens);
    });
}

std::optional<qint64> NudgeEngine::recentSmartScanBytes(const QDateTime& now) const
{
    const std::optional<QDateTime> date = defaults_.dateValue(lastSmartScanDateKey());
    if (!date || nudgeEngineElapsedSeconds(*date, now) >= recentSmartScanSeconds)
        return std::nullopt;
    qint64 bytes = 0;
    if (const std::optional<qint64> stored = defaults_.integerValue(lastSmartScanBytesKey()))
        bytes = *stored;
    else if (const std::optional<double> number = defaults_.doubleValue(lastSmartScanBytesKey()))
        bytes = nudgeHistoryInteger(*number).value_or(0);
    if (bytes < 1)
        return std::nullopt;
    return bytes;
}

bool NudgeEngine::nudgesTurnedOff() const
{
    return defaults_.boolValue(enabledKey()) == false;
}

void NudgeEngine::perform(const Nudge& nudge)
{
    if (const auto* quit = std::get_if<NudgeQuitAction>(&nudge.action)) {
        environment_.quitApplication(quit->pid, nudge.appPath);
    } else if (const auto* open = std::get_if<NudgeOpenAction>(&nudge.action)) {
        environment_.bringMainWindowForward();
        appModel_.setSelection(open->route);
    } else {
        environment_.bringMainWindowForward();
        appModel_.setSmartScanRequests(saturatingAdd(appModel_.smartScanRequests(), 1));
    }
    dismissPending();
}

void NudgeEngine::turnOff(NudgeKind kind)
{
    defaults_.setValue(kindKey(kind), false);
    dismissPending();
}

void NudgeEngine::dismissPending()
{
    pendingSince_.reset();
    setPending(std::nullopt);
    if (hideCard)
        hideCard();
}

void NudgeEngine::saveLedger()
{
    storeNudgeLedger(ledger, defaults_);
}

void NudgeEngine::setPending(std::optional<Nudge> nudge)
{
    if (pending_ == nudge)
        return;
    pending_ = std::move(nudge);
    Q_EMIT pendingChanged();
}

} // namespace corvane
