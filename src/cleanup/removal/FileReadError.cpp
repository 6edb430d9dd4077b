/*
 * Words a failed attribute read from its path and error number.
 */
#include "cleanup/removal/FileReadError.h"

#include <cstring>

namespace corvane {

QString FileReadError::description() const
{
    // Both arguments are filled in at once, so a "%2" inside the path stays as it is.
    return QStringLiteral("“%1” could not be read (%2).").arg(path_, QString::fromLocal8Bit(std::strerror(code_)));
}

} // namespace corvane
