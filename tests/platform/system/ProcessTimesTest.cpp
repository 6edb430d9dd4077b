/*
 * Reads processor times, start ticks and resident memory from fake process folders, one at a time
 * and as a whole listing. Entries that are not a process or have no complete stat line are left
 * out, and the rest come back ordered by number. A final test reads the running process from the
 * real /proc.
 */
#include "platform/system/ProcessTimes.h"

#include "platform/system/FakeProc.h"
#include "support/TemporaryDirectory.h"

#include <unistd.h>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::addFakeProcess;
using test::FakeProcess;
using test::TemporaryDirectory;

TEST(ProcessTimesTest, ReadsTimesStartAndResidentMemory)
{
    const TemporaryDirectory proc;
    FakeProcess process{42, QString(), {}, QStringLiteral("we ird) (name"), 'R', 8192};
    process.startTicks = 777;
    process.userTicks = 250;
    process.systemTicks = 50;
    addFakeProcess(proc, process);

    const std::optional<ProcessTimes> times = readProcessTimes(42, proc.path());
    ASSERT_TRUE(times);
    EXPECT_EQ(times->kernelName, QStringLiteral("we ird) (name"));
    EXPECT_EQ(times->state, 'R');
    EXPECT_EQ(times->userTicks, 250u);
    EXPECT_EQ(times->systemTicks, 50u);
    EXPECT_EQ(times->startTicks, 777u);
    EXPECT_EQ(times->residentBytes, 8192u * 1024u);
    const double ticksPerSecond = double(::sysconf(_SC_CLK_TCK));
    // User and system ticks are added before the conversion: 250 + 50 = 300 ticks, which at 100
    // per second is 3 seconds or 3,000,000,000 ns.
    EXPECT_EQ(times->processorNanoseconds(), quint64(300 / ticksPerSecond * 1e9));
}

TEST(ProcessTimesTest, ListsEveryReadableProcessInOrder)
{
    const TemporaryDirectory proc;
    // Added out of order, so the sorted result below cannot come from the order of creation.
    for (const qint64 identifier : {300, 7, 42})
        addFakeProcess(proc, {identifier});
    proc.writeFile(QStringLiteral("self/stat"), "1 (self) S 0\n");
    proc.makeDirectory(QStringLiteral("99")); // ended while listed: no stat left
    // The line stops before the tick fields, so the whole entry is rejected instead of being
    // filled up with zeros.
    proc.writeFile(QStringLiteral("100/stat"), "100 (cut short) S 1 1\n");
    proc.writeFile(QStringLiteral("stat"), "cpu 1 2 3 4\n");

    QList<qint64> identifiers;
    for (const ProcessTimes& times : readEveryProcessTimes(proc.path()))
        identifiers.append(times.processIdentifier);
    EXPECT_EQ(identifiers, (QList<qint64>{7, 42, 300}));
    EXPECT_FALSE(readProcessTimes(99, proc.path()));
    EXPECT_FALSE(readProcessTimes(100, proc.path()));
    EXPECT_FALSE(readProcessTimes(0, proc.path()));

    // A root folder that does not exist gives an empty list, not a failure.
    const TemporaryDirectory missing;
    EXPECT_TRUE(readEveryProcessTimes(missing.filePath(QStringLiteral("none"))).isEmpty());
}

TEST(ProcessTimesTest, ReadsThisProcess)
{
    const std::optional<ProcessTimes> times = readProcessTimes(qint64(::getpid()));
    ASSERT_TRUE(times);
    EXPECT_GT(times->residentBytes, 0u);
    EXPECT_GT(times->startTicks, 0u);
}

} // namespace
} // namespace corvane
