#include "cleanup/execution/ContainedPath.h"

#include "cleanup/StandardizedPath.h"
#include "cleanup/recovery/RecoveryRecordValidation.h"
#include "tools/uninstaller/PathComponentPrefix.h"

#include <QFile>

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

std::optional<ResolvedItemHandle> openItemBelow(const QString& base, const QString& relativePath,
                                                const FileIdentity& expected, SafeRemovalError* error)
{
    std::vector<std::string> components;
    for (const QString& piece : relativePathPieces(relativePath))
        components.push_back(QFile::encodeName(piece).toStdString());
    return ResolvedItemHandle::open(QFile::encodeName(base).toStdString(), components, expected, error);
}

} // namespace corvane
