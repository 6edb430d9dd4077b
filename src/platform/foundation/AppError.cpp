#include "platform/foundation/AppError.h"

namespace corvane {

const char* AppError::what() const noexcept
{
    try {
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

} // namespace corvane
