#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

struct CombinedOutputLimits {
    // How long the tool may run.
    double exitSeconds = 0;
    // How much longer its output may take to end once it has exited (a child of the tool can
    // hold the pipe open).
    double outputEndSeconds = 0;
    // The most bytes kept; what comes after is read and dropped, so the tool is never held up.
    qsizetype keptBytes = 0;
};

// Runs a tool whose output is only looked at, never trusted to be short: standard input on the
// null device, standard output and standard error into one pipe in the order written. Returns the
// first `keptBytes` of that output whatever the exit status. Blocks the calling worker thread.
// `environment` replaces the inherited one when given, as "NAME=value" entries.
// Throws ProcessLaunchError when the tool cannot be started, ProcessPosixError when it cannot be
// watched, and ProcessExecutionError::timedOut when it runs past its time (it is then sent
// SIGTERM, SIGKILL half a second later, and reaped) or its output does not end in time after it
// exited. Nothing reads the pipe once this has returned or thrown.
QByteArray runWithCombinedOutput(const QString& executable, const QStringList& arguments,
                                 const std::optional<QStringList>& environment, const CombinedOutputLimits& limits);

} // namespace corvane
