/*
 * Checks how runProcess turns the end of a tool into a result: status 0 returns both streams,
 * another status throws a ProcessExecutionError with text taken from what the tool wrote, and a
 * failed start throws a ProcessLaunchError with its errno. Most tests walk a table, build a shell
 * tool for each row or share one, and compare either the returned output or the caught error. The
 * rest cover the stop token and the descriptors a child can see.
 */
#include "platform/process/RunProcess.h"
#include "platform/foundation/AppError.h"
#include "platform/process/ProcessExecutionError.h"
#include "platform/process/ProcessPosixError.h"

#include "ProcessTestSupport.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

using namespace corvane;
using corvane::test::ProcessTest;

namespace {

// A row describes either a success or a failure. Rows that fail leave both streams empty, as they
// are not compared then.
struct OutcomeCase {
    const char* name;
    QByteArray body;
    QStringList arguments;
    QByteArray standardOutput;
    QByteArray standardError;
    // Set when runProcess must throw `failed`.
    std::optional<int> failedStatus;
    // The tool's own words after trimming, possibly none. The description repeats them, or gives a
    // sentence with the status when there are none.
    QString message;
    QString description;
};

class RunProcessTest : public ProcessTest {};

TEST_F(RunProcessTest, ReportsOutputOrTheToolsOwnFailure)
{
    // The empty fourth argument shows as the last lone bar in "a b|$HOME|*||". Standard error
    // holding only blanks is not empty, so standard output is not used in its place, yet trimming
    // leaves no message. Octal 377 is a byte that UTF-8 never uses, hence the replacement
    // character. A signal is reported as 128 plus its number: 128 + 9 = 137.
    const OutcomeCase cases[] = {
        {"silent success", "exit 0", {}, "", "", std::nullopt, {}, {}},
        {"streams kept apart", "printf out; printf err >&2", {}, "out", "err", std::nullopt, {}, {}},
        {"standard input is the null device", "cat; echo done", {}, "done\n", "", std::nullopt, {}, {}},
        {"arguments arrive verbatim",
         "printf '%s|' \"$@\"",
         {"a b", "$HOME", "*", ""},
         "a b|$HOME|*||",
         "",
         std::nullopt,
         {},
         {}},
        {"standard error trimmed", "printf '  disk busy\\n' >&2; exit 3", {}, {}, {}, 3, "disk busy", "disk busy"},
        {"silent failure", "exit 2", {}, {}, {}, 2, "", "The command failed (status 2)."},
        {"standard error preferred", "echo out; echo err >&2; exit 5", {}, {}, {}, 5, "err", "err"},
        {"standard output when standard error is empty",
         "printf '\\n  from stdout \\n'; exit 4",
         {},
         {},
         {},
         4,
         "from stdout",
         "from stdout"},
        {"blank standard error gives the status sentence",
         "echo out; printf '  \\n' >&2; exit 6",
         {},
         {},
         {},
         6,
         "",
         "The command failed (status 6)."},
        {"invalid UTF-8 replaced",
         "printf '\\377oops' >&2; exit 1",
         {},
         {},
         {},
         1,
         QStringLiteral(u"\uFFFDoops"),
         QStringLiteral(u"\uFFFDoops")},
        {"ended by a signal", "kill -KILL $$", {}, {}, {}, 137, "", "The command failed (status 137)."},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString executable = tool(c.body);
        if (!c.failedStatus) {
            const ProcessOutput output = runProcess(executable, c.arguments, 10);
            // The status is 0 in each returned result, since any other one throws.
            EXPECT_EQ(output, (ProcessOutput{c.standardOutput, c.standardError, 0}));
            continue;
        }
        try {
            runProcess(executable, c.arguments, 10);
            ADD_FAILURE() << "expected a failure";
        } catch (const ProcessExecutionError& error) {
            EXPECT_EQ(error.errorCase(), ProcessExecutionError::Case::failed);
            EXPECT_EQ(error.terminationStatus(), *c.failedStatus);
            EXPECT_EQ(error.message(), c.message);
            EXPECT_EQ(error.description(), c.description);
        }
    }
}

TEST_F(RunProcessTest, CapsBothStreamsTogetherAtEightMebibytes)
{
    struct CapCase {
        qint64 standardOutputBytes;
        qint64 standardErrorBytes;
        bool fits;
    };
    // The two halves add up to exactly the cap, and one byte more on standard error breaks it
    // although each stream alone is far below it.
    const CapCase cases[] = {
        {runProcessMaximumOutputBytes, 0, true},
        {runProcessMaximumOutputBytes + 1, 0, false},
        {runProcessMaximumOutputBytes / 2, runProcessMaximumOutputBytes / 2, true},
        {runProcessMaximumOutputBytes / 2, runProcessMaximumOutputBytes / 2 + 1, false},
    };
    for (const CapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.standardOutputBytes << " + " << c.standardErrorBytes);
        // Standard output is written in full before standard error begins, and it is far more than
        // a pipe holds, so the tool only gets on if its output is read while it runs.
        const QString executable = tool(QStringLiteral("head -c %1 /dev/zero; head -c %2 /dev/zero >&2")
                                            .arg(c.standardOutputBytes)
                                            .arg(c.standardErrorBytes)
                                            .toUtf8());
        if (c.fits) {
            const ProcessOutput output = runProcess(executable, {}, 30);
            EXPECT_EQ(output.standardOutput.size(), c.standardOutputBytes);
            EXPECT_EQ(output.standardError.size(), c.standardErrorBytes);
            continue;
        }
        try {
            runProcess(executable, {}, 30);
            ADD_FAILURE() << "expected the output limit";
        } catch (const ProcessExecutionError& error) {
            EXPECT_EQ(error.errorCase(), ProcessExecutionError::Case::outputLimitExceeded);
            EXPECT_EQ(error.description(), QStringLiteral("The command produced too much output."));
        }
    }
}

TEST_F(RunProcessTest, CancelledBeforeStartSpawnsNothing)
{
    // The same path the script touches through @DIR@, so the file exists only if the tool has run.
    const QString marker = directory().filePath(QStringLiteral("ran"));
    const QString executable = tool("touch @DIR@/ran");
    std::stop_source stop;
    stop.request_stop();

    EXPECT_THROW(runProcess(executable, {}, 10, stop.get_token()), CancellationError);
    EXPECT_FALSE(QFileInfo::exists(marker));
}

TEST_F(RunProcessTest, LaunchFailuresNameTheExecutableAndNeverHang)
{
    const QString notExecutable = directory().writeFile(QStringLiteral("plain.txt"), "#!/bin/sh\nexit 0\n");
    // Made as an executable tool and then overwritten in place, which keeps its permissions: the
    // start gets past the permission check and fails on the content, with ENOEXEC instead of
    // EACCES.
    const QString notAProgram = corvane::test::makeFakeTool(directory().path(), QStringLiteral("garbage"), "");
    {
        // The inner block closes the file before it is run. While it is open for writing, Linux
        // refuses to execute it with ETXTBSY, and the text might not be written out yet.
        QFile file(notAProgram);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("just words, no interpreter line\n");
    }
    const QString working = tool("exit 0");
    struct LaunchCase {
        const char* name;
        QString executable;
        QStringList arguments;
        int code;
        const char* codeName;
    };
    // Program arguments are C strings, so "a", NUL, "b" would arrive as just "a"; the call reports
    // EINVAL instead of passing on a shortened argument.
    const LaunchCase cases[] = {
        {"missing", directory().filePath(QStringLiteral("no-such-tool")), {}, ENOENT, "ENOENT"},
        {"folder", directory().path(), {}, EACCES, "EACCES"},
        {"not executable", notExecutable, {}, EACCES, "EACCES"},
        {"not a program", notAProgram, {}, ENOEXEC, "ENOEXEC"},
        {"argument holding NUL", working, {QStringLiteral("a") + QChar(0) + QStringLiteral("b")}, EINVAL, "EINVAL"},
    };
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            runProcess(c.executable, c.arguments, 10);
            ADD_FAILURE() << "expected a launch error";
        } catch (const ProcessLaunchError& error) {
            // The number, its name and the path are checked apart from the sentence, which has to
            // contain the path and end with the name, as in "(ENOENT).".
            EXPECT_EQ(error.code(), c.code);
            EXPECT_EQ(error.codeName(), QLatin1String(c.codeName));
            EXPECT_EQ(error.executable(), c.executable);
            EXPECT_TRUE(error.description().contains(c.executable)) << error.description().toStdString();
            EXPECT_TRUE(error.description().endsWith(QStringLiteral("(%1).").arg(QLatin1String(c.codeName))))
                << error.description().toStdString();
        }
    }
}

TEST_F(RunProcessTest, EnvironmentIsInheritedUnlessGiven)
{
    // Set in this process, so the tool sees it only if the environment is passed on.
    qputenv("CORVANE_PROCESS_PROBE", "inherited");
    const QString executable = tool("printf '%s' \"$CORVANE_PROCESS_PROBE\"");
    struct EnvironmentCase {
        const char* name;
        std::optional<QStringList> environment;
        QByteArray seen;
    };
    // No value and an empty list differ: the first hands on our environment, the second gives the
    // tool an environment without the variable, so it prints nothing.
    const EnvironmentCase cases[] = {
        {"inherited", std::nullopt, "inherited"},
        {"replaced", QStringList{QStringLiteral("CORVANE_PROCESS_PROBE=given")}, "given"},
        {"emptied", QStringList{}, ""},
    };
    for (const EnvironmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty braces before the environment are a stop token that can never be triggered.
        EXPECT_EQ(runProcess(executable, {}, 10, {}, c.environment).standardOutput, c.seen);
    }
    // Tests in this program share one environment, so the variable is taken out again.
    qunsetenv("CORVANE_PROCESS_PROBE");
}

TEST_F(RunProcessTest, ChildGetsNoStrayDescriptor)
{
    // A descriptor without close-on-exec, as a careless library might leave one.
    const int stray = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(stray, 0);
    // A fixed number lets the script look for exactly this descriptor in its own /proc folder.
    ASSERT_EQ(::dup2(stray, 100), 100);
    ::close(stray);
    const QString executable = tool("[ -e /proc/$$/fd/100 ] && echo leaked || echo closed");

    EXPECT_EQ(runProcess(executable, {}, 10).standardOutput, QByteArray("closed\n"));
    ::close(100);
}

} // namespace
