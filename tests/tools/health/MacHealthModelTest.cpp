#include "tools/health/MacHealthModel.h"

#include "platform/concurrency/ManualClock.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPromise>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;
using namespace std::chrono_literals;

namespace {

// A full check that finishes only when the test says so, counting how often it was started.
class ControlledCheck {
public:
    MacHealthModel::FullCheck function()
    {
        return [this] {
            ++started;
            promise = std::make_unique<QPromise<void>>();
            promise->start();
            return promise->future();
        };
    }

    void finish()
    {
        promise->finish();
        QCoreApplication::processEvents();
    }

    int started = 0;
    std::unique_ptr<QPromise<void>> promise;
};

class MacHealthModelTest : public ::testing::Test {
protected:
    // Runs one full check to its end, dated at the clock's now.
    void checkOnce()
    {
        model.runFullCheck();
        check.finish();
        ASSERT_FALSE(model.isChecking());
    }

    ManualClock clock;
    ControlledCheck check;
    MacHealthModel model{check.function(), clock};
};

TEST_F(MacHealthModelTest, RefreshRunsOnlyWhenTheLastCheckIsOldEnough)
{
    struct Case {
        const char* name;
        std::chrono::milliseconds sinceLastCheck;
        bool runs;
    };
    const Case cases[] = {
        {"just checked", 0ms, false},
        {"a moment short of the age", 899'999ms, false},
        {"exactly the age", 900s, true},
        {"older", 3600s, true},
    };
    for (const Case& c : cases) {
        checkOnce();
        const int before = check.started;
        clock.advance(c.sinceLastCheck);

        model.refreshIfStale(900);

        EXPECT_EQ(check.started - before, c.runs ? 1 : 0) << c.name;
        if (c.runs)
            check.finish();
    }
}

TEST_F(MacHealthModelTest, FirstRefreshRunsAndRecordsWhenTheCheckEnded)
{
    QSignalSpy lastChecked(&model, &MacHealthModel::lastCheckedAtChanged);

    const QFuture<void> refresh = model.refreshIfStale(900);
    EXPECT_EQ(check.started, 1);
    EXPECT_TRUE(model.isChecking());
    EXPECT_FALSE(model.lastCheckedAt().isValid());

    clock.advance(5s);
    check.finish();

    EXPECT_TRUE(refresh.isFinished());
    EXPECT_FALSE(model.isChecking());
    EXPECT_EQ(model.lastCheckedAt(), clock.now());
    EXPECT_EQ(lastChecked.count(), 1);
}

TEST_F(MacHealthModelTest, ACheckInTheFutureCountsAsFresh)
{
    checkOnce();
    clock.setNow(clock.now().addSecs(-3600));

    model.refreshIfStale(900);

    EXPECT_EQ(check.started, 1);
}

TEST_F(MacHealthModelTest, ARunningCheckIsNeitherRepeatedNorWaitedFor)
{
    model.refreshIfStale(900);

    const QFuture<void> second = model.refreshIfStale(900);
    const QFuture<void> third = model.runFullCheck();

    EXPECT_EQ(check.started, 1);
    EXPECT_TRUE(second.isFinished());
    EXPECT_TRUE(third.isFinished());
    check.finish();
}

TEST_F(MacHealthModelTest, AFailedOrCancelledCheckDoesNotLeaveTheModelChecking)
{
    struct Case {
        const char* name;
        bool cancel;
        bool recordsTime;
    };
    const Case cases[] = {{"failed", false, true}, {"cancelled", true, false}};
    for (const Case& c : cases) {
        ControlledCheck ending;
        MacHealthModel fresh(ending.function(), clock);
        fresh.runFullCheck();
        if (c.cancel) {
            ending.promise->future().cancel();
        } else {
            ending.promise->setException(std::make_exception_ptr(std::runtime_error("checkup crashed")));
        }
        ending.finish();

        EXPECT_FALSE(fresh.isChecking()) << c.name;
        EXPECT_EQ(fresh.lastCheckedAt().isValid(), c.recordsTime) << c.name;
    }
}

} // namespace
