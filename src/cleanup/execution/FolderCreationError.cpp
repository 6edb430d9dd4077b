/*
 * Words a failed folder creation from its path and the system's description of the errno code.
 */
#include "cleanup/execution/FolderCreationError.h"

#include <cstring>

namespace corvane {

QString FolderCreationError::description() const
{
    return QStringLiteral("The folder “%1” could not be created (%2).")
        .arg(path_, QString::fromLocal8Bit(strerrordesc_np(code_)));
}

} // namespace corvane
