/*
 * Builds the three kinds of error through named factories and turns each into a sentence for the
 * user. Only a failed command carries a status and a message.
 */
#include "platform/process/ProcessExecutionError.h"

#include <utility>

namespace corvane {

ProcessExecutionError::ProcessExecutionError(Case errorCase, std::int32_t terminationStatus, QString message)
    : case_(errorCase)
    , terminationStatus_(terminationStatus)
    , message_(std::move(message))
{
}

ProcessExecutionError ProcessExecutionError::failed(std::int32_t terminationStatus, QString message)
{
    return ProcessExecutionError(Case::failed, terminationStatus, std::move(message));
}

ProcessExecutionError ProcessExecutionError::timedOut()
{
    // The zero status is a filler here and does not mean success.
    return ProcessExecutionError(Case::timedOut, 0, {});
}

ProcessExecutionError ProcessExecutionError::outputLimitExceeded()
{
    return ProcessExecutionError(Case::outputLimitExceeded, 0, {});
}

QString ProcessExecutionError::description() const
{
    switch (case_) {
    case Case::failed:
        // The tool's own words come first; with status 3 and no message the text is "The command
        // failed (status 3)."
        if (!message_.isEmpty())
            return message_;
        return QStringLiteral("The command failed (status %1).").arg(terminationStatus_);
    case Case::timedOut:
        return QStringLiteral("The command exceeded its time limit.");
    case Case::outputLimitExceeded:
        return QStringLiteral("The command produced too much output.");
    }
    // Reached only if case_ holds a value outside the enumeration.
    return {};
}

} // namespace corvane
