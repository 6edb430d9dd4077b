#include "cleanup/execution/VolumeIdentifierString.h"

#include "cleanup/removal/FileReadError.h"
#include "platform/foundation/PathText.h"

#include <cerrno>

#include <sys/stat.h>

namespace corvane {

QString volumeIdentifierString(const QString& path)
{
    // The device number is what a rename can cross: two places with the same one can be
    // renamed into each other, which is all the callers ask.
    struct stat info {};
    if (::stat(pathBytes(path).constData(), &info) != 0)
        throw FileReadError(path, errno);
    return QString::number(static_cast<quint64>(info.st_dev));
}

} // namespace corvane
