#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stop_token>

namespace corvane {

// The most output handed over in one piece.
inline constexpr qsizetype streamingProcessChunkBytes = 1'048'576;

// Runs a tool whose output is read while it is written: standard output goes to `consume` in
// order, in pieces of at most streamingProcessChunkBytes, as it arrives; standard input and error
// are on the null device. The run ends when the tool has exited and its output has ended. When
// `stop` is requested the tool is sent SIGTERM (SIGKILL half a second later if it is still there),
// and the run ends as soon as it has exited, without waiting for children of the tool that may
// still hold the pipe. Blocks the calling worker thread.
// `environment` replaces the inherited one when given, as "NAME=value" entries.
// Returns the exit status, or 128 plus the signal number for a tool ended by a signal.
// Throws ProcessLaunchError when the tool cannot be started and ProcessPosixError when its output
// cannot be read; an exception from `consume` passes through. In every such case the tool is
// killed and reaped first.
int runStreamingProcess(const QString& executable, const QStringList& arguments,
                        const std::optional<QStringList>& environment,
                        const std::function<void(QByteArrayView)>& consume, std::stop_token stop = {});

} // namespace corvane
