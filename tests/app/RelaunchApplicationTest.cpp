/*
 * Tests the relaunch at two levels: the argument list for the shell is compared word by word, and
 * real relaunches run through /bin/sh with a fake tool as their target. The fake tool writes one
 * line to a signal file, so a test waits for that line rather than for a process it holds no
 * handle on. The quit callback counts its calls, which shows one request after a launch and none
 * after a failed one.
 */
#include "app/RelaunchApplication.h"

#include "platform/process/ProcessPosixError.h"

#include "support/FakeTool.h"
#include "support/TemporaryDirectory.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

using namespace corvane;
using corvane::test::FakeToolSignal;
using corvane::test::TemporaryDirectory;

namespace {

// A pid that has already ended and been reaped, so the script starts the target on its first check.
qint64 endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    // Reaping matters because kill -0 still succeeds on a zombie: the script would then sleep
    // through its 50 rounds of 0.2 s, about ten seconds, and end without starting the target.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return child;
}

TEST(RelaunchApplication, ScriptTakesThePidAndPathAsSeparateArguments)
{
    EXPECT_EQ(relaunchArguments(4242, QStringLiteral("/opt/My Apps/corvane")),
              (QStringList{
                  QStringLiteral("-c"),
                  QStringLiteral("for i in $(seq 1 50); do kill -0 \"$1\" 2>/dev/null || exec \"$2\"; sleep 0.2; done"),
                  QStringLiteral("relaunch"), QStringLiteral("4242"), QStringLiteral("/opt/My Apps/corvane")}));
}

TEST(RelaunchApplication, StartsTheTargetOnceTheOldProcessIsGoneAndQuits)
{
    // Paths a shell would split, expand or run if the script ever read them as shell text; any of that
    // would leave the target unstarted.
    const char* const targetNames[] = {
        "corvane",
        "Corvane App/with spaces",
        "odd $(touch expanded) `touch ticks` ; * name",
    };
    for (const char* targetName : targetNames) {
        SCOPED_TRACE(targetName);
        TemporaryDirectory directory;
        FakeToolSignal relaunched(directory.filePath(QStringLiteral("relaunched")));
        const QString target =
            corvane::test::makeFakeTool(directory, QString::fromUtf8(targetName),
                                        "echo \"started $#\" > '" + QFile::encodeName(relaunched.path()) + "'");
        int quitRequests = 0;

        relaunchApplication(
            RelaunchSettings{QStringLiteral("/bin/sh"), endedProcess(), target, [&] { ++quitRequests; }});

        EXPECT_EQ(quitRequests, 1);
        // The tool echoes its argument count, so "started 0" also shows that no path was split
        // into extra arguments.
        EXPECT_EQ(relaunched.waitForLine(), QByteArray("started 0"));
    }
}

TEST(RelaunchApplication, FailedLaunchThrowsAndKeepsTheApplicationRunning)
{
    TemporaryDirectory directory;
    int quitRequests = 0;
    // Nothing creates "no-shell", so the launch itself fails before any script can run.
    const RelaunchSettings settings{directory.filePath(QStringLiteral("no-shell")), endedProcess(),
                                    directory.filePath(QStringLiteral("target")), [&] { ++quitRequests; }};

    EXPECT_THROW(relaunchApplication(settings), ProcessLaunchError);
    EXPECT_EQ(quitRequests, 0);
}

} // namespace
