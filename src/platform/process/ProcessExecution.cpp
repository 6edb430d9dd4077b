/*
 * Launches one command and drives it with a poll loop on the calling thread until the child has
 * exited and both output pipes have reached end of file. run() admits a single call, opens an
 * eventfd and hands over to execute(), which spawns the child and lets Run do the waiting.
 * cancel() may come from another thread and reaches the loop through that eventfd, with mutex_
 * guarding what the two share. Whatever cuts a run short goes through Run::stop(), and its
 * exception is thrown only after the child has been reaped.
 */
#include "platform/process/ProcessExecution.h"

#include "platform/foundation/AppError.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/process/OutputPipe.h"
#include "platform/process/ProcessExecutionError.h"
#include "platform/process/ProcessPosixError.h"
#include "platform/process/ProcessTimeLimit.h"
#include "platform/process/SpawnedChild.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <utility>

namespace corvane {

using process_internal::makeOutputPipe;
using process_internal::OutputPipe;
using process_internal::SpawnedChild;
using Clock = std::chrono::steady_clock;

namespace {

// Together with the chunk size this bounds one pipe to 16 x 16,384 = 262,144 bytes per wake-up.
constexpr int readsPerWakeUp = 16;
constexpr std::size_t readChunkBytes = 16'384;
constexpr auto killGracePeriod = std::chrono::milliseconds(500);

// Turns a moment into poll's timeout: -1 waits without limit when there is no moment, 0 returns at
// once when it has passed, and 0.2 ms left gives 1.
int pollTimeoutMilliseconds(std::optional<Clock::time_point> wakeAt)
{
    if (!wakeAt)
        return -1;
    const auto remaining = *wakeAt - Clock::now();
    if (remaining <= Clock::duration::zero())
        return 0;
    // Rounded up so that a wake-up never comes before the moment it waits for.
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(remaining).count();
    return milliseconds > INT_MAX ? INT_MAX : static_cast<int>(milliseconds);
}

// The state of one launched command, driven by a poll loop on the calling thread.
class Run {
public:
    // Keeps references to the child and the pipes, so both must outlive this object.
    Run(SpawnedChild& child, std::array<OutputPipe, 2>& pipes, int wakeDescriptor, qint64 maximumOutputBytes,
        Clock::time_point deadline)
        : child_(child)
        , pipes_(pipes)
        , wakeDescriptor_(wakeDescriptor)
        , maximumOutputBytes_(maximumOutputBytes)
        , deadline_(deadline)
    {
    }

    ProcessOutput wait()
    {
        for (;;) {
            if (child_.hasExited()) {
                // A stopped run is over as soon as the child is gone; its pipes need not close.
                if (stopReason_)
                    std::rethrow_exception(stopReason_);
                // Both conditions are needed: output may still sit in a pipe after the exit, and a
                // tool may close its streams long before it ends. A descendant that keeps a write
                // end open therefore holds the run until the deadline.
                if (!pipes_[0].readEnd.isOpen() && !pipes_[1].readEnd.isOpen())
                    return ProcessOutput{output_[0], output_[1], child_.terminationStatus()};
            }
            waitForEvents();
        }
    }

private:
    // One pass of the loop: builds the poll set from what is still open, waits, then handles the
    // events and the timers. The indexes remember where each entry landed, with -1 for one that
    // was left out.
    void waitForEvents()
    {
        // Four entries suffice: the wake descriptor, two pipes and the exit descriptor.
        std::array<pollfd, 4> watched{};
        nfds_t count = 0;
        int wakeIndex = -1;
        std::array<int, 2> pipeIndex{-1, -1};
        int exitIndex = -1;
        // After a stop, a further cancellation changes nothing, so the wake descriptor is no
        // longer watched.
        if (!stopReason_) {
            wakeIndex = static_cast<int>(count);
            watched[count++] = pollfd{wakeDescriptor_, POLLIN, 0};
        }
        for (std::size_t i = 0; i < pipes_.size(); ++i) {
            if (pipes_[i].readEnd.isOpen()) {
                pipeIndex[i] = static_cast<int>(count);
                watched[count++] = pollfd{pipes_[i].readEnd.get(), POLLIN, 0};
            }
        }
        if (!child_.hasExited()) {
            exitIndex = static_cast<int>(count);
            watched[count++] = pollfd{child_.exitDescriptor(), POLLIN, 0};
        }

        const int ready = ::poll(watched.data(), count, pollTimeoutMilliseconds(nextTimer()));
        if (ready < 0) {
            // Returning is enough, as wait() calls again and the timeout is computed afresh from
            // the clock.
            if (errno == EINTR)
                return;
            // Without poll nothing more can be observed: end the child now rather than spin.
            stop(std::make_exception_ptr(ProcessPosixError(errno, QStringLiteral("Waiting for the command"))));
            // stop() has only asked with SIGTERM. reap() blocks, so the child is killed first to
            // keep that wait short.
            child_.sendSignal(SIGKILL);
            child_.reap();
            return;
        }

        if (wakeIndex >= 0 && watched[wakeIndex].revents != 0) {
            std::uint64_t wakeCount = 0;
            [[maybe_unused]] const auto drained = ::read(wakeDescriptor_, &wakeCount, sizeof wakeCount);
            stop(std::make_exception_ptr(CancellationError()));
        }
        // Tests for any event, not just POLLIN: a pipe whose writers are gone may report only
        // POLLHUP, and the read that follows then finds the end of file.
        for (std::size_t i = 0; i < pipes_.size(); ++i) {
            if (pipeIndex[i] >= 0 && watched[pipeIndex[i]].revents != 0)
                readFrom(i);
        }
        // The exit descriptor is readable, so reaping does not block here.
        if (exitIndex >= 0 && watched[exitIndex].revents != 0)
            child_.reap();
        fireTimers();
    }

    // Before a stop the deadline counts, afterwards only the pending SIGKILL. With neither left,
    // poll waits for the child's exit or pipe events alone.
    std::optional<Clock::time_point> nextTimer() const
    {
        if (!stopReason_)
            return deadline_;
        if (killAt_ && !child_.hasExited())
            return killAt_;
        return std::nullopt;
    }

    void fireTimers()
    {
        const auto now = Clock::now();
        if (!stopReason_ && now >= deadline_)
            stop(std::make_exception_ptr(ProcessExecutionError::timedOut()));
        if (killAt_ && now >= *killAt_) {
            // Cleared so that SIGKILL goes out once; a moment left in the past would also make
            // each later poll return at once.
            killAt_.reset();
            child_.sendSignal(SIGKILL);
        }
    }

    // The first reason wins; a child still running is asked to end, then forced half a second later.
    void stop(std::exception_ptr reason)
    {
        if (stopReason_)
            return;
        stopReason_ = std::move(reason);
        // A child that has already exited gets no signal and no kill time, and wait() throws on
        // its next turn.
        if (!child_.hasExited()) {
            child_.sendSignal(SIGTERM);
            killAt_ = Clock::now() + killGracePeriod;
        }
    }

    // A bounded number of reads per wake-up, so one noisy pipe cannot starve the other events.
    void readFrom(std::size_t index)
    {
        UniqueDescriptor& descriptor = pipes_[index].readEnd;
        std::array<char, readChunkBytes> chunk;
        for (int attempt = 0; attempt < readsPerWakeUp && descriptor.isOpen(); ++attempt) {
            const ssize_t count = ::read(descriptor.get(), chunk.data(), chunk.size());
            if (count == 0) {
                // End of file: closing the read end takes the pipe out of the next poll set and
                // lets wait() see that it is finished.
                descriptor.reset();
                return;
            }
            if (count < 0) {
                if (errno == EINTR)
                    continue;
                // The pipe is empty for now; the read end is non-blocking, so this is the normal
                // way out.
                if (errno == EAGAIN || errno == EWOULDBLOCK)
                    return;
                stop(std::make_exception_ptr(ProcessPosixError(errno, QStringLiteral("Reading the command's output"))));
                // The run is stopping and needs nothing more from this pipe; polling it again would only spin.
                descriptor.reset();
                return;
            }
            // Once stopping, keep draining so that the tool is not blocked on a full pipe.
            if (stopReason_)
                continue;
            // The cap covers both streams together and is tested before the chunk is stored. With
            // a cap of 100 and 90 bytes held, a read of 10 still fits, while a read of 20 stops
            // the run and is dropped whole.
            if (output_[0].size() + output_[1].size() + count > maximumOutputBytes_) {
                stop(std::make_exception_ptr(ProcessExecutionError::outputLimitExceeded()));
                return;
            }
            output_[index].append(chunk.data(), count);
        }
    }

    SpawnedChild& child_;
    std::array<OutputPipe, 2>& pipes_;
    int wakeDescriptor_;
    qint64 maximumOutputBytes_;
    Clock::time_point deadline_;
    // Set when a running child is asked to end, empty again once SIGKILL has been sent.
    std::optional<Clock::time_point> killAt_;
    // Null while the run is going normally; once set it is never replaced, and wait() throws it.
    std::exception_ptr stopReason_;
    // Index 0 is standard output and 1 standard error, in the same order as pipes_.
    std::array<QByteArray, 2> output_;
};

} // namespace

ProcessExecution::ProcessExecution(std::optional<QStringList> environment)
    : environment_(std::move(environment))
{
}

ProcessExecution::~ProcessExecution() = default;

// The flag covers a call made before run() has opened the wake descriptor, the write one made
// while the loop is polling. Both happen under the lock, so the descriptor cannot be closed
// between the check and the write.
void ProcessExecution::cancel()
{
    std::lock_guard lock(mutex_);
    if (cancelled_)
        return;
    cancelled_ = true;
    if (wakeDescriptor_ >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wakeDescriptor_, &one, sizeof one);
    }
}

std::optional<int> ProcessExecution::terminatingSignal() const
{
    std::lock_guard lock(mutex_);
    return terminatingSignal_;
}

void ProcessExecution::closeWakeDescriptor()
{
    std::lock_guard lock(mutex_);
    if (wakeDescriptor_ >= 0)
        ::close(wakeDescriptor_);
    // From here on cancel() finds no descriptor and cannot write to a number that has since been
    // reused.
    wakeDescriptor_ = -1;
}

// The two locked blocks stay apart because the stop callback between them runs cancel() at once
// when the stop was already requested, and cancel() takes the same non-recursive mutex.
ProcessOutput ProcessExecution::run(const QString& executable, const QStringList& arguments, double timeoutSeconds,
                                    qint64 maximumOutputBytes, std::stop_token stop)
{
    {
        std::lock_guard lock(mutex_);
        if (started_)
            throw std::logic_error("a ProcessExecution runs one command only");
        started_ = true;
    }
    // Declared before the wake descriptor is opened so that it is destroyed after it is closed.
    std::stop_callback onStop(stop, [this] { cancel(); });
    {
        std::lock_guard lock(mutex_);
        // Checked under the same lock that opens the descriptor: a cancellation is either seen
        // here, before anything is launched, or finds the descriptor to write to.
        if (cancelled_)
            throw CancellationError();
        wakeDescriptor_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (wakeDescriptor_ < 0)
            throw ProcessPosixError(errno, QStringLiteral("Preparing to run \"%1\"").arg(executable));
    }
    // Closes the descriptor on return and on a throw alike.
    struct WakeDescriptorCloser {
        ProcessExecution* execution;
        ~WakeDescriptorCloser() { execution->closeWakeDescriptor(); }
    } closer{this};
    return execute(executable, arguments, timeoutSeconds, maximumOutputBytes);
}

ProcessOutput ProcessExecution::execute(const QString& executable, const QStringList& arguments, double timeoutSeconds,
                                        qint64 maximumOutputBytes)
{
    std::array<OutputPipe, 2> pipes{makeOutputPipe(), makeOutputPipe()};
    SpawnedChild child(executable, arguments, environment_, pipes[0].writeEnd.get(), pipes[1].writeEnd.get());
    // End of file can only arrive once our copies of the write ends are gone.
    pipes[0].writeEnd.reset();
    pipes[1].writeEnd.reset();

    // Counted from after the launch, so the time spent spawning does not use up the limit.
    const auto deadline = Clock::now() + process_internal::processTimeLimit(timeoutSeconds);
    // A cap of zero or less becomes one byte.
    Run run(child, pipes, wakeDescriptor_, maximumOutputBytes < 1 ? 1 : maximumOutputBytes, deadline);
    // Declared after the child and so destroyed before it, which lets it copy the signal whether
    // wait() returns or throws.
    struct SignalRecorder {
        ProcessExecution* execution;
        SpawnedChild& child;
        ~SignalRecorder()
        {
            std::lock_guard lock(execution->mutex_);
            execution->terminatingSignal_ = child.terminatingSignal();
        }
    } recorder{this, child};
    return run.wait();
}

} // namespace corvane
