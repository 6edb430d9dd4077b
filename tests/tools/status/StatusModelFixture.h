#pragma once

#include "navigation/StartSpeedTestSignal.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/AppError.h"
#include "support/FakeMaintenanceHelperManager.h"
#include "support/TestConstants.h"
#include "tools/status/SpeedTesting.h"
#include "tools/status/view/StatusModel.h"
#include "tools/tuneup/TuneUpExecuting.h"

#include <QCoreApplication>
#include <QPromise>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace corvane::test {

// Readings from a script the test changes as it goes, each call noted with the clock's time.
// Called on the model's sampling thread.
class ScriptedSampler {
public:
    explicit ScriptedSampler(const Clock& clock)
        : clock_(clock)
    {
    }

    // The reading every following call returns.
    void setReading(SystemStatsReading reading)
    {
        std::lock_guard lock(mutex_);
        reading_ = std::move(reading);
    }
    SystemStatsReading sample()
    {
        std::lock_guard lock(mutex_);
        calledAt_.push_back(clock_.monotonicNow() - Clock::TimePoint{});
        return reading_;
    }
    // When each call came, in milliseconds of the clock.
    std::vector<long long> calledAtMilliseconds() const
    {
        std::lock_guard lock(mutex_);
        std::vector<long long> times;
        for (const Clock::Duration at : calledAt_)
            times.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(at).count());
        return times;
    }
    std::size_t calls() const
    {
        std::lock_guard lock(mutex_);
        return calledAt_.size();
    }

private:
    const Clock& clock_;
    mutable std::mutex mutex_;
    SystemStatsReading reading_;
    std::vector<Clock::Duration> calledAt_;
};

class SpeedToolFailure final : public AppError {
public:
    explicit SpeedToolFailure(QString text)
        : text_(std::move(text))
    {
    }
    QString description() const override { return text_; }

private:
    QString text_;
};

// A speed test that runs until the test ends it, or until it is stopped.
class PendingSpeedTester final : public SpeedTesting {
public:
    SpeedTestResult run(std::stop_token stop) const override
    {
        std::unique_lock lock(mutex_);
        ++started_;
        changed_.notify_all();
        if (!changed_.wait(lock, stop, [this] { return ending_.has_value(); })) {
            ++cancelled_;
            changed_.notify_all();
            throw CancellationError();
        }
        const Ending ending = *std::exchange(ending_, std::nullopt);
        if (ending.failure)
            throw SpeedToolFailure(*ending.failure);
        return ending.result;
    }

    void succeed(SpeedTestResult result) { end({result, std::nullopt}); }
    void fail(QString text) { end({{}, std::move(text)}); }
    int started() const
    {
        std::lock_guard lock(mutex_);
        return started_;
    }
    // Waits until that many runs have begun or ended by being stopped; false after the guard.
    bool waitForStarted(int count) const
    {
        return waitFor([&] { return started_ >= count; });
    }
    bool waitForCancelled(int count) const
    {
        return waitFor([&] { return cancelled_ >= count; });
    }

private:
    struct Ending {
        SpeedTestResult result;
        std::optional<QString> failure;
    };
    void end(Ending ending)
    {
        std::lock_guard lock(mutex_);
        ending_ = std::move(ending);
        changed_.notify_all();
    }
    bool waitFor(const std::function<bool()>& condition) const
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(waitMs), condition);
    }

    mutable std::mutex mutex_;
    mutable std::condition_variable_any changed_;
    mutable std::optional<Ending> ending_;
    mutable int started_ = 0;
    mutable int cancelled_ = 0;
};

// Hands each run of a fix to the test, which finishes it when it likes.
class PendingStatusExecutor final : public TuneUpExecuting {
public:
    QFuture<TuneUpRun> run(TuneUpFix fix) const override
    {
        asked.append(fix);
        auto promise = std::make_shared<QPromise<TuneUpRun>>();
        promise->start();
        pending.push_back(promise);
        return promise->future();
    }
    void finishNext(TuneUpOutcome::Kind kind, const QString& text = QStringLiteral("Memory freed."))
    {
        const std::shared_ptr<QPromise<TuneUpRun>> promise = pending.front();
        pending.pop_front();
        promise->addResult(TuneUpRun{TuneUpOutcome{kind, text}, {}});
        promise->finish();
    }

    mutable std::deque<std::shared_ptr<QPromise<TuneUpRun>>> pending;
    mutable QList<TuneUpFix> asked;
};

inline ProcessUsage statusApp(const QString& id, double cpu, qint64 memory, std::optional<qint64> pid = std::nullopt)
{
    ProcessUsage usage;
    usage.id = id;
    usage.name = id;
    usage.cpuPercent = cpu;
    usage.memoryBytes = memory;
    usage.quittablePID = pid;
    return usage;
}

inline SystemStatsReading readingWithApps(QList<ProcessUsage> apps)
{
    SystemStatsReading reading;
    reading.memoryTotalBytes = 16 * GB;
    reading.processes = std::move(apps);
    return reading;
}

class StatusModelTest : public ::testing::Test {
protected:
    static constexpr Clock::Duration wake = std::chrono::milliseconds(250);

    ~StatusModelTest() override
    {
        // The model waits for its sampling thread, which may wait for the clock.
        model.reset();
    }

    std::unique_ptr<StatusModel> makeModel()
    {
        StatusModel::Environment environment;
        environment.machine = MachineFacts{QStringLiteral("Test chip"), QStringLiteral("16 GB"),
                                           QStringLiteral("Debian GNU/Linux 12 (bookworm)"), std::nullopt};
        environment.sample = [sampler = sampler] { return sampler->sample(); };
        environment.executor = executor;
        environment.helperManager = helper;
        environment.speedTester = tester;
        environment.readMemory = [this] {
            const TuneUpMemoryReading reading = memoryReadings.front();
            if (memoryReadings.size() > 1)
                memoryReadings.pop_front();
            return reading;
        };
        environment.askToQuit = [this](qint64 pid, const QString& appId) {
            quitRequests.append({pid, appId});
            return askToQuit ? askToQuit(pid, appId) : quitAnswer;
        };
        environment.clock = &clock;
        environment.readConnection = [] { return ConnectionKind::wifi; };
        environment.speedTestRequests = &requests;
        return std::make_unique<StatusModel>(std::move(environment));
    }

    // Starts the model and lets the primed sample and the first shown one (at 0.7 s) happen.
    void startAndShowFirst()
    {
        model->start();
        ASSERT_TRUE(clock.waitForSleepers(1));
        clock.advance(std::chrono::milliseconds(700));
        settle();
    }

    // Moves the clock on one wake-up at a time; each time the loop is asleep again, what it
    // handed to the GUI thread is applied.
    void pass(Clock::Duration duration)
    {
        for (Clock::Duration passed{}; passed < duration; passed += wake) {
            clock.advance(wake);
            settle();
        }
    }

    void settle()
    {
        ASSERT_TRUE(clock.waitForSleepers(1));
        QCoreApplication::processEvents();
    }

    ManualClock clock{fixedNow};
    std::shared_ptr<ScriptedSampler> sampler = std::make_shared<ScriptedSampler>(clock);
    std::shared_ptr<PendingStatusExecutor> executor = std::make_shared<PendingStatusExecutor>();
    std::shared_ptr<FakeMaintenanceHelperManager> helper =
        std::make_shared<FakeMaintenanceHelperManager>(MaintenanceHelperStatus::enabled);
    std::shared_ptr<PendingSpeedTester> tester = std::make_shared<PendingSpeedTester>();
    std::deque<TuneUpMemoryReading> memoryReadings{TuneUpMemoryReading{}};
    QList<std::pair<qint64, QString>> quitRequests;
    bool quitAnswer = true;
    // When set, answers the requests in place of quitAnswer.
    std::function<bool(qint64, const QString&)> askToQuit;
    StartSpeedTestSignal requests;
    std::unique_ptr<StatusModel> model = makeModel();
};

} // namespace corvane::test
