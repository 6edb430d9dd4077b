/*
 * Checks the process and memory figures that HostTuneUpSystem reads from a /proc folder. The
 * folder is a temporary one with a fixed boot time, and the clock stands 1,000 seconds after that
 * boot, so the expected ages are exact numbers.
 */
#include "tools/tuneup/HostTuneUpSystem.h"

#include "platform/concurrency/ManualClock.h"
#include "platform/system/FakeProc.h"
#include "support/TemporaryDirectory.h"

#include <QDateTime>

#include <unistd.h>

#include <gtest/gtest.h>

namespace corvane {
namespace {

constexpr qint64 fakeBootTime = 1'700'000'000;

class HostTuneUpSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        proc.writeFile(QStringLiteral("stat"), "cpu  1 2 3\nbtime " + QByteArray::number(fakeBootTime) + "\n");
    }

    // A process of the fake /proc that started `startedAfterBoot` seconds after the boot.
    void addProcess(qint64 identifier, const QString& command, quint64 residentKilobytes, quint64 startedAfterBoot,
                    char state = 'S', const QString& executable = {})
    {
        test::FakeProcess process{.processIdentifier = identifier, .executable = executable, .command = command};
        process.state = state;
        process.residentKilobytes = residentKilobytes;
        // The kernel gives start times in clock ticks since the boot: at 100 ticks a second, 500
        // seconds become 50,000.
        process.startTicks = startedAfterBoot * quint64(::sysconf(_SC_CLK_TCK));
        test::addFakeProcess(proc, process);
    }

    // The clock is handed over by address, so the result must not outlive the fixture.
    HostTuneUpSystem system()
    {
        HostTuneUpSystem::Places places;
        places.proc = proc.path();
        return HostTuneUpSystem(places, &clock);
    }

    test::TemporaryDirectory proc;
    // 1,000 seconds after the boot.
    ManualClock clock{QDateTime::fromSecsSinceEpoch(fakeBootTime + 1000, Qt::UTC)};
};

TEST_F(HostTuneUpSystemTest, ASnapshotSumsTheMemoryOfOneNameAndTakesTheOldestAge)
{
    addProcess(100, QStringLiteral("Dock"), 1000, 500);
    addProcess(101, QStringLiteral("Dock"), 3000, 100);
    addProcess(102, QStringLiteral("Dock"), 9000, 10, 'Z'); // ended, only its entry is left
    addProcess(103, QStringLiteral("DockHelper"), 7000, 1);
    addProcess(104, QStringLiteral("dock"), 7000, 1);

    // 1000 + 3000 kB, and the older age of 1000 - 500 = 500 and 1000 - 100 = 900 seconds. The
    // ended process would have made it 990; the match is exact and minds case.
    EXPECT_EQ(system().processSnapshot(QStringLiteral("Dock")), (TuneUpProcessSnapshot{4000 * 1024, 900}));
    EXPECT_EQ(system().processSnapshot(QStringLiteral("Finder")), std::nullopt);
}

TEST_F(HostTuneUpSystemTest, ALongNameIsTheExecutablesBaseName)
{
    // The kernel keeps 15 bytes of "NotificationCenter".
    addProcess(200, QStringLiteral("NotificationCen"), 500, 990, 'S',
               QStringLiteral("/usr/libexec/NotificationCenter"));
    addProcess(201, QStringLiteral("NotificationCen"), 800, 10, 'S', QStringLiteral("/opt/bin/NotificationCentral"));
    addProcess(202, QStringLiteral("NotificationCen"), 800, 10); // another user's: no executable to read

    // Only the first entry's executable has this base name: 500 kB, started 1000 - 990 = 10
    // seconds ago.
    EXPECT_EQ(system().processSnapshot(QStringLiteral("NotificationCenter")), (TuneUpProcessSnapshot{500 * 1024, 10}));
    // A name of just 15 bytes matches all three by command: 500 + 800 + 800 = 2100 kB, the oldest
    // 1000 - 10 = 990 seconds.
    EXPECT_EQ(system().processSnapshot(QStringLiteral("NotificationCen")), (TuneUpProcessSnapshot{2100 * 1024, 990}));
}

TEST_F(HostTuneUpSystemTest, FreeMemoryIsTheAvailableShare)
{
    proc.writeFile(QStringLiteral("meminfo"), "MemTotal: 8000 kB\nMemFree: 100 kB\nMemAvailable: 3000 kB\n");
    // 3000 of 8000 is 37.5 percent, cut to 37; MemFree would have given 1.
    EXPECT_EQ(system().freeMemoryPercent(), 37);
}

} // namespace
} // namespace corvane
