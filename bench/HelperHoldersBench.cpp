// Times maintenance-helper requests of one user while another user's processes hold many open
// descriptors, as the helper run in its test mode sees them: the helper looks for the holders of
// each client's end of its connection. Runs as root, which the helper's test mode and the other
// users need; the clients are forks of this program, so they run the file the helper serves.
// Takes the helper's executable, the number of holding processes, the descriptors each holds and
// a request count; ends with one line for each user:
//   "user=<other|holder> requests=<n> served=<n> mean_ms=<ms> max_ms=<ms>".
#include "platform/ipc/MaintenanceHelperProtocol.h"
#include "platform/ipc/MessageFrames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr uid_t holdingUser = 5101;
constexpr uid_t otherUser = 5102;

bool becomeUser(uid_t user)
{
    return ::setgroups(0, nullptr) == 0 && ::setresgid(user, user, user) == 0 && ::setresuid(user, user, user) == 0;
}

// A process of the holding user with `descriptors` open in all, until its pipe closes; -1 on failure.
// After the fork only async-signal-safe calls.
pid_t startHolder(int descriptors, int* release)
{
    int ready[2];
    int hold[2];
    if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(hold, O_CLOEXEC) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        // Standard input, output and error, the two pipe ends, and descriptors of /dev/null up to the
        // count; nothing else of this program's.
        constexpr int readyEnd = 3;
        constexpr int holdEnd = 4;
        const int readyCopy = ::fcntl(ready[1], F_DUPFD, 100);
        const int holdCopy = ::fcntl(hold[0], F_DUPFD, 100);
        if (readyCopy < 0 || holdCopy < 0 || ::dup2(readyCopy, readyEnd) < 0 || ::dup2(holdCopy, holdEnd) < 0
            || ::syscall(SYS_close_range, holdEnd + 1, ~0u, 0) != 0)
            ::_exit(2);
        // Up to the hard limit, which only a process that may change resource limits could raise.
        rlimit room{};
        if (::getrlimit(RLIMIT_NOFILE, &room) != 0)
            ::_exit(2);
        room.rlim_cur = room.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &room) != 0 || !becomeUser(holdingUser))
            ::_exit(2);
        for (int open = holdEnd + 1; open < descriptors; ++open) {
            if (::open("/dev/null", O_RDONLY | O_CLOEXEC) < 0)
                ::_exit(3);
        }
        char byte = 'r';
        if (::write(readyEnd, &byte, 1) != 1)
            ::_exit(4);
        [[maybe_unused]] const ssize_t ended = ::read(holdEnd, &byte, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    char byte = 0;
    const bool isReady = child > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    *release = hold[1];
    return isReady ? child : -1;
}

struct Timing {
    bool served = false;
    double milliseconds = 0;
};

// One request of `user` from a fork of this program: connect, send, and wait for the reply or the end.
Timing timeRequest(const sockaddr_un& address, uid_t user, const QByteArray& frame)
{
    int result[2];
    if (::pipe2(result, O_CLOEXEC) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(result[0]);
        if (!becomeUser(user))
            ::_exit(2);
        const auto start = std::chrono::steady_clock::now();
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socket < 0 || ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
            || ::send(socket, frame.constData(), std::size_t(frame.size()), MSG_NOSIGNAL) != frame.size())
            ::_exit(3);
        char reply[4096];
        const ssize_t received = ::recv(socket, reply, sizeof reply, 0);
        Timing timing;
        timing.served = received > 4;
        timing.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ::_exit(::write(result[1], &timing, sizeof timing) == ssize_t(sizeof timing) ? 0 : 4);
    }
    ::close(result[1]);
    Timing timing;
    if (child < 0 || ::read(result[0], &timing, sizeof timing) != ssize_t(sizeof timing))
        timing = {};
    ::close(result[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return timing;
}

void report(const char* user, const std::vector<Timing>& timings)
{
    int served = 0;
    double total = 0;
    double longest = 0;
    for (const Timing& timing : timings) {
        served += timing.served ? 1 : 0;
        total += timing.milliseconds;
        longest = std::max(longest, timing.milliseconds);
    }
    std::printf("user=%s requests=%zu served=%d mean_ms=%.2f max_ms=%.2f\n", user, timings.size(), served,
                timings.empty() ? 0.0 : total / double(timings.size()), longest);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int holders = argc == 5 ? std::atoi(argv[2]) : 0;
    const int descriptors = argc == 5 ? std::atoi(argv[3]) : 0;
    const int requests = argc == 5 ? std::atoi(argv[4]) : 0;
    if (holders < 0 || descriptors < 1 || requests < 1) {
        std::fprintf(stderr, "usage: %s <helper-executable> <holders> <descriptors-each> <requests>\n", argv[0]);
        return 2;
    }
    if (::geteuid() != 0) {
        std::fprintf(stderr, "%s: runs as root, for the helper and the other users\n", argv[0]);
        return 2;
    }
    QTemporaryDir root;
    const QString runtime = root.filePath("run/corvane-maintenance-helper");
    const QString socketPath = root.filePath("helper.sock");
    if (!root.isValid() || !QDir().mkpath(runtime) || ::chmod(QFile::encodeName(runtime).constData(), 0700) != 0
        || ::chmod(QFile::encodeName(root.path()).constData(), 0711) != 0)
        return 1;

    QProcess helper;
    helper.setStandardOutputFile(QProcess::nullDevice());
    helper.setStandardErrorFile(root.filePath("helper.log"));
    helper.start(QString::fromLocal8Bit(argv[1]),
                 {"--test-root", root.path(), "--listen", socketPath, "--client-executable",
                  QCoreApplication::applicationFilePath()});
    // It says so once its socket listens.
    QFile log(root.filePath("helper.log"));
    const auto startLimit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!(log.open(QIODevice::ReadOnly) && log.readAll().contains("Listening for clients"))) {
        log.close();
        if (helper.state() == QProcess::NotRunning || std::chrono::steady_clock::now() > startLimit) {
            std::fprintf(stderr, "the helper did not start listening\n");
            return 1;
        }
        ::usleep(10'000);
    }
    if (::chmod(QFile::encodeName(socketPath).constData(), 0666) != 0)
        return 1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath);
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));

    std::vector<std::pair<pid_t, int>> holding;
    for (int index = 0; index < holders; ++index) {
        int release = -1;
        const pid_t holder = startHolder(descriptors, &release);
        if (holder < 0) {
            std::fprintf(stderr, "holder %d could not open its descriptors (see the hard limit of open files)\n",
                         index);
            return 1;
        }
        holding.emplace_back(holder, release);
    }

    const QByteArray version = corvane::encodeMessageFrame(
        corvane::MaintenanceRequestMessage{corvane::MaintenanceRequest::protocolVersion, {}}.toJson());
    std::vector<Timing> other;
    std::vector<Timing> holder;
    for (int index = 0; index < requests; ++index) {
        other.push_back(timeRequest(address, otherUser, version));
        holder.push_back(timeRequest(address, holdingUser, version));
    }
    for (const auto& [process, release] : holding) {
        ::close(release);
        ::waitpid(process, nullptr, 0);
    }
    helper.kill();
    helper.waitForFinished();
    std::printf("holders=%d descriptors_each=%d\n", holders, descriptors);
    report("other", other);
    report("holder", holder);
    return 0;
}
