#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdint>

namespace corvane {

// A point on the monotonic clock by which every tool of an operation must have finished.
using HelperDeadline = std::chrono::steady_clock::time_point;

// How one tool run ended.
struct HelperRunResult {
    // The exit code after a normal exit, the signal number after an uncaught signal.
    std::int32_t status = 0;
    bool exitedNormally = false;
    // The start of the tool's error output, trimmed; empty when there is none or it is not UTF-8.
    QString detail;

    bool succeeded() const { return exitedNormally && status == 0; }
    bool operator==(const HelperRunResult&) const = default;
};

// Runs one system tool for the helper. Tests put a fake in its place.
class HelperCommandRunning {
public:
    virtual ~HelperCommandRunning() = default;

    // Runs the tool for at most the time limit. Throws HelperCommandError (timedOut,
    // diagnosticUnavailable) or the ProcessLaunchError of a tool that cannot be started.
    virtual HelperRunResult run(const QString& executable, const QStringList& arguments, double timeLimitSeconds) = 0;

    // The same with the time left before the deadline; a deadline already passed fails with
    // timedOut and starts nothing.
    HelperRunResult runWithDeadline(const QString& executable, const QStringList& arguments, HelperDeadline deadline);
};

// The production runner: the tool's error output goes to a diagnostic file of its own in the
// helper's private runtime folder, read once the tool has ended and deleted with the run.
class HelperCommandRunner final : public HelperCommandRunning {
public:
    // `diagnosticFolder` must be a folder (not a link) of this process's user that no one else may write.
    explicit HelperCommandRunner(QString diagnosticFolder);

    HelperRunResult run(const QString& executable, const QStringList& arguments, double timeLimitSeconds) override;

    // What of the error output makes the detail.
    static constexpr qsizetype detailByteLimit = 16'384;

private:
    QString diagnosticFolder_;
};

} // namespace corvane
