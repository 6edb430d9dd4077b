/*
 * Runs one tool to its end on the calling thread and passes its output on as it arrives. A single
 * loop polls the child's exit descriptor, the read end of its output pipe and an eventfd that
 * carries the stop request. The stopping thread only writes to that eventfd, so signalling,
 * reading and reaping stay on the thread that runs the loop. Errors leave as exceptions, and
 * unwinding the locals then ends the child.
 */
#include "platform/process/StreamingProcess.h"

#include "platform/foundation/UniqueDescriptor.h"
#include "platform/process/OutputPipe.h"
#include "platform/process/ProcessPosixError.h"
#include "platform/process/SpawnedChild.h"

#include <QByteArray>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>

namespace corvane {

namespace {

constexpr auto streamingKillGrace = std::chrono::milliseconds(500);

// Fills the buffer from the pipe with what can be read now and hands it over; false once the
// pipe has reached its end, which closes it.
bool readStreamedOutput(UniqueDescriptor& pipe, QByteArray& buffer, const QString& executable,
                        const std::function<void(QByteArrayView)>& consume)
{
    // The pipe end has to be non-blocking: the loop goes on reading until the buffer is full, and
    // EAGAIN is what ends it when the tool pauses.
    qsizetype filled = 0;
    bool open = true;
    while (filled < buffer.size()) {
        const ssize_t count = ::read(pipe.get(), buffer.data() + filled, static_cast<size_t>(buffer.size() - filled));
        if (count > 0) {
            filled += count;
            continue;
        }
        if (count == 0) {
            open = false;
            break;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            break;
        throw ProcessPosixError(errno, QStringLiteral("Reading the output of \"%1\"").arg(executable));
    }
    if (filled > 0)
        consume(QByteArrayView(buffer.constData(), filled));
    if (!open)
        pipe.reset();
    return open;
}

// No kill pending when `killAt` is the largest time point.
int streamingPollTimeout(std::chrono::steady_clock::time_point killAt)
{
    if (killAt == std::chrono::steady_clock::time_point::max())
        return -1;
    const auto remaining = killAt - std::chrono::steady_clock::now();
    if (remaining <= std::chrono::steady_clock::duration::zero())
        return 0;
    // Rounded up: with 0.4 ms left, cutting down to 0 would make poll return at once and the loop
    // spin until the moment comes.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(remaining).count();
    return milliseconds > INT_MAX ? INT_MAX : static_cast<int>(milliseconds);
}

} // namespace

int runStreamingProcess(const QString& executable, const QStringList& arguments,
                        const std::optional<QStringList>& environment,
                        const std::function<void(QByteArrayView)>& consume, std::stop_token stop)
{
    const UniqueDescriptor nullDevice(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    if (!nullDevice.isOpen())
        throw ProcessPosixError(errno, QStringLiteral("Opening the null device"));
    const UniqueDescriptor wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!wake.isOpen())
        throw ProcessPosixError(errno, QStringLiteral("Preparing to run \"%1\"").arg(executable));
    process_internal::OutputPipe pipe = process_internal::makeOutputPipe();

    // Declared after the eventfd and before the stop callback because locals are destroyed in
    // reverse: the callback is unregistered first, while its descriptor is still open, and then a
    // child still running is killed and reaped.
    process_internal::SpawnedChild child(executable, arguments, environment, pipe.writeEnd.get(), nullDevice.get());
    // End of file can only arrive once our copy of the write end is gone.
    pipe.writeEnd.reset();
    // Only the descriptor is touched from the stopping thread; the child is signalled from here.
    const std::stop_callback onStop(stop, [descriptor = wake.get()] {
        // If the stop was requested before the callback is constructed, this runs right there on
        // the calling thread, and the first poll finds the eventfd readable.
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(descriptor, &one, sizeof one);
    });

    QByteArray buffer(streamingProcessChunkBytes, Qt::Uninitialized);
    bool stopping = false;
    auto killAt = std::chrono::steady_clock::time_point::max();
    for (;;) {
        if (child.hasExited() && (!pipe.readEnd.isOpen() || stopping)) {
            // A stopped tool's own output is all in the pipe by now; a child of it may hold the
            // pipe open much longer and is not waited for.
            while (pipe.readEnd.isOpen() && readStreamedOutput(pipe.readEnd, buffer, executable, consume)) {
                pollfd pending{pipe.readEnd.get(), POLLIN, 0};
                if (::poll(&pending, 1, 0) <= 0)
                    break;
            }
            return child.terminationStatus();
        }

        std::array<pollfd, 3> watched{};
        nfds_t count = 0;
        // An index equal to the array's size, 3, marks an entry left out, because the "index <
        // count" checks below then fail. With the child reaped, the pipe open and no stop yet, the
        // pipe gets 0, the eventfd 1, and count is 2.
        const nfds_t exitIndex = child.hasExited() ? nfds_t(watched.size()) : count;
        if (!child.hasExited())
            watched[count++] = pollfd{child.exitDescriptor(), POLLIN, 0};
        const nfds_t pipeIndex = pipe.readEnd.isOpen() ? count : nfds_t(watched.size());
        if (pipe.readEnd.isOpen())
            watched[count++] = pollfd{pipe.readEnd.get(), POLLIN, 0};
        // The eventfd is never read and so stays readable; watching it after the stop would make
        // every poll return at once.
        const nfds_t wakeIndex = stopping ? nfds_t(watched.size()) : count;
        if (!stopping)
            watched[count++] = pollfd{wake.get(), POLLIN, 0};

        const int ready = ::poll(watched.data(), count, streamingPollTimeout(killAt));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            throw ProcessPosixError(errno, QStringLiteral("Waiting for \"%1\"").arg(executable));
        }
        if (wakeIndex < count && watched[wakeIndex].revents != 0) {
            stopping = true;
            child.sendSignal(SIGTERM);
            killAt = std::chrono::steady_clock::now() + streamingKillGrace;
        }
        // Any event counts, not just POLLIN: a closed write end can show as POLLHUP alone, and the
        // read then finds the end and closes the pipe.
        if (pipeIndex < count && watched[pipeIndex].revents != 0)
            readStreamedOutput(pipe.readEnd, buffer, executable, consume);
        if (exitIndex < count && watched[exitIndex].revents != 0)
            child.reap();
        if (killAt != std::chrono::steady_clock::time_point::max() && std::chrono::steady_clock::now() >= killAt) {
            // Cleared so that SIGKILL is sent once and poll waits without a limit again. If the
            // child was reaped earlier in this round, sendSignal does nothing.
            killAt = std::chrono::steady_clock::time_point::max();
            child.sendSignal(SIGKILL);
        }
    }
}

} // namespace corvane
