#include "tools/tuneup/TuneUpModel.h"

#include "platform/concurrency/ManualClock.h"

#include <QPromise>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

using namespace corvane;
using Fixes = QList<TuneUpFix>;
using TickState = TuneUpModel::TickState;

namespace {

constexpr int waitMs = 10'000;

// Hands each fix's run to the test, which finishes it when it likes.
struct FakeExecutor {
    std::deque<std::shared_ptr<QPromise<TuneUpRun>>> pending;
    Fixes asked;

    TuneUpModel::Executor executor()
    {
        return [this](TuneUpFix fix) {
            asked.append(fix);
            auto promise = std::make_shared<QPromise<TuneUpRun>>();
            promise->start();
            pending.push_back(promise);
            return promise->future();
        };
    }

    void finishNext(TuneUpOutcome::Kind kind)
    {
        std::shared_ptr<QPromise<TuneUpRun>> promise = pending.front();
        pending.pop_front();
        promise->addResult(TuneUpRun{TuneUpOutcome{kind, QStringLiteral("ended")}, {}});
        promise->finish();
    }
};

class TuneUpModelTest : public ::testing::Test {
protected:
    std::unique_ptr<TuneUpModel> makeModel(MaintenanceHelperStatus helper, MemoryPressureLevel pressure,
                                           bool available = true)
    {
        TuneUpModel::Environment environment;
        environment.executor = executor.executor();
        environment.isAvailable = available;
        environment.helperStatus = helper;
        environment.memoryPressure = [pressure] { return pressure; };
        environment.clock = &clock;
        return std::make_unique<TuneUpModel>(std::move(environment));
    }

    ManualClock clock;
    FakeExecutor executor;
};

TEST_F(TuneUpModelTest, RunnableFixesFollowTheHelperAndMemoryPressure)
{
    struct Case {
        const char* name;
        MaintenanceHelperStatus helper;
        MemoryPressureLevel pressure;
        bool available;
        Fixes runnable; // after ticking every group that lets itself be ticked
        Fixes fiveToNine;
    };
    const Fixes glitches = fixes(TuneUpGroup::glitches);
    const Fixes opening = {TuneUpFix::openWithList, TuneUpFix::quickLook};
    const Fixes password = {TuneUpFix::spotlight, TuneUpFix::dns, TuneUpFix::snapshots};
    const Case cases[] = {
        {"unavailable", MaintenanceHelperStatus::enabled, MemoryPressureLevel::warning, false, {}, {}},
        {"helper awaiting approval", MaintenanceHelperStatus::requiresApproval, MemoryPressureLevel::critical, true,
         glitches + opening, opening},
        {"helper on, memory calm", MaintenanceHelperStatus::enabled, MemoryPressureLevel::normal, true,
         glitches + opening + password, opening + password},
        {"helper on, memory tight", MaintenanceHelperStatus::enabled, MemoryPressureLevel::warning, true,
         glitches + opening + password + Fixes{TuneUpFix::memory}, opening + password},
    };
    for (const Case& c : cases) {
        auto model = makeModel(c.helper, c.pressure, c.available);
        for (const TuneUpGroup group : {TuneUpGroup::password, TuneUpGroup::memory})
            model->toggleGroup(group);
        EXPECT_EQ(model->runnableFixes(), c.runnable) << c.name;
        EXPECT_EQ(model->runnableFixesFiveToNine(), c.fiveToNine) << c.name;
    }
}

TEST_F(TuneUpModelTest, GroupTicksCountOnlyRunnableFixes)
{
    auto model = makeModel(MaintenanceHelperStatus::notRegistered, MemoryPressureLevel::normal);
    EXPECT_EQ(model->runnableCount(TuneUpGroup::glitches), TickState::on);
    EXPECT_EQ(model->runnableCount(TuneUpGroup::password), TickState::off);

    // A group with a fix that cannot run does not change.
    model->toggleGroup(TuneUpGroup::password);
    EXPECT_EQ(model->runnableCount(TuneUpGroup::password), TickState::off);
    EXPECT_FALSE(model->ticked().contains(TuneUpFix::dns));

    model->toggleGroup(TuneUpGroup::glitches);
    EXPECT_EQ(model->runnableCount(TuneUpGroup::glitches), TickState::off);
    model->toggleGroup(TuneUpGroup::glitches);
    EXPECT_EQ(model->runnableCount(TuneUpGroup::glitches), TickState::on);
}

TEST_F(TuneUpModelTest, ARunGoesFixAfterFixAndCountsItsResults)
{
    auto model = makeModel(MaintenanceHelperStatus::notRegistered, MemoryPressureLevel::normal);
    QFuture<void> ended = model->run(model->runnableFixesFiveToNine());
    EXPECT_EQ(model->phase(), TuneUpModel::Phase::running);
    EXPECT_EQ(model->queue(), (Fixes{TuneUpFix::openWithList, TuneUpFix::quickLook}));
    EXPECT_EQ(model->current(), TuneUpFix::openWithList);

    // Ticks and a second run are left alone while one goes on.
    model->toggleGroup(TuneUpGroup::glitches);
    EXPECT_EQ(model->runnableCount(TuneUpGroup::glitches), TickState::on);
    QFuture<void> second = model->run();
    EXPECT_TRUE(second.isFinished());
    EXPECT_EQ(model->queue().size(), 2);

    clock.advance(std::chrono::seconds(3));
    executor.finishNext(TuneUpOutcome::Kind::skipped);
    ASSERT_TRUE(QTest::qWaitFor([&] { return executor.pending.size() == 1; }, waitMs));
    EXPECT_EQ(model->current(), TuneUpFix::quickLook);
    EXPECT_EQ(model->finishedCount(), 1);
    EXPECT_EQ(model->finishedResults(), 0);
    EXPECT_DOUBLE_EQ(model->results().value(TuneUpFix::openWithList).seconds, 3.0);

    executor.finishNext(TuneUpOutcome::Kind::done);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.isFinished(); }, waitMs));
    EXPECT_EQ(model->phase(), TuneUpModel::Phase::done);
    EXPECT_EQ(model->current(), std::nullopt);
    EXPECT_EQ(model->finishedCount(), 2);
    EXPECT_EQ(model->finishedResults(), 1);
    EXPECT_EQ(executor.asked, (Fixes{TuneUpFix::openWithList, TuneUpFix::quickLook}));
}

TEST_F(TuneUpModelTest, NothingRunsForAnEmptyListOrWhenUnavailable)
{
    for (const bool available : {true, false}) {
        auto model = makeModel(MaintenanceHelperStatus::notRegistered, MemoryPressureLevel::normal, available);
        if (available) {
            model->toggleGroup(TuneUpGroup::opening); // off: no Smart Scan fix left
            ASSERT_TRUE(model->runnableFixesFiveToNine().isEmpty());
        }
        QSignalSpy phases(model.get(), &TuneUpModel::phaseChanged);
        QFuture<void> ended = model->run(available ? std::optional(model->runnableFixesFiveToNine()) : std::nullopt);
        EXPECT_TRUE(ended.isFinished());
        EXPECT_EQ(model->phase(), TuneUpModel::Phase::start);
        EXPECT_EQ(phases.count(), 0);
        EXPECT_TRUE(executor.asked.isEmpty());
    }
}

TEST_F(TuneUpModelTest, StoppingAfterTheCurrentFixEndsTheRunThere)
{
    auto model = makeModel(MaintenanceHelperStatus::notRegistered, MemoryPressureLevel::normal);
    QFuture<void> ended = model->run(Fixes{TuneUpFix::dock, TuneUpFix::finder, TuneUpFix::menuBar});
    model->stopAfterCurrent();
    executor.finishNext(TuneUpOutcome::Kind::done);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.isFinished(); }, waitMs));
    EXPECT_EQ(model->phase(), TuneUpModel::Phase::done);
    EXPECT_EQ(model->queue().size(), 3);
    EXPECT_EQ(model->finishedCount(), 1);
    EXPECT_EQ(executor.asked, (Fixes{TuneUpFix::dock}));
}

} // namespace
