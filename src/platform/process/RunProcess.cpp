/*
 * Runs one command through a ProcessExecution of its own and turns a nonzero exit status into an
 * exception that carries what the tool said.
 */
#include "platform/process/RunProcess.h"

#include "platform/foundation/AppError.h"
#include "platform/process/ProcessExecution.h"
#include "platform/process/ProcessExecutionError.h"

namespace corvane {

ProcessOutput runProcess(const QString& executable, const QStringList& arguments, double timeoutSeconds,
                         std::stop_token stop, const std::optional<QStringList>& environment)
{
    // A stop requested beforehand ends here, before any execution is set up.
    if (stop.stop_requested())
        throw CancellationError();
    ProcessExecution execution(environment);
    ProcessOutput output = execution.run(executable, arguments, timeoutSeconds, runProcessMaximumOutputBytes, stop);
    if (output.terminationStatus == 0)
        return output;
    // Standard error holding only blanks is still chosen; it trims to an empty message, and the
    // error then describes itself by its status.
    const QByteArray& said = output.standardError.isEmpty() ? output.standardOutput : output.standardError;
    // fromUtf8 replaces invalid sequences with U+FFFD.
    throw ProcessExecutionError::failed(output.terminationStatus, QString::fromUtf8(said).trimmed());
}

} // namespace corvane
