/*
 * Starts tools through startDetachedProcess and checks that they are not left as children of this
 * process, get no descriptor they should not have, and that a failed start still reaches the
 * caller. The tool's output goes to the null device, so it reports by writing a line to the signal
 * pipe, for which the test waits.
 */
#include "platform/process/DetachedProcess.h"
#include "platform/process/ProcessPosixError.h"

#include "ProcessTestSupport.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

using namespace corvane;
using corvane::test::ProcessTest;

namespace {

class DetachedProcessTest : public ProcessTest {};

TEST_F(DetachedProcessTest, RunsOutsideOurProcessTreeWithNullStreams)
{
    // "$*" joins the arguments with blanks, giving "one arg $two"; the dollar sign survives
    // because no shell expands the arguments on the way.
    const QString executable = tool("printf '%s|%s|%s\\n' \"$PPID\" \"$(readlink /proc/$$/fd/1)\" \"$*\" > @SIGNAL@");

    startDetachedProcess(executable, {QStringLiteral("one arg"), QStringLiteral("$two")});

    const auto line = signal().waitForLine();
    ASSERT_TRUE(line);
    const QList<QByteArray> fields = line->split('|');
    ASSERT_EQ(fields.size(), 3);
    EXPECT_NE(fields[0].toInt(), ::getpid());
    EXPECT_EQ(fields[1], QByteArray("/dev/null"));
    EXPECT_EQ(fields[2], QByteArray("one arg $two"));
    // ECHILD means no child of any kind, so a helper process used for detaching would have to be
    // reaped too.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1) << "a child of ours was left behind";
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(DetachedProcessTest, GetsNoStrayDescriptor)
{
    // dup2 makes a copy without close-on-exec, so descriptor 100 would reach the tool unless the
    // launch closes it.
    const int stray = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(stray, 0);
    ASSERT_EQ(::dup2(stray, 100), 100);
    ::close(stray);

    // One of the two lines is written either way, so a leak shows as a wrong word and not as a
    // wait without end.
    startDetachedProcess(tool("[ -e /proc/$$/fd/100 ] && echo leaked > @SIGNAL@ || echo closed > @SIGNAL@"), {});

    EXPECT_EQ(signal().waitForLine(), QByteArray("closed"));
    ::close(100);
}

TEST_F(DetachedProcessTest, LaunchFailureIsReportedNotLost)
{
    const QString notExecutable = directory().writeFile(QStringLiteral("plain"), "#!/bin/sh\n");
    struct FailureCase {
        const char* name;
        QString executable;
        int code;
    };
    const FailureCase cases[] = {
        {"missing", directory().filePath(QStringLiteral("missing")), ENOENT},
        {"not executable", notExecutable, EACCES},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            startDetachedProcess(c.executable, {});
            ADD_FAILURE() << "expected a launch error";
        } catch (const ProcessLaunchError& error) {
            EXPECT_EQ(error.code(), c.code);
            EXPECT_EQ(error.executable(), c.executable);
        }
    }
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

} // namespace
