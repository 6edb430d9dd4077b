/*
 * Builds the texts errors show, with describeCurrentException() mapping whatever is in flight to
 * one sentence.
 */
#include "platform/foundation/AppError.h"

namespace corvane {

const char* AppError::what() const noexcept
{
    try {
        // The member keeps the returned pointer valid after this call; a later what() on the same
        // object rewrites it.
        whatCache_ = description().toStdString();
    } catch (...) {
        return "error";
    }
    return whatCache_.c_str();
}

QString CancellationError::description() const
{
    return QStringLiteral("The operation was cancelled.");
}

QString describeCurrentException()
{
    try {
        // Rethrows the active exception to sort it by type; with none active this would terminate
        // the program.
        throw;
    } catch (const AppError& error) {
        return error.description();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return unexpectedFailureSentence();
    }
}

QString unexpectedFailureSentence()
{
    return QStringLiteral("The operation failed for an unexpected reason.");
}

} // namespace corvane
