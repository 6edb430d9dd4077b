#include "platform/process/ChildRunUntilDeadline.h"

#include "platform/foundation/UniqueDescriptor.h"
#include "platform/process/ProcessPosixError.h"
#include "platform/process/SpawnedChild.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <climits>
#include <memory>
#include <thread>

namespace corvane {

namespace {

using DeadlineClock = std::chrono::steady_clock;

// True when the child ended before the moment; reaps it then.
bool waitForChildUntil(process_internal::SpawnedChild& child, DeadlineClock::time_point moment)
{
    for (;;) {
        const auto remaining = moment - DeadlineClock::now();
        const auto milliseconds = remaining <= DeadlineClock::duration::zero()
            ? 0
            : std::chrono::ceil<std::chrono::milliseconds>(remaining).count();
        pollfd watched{child.exitDescriptor(), POLLIN, 0};
        const int ready = ::poll(&watched, 1, milliseconds > INT_MAX ? INT_MAX : static_cast<int>(milliseconds));
        if (ready > 0) {
            child.reap();
            return true;
        }
        if (ready < 0 && errno != EINTR)
            throw ProcessPosixError(errno, QStringLiteral("Waiting for a tool"));
        if (ready == 0 && milliseconds == 0)
            return false;
    }
}

} // namespace

std::optional<ChildTermination> runChildUntilDeadline(const QString& executable, const QStringList& arguments,
                                                      int standardError, DeadlineClock::time_point deadline,
                                                      std::chrono::milliseconds stopGrace)
{
    const UniqueDescriptor nullDevice(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    if (!nullDevice.isOpen())
        throw ProcessPosixError(errno, QStringLiteral("Opening the null device"));
    auto child = std::make_unique<process_internal::SpawnedChild>(executable, arguments, std::nullopt, nullDevice.get(),
                                                                  standardError);

    if (waitForChildUntil(*child, deadline)) {
        if (const std::optional<int> signalNumber = child->terminatingSignal())
            return ChildTermination{*signalNumber, false};
        return ChildTermination{child->terminationStatus(), true};
    }
    child->sendSignal(SIGTERM);
    if (!waitForChildUntil(*child, DeadlineClock::now() + stopGrace)) {
        child->sendSignal(SIGKILL);
        if (!waitForChildUntil(*child, DeadlineClock::now() + stopGrace)) {
            // Stuck in the kernel; whoever waits for it must not be held up.
            std::thread([stuck = std::move(child)] {}).detach();
        }
    }
    return std::nullopt;
}

} // namespace corvane
