#include "platform/process/DetachedProcess.h"

#include "platform/foundation/PathText.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/process/ProcessPosixError.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

extern char** environ;

namespace corvane {

namespace {

// Everything below runs between fork and exec, so it uses async-signal-safe calls only.
[[noreturn]] void failInChild(int reportDescriptor, int error)
{
    [[maybe_unused]] const auto written = ::write(reportDescriptor, &error, sizeof error);
    ::_exit(127);
}

[[noreturn]] void becomeProgram(const char* path, char* const* argv, int reportDescriptor)
{
    const int nullDevice = ::open("/dev/null", O_RDWR);
    if (nullDevice < 0)
        failInChild(reportDescriptor, errno);
    for (int standard = STDIN_FILENO; standard <= STDERR_FILENO; ++standard) {
        if (nullDevice != standard && ::dup2(nullDevice, standard) < 0)
            failInChild(reportDescriptor, errno);
    }
    if (nullDevice > STDERR_FILENO)
        ::close(nullDevice);
    // Close everything else at exec; the report pipe stays open until then so that exec errors get through.
    ::syscall(SYS_close_range, STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC);
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber)
        ::sigaction(signalNumber, &defaultAction, nullptr);
    sigset_t noSignals;
    sigemptyset(&noSignals);
    ::sigprocmask(SIG_SETMASK, &noSignals, nullptr);
    ::execve(path, argv, environ);
    failInChild(reportDescriptor, errno);
}

} // namespace

void startDetachedProcess(const QString& executable, const QStringList& arguments)
{
    // By their bytes: an application's path need not be UTF-8.
    std::vector<QByteArray> texts;
    texts.push_back(pathBytes(executable));
    for (const QString& argument : arguments)
        texts.push_back(pathBytes(argument));
    std::vector<char*> argv;
    for (QByteArray& text : texts) {
        if (text.contains('\0'))
            throw ProcessLaunchError(executable, EINVAL);
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) < 0)
        throw ProcessLaunchError(executable, errno);
    UniqueDescriptor reportRead(report[0]);
    UniqueDescriptor reportWrite(report[1]);

    // No handler of ours may run in the child before exec; it resets every disposition first.
    sigset_t everySignal;
    sigset_t previousMask;
    sigfillset(&everySignal);
    pthread_sigmask(SIG_SETMASK, &everySignal, &previousMask);
    const pid_t intermediate = ::fork();
    if (intermediate == 0) {
        // The intermediate child exits at once, so the program is adopted by init and never our zombie.
        ::setsid();
        const pid_t program = ::fork();
        if (program < 0)
            failInChild(reportWrite.get(), errno);
        if (program > 0)
            ::_exit(0);
        becomeProgram(texts.front().constData(), argv.data(), reportWrite.get());
    }
    const int forkError = errno;
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    reportWrite.reset();
    if (intermediate < 0)
        throw ProcessLaunchError(executable, forkError);

    int status = 0;
    while (::waitpid(intermediate, &status, 0) < 0 && errno == EINTR) {}
    int childError = 0;
    ssize_t count = 0;
    do {
        count = ::read(reportRead.get(), &childError, sizeof childError);
    } while (count < 0 && errno == EINTR);
    if (count == static_cast<ssize_t>(sizeof childError))
        throw ProcessLaunchError(executable, childError);
}

} // namespace corvane
