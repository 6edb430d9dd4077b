/*
 * Looks up a folder by name below a root and gives back the access that resolving roots started.
 * The lookup standardizes the candidate path and accepts it only if resolving it changes nothing,
 * so one link in it is enough to refuse the name. The list releases end in the single-root
 * overload, called in list order.
 */
#include "tools/largefiles/PersonalScanFolders.h"

#include "access/AuthorizedScanRoot.h"
#include "access/Bookmark.h"
#include "cleanup/StandardizedPath.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/PathComponentPrefix.h"
#include "platform/fs/PathLookup.h"

#include <string>

namespace corvane {

std::optional<NamedScanFolder> namedSubfolder(const QString& name, const QUrl& rootUrl)
{
    const QString rootPath = standardizedPath(rootUrl);
    const QString candidate = standardizedPath(rootPath + QLatin1Char('/') + name);
    const QByteArray encoded = pathBytes(candidate);
    // A name that is, or passes through, a symbolic link resolves elsewhere; a missing one
    // does not resolve at all.
    std::string resolved;
    if (!resolveRealPath(encoded.constData(), &resolved) || pathText(resolved.c_str()) != candidate)
        return std::nullopt;
    // Whole components are compared, so /a/bc does not count as lying below /a/b.
    if (!pathComponentsHavePrefix(pathComponents(rootPath), pathComponents(candidate)))
        return std::nullopt;
    // A plain file passes both tests above and is turned away here.
    if (!isDirectoryNotSymbolicLink(encoded.constData()))
        return std::nullopt;
    return NamedScanFolder{name, QUrl::fromLocalFile(candidate)};
}

void stopSecurityScopedAccess(const QList<ResolvedScanRoot>& roots)
{
    stopSecurityScopedAccess(roots, SecurityScopedAccess::host());
}

void stopSecurityScopedAccess(const QList<ResolvedScanRoot>& roots, const SecurityScopedAccess& access)
{
    for (const ResolvedScanRoot& root : roots)
        stopSecurityScopedAccess(root, access);
}

} // namespace corvane
