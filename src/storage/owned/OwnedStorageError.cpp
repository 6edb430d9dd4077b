/*
 * Builds the message for a failed storage operation and turns errno values into words.
 */
#include "storage/owned/OwnedStorageError.h"

#include <cstring>

namespace corvane {

OwnedStorageError::OwnedStorageError(QString operation, QString path, QString reason)
    : operation_(std::move(operation))
    , path_(std::move(path))
    , reason_(std::move(reason))
{
}

QString OwnedStorageError::description() const
{
    // All three texts go into one arg call, so a "%3" inside a path is left as it is.
    return QStringLiteral("%1 “%2” failed: %3.").arg(operation_, path_, reason_);
}

QString OwnedStorageError::reasonForErrno(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace corvane
