/*
 * Runs small shell scripts through runWithCombinedOutput and checks what comes back: both streams
 * merged in writing order, cut at a byte limit, or an exception when time runs out or the tool
 * cannot start. The scripts come from the fixture's tool() and leave traces in the scratch folder
 * or the signal pipe, so a test can still look at a process after the call has returned. The last
 * test watches this process instead, comparing its open descriptors before and after a series of
 * runs and asking for leftover children.
 */
#include "platform/process/CombinedOutputRun.h"
#include "platform/foundation/AppError.h"
#include "platform/process/ProcessExecutionError.h"
#include "platform/process/ProcessPosixError.h"

#include "ProcessTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/wait.h>

#include <cerrno>

namespace corvane {
namespace {

// In order: seconds the tool may run, seconds its output may stay open after the exit, and bytes
// kept. Tests that are not about a limit use these values so that none is reached.
constexpr CombinedOutputLimits roomyLimits{30, 10, 1 << 20};

class CombinedOutputRunTest : public test::ProcessTest {
protected:
    // A missing file reads as empty, just like an empty one, so callers compare with exact content
    // or check for emptiness first.
    QByteArray fileText(const QString& name) const
    {
        QFile file(directory().filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(CombinedOutputRunTest, KeepsBothStreamsInTheOrderWrittenWhateverTheStatus)
{
    struct Case {
        const char* name;
        QByteArray body;
        QStringList arguments;
        std::optional<QStringList> environment;
        QByteArray expected;
    };
    // Each argument is printed with a bar after it, so "a b" stays one field. HOME prints as
    // "unset" because the given list replaces the environment instead of adding to it.
    const Case cases[] = {
        {"interleaved streams, failing status",
         "echo one; echo two >&2; echo three; exit 5",
         {},
         std::nullopt,
         "one\ntwo\nthree\n"},
        {"arguments and only the environment given",
         "printf '%s|' \"$@\" \"$LANG\" \"${HOME-unset}\"",
         {QStringLiteral("--status"), QStringLiteral("a b")},
         QStringList{QStringLiteral("LANG=C")},
         "--status|a b|C|unset|"},
        {"standard input is the null device", "cat; echo read", {}, std::nullopt, "read\n"},
        {"killed by a signal", "echo before; kill -9 $$", {}, std::nullopt, "before\n"},
        {"nothing written", "exit 0", {}, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runWithCombinedOutput(tool(c.body), c.arguments, c.environment, roomyLimits), c.expected);
    }
}

TEST_F(CombinedOutputRunTest, KeepsTheStartOfLongOutputAndReadsTheRestToTheEnd)
{
    struct Case {
        const char* name;
        QByteArray body;
        qsizetype keptBytes;
        QByteArray expected;
    };
    // The tool's first 1048576 bytes are turned into x, so the kept part can be told from the
    // later text and zeros that must be dropped.
    const QByteArray mebibyte(1 << 20, 'x');
    const Case cases[] = {
        {"exactly the limit", "printf abcdef", 6, "abcdef"},
        {"one byte over", "printf abcdefg", 6, "abcdef"},
        {"cut across the streams", "printf abc; printf def >&2; printf ghi", 7, "abcdefg"},
        // Far more than a pipe holds: a run that stopped reading at the limit would leave the tool
        // blocked on its write or failing it, and it would never reach its last line.
        {"megabytes past the limit",
         "head -c 1048576 /dev/zero | tr '\\0' x; echo assessments enabled; head -c 3000000 /dev/zero", 1 << 20,
         mebibyte},
        {"nothing kept", "echo something", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker left by the row before would hide a tool that never reached its last line.
        QFile::remove(directory().filePath(QStringLiteral("ended")));
        // With set -e a failed command ends the script early, so the marker shows that the writes
        // past the limit succeeded as well.
        const QString executable = tool("set -e\n" + c.body + "\necho done > @DIR@/ended");
        EXPECT_EQ(runWithCombinedOutput(executable, {}, std::nullopt, {10, 10, c.keptBytes}), c.expected);
        EXPECT_EQ(fileText(QStringLiteral("ended")), QByteArray("done\n"));
    }
}

TEST_F(CombinedOutputRunTest, AToolPastItsTimeIsEndedAndTimesOut)
{
    struct Case {
        const char* name;
        QByteArray body;
    };
    // exec puts the new program in the shell's place under the same pid, so the number written to
    // the file is that of the process that must be ended.
    const Case cases[] = {
        {"waits quietly", "echo $$ > @DIR@/pid; exec sleep 30"},
        {"ignores the end request", "trap '' TERM; echo $$ > @DIR@/pid; exec sleep 30"},
        // Reading must not keep the deadline from being looked at.
        {"writes without pause", "echo $$ > @DIR@/pid; exec cat /dev/zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(directory().filePath(QStringLiteral("pid")));
        try {
            runWithCombinedOutput(tool(c.body), {}, std::nullopt, {0.3, 10, 1 << 20});
            ADD_FAILURE() << "the run did not time out";
        } catch (const ProcessExecutionError& error) {
            EXPECT_EQ(error.errorCase(), ProcessExecutionError::Case::timedOut);
        }
        const QByteArray pid = fileText(QStringLiteral("pid"));
        // A slow start can use up the 0.3 seconds before the pid is written; then there is nothing
        // to look up. Signal 0 also reaches a zombie, so the check needs the tool to be reaped,
        // not just dead.
        if (!pid.isEmpty()) {
            EXPECT_FALSE(isAlive(pid));
        }
    }
}

TEST_F(CombinedOutputRunTest, OutputHeldOpenAfterTheExitIsWaitedForOnlySoLong)
{
    // The shell exits at once, but its background child inherits the output and writes 0.2 seconds
    // later, well within the 10 seconds allowed.
    const QByteArray late =
        runWithCombinedOutput(tool("(sleep 0.2; echo late) & echo early"), {}, std::nullopt, roomyLimits);
    EXPECT_EQ(late, "early\nlate\n");

    // Here the child would hold the pipe for 30 seconds and only 0.2 are allowed, so the run
    // throws although the tool itself ended in time.
    EXPECT_THROW(
        runWithCombinedOutput(tool("sleep 30 & echo $! > @SIGNAL@; echo early"), {}, std::nullopt, {30, 0.2, 1 << 20}),
        ProcessExecutionError);
    const auto orphan = signal().waitForLine();
    ASSERT_TRUE(orphan);
    // The run returned without waiting for whatever held the pipe.
    EXPECT_TRUE(isAlive(*orphan));
    endOrphan(*orphan);
}

TEST_F(CombinedOutputRunTest, AToolThatCannotStartIsALaunchError)
{
    const QString notExecutable = directory().writeFile(QStringLiteral("plain"), "#!/bin/sh\necho ran\n");
    for (const QString& executable : {directory().filePath(QStringLiteral("missing")), notExecutable,
                                      directory().makeDirectory(QStringLiteral("folder"))}) {
        SCOPED_TRACE(executable.toStdString());
        EXPECT_THROW(runWithCombinedOutput(executable, {}, std::nullopt, roomyLimits), ProcessLaunchError);
    }
}

// Listing the folder opens a descriptor of its own, which is in both counts and cancels out.
// QDir::System is needed for pipes and sockets to be listed.
int combinedRunDescriptorCount()
{
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    return static_cast<int>(descriptors.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size());
}

TEST_F(CombinedOutputRunTest, LeavesNoDescriptorOrZombieBehind)
{
    const QString executables[] = {
        tool("echo out; echo err >&2"),
        tool("exec sleep 5"),
        tool("trap '' TERM; exec sleep 5"),
        tool("head -c 200000 /dev/zero"),
        directory().filePath(QStringLiteral("missing")),
    };
    const int before = combinedRunDescriptorCount();

    for (const QString& executable : executables) {
        try {
            // The sleeping tools pass the 0.1 seconds and the 200000 bytes pass the 100 kept.
            // Whether a run throws is of no interest here, only what it leaves.
            runWithCombinedOutput(executable, {}, std::nullopt, {0.1, 1, 100});
        } catch (const AppError&) {
        }
    }

    EXPECT_EQ(combinedRunDescriptorCount(), before);
    // waitpid gives 0 for a running child and a pid for a zombie; -1 with ECHILD means there is no
    // child at all. Clearing errno keeps an older value from passing the test.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

} // namespace
} // namespace corvane
