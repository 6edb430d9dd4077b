/*
 * Runs a sampler against folders that stand in for /proc, /sys and /dev, so each number it reports
 * can be worked out from the text a test writes. Loads and rates come from the difference between
 * two calls of sample() on the same sampler, so these tests write counters, move the clock, sample
 * and repeat, and the order of those steps decides the result. Memory, battery, thermal and device
 * states come from a single call. The last tests cover roots that do not exist and the static
 * pressure query.
 */
#include "status/SystemStatsSampler.h"

#include "platform/concurrency/ManualClock.h"
#include "platform/system/FakeProc.h"
#include "support/TemporaryDirectory.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace corvane {
namespace {

using namespace std::chrono_literals;
using test::addFakeProcess;
using test::TemporaryDirectory;

// A machine made of a /proc, a /sys and a /dev in temporary folders, and a clock moved by hand.
class SystemStatsSamplerTest : public ::testing::Test {
protected:
    // Gives each test the same memory figures and four network interfaces with zero counters, of
    // which two are marked as hardware. No stat file is written here, so a test that looks at
    // processor load has to supply one.
    SystemStatsSamplerTest()
    {
        proc.writeFile(QStringLiteral("meminfo"),
                       "MemTotal:       16000000 kB\n"
                       "MemAvailable:    8000000 kB\n"
                       "Active:          3000000 kB\n"
                       "Inactive:        2000000 kB\n"
                       "Unevictable:      500000 kB\n"
                       "SUnreclaim:       400000 kB\n"
                       "KernelStack:       50000 kB\n"
                       "PageTables:        50000 kB\n"
                       "Zswap:            100000 kB\n");
        // The interfaces come first because makeHardware() puts its link inside the class/net
        // folder that setInterface() creates.
        for (const char* name : {"lo", "enp3s0", "wlp2s0", "docker0"})
            setInterface(QLatin1String(name), 0, 0);
        makeHardware(QStringLiteral("enp3s0"));
        makeHardware(QStringLiteral("wlp2s0"));
    }

    // Builds a sampler on the fixture's folders and clock. It is given the address of the clock,
    // so it must not be used after the fixture is gone.
    SystemStatsSampler sampler()
    {
        SystemStatsSampler::Sources sources;
        sources.procRoot = proc.path();
        sources.sysRoot = sys.path();
        sources.devRoot = dev.path();
        sources.clock = &clock;
        // No process is matched to a running application, so the outcome does not depend on the
        // desktop the test runs on.
        sources.runningApplication = [](qint64) { return std::optional<RunningApplication>(); };
        sources.ownProcessIdentifier = 1;
        return SystemStatsSampler(std::move(sources));
    }

    // Replaces the whole stat file. The four numbers used in these tests are user, nice, system
    // and idle ticks, counted since boot.
    void setProcessorLines(const QByteArray& lines) const { proc.writeFile(QStringLiteral("stat"), lines); }

    // Sets absolute byte counters, not increments; a rate appears only once a later sample sees a
    // different value.
    void setInterface(const QString& name, quint64 received, quint64 sent) const
    {
        const QString folder = QStringLiteral("class/net/") + name + QStringLiteral("/statistics/");
        sys.writeFile(folder + QStringLiteral("rx_bytes"), QByteArray::number(received) + '\n');
        sys.writeFile(folder + QStringLiteral("tx_bytes"), QByteArray::number(sent) + '\n');
    }

    // Adds the device link that sysfs has for an interface backed by hardware; docker0 and lo are
    // left without one, and that is what tells them apart. The interface folder must already
    // exist, since making a link does not create its parent folders.
    void makeHardware(const QString& name) const
    {
        const QString device = sys.makeDirectory(QStringLiteral("devices/pci/") + name);
        // A throw also ends the fixture's constructor, which a failed ASSERT would not do, since
        // that returns from this function only.
        if (!QFile::link(device, sys.filePath(QStringLiteral("class/net/") + name + QStringLiteral("/device"))))
            throw std::runtime_error("cannot make the device link");
    }

    TemporaryDirectory proc;
    TemporaryDirectory sys;
    TemporaryDirectory dev;
    ManualClock clock;
};

TEST_F(SystemStatsSamplerTest, ProcessorLoadInTotalAndPerCore)
{
    SystemStatsSampler stats = sampler();
    struct Step {
        const char* name;
        QByteArray lines;
        double cpuPercent;
        QList<double> corePercents;
    };
    // Each step is measured against the ones before it, so their order matters. In the second, the
    // total gains 300 busy and 100 idle ticks, 300 / 400 = 75 %, and cpu0 gains 50 of each, 50 %.
    // Unchanged counters give 0. When the number of cores changes, the core list is empty for one
    // reading. After the unreadable step the total starts over at 0, while cpu0 is still compared
    // with its last readable line: 100 busy of 150 ticks.
    const Step steps[] = {
        {"the first call primes", "cpu 1000 0 0 1000\ncpu0 500 0 0 500\ncpu1 500 0 0 500\n", 0, {}},
        {"user +300, idle +100", "cpu 1300 0 0 1100\ncpu0 550 0 0 550\ncpu1 500 0 0 500\n", 75, {50, 0}},
        {"no progress", "cpu 1300 0 0 1100\ncpu0 550 0 0 550\ncpu1 500 0 0 500\n", 0, {0, 0}},
        {"cpu1 went offline", "cpu 1400 0 0 1200\ncpu0 600 0 0 600\n", 50, {}},
        {"one processor again", "cpu 1500 0 0 1300\ncpu0 700 0 0 650\n", 50, {QList<double>{100.0 * 100 / 150}}},
        {"unreadable", {}, 0, {}},
        {"readable again after a gap", "cpu 1600 0 0 1400\ncpu0 800 0 0 700\n", 0, {QList<double>{100.0 * 100 / 150}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // A step without lines stands for a stat file that is missing, not one that is empty.
        if (step.lines.isEmpty())
            QFile::remove(proc.filePath(QStringLiteral("stat")));
        else
            setProcessorLines(step.lines);
        clock.advance(2s);
        const SystemStatsReading reading = stats.sample();
        EXPECT_DOUBLE_EQ(reading.cpuPercent, step.cpuPercent);
        // Has to stop the test on a mismatch, because the loop below indexes both lists by the
        // same core number.
        ASSERT_EQ(reading.corePercents.size(), step.corePercents.size());
        for (qsizetype core = 0; core < step.corePercents.size(); ++core)
            EXPECT_DOUBLE_EQ(reading.corePercents.at(core), step.corePercents.at(core));
    }
}

TEST_F(SystemStatsSamplerTest, NetworkRatesOverPhysicalInterfaces)
{
    SystemStatsSampler stats = sampler();
    // Large counters at the first sample must not show up as a rate, since there is nothing
    // earlier to compare them with.
    setInterface(QStringLiteral("enp3s0"), 50'000, 9'000);
    setInterface(QStringLiteral("wlp2s0"), 20'000, 1'000);
    const SystemStatsReading first = stats.sample();
    EXPECT_EQ(first.downloadBytesPerSecond, 0);
    EXPECT_EQ(first.uploadBytesPerSecond, 0);

    clock.advance(2s);
    // Over two seconds the wired interface receives 10,000 more bytes and the wireless one 6,000:
    // 16,000 / 2 = 8,000 per second. Only the wired one sends, 1,000 / 2 = 500.
    setInterface(QStringLiteral("enp3s0"), 60'000, 10'000);
    setInterface(QStringLiteral("wlp2s0"), 26'000, 1'000);
    // The megabyte on docker0 and the traffic on lo would change both rates if interfaces without
    // a device link were counted.
    setInterface(QStringLiteral("docker0"), 1'000'000, 1'000'000);
    setInterface(QStringLiteral("lo"), 500, 500);
    SystemStatsReading reading = stats.sample();
    EXPECT_DOUBLE_EQ(reading.downloadBytesPerSecond, 8'000);
    EXPECT_DOUBLE_EQ(reading.uploadBytesPerSecond, 500);

    // The wired interface was reset: received went down, so that direction reads 0 once.
    clock.advance(2s);
    // Sent still grows, from 10,000 to 14,000 in two seconds, so upload reads 2,000 although
    // download reads 0.
    setInterface(QStringLiteral("enp3s0"), 1'000, 14'000);
    reading = stats.sample();
    EXPECT_EQ(reading.downloadBytesPerSecond, 0);
    EXPECT_DOUBLE_EQ(reading.uploadBytesPerSecond, 2'000);

    clock.advance(1s);
    // The lower value from the reset has become the new baseline: 5,000 - 1,000 bytes in one
    // second.
    setInterface(QStringLiteral("enp3s0"), 5'000, 14'000);
    reading = stats.sample();
    EXPECT_DOUBLE_EQ(reading.downloadBytesPerSecond, 4'000);

    // No time passed: no rate rather than a division by zero.
    setInterface(QStringLiteral("enp3s0"), 9'000, 14'000);
    reading = stats.sample();
    EXPECT_EQ(reading.downloadBytesPerSecond, 0);
}

TEST_F(SystemStatsSamplerTest, OneWholeReading)
{
    // One sample is enough for the values checked below; processor load would need a second one
    // and is not checked here.
    setProcessorLines("cpu 10 0 0 10\ncpu0 10 0 0 10\n");
    addFakeProcess(proc, {5, sys.filePath(QStringLiteral("bin/tool")), {}, QStringLiteral("tool"), 'S', 4000});
    sys.writeFile(QStringLiteral("class/drm/card0/device/gpu_busy_percent"), "12\n");
    sys.writeFile(QStringLiteral("class/power_supply/BAT0/type"), "Battery\n");
    sys.writeFile(QStringLiteral("class/power_supply/BAT0/status"), "Charging\n");
    sys.writeFile(QStringLiteral("class/power_supply/BAT0/capacity"), "64\n");
    // Thermal files hold thousandths of a degree: 90 °C is above the passive trip point of 85 °C,
    // which makes the state serious.
    sys.writeFile(QStringLiteral("class/thermal/thermal_zone0/temp"), "90000\n");
    sys.writeFile(QStringLiteral("class/thermal/thermal_zone0/trip_point_0_type"), "passive\n");
    sys.writeFile(QStringLiteral("class/thermal/thermal_zone0/trip_point_0_temp"), "85000\n");
    proc.writeFile(QStringLiteral("pressure/memory"),
                   "some avg10=30.00 avg60=1.00 avg300=0.50 total=1\n"
                   "full avg10=0.00 avg60=0.00 avg300=0.00 total=0\n");
    // The trailing c in pcm0c marks a capture stream, so a running one means the microphone is in
    // use. The dev folder stays empty, hence no camera.
    proc.writeFile(QStringLiteral("asound/card0/pcm0c/sub0/status"), "state: RUNNING\n");

    SystemStatsSampler stats = sampler();
    const SystemStatsReading reading = stats.sample();
    // Wired (unevictable, unreclaimable slab, stacks, page tables) + active + zswap.
    EXPECT_EQ(reading.memoryUsedBytes, (500'000 + 400'000 + 50'000 + 50'000 + 3'000'000 + 100'000) * 1024LL);
    EXPECT_EQ(reading.memoryTotalBytes, 16'000'000 * 1024LL);
    EXPECT_EQ(reading.memoryPressure, MemoryPressureLevel::warning);
    EXPECT_EQ(reading.gpuPercent, 12.0);
    EXPECT_EQ(reading.battery, (BatteryReading{64, true, false, {}, {}}));
    EXPECT_FALSE(reading.cameraInUse);
    EXPECT_TRUE(reading.microphoneInUse);
    EXPECT_EQ(reading.thermalState, ThermalState::serious);
    EXPECT_EQ(reading.capturedAt, clock.now());
    ASSERT_EQ(reading.processes.size(), 1);
    EXPECT_EQ(reading.processes.first().name, QStringLiteral("tool"));
    EXPECT_EQ(reading.processes.first().memoryBytes, 4000 * 1024);
    // With a single process that belongs to no application, both rankings hold just that process.
    EXPECT_EQ(reading.topProcesses, reading.processes);
    EXPECT_EQ(reading.heaviestApps, reading.processes);
}

TEST_F(SystemStatsSamplerTest, NothingReadableGivesTheFallbacks)
{
    const TemporaryDirectory empty;
    SystemStatsSampler::Sources sources;
    // The three roots are named but never created, so each lookup meets a missing folder rather
    // than an empty one.
    sources.procRoot = empty.filePath(QStringLiteral("proc"));
    sources.sysRoot = empty.filePath(QStringLiteral("sys"));
    sources.devRoot = empty.filePath(QStringLiteral("dev"));
    sources.clock = &clock;
    SystemStatsSampler stats(std::move(sources));
    // The second reading is the one compared, so values that need an earlier sample are covered as
    // well.
    stats.sample();
    clock.advance(2s);
    // Apart from the capture time, the fallbacks are the values of a default-constructed reading.
    SystemStatsReading expected;
    expected.capturedAt = clock.now();
    EXPECT_EQ(stats.sample(), expected);
}

TEST_F(SystemStatsSamplerTest, MemoryPressureNeedsNoSampler)
{
    // The pressure file does not exist yet, and its absence counts as normal.
    EXPECT_EQ(SystemStatsSampler::memoryPressureLevel(proc.path()), MemoryPressureLevel::normal);
    proc.writeFile(QStringLiteral("pressure/memory"),
                   "some avg10=50.00 avg60=1.00 avg300=0.50 total=1\n"
                   "full avg10=20.00 avg60=0.00 avg300=0.00 total=0\n");
    EXPECT_EQ(SystemStatsSampler::memoryPressureLevel(proc.path()), MemoryPressureLevel::critical);
}

} // namespace
} // namespace corvane
