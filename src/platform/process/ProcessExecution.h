#pragma once

#include "platform/process/ProcessOutput.h"

#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>
#include <stop_token>

namespace corvane {

// Runs one command: captures both output streams up to a cap, enforces a time limit and honours
// cancellation. Blocks the calling worker thread; never call it on the GUI thread.
// One object per command, never reused.
class ProcessExecution {
public:
    // `environment` replaces the inherited one when given, as "NAME=value" entries.
    explicit ProcessExecution(std::optional<QStringList> environment = std::nullopt);
    ProcessExecution(const ProcessExecution&) = delete;
    ProcessExecution& operator=(const ProcessExecution&) = delete;
    ~ProcessExecution();

    // Returns the output whatever the exit status. Throws CancellationError, ProcessExecutionError
    // (timedOut, outputLimitExceeded), ProcessLaunchError or ProcessPosixError; the first stop reason wins.
    ProcessOutput run(const QString& executable, const QStringList& arguments, double timeoutSeconds,
                      qint64 maximumOutputBytes, std::stop_token stop = {});

    // Safe from any thread, any number of times; after the run has finished it changes nothing.
    void cancel();

    // The signal that ended the child, once run() has returned or thrown after launching it.
    std::optional<int> terminatingSignal() const;

private:
    ProcessOutput execute(const QString& executable, const QStringList& arguments, double timeoutSeconds,
                          qint64 maximumOutputBytes);
    void closeWakeDescriptor();

    std::optional<QStringList> environment_;
    mutable std::mutex mutex_;
    bool started_ = false;
    bool cancelled_ = false;
    int wakeDescriptor_ = -1;
    std::optional<int> terminatingSignal_;
};

} // namespace corvane
