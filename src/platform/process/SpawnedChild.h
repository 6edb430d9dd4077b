#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>

#include "platform/foundation/UniqueDescriptor.h"

namespace corvane::process_internal {

// One started child, watched and signalled through its pidfd so that a reused pid is never touched.
// A child still unreaped when this object goes away is killed and reaped, so none is left a zombie.
class SpawnedChild {
public:
    // Starts the executable with standard input on the null device and the given descriptors as
    // standard output and error; every other descriptor is closed in the child.
    // Throws ProcessLaunchError when the program cannot be started, ProcessPosixError when it cannot be watched.
    SpawnedChild(const QString& executable, const QStringList& arguments, const std::optional<QStringList>& environment,
                 int standardOutput, int standardError);
    SpawnedChild(const SpawnedChild&) = delete;
    SpawnedChild& operator=(const SpawnedChild&) = delete;
    ~SpawnedChild();

    pid_t processIdentifier() const { return processIdentifier_; }
    // Becomes readable when the child has exited.
    int exitDescriptor() const { return pidDescriptor_.get(); }
    bool hasExited() const { return reaped_; }

    // Does nothing once the child has been reaped.
    void sendSignal(int signalNumber) noexcept;
    // Collects the exit status; blocks until the child exits.
    void reap() noexcept;
    // True when the child has exited by the moment, and is then reaped. Throws ProcessPosixError
    // when it cannot be watched.
    bool waitForExitUntil(std::chrono::steady_clock::time_point moment);

    // Known after reap(): the exit status, or 128 plus the signal number for a child ended by a signal.
    int terminationStatus() const { return terminationStatus_; }
    std::optional<int> terminatingSignal() const { return terminatingSignal_; }

private:
    pid_t processIdentifier_ = -1;
    UniqueDescriptor pidDescriptor_;
    bool reaped_ = false;
    int terminationStatus_ = 0;
    std::optional<int> terminatingSignal_;
};

// Ends a child that ran past its time: SIGTERM, SIGKILL after `grace`, and another `grace` to
// reap it. One stuck in the kernel even then is reaped in the background, never waited for.
void endSpawnedChild(std::unique_ptr<SpawnedChild> child, std::chrono::milliseconds grace);

} // namespace corvane::process_internal
