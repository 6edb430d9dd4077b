/*
 * Runs or adopts a process for a test and holds it through a pidfd. The script from
 * fixtureAppScript reports its process identifier on a FakeToolSignal, adopt reads that line and
 * opens the pidfd, and from then on waiting and killing go through the descriptor. Looking up the
 * executable uses the number in /proc instead.
 */
#include "support/FixtureAppProcess.h"

#include "platform/process/DetachedProcess.h"
#include "support/FakeTool.h"

#include <QFileInfo>

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace corvane::test {

// The path is placed between single quotes in the script, so it must not contain one.
QByteArray fixtureAppScript(const QString& signalPath, OnTerminate onTerminate)
{
    // With 'exit 0' the script ends promptly on TERM, because a trapped signal interrupts the
    // shell's wait and the sleep need not run out. With an empty trap the shell ignores TERM.
    const QByteArray trap = onTerminate == OnTerminate::quit ? "trap 'exit 0' TERM\n" : "trap '' TERM\n";
    // The sleep runs as a child so that the shell itself (this script) stays the process.
    return "#!/bin/sh\n" + trap + "echo \"$$\" > '" + signalPath.toUtf8() + "'\n"
        + "while :; do sleep 1 & wait $!; done\n";
}

FixtureAppProcess::FixtureAppProcess(const QString& program, const QStringList& arguments, FakeToolSignal& signal)
{
    startDetachedProcess(program, arguments);
    adopt(signal);
}

FixtureAppProcess::FixtureAppProcess(FakeToolSignal& signal)
{
    adopt(signal);
}

void FixtureAppProcess::adopt(FakeToolSignal& signal)
{
    const std::optional<QByteArray> line = signal.waitForLine();
    if (!line)
        throw std::runtime_error("the fixture application did not report itself");
    // The last word is the number and the first of several is the tag: "main 4242" gives tag
    // "main" and 4242, while "4242" leaves the tag empty. Text that is no number becomes 0, which
    // pidfd_open refuses, so adopt throws.
    const QList<QByteArray> words = line->simplified().split(' ');
    processIdentifier_ = words.last().toLongLong();
    if (words.size() > 1)
        tag_ = words.first();
    // It is waiting in its loop now, so the number still names it.
    pidDescriptor_ = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(processIdentifier_), 0));
    if (pidDescriptor_ < 0)
        throw std::runtime_error("could not hold the fixture application's process");
}

FixtureAppProcess::~FixtureAppProcess()
{
    if (pidDescriptor_ < 0)
        return;
    ::syscall(SYS_pidfd_send_signal, pidDescriptor_, SIGKILL, nullptr, 0);
    // The signal takes effect asynchronously, so this waits for the process to be gone before the
    // descriptor is closed.
    waitForExit();
    ::close(pidDescriptor_);
}

bool FixtureAppProcess::hasExited() const
{
    return waitForExit(0);
}

bool FixtureAppProcess::waitForExit(int timeoutMilliseconds) const
{
    // A pidfd becomes readable when its process ends. This also works for a process that is not a
    // child of the test, where waitpid would not, and a timeout of 0 just asks.
    pollfd entry{pidDescriptor_, POLLIN, 0};
    int rc = 0;
    do {
        rc = ::poll(&entry, 1, timeoutMilliseconds);
    } while (rc < 0 && errno == EINTR);
    return rc > 0;
}

QString FixtureAppProcess::executable() const
{
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(processIdentifier_)).symLinkTarget();
}

QString FixtureAppProcess::waitForExecutableOtherThan(const QString& previous, int timeoutMilliseconds) const
{
    // Only a real process's exec is waited for here, in short steps.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    // Read once before the clock matters, so even a timeout of 0 gives the current target.
    QString current = executable();
    while (current == previous && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        current = executable();
    }
    // After a timeout this still equals `previous`, so the caller has to compare the two.
    return current;
}

} // namespace corvane::test
