#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>
#include <optional>

namespace corvane {

// How a child that ran to its end ended.
struct ChildTermination {
    // The exit code after a normal exit, the signal number after an uncaught signal.
    std::int32_t status = 0;
    bool exitedNormally = false;

    bool operator==(const ChildTermination&) const = default;
};

// Runs a tool with standard input and output on the null device and standard error on the given
// descriptor, and waits for it on its process descriptor until the deadline. A tool still running
// then is sent SIGTERM, after `stopGrace` SIGKILL, and is waited for another `stopGrace`; the
// result is then none. A tool that outlives even that is reaped in the background, never waited for.
// Throws ProcessLaunchError when the tool cannot be started, ProcessPosixError when it cannot be watched.
std::optional<ChildTermination> runChildUntilDeadline(const QString& executable, const QStringList& arguments,
                                                      int standardError, std::chrono::steady_clock::time_point deadline,
                                                      std::chrono::milliseconds stopGrace);

} // namespace corvane
