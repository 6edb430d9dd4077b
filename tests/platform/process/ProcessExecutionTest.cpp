/*
 * Drives ProcessExecution through single commands and checks which result wins: the collected
 * output, a time or output limit, or a cancellation. A test builds a shell tool, calls run and,
 * where the ending matters, asks terminatingSignal whether a signal ended the child and which.
 * Tests that cancel a running command call run on a second thread and wait for the tool's line on
 * the signal pipe before they act. An execution takes one command only, so the loops make a new
 * one for each row.
 */
#include "platform/process/ProcessExecution.h"
#include "platform/foundation/AppError.h"
#include "platform/process/ProcessExecutionError.h"
#include "platform/process/ProcessPosixError.h"

#include "ProcessTestSupport.h"

#include <QDir>
#include <QFileInfo>

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <future>
#include <limits>
#include <optional>
#include <stdexcept>

using namespace corvane;
using corvane::test::ProcessTest;

namespace {

// One mebibyte, far above what the tools write in tests that are not about the cap.
constexpr qint64 generousCap = 1 << 20;

class ProcessExecutionTest : public ProcessTest {};

TEST_F(ProcessExecutionTest, ReturnsTheOutputWhateverTheStatus)
{
    ProcessExecution execution;
    const ProcessOutput output = execution.run(tool("echo partial; echo oops >&2; exit 9"), {}, 10, generousCap);

    // Status 9 is handed back as data and does not throw. The shell exited by itself, so there is
    // no signal to report.
    EXPECT_EQ(output, (ProcessOutput{"partial\n", "oops\n", 9}));
    EXPECT_EQ(execution.terminatingSignal(), std::nullopt);
}

TEST_F(ProcessExecutionTest, CapCountsBothPipesAndAllowsExactlyTheCap)
{
    struct CapCase {
        qint64 standardOutputBytes;
        qint64 standardErrorBytes;
        qint64 cap;
        bool fits;
    };
    // The cap applies to the sum: 50 + 50 fits into 100, while 50 + 51 does not, though neither
    // stream alone is over it.
    const CapCase cases[] = {
        {100, 0, 100, true},
        {101, 0, 100, false},
        {0, 100, 100, true},
        {50, 50, 100, true},
        {50, 51, 100, false},
        {40'000, 40'000, 80'000, true},
        {40'000, 40'001, 80'000, false},
        // A cap below one byte is raised to one.
        {1, 0, 0, true},
        {2, 0, 0, false},
        {1, 0, -5, true},
    };
    for (const CapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.standardOutputBytes << " + " << c.standardErrorBytes << " against "
                                        << c.cap);
        // A count of zero makes head write nothing, so the same script serves the rows with one
        // stream.
        const QString executable = tool(QStringLiteral("head -c %1 /dev/zero; head -c %2 /dev/zero >&2")
                                            .arg(c.standardOutputBytes)
                                            .arg(c.standardErrorBytes)
                                            .toUtf8());
        ProcessExecution execution;
        if (c.fits) {
            const ProcessOutput output = execution.run(executable, {}, 10, c.cap);
            EXPECT_EQ(output.standardOutput.size(), c.standardOutputBytes);
            EXPECT_EQ(output.standardError.size(), c.standardErrorBytes);
            continue;
        }
        try {
            execution.run(executable, {}, 10, c.cap);
            ADD_FAILURE() << "expected the output limit";
        } catch (const ProcessExecutionError& error) {
            EXPECT_EQ(error.errorCase(), ProcessExecutionError::Case::outputLimitExceeded);
        }
    }
}

TEST_F(ProcessExecutionTest, StopsWithTheFirstReasonAndEndsTheChild)
{
    // Comparisons with NaN are false, so a plain "less than the floor" check would let it through;
    // it needs a row of its own.
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    struct StopCase {
        const char* name;
        QByteArray body;
        double timeoutSeconds;
        qint64 cap;
        ProcessExecutionError::Case reason;
        // The signal that finally ended the child, or empty when it exited by itself even though
        // it had been told to stop.
        std::optional<int> signal;
    };
    // A signal ignored through trap '' stays ignored across exec, so sleep survives SIGTERM and
    // only SIGKILL ends it. The last row installs a handler instead: the shell exits with 7, so no
    // signal is reported, and the reason is still the time limit.
    const StopCase cases[] = {
        {"time limit", "exec sleep 5", 0.2, generousCap, ProcessExecutionError::Case::timedOut, SIGTERM},
        {"zero limit waits the floor", "exec sleep 5", 0, generousCap, ProcessExecutionError::Case::timedOut, SIGTERM},
        {"negative limit waits the floor", "exec sleep 5", -3, generousCap, ProcessExecutionError::Case::timedOut,
         SIGTERM},
        {"missing limit waits the floor", "exec sleep 5", notANumber, generousCap,
         ProcessExecutionError::Case::timedOut, SIGTERM},
        // Rows with a trap leave the shell time to install it before the limit, even on a loaded machine.
        {"SIGTERM ignored, so killed", "trap '' TERM; exec sleep 5", 0.5, generousCap,
         ProcessExecutionError::Case::timedOut, SIGKILL},
        {"too much output ends the child", "head -c 200 /dev/zero; exec sleep 5", 10, 100,
         ProcessExecutionError::Case::outputLimitExceeded, SIGTERM},
        // The time limit passes while the stubborn child is still dying; the output limit came first.
        {"first reason wins", "trap '' TERM; head -c 200 /dev/zero; exec sleep 5", 0.3, 100,
         ProcessExecutionError::Case::outputLimitExceeded, SIGKILL},
        {"exit status after the stop is ignored", "trap 'exit 7' TERM; while :; do sleep 0.05; done", 0.5, generousCap,
         ProcessExecutionError::Case::timedOut, std::nullopt},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessExecution execution;
        try {
            execution.run(tool(c.body), {}, c.timeoutSeconds, c.cap);
            ADD_FAILURE() << "expected a stop";
        } catch (const ProcessExecutionError& error) {
            EXPECT_EQ(error.errorCase(), c.reason);
        }
        // Read after the exception: the execution keeps how its child ended even when run gives no
        // result.
        EXPECT_EQ(execution.terminatingSignal(), c.signal);
    }
}

TEST_F(ProcessExecutionTest, TimeLimitSentence)
{
    ProcessExecution execution;
    try {
        execution.run(tool("exec sleep 5"), {}, 0.05, generousCap);
        ADD_FAILURE() << "expected the time limit";
    } catch (const ProcessExecutionError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("The command exceeded its time limit."));
    }
}

TEST_F(ProcessExecutionTest, BackgroundChildHoldingOutputDelaysANormalResult)
{
    // The tool exits at once; its background child writes later and keeps standard output open till then.
    ProcessExecution execution;
    // The run lasts until the output is closed, not just until the shell exits; returning at the
    // exit would lose "late".
    const ProcessOutput output = execution.run(tool("(sleep 0.3; echo late) & echo early"), {}, 10, generousCap);

    EXPECT_EQ(output, (ProcessOutput{"early\nlate\n", "", 0}));
}

TEST_F(ProcessExecutionTest, BackgroundChildHoldingOutputLastsUntilTheTimeLimit)
{
    ProcessExecution execution;
    // The shell is gone almost at once, but sleep keeps the output open beyond 0.3 seconds, so the
    // time limit applies although the tool has finished.
    EXPECT_THROW(execution.run(tool("sleep 30 & echo $! > @SIGNAL@; echo early"), {}, 0.3, generousCap),
                 ProcessExecutionError);

    // The tool may be stopped before it has written the pid, so a missing line is not a failure.
    // If there is one, the process is ended so that it does not linger for 30 seconds.
    if (const auto orphan = signal().waitForLine(2'000))
        endOrphan(*orphan);
}

TEST_F(ProcessExecutionTest, StoppedRunEndsWithTheChildNotWithItsPipes)
{
    // Two processes hold the pipes: the background sleep, which cancelling leaves alone, and the
    // one started by exec, which is the child itself.
    const QString executable = tool("sleep 30 & echo $! > @SIGNAL@; exec sleep 5");
    ProcessExecution execution;
    // run blocks, so cancelling needs a second thread. The lambda refers to locals of this test;
    // the future is declared after them and its destructor waits for the thread, so they outlive
    // it even if an assertion leaves early.
    auto running = std::async(std::launch::async, [&] { return execution.run(executable, {}, 30, generousCap); });

    const auto orphan = signal().waitForLine();
    ASSERT_TRUE(orphan);
    execution.cancel();
    // get waits for the thread and throws again here what run threw there.
    EXPECT_THROW(running.get(), CancellationError);
    // Had the run waited for the pipes to close, the background child holding them would be gone by now.
    EXPECT_TRUE(isAlive(*orphan));
    endOrphan(*orphan);
}

TEST_F(ProcessExecutionTest, CancellingWhileWaitingEndsTheChild)
{
    enum class Cancel { throughToken, directly, twice };
    struct CancelCase {
        const char* name;
        QByteArray body;
        Cancel how;
        int signal;
    };
    // "ready" is written after the trap is set, so the signal cannot arrive while SIGTERM would
    // still end the shell.
    const CancelCase cases[] = {
        {"through the stop token", "echo ready > @SIGNAL@; exec sleep 5", Cancel::throughToken, SIGTERM},
        {"directly", "echo ready > @SIGNAL@; exec sleep 5", Cancel::directly, SIGTERM},
        {"twice", "echo ready > @SIGNAL@; exec sleep 5", Cancel::twice, SIGTERM},
        {"SIGTERM ignored", "trap '' TERM; echo ready > @SIGNAL@; exec sleep 5", Cancel::throughToken, SIGKILL},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString executable = tool(c.body);
        ProcessExecution execution;
        std::stop_source stop;
        auto running = std::async(std::launch::async,
                                  [&] { return execution.run(executable, {}, 30, generousCap, stop.get_token()); });

        // Without this wait the cancellation could come before the start, and then there would be
        // no child to end and no signal to compare.
        ASSERT_EQ(signal().waitForLine(), QByteArray("ready"));
        if (c.how == Cancel::throughToken) {
            stop.request_stop();
        } else {
            execution.cancel();
            // The second call must not turn the polite request into a kill: the row still expects
            // SIGTERM.
            if (c.how == Cancel::twice)
                execution.cancel();
        }
        EXPECT_THROW(running.get(), CancellationError);
        EXPECT_EQ(execution.terminatingSignal(), c.signal);
    }
}

TEST_F(ProcessExecutionTest, CancellingBeforeTheRunStartsNothing)
{
    ProcessExecution execution;
    // The execution remembers a cancellation made before run, which then throws without starting
    // the tool; the absent file shows that it never ran.
    execution.cancel();

    EXPECT_THROW(execution.run(tool("touch @DIR@/ran"), {}, 10, generousCap), CancellationError);
    EXPECT_FALSE(QFileInfo::exists(directory().filePath(QStringLiteral("ran"))));
}

TEST_F(ProcessExecutionTest, CancellingAfterTheRunChangesNothing)
{
    ProcessExecution execution;
    std::stop_source stop;
    const ProcessOutput output = execution.run(tool("echo done"), {}, 10, generousCap, stop.get_token());

    // The child has already ended and its pid may be given to another process, so a late
    // cancellation has nothing left to signal. Both ways are tried, and neither the output nor the
    // recorded ending may change.
    execution.cancel();
    execution.cancel();
    stop.request_stop();
    EXPECT_EQ(output, (ProcessOutput{"done\n", "", 0}));
    EXPECT_EQ(execution.terminatingSignal(), std::nullopt);
    // One command per execution; a second run is a programming error, not a silent re-run.
    EXPECT_THROW(execution.run(tool("exit 0"), {}, 10, generousCap), std::logic_error);
}

// The descriptor used for reading the folder is counted too, so only the difference between two
// calls means anything.
int openDescriptorCount()
{
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    return static_cast<int>(descriptors.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size());
}

TEST_F(ProcessExecutionTest, LeavesNoDescriptorOrZombieBehind)
{
    const QString executableList[] = {
        tool("echo out; echo err >&2"),
        tool("exit 3"),
        tool("exec sleep 5"),
        tool("trap '' TERM; exec sleep 5"),
        tool("head -c 200 /dev/zero; exec sleep 5"),
        directory().filePath(QStringLiteral("missing")),
    };
    // The signal pipe is made on first use; making it before the count keeps any descriptor it
    // holds from looking like a leak.
    signal();
    const int before = openDescriptorCount();

    for (const QString& executable : executableList) {
        ProcessExecution execution;
        try {
            // With 0.1 seconds and 100 bytes, the sleepers run into the time limit and the
            // 200-byte writer into the cap, so the clean-up after a stop is covered along with
            // that after a normal end.
            execution.run(executable, {}, 0.1, 100);
        } catch (const AppError&) {
        }
    }
    // A run refused before it starts must not leave descriptors behind either.
    ProcessExecution cancelled;
    cancelled.cancel();
    EXPECT_THROW(cancelled.run(executableList[0], {}, 10, 100), CancellationError);

    EXPECT_EQ(openDescriptorCount(), before);
    // A zombie would make waitpid return its pid and a running child would give 0; only a process
    // without children gets -1 and ECHILD.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

} // namespace
