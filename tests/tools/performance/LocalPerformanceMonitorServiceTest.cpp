/*
 * Checks the performance snapshot against made-up /proc and /sys trees, and quitting against real
 * processes. A snapshot reads the processor and process counters, sleeps through a window on the
 * given clock, and reads them again; shares come from the difference, while memory, heat and disk
 * are taken at the end. WindowClock makes this immediate and lets a test change the files between
 * the two readings. The work runs on a worker behind a QFuture, so failures and cancellation reach
 * a test through result(). The quit tests start fixture apps and check which of them the service
 * asks to quit.
 */
#include "tools/performance/LocalPerformanceMonitorService.h"
#include "tools/performance/PerformanceMonitorError.h"

#include "platform/concurrency/ManualClock.h"
#include "platform/system/FakeProc.h"
#include "platform/system/ProcessTimes.h"
#include "platform/system/VolumeSpace.h"
#include "support/FakeTool.h"
#include "support/FixtureAppProcess.h"
#include "support/HomeFixture.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <mutex>
#include <vector>

namespace corvane {
namespace {

using namespace std::chrono_literals;
using test::FakeProcess;

// Starts at a given uptime; each sleep first runs `duringWindow`, where a test changes its
// /proc, and then ends at its deadline at once.
class WindowClock final : public Clock {
public:
    // The monotonic time doubles as the system's uptime, so a test knows what uptime a snapshot
    // has to report.
    explicit WindowClock(Duration uptime)
        : monotonic_(uptime)
    {
    }

    QDateTime now() const override { return test::fixedNow; }
    TimePoint monotonicNow() const override
    {
        // The service sleeps on its worker while a test may read the clock from its own thread, so
        // the time is guarded.
        const std::lock_guard lock(mutex_);
        return monotonic_;
    }
    bool sleepUntil(TimePoint deadline, std::stop_token stop) override
    {
        // A stop requested earlier ends the sleep before it begins: no window is recorded and
        // duringWindow does not run.
        if (stop.stop_requested())
            return false;
        // Runs before the lock is taken; the mutex is not recursive, so a callback that asked this
        // clock for the time would otherwise block itself.
        if (duringWindow)
            duringWindow();
        const std::lock_guard lock(mutex_);
        // Measured before the time moves on. With the clock at 1000 s and a deadline of 1002 s
        // this records 2 s.
        windows.push_back(deadline - monotonic_);
        // A deadline already past leaves the time where it is, so the clock never runs backwards.
        monotonic_ = std::max(monotonic_, deadline);
        // Also true when duringWindow itself requested the stop. The sleep then looks complete,
        // and the service has to notice the stop on its own.
        return true;
    }

    // Called on the thread that sleeps, which for a snapshot is the service's worker. It may be
    // left empty.
    std::function<void()> duringWindow;
    std::vector<Duration> windows; // each sleep's length

private:
    mutable std::mutex mutex_;
    TimePoint monotonic_;
};

constexpr auto startUptime = 1000s;
// The bundle identifier the service is told is its own, so an app carrying it must be left out of
// measuring and quitting.
const QString ownIdentifier = QStringLiteral("com.example.self");

// Lays the values out as /proc/stat does: user, nice, system, idle, then the rest as zeros. (100,
// 100, 800) gives "cpu  100 0 100 800 0 0 0 0 0 0". The cpu0 line that follows has different
// figures, so it cannot be mistaken for the total.
QByteArray processorLine(quint64 user, quint64 system, quint64 idle)
{
    return "cpu  " + QByteArray::number(user) + " 0 " + QByteArray::number(system) + ' ' + QByteArray::number(idle)
        + " 0 0 0 0 0 0\ncpu0 1 0 1 1 0 0 0 0 0 0\n";
}

// Processor time of `ticks` clock ticks over `seconds`, as a share of one core.
double coreShare(quint64 ticks, double seconds)
{
    // With 100 ticks a second, one tick is 10 ms: 400 ticks are 4 s of work, and over 2 s that
    // makes 200, two cores fully used.
    return double(ticks) * nanosecondsPerClockTick() / 1e9 / seconds * 100;
}

// The kernel counts resident memory in whole pages, so the expected figure is rounded down to
// them. 4000 kB is exactly 1000 pages of 4 KiB, but with 64 KiB pages it is 62 pages, or 3968 kB.
qint64 residentBytesOf(quint64 kilobytes)
{
    const quint64 pageSize = quint64(::sysconf(_SC_PAGESIZE));
    return qint64(kilobytes / (pageSize / 1024) * pageSize);
}

class LocalPerformanceMonitorServiceTest : public ::testing::Test {
protected:
    LocalPerformanceMonitorServiceTest()
    {
        // The default machine: valid processor counters and memory figures, so a test has to write
        // only the files it is about.
        proc.writeFile(QStringLiteral("stat"), processorLine(100, 100, 800));
        proc.writeFile(QStringLiteral("meminfo"),
                       "MemTotal:       16000000 kB\n"
                       "Active:          3000000 kB\n"
                       "Inactive:        2000000 kB\n"
                       "Unevictable:      500000 kB\n"
                       "SUnreclaim:       400000 kB\n"
                       "KernelStack:       50000 kB\n"
                       "PageTables:        50000 kB\n"
                       "Zswap:            100000 kB\n");
    }

    // Points the service at the temporary trees. The clock is passed as a pointer and stays the
    // test's own, so it must outlive the service.
    LocalPerformanceMonitorService service(Clock& clock) const
    {
        LocalPerformanceMonitorService::Sources sources;
        sources.procRoot = proc.path();
        sources.sysRoot = sys.path();
        sources.homePath = home.homePath();
        sources.clock = &clock;
        sources.ownBundleIdentifier = ownIdentifier;
        return LocalPerformanceMonitorService(std::move(sources));
    }

    QString addBundle(const QString& name, const QString& identifier, test::PlistEntries extra = {}) const
    {
        test::AppBundleDescription bundle;
        bundle.name = name;
        bundle.bundleIdentifier = identifier;
        bundle.extraInfo = std::move(extra);
        return home.addApplication(bundle);
    }

    // A process of an application bundle made for it.
    FakeProcess appProcess(qint64 processIdentifier, const QString& name, const QString& identifier,
                           test::PlistEntries extra = {}) const
    {
        // Creates the bundle on disk but writes nothing to /proc; the process appears only once a
        // test passes the result to addFakeProcess.
        const QString bundle = addBundle(name, identifier, std::move(extra));
        FakeProcess process;
        process.processIdentifier = processIdentifier;
        process.executable = bundle + QStringLiteral("/Contents/MacOS/") + name;
        process.command = name;
        return process;
    }

    void updateStat(const FakeProcess& process) const
    {
        // Replaces the stat file alone. The rest of the process's folder stays as addFakeProcess
        // made it, as if the same process had gone on running.
        proc.writeFile(QString::number(process.processIdentifier) + QStringLiteral("/stat"),
                       test::fakeProcessStatLine(process));
    }

    static PerformanceSnapshot measure(LocalPerformanceMonitorService& monitor, double window,
                                       std::stop_token stop = {})
    {
        // Waits for the worker; rethrows what it failed with.
        return monitor.snapshot(window, std::move(stop)).result();
    }

    // Both trees and the home are new for each test, so process folders and bundles do not carry
    // over.
    test::TemporaryDirectory proc;
    test::TemporaryDirectory sys;
    test::HomeFixture home;
};

TEST_F(LocalPerformanceMonitorServiceTest, WindowIsHeldToItsRange)
{
    // The window is held between 0.25 s and 5 s: 7 becomes 5000 ms, -3 becomes 250 ms, and 2
    // passes unchanged. NaN needs its own row, because comparisons with it are false and a simple
    // clamp would let it through; it counts as the shortest window.
    const struct {
        double requested;
        std::chrono::milliseconds waited;
    } cases[] = {
        {0, 250ms},  {7, 5000ms}, {10, 5000ms}, {std::numeric_limits<double>::quiet_NaN(), 250ms},
        {-3, 250ms}, {2, 2000ms}, {0.5, 500ms}, {std::numeric_limits<double>::infinity(), 5000ms},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        WindowClock clock(startUptime);
        LocalPerformanceMonitorService monitor = service(clock);
        const PerformanceSnapshot snapshot = measure(monitor, c.requested);
        // Exactly one sleep: the window is waited out in one piece, and the assertion guards
        // front() below.
        ASSERT_EQ(clock.windows.size(), 1u);
        EXPECT_EQ(clock.windows.front(), c.waited);
        const double seconds = std::chrono::duration<double>(c.waited).count();
        EXPECT_DOUBLE_EQ(snapshot.observedDuration, seconds);
        // For a request of 0.5 the clock goes from 1000 to 1000.5, which shows that uptime is read
        // after the wait.
        EXPECT_DOUBLE_EQ(snapshot.systemUptime, 1000 + seconds) << "uptime at the end of the window";
    }
}

TEST_F(LocalPerformanceMonitorServiceTest, MachineShareFromTheTwoTickReadings)
{
    // The share is the growth of busy time divided by the growth of busy and idle time together.
    // In the first row busy goes from 200 to 300 and the total from 1000 to 1200, so 100 of 200
    // gives 50. Where either difference is not positive the share is 0, never a negative number.
    const struct {
        const char* name;
        QByteArray start;
        QByteArray end;
        double share;
    } cases[] = {
        {"half busy", "cpu  100 0 100 800 0 0 0 0 0 0\n", "cpu  150 0 150 900 0 0 0 0 0 0\n", 50},
        // busy: user 10 + nice 10 + system 10 + irq 5 + softirq 5; idle 40 + iowait 20; steal in neither.
        {"interrupts busy, waiting idle, steal left out", "cpu  0 0 0 0 0 0 0 0 0 0\n",
         "cpu  10 10 10 40 20 5 5 100 0 0\n", 40},
        {"totals that did not grow", "cpu  100 0 100 800 0 0 0 0 0 0\n", "cpu  100 0 100 800 0 0 0 0 0 0\n", 0},
        {"totals that went down", "cpu  100 0 100 800 0 0 0 0 0 0\n", "cpu  10 0 10 80 0 0 0 0 0 0\n", 0},
        {"busy went down while idle grew", "cpu  100 0 0 0 0 0 0 0 0 0\n", "cpu  50 0 0 100 0 0 0 0 0 0\n", 0},
        {"all busy", "cpu  0 0 0 0 0 0 0 0 0 0\n", "cpu  100 0 100 0 0 0 0 0 0 0\n", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        proc.writeFile(QStringLiteral("stat"), c.start);
        WindowClock clock(startUptime);
        // Replaces the counters between the two readings, so the service sees c.start before the
        // window and c.end after it.
        clock.duringWindow = [&] { proc.writeFile(QStringLiteral("stat"), c.end); };
        LocalPerformanceMonitorService monitor = service(clock);
        EXPECT_DOUBLE_EQ(measure(monitor, 2).averageCPUPercent, c.share);
    }
}

TEST_F(LocalPerformanceMonitorServiceTest, ObservesRegularAppsSeenThroughTheWholeWindow)
{
    // Each process stands for one rule. Their ticks are chosen so that those to be left out would
    // be seen in the order, most of them near the top, if their rule failed.
    FakeProcess busy = appProcess(100, QStringLiteral("Busy"), QStringLiteral("com.example.busy"));
    busy.userTicks = 1000;
    busy.startTicks = 50;
    busy.residentKilobytes = 40'000;
    // The two Even apps will use the same processor time. The smaller one has the lower process
    // number, so ordering by number would give the wrong result.
    FakeProcess evenSmall = appProcess(200, QStringLiteral("EvenSmall"), QStringLiteral("com.example.small"));
    evenSmall.residentKilobytes = 4000;
    FakeProcess evenLarge = appProcess(201, QStringLiteral("EvenLarge"), QStringLiteral("com.example.large"));
    evenLarge.residentKilobytes = 8000;
    // Keeps its process number while its start time changes in the window. That is how a number
    // taken over by another process is told from the one seen at first.
    FakeProcess reborn = appProcess(300, QStringLiteral("Reborn"), QStringLiteral("com.example.reborn"));
    reborn.startTicks = 10;
    FakeProcess late = appProcess(400, QStringLiteral("Late"), QStringLiteral("com.example.late"));
    FakeProcess gone = appProcess(500, QStringLiteral("Gone"), QStringLiteral("com.example.gone"));
    FakeProcess self = appProcess(600, QStringLiteral("Self"), ownIdentifier);
    // LSUIElement marks an app without a regular presence, so it is not observed however busy it
    // is.
    FakeProcess accessory = appProcess(700, QStringLiteral("Accessory"), QStringLiteral("com.example.accessory"),
                                       {{QStringLiteral("LSUIElement"), true}});
    FakeProcess zombie = appProcess(800, QStringLiteral("Zombie"), QStringLiteral("com.example.zombie"));
    zombie.state = 'Z';
    FakeProcess unreadable = appProcess(900, QStringLiteral("Unreadable"), QStringLiteral("com.example.unreadable"));
    // Its processor time will fall from 500 to 400 ticks. The start time stays the same, so it
    // remains in the list with a share of 0.
    FakeProcess slower = appProcess(1000, QStringLiteral("Slower"), QStringLiteral("com.example.slower"));
    slower.userTicks = 500;
    // Late is missing here on purpose; it is added only during the window.
    for (const FakeProcess* process :
         {&busy, &evenSmall, &evenLarge, &reborn, &gone, &self, &accessory, &zombie, &unreadable, &slower})
        test::addFakeProcess(proc, *process);
    // An ordinary system process, whose executable lies in no app bundle and so must not appear.
    test::addFakeProcess(proc, {1, QStringLiteral("/usr/lib/systemd/systemd"), {QStringLiteral("systemd")}});

    WindowClock clock(startUptime);
    clock.duringWindow = [&] {
        // 200 user and 200 system ticks make the 400 that the expected share is computed from;
        // both kinds count.
        busy.userTicks += 200;
        busy.systemTicks += 200;
        evenSmall.userTicks += 100;
        evenLarge.userTicks += 100;
        reborn.startTicks = 900;
        // Self and Accessory use more than Busy, so they would head the list if they were not left
        // out.
        self.userTicks += 1000;
        accessory.userTicks += 1000;
        slower.userTicks = 400;
        for (const FakeProcess* process : {&busy, &evenSmall, &evenLarge, &reborn, &self, &accessory, &slower})
            updateStat(*process);
        // Cuts the stat line off after the state, so the second reading of this process cannot be
        // parsed. It must be skipped without failing the snapshot.
        proc.writeFile(QStringLiteral("900/stat"), "900 (Unreadable) S");
        // The process ends during the window: its folder is gone at the second reading, so there
        // is no difference to compute.
        QDir(proc.filePath(QStringLiteral("500"))).removeRecursively();
        test::addFakeProcess(proc, late);
    };
    LocalPerformanceMonitorService monitor = service(clock);
    const PerformanceSnapshot snapshot = measure(monitor, 2);

    QList<qint32> order;
    for (const PerformanceAppObservation& app : snapshot.applications)
        order.append(app.processIdentifier);
    EXPECT_EQ(order, (QList<qint32>{100, 201, 200, 1000}))
        << "busiest first, the larger of two equal shares first; an app started, ended or replaced in the "
           "window, this app, an accessory, a zombie and an unreadable one are left out";
    // Ends the test here if the count is wrong, since the checks below index up to 3.
    ASSERT_EQ(snapshot.applications.size(), 4);

    const PerformanceAppObservation& first = snapshot.applications.first();
    EXPECT_EQ(first.bundleIdentifier, QStringLiteral("com.example.busy"));
    EXPECT_EQ(first.name, QStringLiteral("Busy"));
    EXPECT_EQ(first.applicationURL, QUrl::fromLocalFile(home.applicationsPath() + QStringLiteral("/Busy.app")));
    // Compared with a tolerance because the service may order its floating-point steps differently
    // from coreShare.
    EXPECT_NEAR(first.averageCPUPercent, coreShare(400, 2), 1e-9) << "may pass 100: it is of one core";
    EXPECT_EQ(first.residentBytes, residentBytesOf(40'000));
    EXPECT_DOUBLE_EQ(first.observedDuration, 2);
    EXPECT_NEAR(snapshot.applications[1].averageCPUPercent, coreShare(100, 2), 1e-9);
    EXPECT_EQ(snapshot.applications[1].residentBytes, residentBytesOf(8000));
    EXPECT_EQ(snapshot.applications[3].averageCPUPercent, 0) << "processor time that went down counts as 0";
}

TEST_F(LocalPerformanceMonitorServiceTest, MemoryDiskHeatAndPressureAtTheEnd)
{
    // PSI's two lines: the share of time in which some tasks, or all of them at once, were stalled
    // waiting for memory. These figures must come out as critical.
    proc.writeFile(QStringLiteral("pressure/memory"),
                   "some avg10=40.00 avg60=10.00 avg300=2.00 total=100\n"
                   "full avg10=25.00 avg60=5.00 avg300=1.00 total=50\n");
    sys.writeFile(QStringLiteral("firmware/acpi/platform_profile"), "low-power\n");
    // sysfs gives temperatures in thousandths of a degree Celsius, so this zone is at 90 degrees,
    // 10 above its passive trip point of 80. That must read as serious.
    sys.writeFile(QStringLiteral("class/thermal/thermal_zone0/temp"), "90000\n");
    sys.writeFile(QStringLiteral("class/thermal/thermal_zone0/trip_point_0_type"), "passive\n");
    sys.writeFile(QStringLiteral("class/thermal/thermal_zone0/trip_point_0_temp"), "80000\n");

    WindowClock clock(startUptime);
    LocalPerformanceMonitorService monitor = service(clock);
    const PerformanceSnapshot snapshot = measure(monitor, 3);

    // The "kB" of /proc/meminfo are units of 1024 bytes.
    constexpr qint64 kilobyte = 1024;
    EXPECT_EQ(snapshot.totalMemoryBytes, 16'000'000 * kilobyte);
    // Used: active 3,000,000 + wired 1,000,000 + compressed 100,000 kB.
    EXPECT_EQ(snapshot.availableMemoryBytes, (16'000'000 - 4'100'000) * kilobyte);
    EXPECT_EQ(snapshot.memoryPressure, MemoryPressureLevel::critical);
    EXPECT_EQ(snapshot.thermalState, PerformanceThermalState::serious);
    EXPECT_TRUE(snapshot.isLowPowerModeEnabled);
    // The disk figures come from the real volume holding the fixture's home. Its total is stable
    // enough to compare, but its free space can change between two readings, so that is only held
    // to a range.
    const std::optional<VolumeSpace> volume = readVolumeSpace(home.homePath());
    ASSERT_TRUE(volume);
    EXPECT_EQ(snapshot.totalDiskBytes, qint64(volume->totalBytes));
    EXPECT_GT(snapshot.availableDiskBytes, 0);
    EXPECT_LE(snapshot.availableDiskBytes, snapshot.totalDiskBytes);
    EXPECT_EQ(snapshot.capturedAt, test::fixedNow);
    // The /proc tree holds no process folders, and a snapshot without apps is still a valid one.
    EXPECT_TRUE(snapshot.applications.isEmpty());
}

TEST_F(LocalPerformanceMonitorServiceTest, UnreadableCountersFailWithTheSentence)
{
    // What is taken away in a row; the waited field tells whether the failure shows before or only
    // after the window.
    enum class Break { processorCounters, processorCountersInTheWindow, memoryFigures, homeVolume };
    const struct {
        const char* name;
        Break broken;
        bool waited;
    } cases[] = {
        {"no processor counters", Break::processorCounters, false},
        {"processor counters gone after the window", Break::processorCountersInTheWindow, true},
        {"no memory figures", Break::memoryFigures, true},
        {"no home volume", Break::homeVolume, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A complete machine of its own for each row, so that removing one part leaves the other
        // rows untouched.
        test::TemporaryDirectory machine;
        machine.writeFile(QStringLiteral("proc/stat"), processorLine(100, 100, 800));
        machine.writeFile(QStringLiteral("proc/meminfo"), "MemTotal: 16000000 kB\n");
        machine.makeDirectory(QStringLiteral("home"));
        WindowClock clock(startUptime);
        switch (c.broken) {
        case Break::processorCounters:
            QFile::remove(machine.filePath(QStringLiteral("proc/stat")));
            break;
        case Break::processorCountersInTheWindow:
            // The file is still there and readable but has no cpu line, so the second reading
            // fails on the content and not on opening it.
            clock.duringWindow = [&] { machine.writeFile(QStringLiteral("proc/stat"), "intr 0\n"); };
            break;
        case Break::memoryFigures:
            QFile::remove(machine.filePath(QStringLiteral("proc/meminfo")));
            break;
        case Break::homeVolume:
            QDir(machine.filePath(QStringLiteral("home"))).removeRecursively();
            break;
        }
        LocalPerformanceMonitorService::Sources sources;
        sources.procRoot = machine.filePath(QStringLiteral("proc"));
        sources.sysRoot = machine.filePath(QStringLiteral("sys"));
        sources.homePath = machine.filePath(QStringLiteral("home"));
        sources.clock = &clock;
        LocalPerformanceMonitorService monitor(std::move(sources));
        try {
            measure(monitor, 2);
            // Reached only if measure returned, which would mean a snapshot was made up from
            // figures that could not be read.
            ADD_FAILURE() << "a snapshot without its counters";
        } catch (const PerformanceMonitorError& error) {
            EXPECT_EQ(error.errorCase(), PerformanceMonitorError::Case::systemMetricsUnavailable);
            EXPECT_EQ(error.description(), QStringLiteral("Corvane could not read performance metrics on this Mac."));
        }
        // Missing processor counters fail at the first reading, before any sleep. Memory and home
        // were removed before the start as well, but they are read only at the end, so the full
        // window passes first.
        EXPECT_EQ(clock.windows.size(), c.waited ? 1u : 0u);
    }
}

TEST_F(LocalPerformanceMonitorServiceTest, CancellingEndsAsCancelled)
{
    // During the wait: the clock stands still until the stop wakes the sleeper.
    ManualClock manual;
    LocalPerformanceMonitorService waiting = service(manual);
    std::stop_source duringWait;
    QFuture<PerformanceSnapshot> future = waiting.snapshot(3, duringWait.get_token());
    // The stop must arrive while the worker is really asleep; requested sooner, it would test the
    // case before the wait.
    ASSERT_TRUE(manual.waitForSleepers(1));
    duringWait.request_stop();
    // The future hands on the exception of the worker, so cancelling shows as CancellationError
    // and not as an empty snapshot.
    EXPECT_THROW(future.result(), CancellationError);

    // Right after the wait, and before it begins.
    WindowClock clock(startUptime);
    std::stop_source afterWait;
    // The clock reports this sleep as complete although the stop came during it, so the service
    // must check the token after waiting.
    clock.duringWindow = [&] { afterWait.request_stop(); };
    LocalPerformanceMonitorService monitor = service(clock);
    EXPECT_THROW(measure(monitor, 2, afterWait.get_token()), CancellationError);
    // A stop source cannot be reset, so this second call begins with a token that is already
    // stopped.
    EXPECT_THROW(measure(monitor, 2, afterWait.get_token()), CancellationError);
}

// Quitting asks real processes of fixture bundles.
class PerformanceQuitTest : public ::testing::Test {
protected:
    QString addApp(const QString& name, const QString& identifier, test::PlistEntries extra = {})
    {
        test::AppBundleDescription bundle;
        bundle.name = name;
        bundle.bundleIdentifier = identifier;
        // The app's script reports through the signal's pipe and quits when asked to terminate, so
        // a request that reached it shows as an exit.
        bundle.script = test::fixtureAppScript(signal.path(), test::OnTerminate::quit);
        bundle.extraInfo = std::move(extra);
        // Links in the temporary path are resolved here, so that the tests decide where a link
        // takes part in a comparison.
        return QFileInfo(home.addApplication(bundle)).canonicalFilePath();
    }

    static QString executableOf(const QString& bundle)
    {
        // "Editor.app" has the base name "Editor", which is also the name of the program inside
        // the bundle.
        return bundle + QStringLiteral("/Contents/MacOS/") + QFileInfo(bundle).completeBaseName();
    }

    static PerformanceAppObservation observation(qint64 processIdentifier, const QString& bundle)
    {
        // Fills only the process number, the name and the bundle's URL; the measured figures play
        // no part in quitting.
        PerformanceAppObservation app;
        app.processIdentifier = qint32(processIdentifier);
        app.name = QFileInfo(bundle).completeBaseName();
        app.applicationURL = QUrl::fromLocalFile(bundle);
        return app;
    }

    LocalPerformanceMonitorService monitor()
    {
        // Keeps the host's own sources, since the fixture apps are real processes and appear only
        // in the real /proc. Just the home and the own identifier are replaced.
        LocalPerformanceMonitorService::Sources sources = LocalPerformanceMonitorService::hostSources();
        sources.homePath = home.homePath();
        sources.ownBundleIdentifier = ownIdentifier;
        return LocalPerformanceMonitorService(std::move(sources));
    }

    test::HomeFixture home;
    // The pipe lies inside the home, so home must be declared first: it is then built before the
    // signal and destroyed after it.
    test::FakeToolSignal signal{home.path(QStringLiteral("ready.pipe"))};
};

TEST_F(PerformanceQuitTest, AsksOnlyRegularAppsStillRunningTheirObservedBundle)
{
    const QString editorBundle = addApp(QStringLiteral("Editor"), QStringLiteral("com.example.editor"));
    const QString otherBundle = addApp(QStringLiteral("Other"), QStringLiteral("com.example.other"));
    const QString agentBundle =
        addApp(QStringLiteral("Agent"), QStringLiteral("com.example.agent"), {{QStringLiteral("LSUIElement"), true}});
    const QString selfBundle = addApp(QStringLiteral("Self"), ownIdentifier);

    // Keeps the number of a process that ends with the inner block, to ask later about an app that
    // is no longer running.
    qint64 exitedIdentifier = 0;
    {
        test::FixtureAppProcess exited(executableOf(otherBundle), {}, signal);
        exitedIdentifier = exited.processIdentifier();
    }
    test::FixtureAppProcess editor(executableOf(editorBundle), {}, signal);
    test::FixtureAppProcess other(executableOf(otherBundle), {}, signal);
    test::FixtureAppProcess agent(executableOf(agentBundle), {}, signal);
    test::FixtureAppProcess self(executableOf(selfBundle), {}, signal);

    LocalPerformanceMonitorService service = monitor();
    // The first four must be refused, each for its own reason: an accessory, an ended process, a
    // number now running another bundle, and this app itself. The valid one comes last, which
    // shows that a refusal does not stop the rest of the list.
    const QList<qint32> accepted = service.quitApplications({
        observation(agent.processIdentifier(), agentBundle),
        observation(exitedIdentifier, otherBundle),
        // A selection made before the number went to another program.
        observation(other.processIdentifier(), editorBundle),
        observation(self.processIdentifier(), selfBundle),
        observation(editor.processIdentifier(), editorBundle),
    });

    // The result names the apps that were asked to quit, by process number.
    EXPECT_EQ(accepted, QList<qint32>{qint32(editor.processIdentifier())});
    // Waiting for the accepted app first gives a request sent wrongly to one of the others some
    // time to show before they are checked.
    EXPECT_TRUE(editor.waitForExit()) << "the accepted app quits";
    EXPECT_FALSE(other.hasExited());
    EXPECT_FALSE(agent.hasExited());
    EXPECT_FALSE(self.hasExited());
    // An empty selection is allowed and asks nobody.
    EXPECT_TRUE(service.quitApplications({}).isEmpty());
}

TEST_F(PerformanceQuitTest, BundlePathsCompareWithLinksResolved)
{
    const QString editorBundle = addApp(QStringLiteral("Editor"), QStringLiteral("com.example.editor"));
    // The observation will name the bundle by this link while the process runs from the real path.
    // Comparing the paths as plain text would refuse an app that is in fact the same.
    const QString linked = home.addSymlink(QStringLiteral("Linked.app"), editorBundle);
    test::FixtureAppProcess editor(executableOf(editorBundle), {}, signal);

    LocalPerformanceMonitorService service = monitor();
    EXPECT_EQ(service.quitApplications({observation(editor.processIdentifier(), linked)}),
              QList<qint32>{qint32(editor.processIdentifier())});
    EXPECT_TRUE(editor.waitForExit());
}

} // namespace
} // namespace corvane
