#include "platform/apps/ResolvedPathText.h"

#include "platform/foundation/PathText.h"
#include "platform/fs/PathLookup.h"

#include <QDir>

#include <string>

namespace corvane {

QString resolvedPathText(const QString& path)
{
    std::string resolved;
    if (resolveRealPath(pathBytes(path).constData(), &resolved))
        return pathText(resolved);
    return QDir::cleanPath(path);
}

} // namespace corvane
