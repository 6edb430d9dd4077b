/*
 * Runs one tool against a deadline: it is started, watched, and then either reported with the way
 * it ended or handed on to be stopped.
 */
#include "platform/process/ChildRunUntilDeadline.h"

#include "platform/foundation/UniqueDescriptor.h"
#include "platform/process/ProcessPosixError.h"
#include "platform/process/SpawnedChild.h"

#include <fcntl.h>

#include <cerrno>
#include <memory>
#include <utility>

namespace corvane {

std::optional<ChildTermination> runChildUntilDeadline(const QString& executable, const QStringList& arguments,
                                                      int standardError, std::chrono::steady_clock::time_point deadline,
                                                      std::chrono::milliseconds stopGrace)
{
    const UniqueDescriptor nullDevice(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    if (!nullDevice.isOpen())
        throw ProcessPosixError(errno, QStringLiteral("Opening the null device"));
    auto child = std::make_unique<process_internal::SpawnedChild>(executable, arguments, std::nullopt, nullDevice.get(),
                                                                  standardError);

    if (child->waitForExitUntil(deadline)) {
        // The signal is looked at first because the number alone is ambiguous: a tool killed by
        // signal 9 gives {9, false}, one that exits with code 9 gives {9, true}.
        if (const std::optional<int> signalNumber = child->terminatingSignal())
            return ChildTermination{*signalNumber, false};
        return ChildTermination{child->terminationStatus(), true};
    }
    // Ownership of the child moves into the call, so it must not be used here afterwards.
    process_internal::endSpawnedChild(std::move(child), stopGrace);
    return std::nullopt;
}

} // namespace corvane
