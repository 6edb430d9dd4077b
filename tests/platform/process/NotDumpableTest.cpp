#include "platform/process/NotDumpable.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace corvane {
namespace {

struct Attempts {
    int attach = -1; // 0 or the errno of PTRACE_ATTACH
    int memory = -1; // 0 or the errno of opening /proc/<pid>/mem
};

// "/proc/<pid>/mem" without allocating, as a forked child of a process with threads must.
void memoryPath(pid_t process, char (&path)[64])
{
    char digits[24];
    int count = 0;
    for (auto left = static_cast<unsigned long>(process); count == 0 || left > 0; left /= 10)
        digits[count++] = char('0' + left % 10);
    char* end = path;
    for (const char* part = "/proc/"; *part != '\0'; ++part)
        *end++ = *part;
    while (count > 0)
        *end++ = digits[--count];
    for (const char* part = "/mem"; *part != '\0'; ++part)
        *end++ = *part;
    *end = '\0';
}

// From a child of an ordinary user (root's rights would pass any check), a grandchild of the same
// user is started, marked or not, and its parent then tries to attach to it and to open its
// memory; after the fork only async-signal-safe calls.
Attempts attemptOnSameUserProcess(bool marked)
{
    int result[2];
    if (::pipe2(result, O_CLOEXEC) != 0)
        return {};
    const pid_t attacker = ::fork();
    if (attacker == 0) {
        ::close(result[0]);
        constexpr uid_t user = 4311;
        if (::geteuid() == 0
            && (::setgroups(0, nullptr) != 0 || ::setresgid(user, user, user) != 0
                || ::setresuid(user, user, user) != 0))
            ::_exit(2);
        int ready[2];
        int hold[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(hold, O_CLOEXEC) != 0)
            ::_exit(3);
        const pid_t target = ::fork();
        if (target == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            // Dumpable to begin with, as any program is once started: the change of user made it not.
            const bool prepared = ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0) == 0 && (!marked || markNotDumpable() == 0);
            char byte = prepared ? 'r' : 'f';
            if (::write(ready[1], &byte, 1) != 1)
                ::_exit(4);
            [[maybe_unused]] const ssize_t ended = ::read(hold[0], &byte, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        char byte = 0;
        if (::read(ready[0], &byte, 1) != 1 || byte != 'r')
            ::_exit(5);
        Attempts attempts;
        attempts.attach = ::ptrace(PTRACE_ATTACH, target, nullptr, nullptr) == 0 ? 0 : errno;
        if (attempts.attach == 0) {
            int status = 0;
            ::waitpid(target, &status, __WALL);
            ::ptrace(PTRACE_DETACH, target, nullptr, nullptr);
        }
        char memory[64];
        memoryPath(target, memory);
        const int opened = ::open(memory, O_RDONLY | O_CLOEXEC);
        attempts.memory = opened >= 0 ? 0 : errno;
        if (opened >= 0)
            ::close(opened);
        ::close(hold[1]);
        ::waitpid(target, nullptr, 0);
        ::_exit(::write(result[1], &attempts, sizeof attempts) == ssize_t(sizeof attempts) ? 0 : 6);
    }
    ::close(result[1]);
    Attempts attempts;
    if (::read(result[0], &attempts, sizeof attempts) != ssize_t(sizeof attempts))
        attempts = {};
    ::close(result[0]);
    ::waitpid(attacker, nullptr, 0);
    return attempts;
}

TEST(NotDumpable, AProcessOfTheSameUserCanNeitherAttachNorReadTheMemory)
{
    const Attempts open = attemptOnSameUserProcess(false);
    // Without the mark both succeed, so the refusals below are the mark's doing.
    ASSERT_EQ(open.attach, 0);
    ASSERT_EQ(open.memory, 0);

    const Attempts marked = attemptOnSameUserProcess(true);
    EXPECT_EQ(marked.attach, EPERM);
    EXPECT_NE(marked.memory, 0);
    EXPECT_NE(marked.memory, -1);
}

} // namespace
} // namespace corvane
