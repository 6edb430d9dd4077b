/*
 * Keeps the path as the exception's data and builds the sentence around it when description() is
 * called.
 */
#include "tools/veviroduz/StartupVolumeReadError.h"

#include <utility>

namespace corvane {

StartupVolumeReadError::StartupVolumeReadError(QString path)
    : path_(std::move(path))
{
}

QString StartupVolumeReadError::description() const
{
    return QStringLiteral("The volume at %1 could not be read.").arg(path_);
}

} // namespace corvane
