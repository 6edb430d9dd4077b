#include "cleanup/execution/ContainedPath.h"

#include "cleanup/StandardizedPath.h"
#include "cleanup/recovery/RecoveryRecordValidation.h"
#include "tools/uninstaller/PathComponentPrefix.h"

namespace corvane {

QStringList relativePathPieces(const QString& relativePath)
{
    return relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

std::optional<QString> containedPath(const QString& base, const QString& relativePath)
{
    validatedRelativePathComponents(relativePath);
    const QString standardizedBase = standardizedPath(base);
    const QString joined =
        standardizedPath(standardizedBase + QLatin1Char('/') + relativePathPieces(relativePath).join(QLatin1Char('/')));
    if (!pathComponentsHavePrefix(pathComponents(standardizedBase), pathComponents(joined)))
        return std::nullopt;
    return joined;
}

} // namespace corvane
