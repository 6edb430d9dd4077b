/*
 * Answers whether a path stays inside a folder, in two ways. containedPath joins a stored relative
 * path to its base and compares the standardised results, while liesStrictlyBelow first resolves
 * links through the file system. Both compare lists of path components instead of raw text, so
 * "/data/ab" is not taken to lie below "/data/a".
 */
#include "cleanup/execution/ContainedPath.h"

#include "cleanup/StandardizedPath.h"
#include "cleanup/recovery/RecoveryRecordValidation.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/PathComponentPrefix.h"

#include <cerrno>
#include <cstdlib>

namespace corvane {

namespace {

// Links resolved as far as the path exists, the rest appended as written, then standardised;
// nothing when a part that exists cannot be resolved, so the caller refuses rather than guess.
std::optional<QString> resolvedPath(const QString& path)
{
    // With a null buffer realpath allocates its result, which has to be released with free after
    // the text is taken.
    if (char* real = ::realpath(pathBytes(path).constData(), nullptr)) {
        const QString resolved = pathText(real);
        std::free(real);
        return standardizedPath(resolved);
    }
    // Only a missing part, or a non-folder in the way, leads on to the parent; a permission error
    // or a link loop gives nothing.
    if (errno != ENOENT && errno != ENOTDIR)
        return std::nullopt;
    QString trimmed = path;
    // A trailing slash would otherwise be found as the last one and leave an empty name.
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || trimmed == QStringLiteral("/"))
        return std::nullopt;
    // With "/data" a link to "/mnt/d" and "new" missing, "/data/new" becomes "/mnt/d/new".
    const std::optional<QString> parent = resolvedPath(slash == 0 ? QStringLiteral("/") : trimmed.left(slash));
    if (!parent)
        return std::nullopt;
    return standardizedPath(*parent + QLatin1Char('/') + trimmed.mid(slash + 1));
}

} // namespace

QStringList relativePathPieces(const QString& relativePath)
{
    return relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

std::optional<QString> containedPath(const QString& base, const QString& relativePath)
{
    // Called for its exception alone; the returned pieces are not used.
    validatedRelativePathComponents(relativePath);
    const QString standardizedBase = standardizedPath(base);
    const QString joined =
        standardizedPath(standardizedBase + QLatin1Char('/') + relativePathPieces(relativePath).join(QLatin1Char('/')));
    if (!pathComponentsHavePrefix(pathComponents(standardizedBase), pathComponents(joined)))
        return std::nullopt;
    return joined;
}

bool liesStrictlyBelow(const QString& path, const QString& folder)
{
    const std::optional<QString> resolvedFolder = resolvedPath(folder);
    const std::optional<QString> candidate = resolvedPath(path);
    if (!resolvedFolder || !candidate)
        return false;
    // Equal lengths with a matching prefix mean the folder itself, hence the size test.
    const QStringList folderComponents = pathComponents(*resolvedFolder);
    const QStringList candidateComponents = pathComponents(*candidate);
    return pathComponentsHavePrefix(folderComponents, candidateComponents)
        && candidateComponents.size() > folderComponents.size();
}

} // namespace corvane
