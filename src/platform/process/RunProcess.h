#pragma once

#include "platform/process/ProcessOutput.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <stop_token>

namespace corvane {

// Output captured by runProcess, both streams together.
inline constexpr qint64 runProcessMaximumOutputBytes = 8'388'608;

// Runs a system tool to completion on the calling worker thread (never the GUI thread) and returns its
// output when it exits with status 0. A nonzero status throws ProcessExecutionError::failed with the
// tool's own message (standard error, else standard output, trimmed); cancellation throws
// CancellationError; other failures as ProcessExecution::run.
// `environment` replaces the inherited one when given, as "NAME=value" entries.
ProcessOutput runProcess(const QString& executable, const QStringList& arguments, double timeoutSeconds,
                         std::stop_token stop = {}, const std::optional<QStringList>& environment = std::nullopt);

} // namespace corvane
