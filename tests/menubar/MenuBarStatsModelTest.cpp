#include "menubar/MenuBarStatsModel.h"

#include "platform/concurrency/ManualClock.h"
#include "support/FakeSleepInhibitorBus.h"
#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

using namespace corvane;
using namespace std::chrono_literals;

namespace {

// The machine as the model samples it: the n-th sample (0 is the primed one) reads n percent
// of processor, n of 128 bytes of memory in use (no total at all on the fifth), n bytes each
// way, and graphics load on even samples only. Sampling takes `sampleTime` on the clock.
class FakeMachine {
public:
    explicit FakeMachine(ManualClock& clock)
        : clock_(clock)
    {
    }

    Clock::Duration sampleTime{};
    std::atomic<int> samples{0};
    std::atomic<int> connectionReads{0};
    std::atomic<ConnectionKind> connection{ConnectionKind::wifi};

    SystemStatsReading sample()
    {
        const int n = samples++;
        clock_.advance(sampleTime);
        SystemStatsReading reading;
        reading.cpuPercent = n;
        reading.memoryUsedBytes = n;
        reading.memoryTotalBytes = n == 5 ? 0 : 128;
        reading.downloadBytesPerSecond = n;
        reading.uploadBytesPerSecond = n;
        if (n % 2 == 0)
            reading.gpuPercent = n;
        return reading;
    }

    ConnectionKind readConnection()
    {
        ++connectionReads;
        return connection.load();
    }

private:
    ManualClock& clock_;
};

class MenuBarStatsModelTest : public ::testing::Test {
protected:
    MenuBarStatsModel::Dependencies dependencies()
    {
        MenuBarStatsModel::Dependencies d;
        d.sample = [this] { return machine.sample(); };
        d.readConnection = [this] { return machine.readConnection(); };
        d.machine.chip = QStringLiteral("Test chip");
        d.clock = &clock;
        d.sleepInhibitorBus = bus;
        return d;
    }

    // Lets the loop's sleep run out and waits for the reading it then takes.
    void nextReading(Clock::Duration sleep, double expectedCpu)
    {
        ASSERT_TRUE(clock.waitForSleepers(1));
        clock.advance(sleep);
        ASSERT_TRUE(test::waitUntil([&] { return model.hasReading() && model.reading()->cpuPercent == expectedCpu; }));
    }

    ManualClock clock;
    FakeMachine machine{clock};
    std::shared_ptr<test::FakeSleepInhibitorBus> bus = std::make_shared<test::FakeSleepInhibitorBus>();
    MenuBarStatsModel model{dependencies()};
};

TEST_F(MenuBarStatsModelTest, PrimesThenShowsTheFirstReadingAfterTheDelay)
{
    EXPECT_EQ(model.connection(), "Offline");
    EXPECT_EQ(model.machine().chip, "Test chip");
    model.start();
    model.start();
    EXPECT_TRUE(model.isSampling());
    ASSERT_TRUE(clock.waitForSleepers(1));
    EXPECT_EQ(machine.samples, 1);
    EXPECT_EQ(machine.connectionReads, 1);
    ASSERT_TRUE(test::waitUntil([&] { return model.connection() == "Wi-Fi"; }));

    clock.advance(699ms);
    EXPECT_EQ(clock.sleeperCount(), 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(model.hasReading());

    clock.advance(1ms);
    // The first reading shown is the one after the primed sample.
    ASSERT_TRUE(test::waitUntil([&] { return model.hasReading(); }));
    EXPECT_EQ(model.reading()->cpuPercent, 1);
    EXPECT_EQ(model.cpuHistory(), QList<double>{1});
}

TEST_F(MenuBarStatsModelTest, HistoriesKeepTheNewestEightOldestFirst)
{
    model.start();
    nextReading(700ms, 1);
    for (int n = 2; n <= 10; ++n)
        nextReading(2s, n);
    EXPECT_EQ(model.cpuHistory(), QList<double>({3, 4, 5, 6, 7, 8, 9, 10}));
    // The fifth reading had no memory total, which counts as none in use.
    constexpr double share = 100.0 / 128; // exact in binary, as is each multiple below
    EXPECT_EQ(model.memoryHistory(),
              QList<double>({3 * share, 4 * share, 0, 6 * share, 7 * share, 8 * share, 9 * share, 10 * share}));
    EXPECT_EQ(model.networkHistory(), QList<double>({6, 8, 10, 12, 14, 16, 18, 20}));
    // Only the readings that have a graphics load add to its history.
    EXPECT_EQ(model.gpuHistory(), QList<double>({2, 4, 6, 8, 10}));
}

TEST_F(MenuBarStatsModelTest, ThePeriodIsTwoSecondsAfterTheSampleEnds)
{
    machine.sampleTime = 300ms;
    model.start();
    nextReading(700ms, 1);
    ASSERT_TRUE(clock.waitForSleepers(1));
    clock.advance(1999ms);
    EXPECT_EQ(clock.sleeperCount(), 1);
    EXPECT_EQ(machine.samples, 2);
    clock.advance(1ms);
    ASSERT_TRUE(test::waitUntil([&] { return machine.samples == 3; }));
}

TEST_F(MenuBarStatsModelTest, StopEndsTheOneLoopAndKeepsWhatWasShown)
{
    model.start();
    model.start();
    nextReading(700ms, 1);
    model.stop();
    model.stop();
    EXPECT_FALSE(model.isSampling());
    EXPECT_EQ(model.cpuHistory(), QList<double>{1});

    // Starting again primes anew, which happens only once the one earlier loop has ended, and
    // extends the same histories.
    machine.connection = ConnectionKind::ethernet;
    model.start();
    ASSERT_TRUE(test::waitUntil([&] { return machine.samples == 3; }));
    EXPECT_EQ(machine.connectionReads, 3);
    nextReading(700ms, 3);
    EXPECT_EQ(model.cpuHistory(), QList<double>({1, 3}));
    EXPECT_EQ(model.connection(), "Ethernet");
}

TEST_F(MenuBarStatsModelTest, KeepAwakeShowsWhetherTheHoldWasTaken)
{
    using Outcome = SleepInhibitorBus::Outcome;
    const struct {
        const char* name;
        Outcome screenSaver;
        bool loginManagerGrants;
        bool keepsAwake;
    } cases[] = {
        {"screen saver", Outcome::granted, false, true},
        {"logind without a screen saver", Outcome::serviceMissing, true, true},
        {"refused", Outcome::refused, true, false},
        {"neither service", Outcome::serviceMissing, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bus->screenSaverAnswer = c.screenSaver;
        bus->loginManagerGrants = c.loginManagerGrants;
        QSignalSpy changed(&model, &MenuBarStatsModel::isKeepingAwakeChanged);
        model.setKeepAwake(true);
        EXPECT_EQ(model.isKeepingAwake(), c.keepsAwake);
        // Even a refusal is published, so a switch the user flipped falls back to off.
        EXPECT_EQ(changed.count(), 1);
        model.setKeepAwake(false);
        EXPECT_FALSE(model.isKeepingAwake());
    }
}

TEST_F(MenuBarStatsModelTest, KeepAwakeOutlastsStopAndIsHeldOnce)
{
    model.start();
    model.setKeepAwake(true);
    model.setKeepAwake(true);
    model.stop();
    EXPECT_TRUE(model.isKeepingAwake());
    EXPECT_EQ(bus->screenSaverCalls.size(), 1u);
    EXPECT_TRUE(bus->unInhibitedCookies.empty());
    model.setKeepAwake(false);
    EXPECT_EQ(bus->unInhibitedCookies, std::vector<quint32>{41});

    // Logind's lock is closed on "off", and with the model when it goes.
    bus->screenSaverAnswer = SleepInhibitorBus::Outcome::serviceMissing;
    model.setKeepAwake(true);
    model.setKeepAwake(false);
    EXPECT_TRUE(bus->lockClosed());
    {
        MenuBarStatsModel other(dependencies());
        other.setKeepAwake(true);
        EXPECT_FALSE(bus->lockClosed());
    }
    EXPECT_TRUE(bus->lockClosed());
}

} // namespace
