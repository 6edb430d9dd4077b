#include "platform/process/CombinedOutputRun.h"

#include "platform/process/OutputPipe.h"
#include "platform/process/ProcessExecutionError.h"
#include "platform/process/ProcessPosixError.h"
#include "platform/process/ProcessTimeLimit.h"
#include "platform/process/SpawnedChild.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <memory>
#include <utility>

namespace corvane {

namespace {

using CombinedOutputClock = std::chrono::steady_clock;

constexpr std::size_t combinedOutputChunkBytes = 16'384;
// Bounded so that a tool writing without pause cannot keep the deadlines from being looked at.
constexpr int combinedOutputReadsPerWakeUp = 16;
constexpr auto combinedOutputKillGrace = std::chrono::milliseconds(500);

int combinedOutputPollTimeout(CombinedOutputClock::time_point wakeAt)
{
    const auto remaining = wakeAt - CombinedOutputClock::now();
    if (remaining <= CombinedOutputClock::duration::zero())
        return 0;
    // Rounded up so that a wake-up never comes before the moment it waits for.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(remaining).count();
    return milliseconds > INT_MAX ? INT_MAX : static_cast<int>(milliseconds);
}

// Reads what the pipe holds now, keeping the start of the output and dropping the rest; the pipe
// is closed at the end of the output or on a read error, which ends the output as well.
void readCombinedOutput(UniqueDescriptor& pipe, QByteArray& kept, qsizetype keptBytes)
{
    std::array<char, combinedOutputChunkBytes> chunk;
    for (int attempt = 0; attempt < combinedOutputReadsPerWakeUp && pipe.isOpen(); ++attempt) {
        const ssize_t count = ::read(pipe.get(), chunk.data(), chunk.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (count <= 0) {
            pipe.reset();
            return;
        }
        const qsizetype room = keptBytes - kept.size();
        if (room > 0)
            kept.append(chunk.data(), std::min<qsizetype>(room, count));
    }
}

} // namespace

QByteArray runWithCombinedOutput(const QString& executable, const QStringList& arguments,
                                 const std::optional<QStringList>& environment, const CombinedOutputLimits& limits)
{
    process_internal::OutputPipe pipe = process_internal::makeOutputPipe();
    auto child = std::make_unique<process_internal::SpawnedChild>(executable, arguments, environment,
                                                                  pipe.writeEnd.get(), pipe.writeEnd.get());
    // End of file can only arrive once our copy of the write end is gone.
    pipe.writeEnd.reset();

    const auto exitDeadline = CombinedOutputClock::now() + process_internal::processTimeLimit(limits.exitSeconds);
    auto outputDeadline = CombinedOutputClock::time_point::max();
    QByteArray kept;
    for (;;) {
        if (child->hasExited() && !pipe.readEnd.isOpen())
            return kept;
        const auto now = CombinedOutputClock::now();
        if (!child->hasExited() && now >= exitDeadline) {
            // Our end goes first, so a tool blocked on a full pipe fails its write rather than waits.
            pipe.readEnd.reset();
            process_internal::endSpawnedChild(std::move(child), combinedOutputKillGrace);
            throw ProcessExecutionError::timedOut();
        }
        // Whatever still holds the pipe is no child of ours and is not waited for.
        if (now >= outputDeadline)
            throw ProcessExecutionError::timedOut();

        std::array<pollfd, 2> watched{};
        nfds_t count = 0;
        const nfds_t exitIndex = child->hasExited() ? nfds_t(watched.size()) : count;
        if (!child->hasExited())
            watched[count++] = pollfd{child->exitDescriptor(), POLLIN, 0};
        const nfds_t pipeIndex = pipe.readEnd.isOpen() ? count : nfds_t(watched.size());
        if (pipe.readEnd.isOpen())
            watched[count++] = pollfd{pipe.readEnd.get(), POLLIN, 0};

        const int ready = ::poll(watched.data(), count,
                                 combinedOutputPollTimeout(child->hasExited() ? outputDeadline : exitDeadline));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            throw ProcessPosixError(errno, QStringLiteral("Waiting for \"%1\"").arg(executable));
        }
        if (pipeIndex < count && watched[pipeIndex].revents != 0)
            readCombinedOutput(pipe.readEnd, kept, limits.keptBytes);
        if (exitIndex < count && watched[exitIndex].revents != 0) {
            child->reap();
            outputDeadline = CombinedOutputClock::now() + process_internal::processTimeLimit(limits.outputEndSeconds);
        }
    }
}

} // namespace corvane
