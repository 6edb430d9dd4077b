/*
 * Reads process records, identifier lists and start times from fake /proc trees, then from the
 * real /proc for the running test itself. The fakes pin down exact values and awkward input, such
 * as parentheses in names, missing files and entries that are no process. The last test can only
 * compare with what the system calls report, since its values differ on each run.
 */
#include "platform/system/ProcessTable.h"

#include "platform/system/FakeProc.h"
#include "support/TemporaryDirectory.h"

#include <QCoreApplication>
#include <QDateTime>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

TEST(ProcessTable, ReadsOneProcess)
{
    TemporaryDirectory proc;
    // The name holds ") (", the same characters that delimit it in the stat line, so a parser must
    // look for the last closing parenthesis. Linux adds " (deleted)" to the exe link once the file
    // is unlinked, and the expected path has it removed.
    addFakeProcess(proc,
                   {42,
                    QStringLiteral("/opt/x/bin/tool (deleted)"),
                    {QStringLiteral("tool"), QStringLiteral("--flag"), QStringLiteral("a b")},
                    QStringLiteral("we ird) (name"),
                    'R',
                    2048,
                    7,
                    501,
                    0});

    const auto record = readProcessRecord(42, proc.path());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->processIdentifier, 42);
    EXPECT_EQ(record->name, QStringLiteral("we ird) (name"));
    EXPECT_EQ(record->executablePath, QStringLiteral("/opt/x/bin/tool"));
    EXPECT_EQ(record->arguments,
              (QStringList{QStringLiteral("tool"), QStringLiteral("--flag"), QStringLiteral("a b")}));
    EXPECT_EQ(record->state, 'R');
    // The fake process gives its memory in KiB and the record holds bytes: 2048 becomes 2,097,152.
    EXPECT_EQ(record->residentBytes, 2048u * 1024u);
    EXPECT_EQ(record->parentProcessIdentifier, 7);
    EXPECT_EQ(record->realUserIdentifier, 501);
    EXPECT_EQ(record->effectiveUserIdentifier, 0);
    EXPECT_EQ(readProcessResidentBytes(42, proc.path()), 2048u * 1024u);
}

TEST(ProcessTable, GoneAndUnreadableProcesses)
{
    TemporaryDirectory proc;
    // A kernel thread has no executable, arguments or resident size. It must still give a record,
    // with memory as nullopt instead of zero.
    addFakeProcess(proc, {7, QString(), {}, QStringLiteral("kthreadd"), 'S', std::nullopt});

    const auto kernelThread = readProcessRecord(7, proc.path());
    ASSERT_TRUE(kernelThread.has_value());
    EXPECT_TRUE(kernelThread->executablePath.isEmpty());
    EXPECT_TRUE(kernelThread->arguments.isEmpty());
    EXPECT_EQ(kernelThread->residentBytes, std::nullopt);
    EXPECT_EQ(readProcessResidentBytes(7, proc.path()), std::nullopt);

    // Nothing was written for 8, so a process that is gone gives no record at all, unlike the
    // kernel thread above.
    EXPECT_EQ(readProcessRecord(8, proc.path()), std::nullopt);
    EXPECT_EQ(readProcessResidentBytes(8, proc.path()), std::nullopt);
}

TEST(ProcessTable, ListsNumericEntriesInOrder)
{
    TemporaryDirectory proc;
    // Only positive numbers name a process, so "self", "sys", "-3" and "0" drop out. The order is
    // numeric: sorting as text would put 100 and 1000 before 9.
    for (const char* name : {"100/stat", "9/stat", "self/stat", "sys/x", "1000/stat", "-3/stat", "0/stat"})
        proc.writeFile(QString::fromLatin1(name), "x");
    EXPECT_EQ(listProcessIdentifiers(proc.path()), (QList<qint64>{9, 100, 1000}));
}

TEST(ProcessTable, StartTimeIsTheBootTimeAndTheTicksSince)
{
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    // sysconf returns -1 on failure, which would turn into a huge number in the unsigned
    // arithmetic below.
    ASSERT_GT(ticksPerSecond, 0);
    TemporaryDirectory proc;
    FakeProcess process{.processIdentifier = 42, .command = QStringLiteral("a) (b")};
    // This is 90.5 seconds after boot, for example 9050 ticks at 100 per second. The half second
    // shows that fractions survive, giving 1700000000 + 90.5 below.
    process.startTicks = quint64(ticksPerSecond) * 90 + quint64(ticksPerSecond) / 2;
    addFakeProcess(proc, process);

    // No boot time yet: no start either.
    EXPECT_EQ(readProcessStartTime(42, proc.path()), std::nullopt);
    proc.writeFile(QStringLiteral("stat"), "cpu  1 2 3\nbtime 1700000000\nprocesses 9\n");
    EXPECT_EQ(readProcessStartTime(42, proc.path()), 1700000090.5);
    EXPECT_EQ(readProcessStartTime(43, proc.path()), std::nullopt);
}

TEST(ProcessTable, ThisProcessIsListed)
{
    const qint64 self = QCoreApplication::applicationPid();
    EXPECT_TRUE(listProcessIdentifiers().contains(self));
    const auto record = readProcessRecord(self);
    ASSERT_TRUE(record.has_value());
    EXPECT_FALSE(record->hasTerminated());
    EXPECT_FALSE(record->name.isEmpty());
    EXPECT_GT(record->residentBytes.value_or(0), 0u);
    EXPECT_EQ(record->parentProcessIdentifier, static_cast<qint64>(::getppid()));
    EXPECT_EQ(record->realUserIdentifier, static_cast<qint64>(::getuid()));
    EXPECT_EQ(record->effectiveUserIdentifier, static_cast<qint64>(::geteuid()));
    // The current time is cut to whole seconds, so one is added to keep a process started within
    // this second under the limit.
    EXPECT_LE(readProcessStartTime(self).value_or(0), double(QDateTime::currentSecsSinceEpoch() + 1));
}

} // namespace
