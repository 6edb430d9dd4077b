#pragma once

// Runs part of a test in a forked child: for work that needs a private mount
// namespace or fewer privileges than the test process, which runs as root in CI.

#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane::test {

// Thrown inside the child when the host does not allow what the test needs.
struct ChildSkip : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ChildOutcome {
    bool skipped = false;
    std::string text; // the body's findings, or the reason for skipping or failing
    bool failed = false;
};

inline std::string systemText(int code)
{
    return std::strerror(code);
}

inline ChildOutcome runInChild(const std::function<std::string()>& body)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {false, "pipe: " + systemText(errno), true};
    const pid_t child = fork();
    if (child < 0)
        return {false, "fork: " + systemText(errno), true};
    if (child == 0) {
        close(channel[0]);
        std::string message;
        try {
            message = "ok\n" + body();
        } catch (const ChildSkip& skip) {
            message = std::string("skip\n") + skip.what();
        } catch (const std::exception& error) {
            message = std::string("fail\n") + error.what();
        }
        const char* data = message.data();
        std::size_t left = message.size();
        while (left > 0) {
            const ssize_t written = write(channel[1], data, left);
            if (written <= 0)
                break;
            data += written;
            left -= static_cast<std::size_t>(written);
        }
        _exit(0);
    }
    close(channel[1]);
    std::string received;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(channel[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        received.append(buffer, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);

    const std::size_t newline = received.find('\n');
    const std::string kind = received.substr(0, newline);
    const std::string rest = newline == std::string::npos ? std::string() : received.substr(newline + 1);
    if (kind == "ok")
        return {false, rest, false};
    if (kind == "skip")
        return {true, rest, false};
    return {false, kind == "fail" ? rest : "child ended without a report", true};
}

// In the child: a mount namespace of its own with a tmpfs at path, so the host's
// mounts are never touched.
inline void mountPrivateTmpfs(const char* path)
{
    if (unshare(CLONE_NEWNS) != 0)
        throw ChildSkip("cannot create a private mount namespace: " + systemText(errno));
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        throw ChildSkip("cannot make the mounts private: " + systemText(errno));
    if (mount("tmpfs", path, "tmpfs", 0, "size=1m") != 0)
        throw ChildSkip("cannot mount a tmpfs: " + systemText(errno));
}

// In the child: become "nobody", so that permissions are enforced even in a root CI.
inline void dropToNobody()
{
    if (geteuid() != 0)
        return; // already unprivileged
    constexpr uid_t nobody = 65534;
    if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
        throw ChildSkip("cannot drop privileges: " + systemText(errno));
}

// In the child: a write past `bytes` fails with EFBIG, as on a full disk, instead of
// ending the process; needs no mount and no privileges.
inline void limitFileSize(rlim_t bytes)
{
    struct rlimit limit {};
    if (signal(SIGXFSZ, SIG_IGN) == SIG_ERR || getrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw ChildSkip("cannot limit the file size: " + systemText(errno));
    limit.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw ChildSkip("cannot limit the file size: " + systemText(errno));
}

// In the child: gives back the room limitFileSize took.
inline void liftFileSizeLimit()
{
    struct rlimit limit {};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("getrlimit: " + systemText(errno));
    limit.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("setrlimit: " + systemText(errno));
}

} // namespace corvane::test
