/*
 * Puts the three models behind the Mac Health page under a test's control: checks, measurements
 * and tune-ups begin when the models ask for them but do not end by themselves. A test fills in
 * the results on the held work, calls finishCheck and then reads what the models published. One
 * ManualClock goes to the models and to the page, so ages move only when the test moves them. On
 * teardown what is held is let go first, then the models are destroyed and the background pool is
 * drained.
 */
#pragma once

#include "platform/concurrency/BackgroundPool.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/UserDefaults.h"
#include "support/FakeMaintenanceHelperManager.h"
#include "support/HeldTuneUpExecutor.h"
#include "support/TemporaryDirectory.h"
#include "support/WaitUntil.h"
#include "tools/health/MacHealthModel.h"
#include "tools/health/view/MacHealthPageModel.h"
#include "tools/performance/PerformanceMonitoring.h"
#include "tools/performance/PerformanceViewModel.h"
#include "tools/tuneup/TuneUpModel.h"

#include <QCoreApplication>
#include <QPromise>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace corvane::test {

// The two pieces of work of a Mac Health check, each held until the test lets one run end;
// shared with the workers, so it outlives whatever a failed test leaves running.
struct HeldHealthWork {
    // Guards the results, the let-go counters and openForGood. A test sets checks and findings
    // before it calls letOneCheckEnd; the worker copies them under this lock afterwards, so it
    // sees what was set.
    std::mutex lock;
    std::condition_variable_any changed;
    QList<SecurityCheck> checks;
    QList<StartupFinding> findings;
    // Runs are numbered from 1, and run n may end once this reaches n. With 1 here the first run
    // returns, and the second waits until it is 2.
    int securityLetGo = 0;
    int auditLetGo = 0;
    bool openForGood = false;
    // Counted at the start of a run, before it waits, so a test can tell how many began. Atomic
    // because it is raised outside the lock.
    std::atomic<int> securityRuns{0};
    std::atomic<int> auditRuns{0};

    // Lets the next check (its checkup and its audit) end with what is set now.
    void letOneCheckEnd()
    {
        const std::lock_guard guard(lock);
        ++securityLetGo;
        ++auditLetGo;
        changed.notify_all();
    }
    void open()
    {
        const std::lock_guard guard(lock);
        openForGood = true;
        changed.notify_all();
    }

    static MacHealthModel::Services services(const std::shared_ptr<HeldHealthWork>& work)
    {
        return {[work](const QDateTime&) {
                    const int run = ++work->securityRuns;
                    std::unique_lock guard(work->lock);
                    // The condition is tested before sleeping, so a run let go before it got this
                    // far does not wait for a notify that has already passed.
                    work->changed.wait(guard, [&] { return work->openForGood || work->securityLetGo >= run; });
                    return work->checks;
                },
                [work] {
                    const int run = ++work->auditRuns;
                    std::unique_lock guard(work->lock);
                    work->changed.wait(guard, [&] { return work->openForGood || work->auditLetGo >= run; });
                    return work->findings;
                }};
    }
};

// Measurements held until the test answers them; a stop ends one as cancelled.
class HeldPerformanceMonitor final : public PerformanceMonitoring {
public:
    QFuture<PerformanceSnapshot> snapshot(double, std::stop_token stop) override
    {
        auto promise = std::make_shared<QPromise<PerformanceSnapshot>>();
        promise->start();
        QFuture<PerformanceSnapshot> future = promise->future();
        // Kept on the heap because a stop_callback can be neither copied nor moved, and kept at
        // all because destroying it would unregister it. If the stop was requested already, the
        // callback runs right here and the returned future is finished from the start.
        stops.push_back(std::make_shared<std::stop_callback<std::function<void()>>>(
            stop, std::function<void()>([promise, future] {
                // A measurement that was answered must not be finished a second time when its stop
                // comes later.
                if (future.isFinished())
                    return;
                promise->setException(std::make_exception_ptr(CancellationError()));
                promise->finish();
            })));
        pending.push_back(promise);
        return future;
    }
    QList<qint32> quitApplications(const QList<PerformanceAppObservation>&) override { return {}; }

    // Answers the oldest measurement still open and leaves later ones held. With none open it does
    // nothing.
    void answer(const PerformanceSnapshot& snapshot)
    {
        for (const auto& promise : pending) {
            if (!promise->future().isFinished()) {
                promise->addResult(snapshot);
                promise->finish();
                return;
            }
        }
    }

    // Answered and cancelled promises stay in the list, so its size is the number of measurements
    // asked for so far.
    std::vector<std::shared_ptr<QPromise<PerformanceSnapshot>>> pending;
    std::vector<std::shared_ptr<std::stop_callback<std::function<void()>>>> stops;
};

// Six readings, all good but the kinds given.
inline QList<SecurityCheck> macHealthReadings(const QMap<SecurityCheckKind, HealthCheckState>& states = {})
{
    QList<SecurityCheck> checks;
    for (const SecurityCheckKind kind : allSecurityCheckKinds) {
        // A kind missing from the map counts as good, so an empty map gives six good readings.
        const HealthCheckState state = states.value(kind, HealthCheckState::good);
        checks.append(state == HealthCheckState::unknown ? SecurityCheck::unreadable(kind)
                                                         : SecurityCheck{kind, state, "read " + toString(kind)});
    }
    return checks;
}

inline StartupFinding macHealthFinding(const QString& plistPath, const QString& name,
                                       StartupFinding::Signature signature)
{
    StartupFinding finding;
    finding.record.plistURL = QUrl::fromLocalFile(plistPath);
    finding.record.displayName = name;
    finding.signature = std::move(signature);
    return finding;
}

// The three models the Mac Health page reads, over held work and a clock the test moves.
class MacHealthModels {
public:
    MacHealthModels()
    {
        health = std::make_unique<MacHealthModel>(HeldHealthWork::services(work), DistributionEdition::direct, clock);
        performance = std::make_unique<PerformanceViewModel>(monitor, clock);
        TuneUpModel::Environment environment;
        environment.executor = executor;
        environment.helperManager = std::make_shared<FakeMaintenanceHelperManager>();
        environment.defaults = &defaults;
        environment.readMemory = [] { return TuneUpMemoryReading{}; };
        environment.clock = &clock;
        tuneUp = std::make_unique<TuneUpModel>(std::move(environment));
    }
    ~MacHealthModels()
    {
        // The order matters. Work still waiting has to be let go first, or waitForDone would block
        // on it for good. The models go while the clock and the defaults, which the tune-up model
        // was given by pointer, are still alive.
        work->open();
        executor->finishAll();
        tuneUp.reset();
        performance.reset();
        health.reset();
        corvane::backgroundPool().waitForDone();
    }

    // Lets the running check end and waits for it to publish.
    [[nodiscard]] bool finishCheck()
    {
        // Call this only with a check running. Otherwise the let-go counters run ahead of the
        // runs, and the next check would end without being held.
        work->letOneCheckEnd();
        return waitUntil([&] { return !health->isChecking(); });
    }

    // The opener keeps the bare pointer, so the list must outlive the page.
    MacHealthPageModel::Environment environment(QList<QUrl>* opened)
    {
        MacHealthPageModel::Environment pageEnvironment;
        pageEnvironment.clock = &clock;
        pageEnvironment.homePath = home;
        pageEnvironment.zone = QTimeZone::utc();
        pageEnvironment.openUrl = [opened](const QUrl& url) { opened->append(url); };
        return pageEnvironment;
    }

    // A fixed home, so that paths shorten to ~ in the same way on each machine.
    QString home = QStringLiteral("/Users/ann");
    ManualClock clock;
    // Must stay declared before defaults, whose file path is taken from it during initialization.
    TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("defaults.plist")};
    std::shared_ptr<HeldHealthWork> work = std::make_shared<HeldHealthWork>();
    std::shared_ptr<HeldPerformanceMonitor> monitor = std::make_shared<HeldPerformanceMonitor>();
    std::shared_ptr<HeldTuneUpExecutor> executor = std::make_shared<HeldTuneUpExecutor>();
    std::unique_ptr<MacHealthModel> health;
    std::unique_ptr<PerformanceViewModel> performance;
    std::unique_ptr<TuneUpModel> tuneUp;
};

} // namespace corvane::test
