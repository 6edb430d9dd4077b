#include "platform/concurrency/BackgroundThreadPriority.h"

#include <algorithm>
#include <cerrno>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace corvane {

namespace {

// The GUI thread gets about nine tenths of a core it shares with a busy worker, and a waking
// worker seldom takes the core from it mid-frame; a worker still gets a tenth beside a busy
// program of normal priority.
constexpr int workerNicenessStep = 10;
constexpr int lowestNiceness = 19;

// The kernel keeps a niceness per thread, addressed by the thread's id.
pid_t currentThreadId()
{
    return static_cast<pid_t>(::syscall(SYS_gettid));
}

int nicenessOf(pid_t thread)
{
    errno = 0;
    const int niceness = ::getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
    return niceness == -1 && errno != 0 ? 0 : niceness;
}

} // namespace

int currentThreadNiceness()
{
    return nicenessOf(currentThreadId());
}

int guiThreadNiceness()
{
    return nicenessOf(::getpid());
}

void lowerCurrentThreadBelowGuiThread()
{
    thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
    const pid_t thread = currentThreadId();
    if (thread == ::getpid())
        return;
    const int target = std::min(guiThreadNiceness() + workerNicenessStep, lowestNiceness);
    // Only ever lower: a thread's priority cannot be raised back without privileges.
    if (nicenessOf(thread) < target)
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(thread), target);
}

} // namespace corvane
