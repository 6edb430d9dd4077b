/*
 * Cleans, resolves, takes apart and joins the byte paths by which the disk index finds folders.
 * The two canonical functions ask the file system and fall back on the text when a path does not
 * resolve; the other shared functions work on text only. isWithinRoot compares bytes, so both its
 * paths need the same cleaned form.
 */
#include "disk/DiskIndexPaths.h"

#include "platform/fs/PathLookup.h"

#include <QList>

#include <optional>
#include <string>

namespace corvane {

namespace {

std::optional<QByteArray> realPath(const QByteArray& path)
{
    std::string resolved;
    if (!resolveRealPath(path.constData(), &resolved))
        return std::nullopt;
    return QByteArray(resolved.data(), static_cast<qsizetype>(resolved.size()));
}

// An absolute path with no empty, "." or ".." component and no trailing "/" stays as it is.
bool isStandardizedPath(QByteArrayView path)
{
    if (path == "/")
        return true;
    if (!path.startsWith('/') || path.endsWith('/'))
        return false;
    for (qsizetype start = 1; start < path.size();) {
        qsizetype end = path.indexOf('/', start);
        if (end < 0)
            end = path.size();
        const QByteArrayView piece = path.sliced(start, end - start);
        // One such piece sends the whole path to the rebuild: /a//b fails at the empty piece
        // between the slashes.
        if (piece.isEmpty() || piece == "." || piece == "..")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

QByteArray standardizedPathBytes(const QByteArray& path)
{
    // Most paths are standard already; they are kept, shared, instead of rebuilt.
    if (isStandardizedPath(path))
        return path;
    QList<QByteArray> kept;
    for (const QByteArray& piece : path.split('/')) {
        if (piece.isEmpty() || piece == ".")
            continue;
        if (piece == "..") {
            // At the top there is nothing to take away, so /../a becomes /a.
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept.append(piece);
    }
    return "/" + kept.join('/');
}

QByteArray trimmingTrailingSlashes(QByteArray path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

QByteArray canonicalPathOfRequest(const QByteArray& path)
{
    const QByteArray clean = standardizedPathBytes(path);
    // A path that cannot be resolved keeps its cleaned text, with links in it unresolved.
    return trimmingTrailingSlashes(realPath(clean).value_or(clean));
}

QByteArray canonicalPath(const QByteArray& path)
{
    const QByteArray trimmed = trimmingTrailingSlashes(path);
    if (const std::optional<QByteArray> real = realPath(trimmed))
        return trimmingTrailingSlashes(*real);
    const QByteArray parent = parentPath(trimmed);
    // A relative name has no parent to climb to, and neither does /; both end the recursion.
    if (parent.isEmpty() || parent == trimmed)
        return trimmed;
    // Climbs until a parent resolves, then puts the lost names back: if /link leads to /data and
    // /link/gone is missing, the result is /data/gone.
    const QByteArray canonicalParent = canonicalPath(parent);
    return childPath(canonicalParent, lastPathComponent(trimmed));
}

bool isWithinRoot(const QByteArray& path, const QByteArray& rootPath)
{
    if (path == rootPath)
        return true;
    if (rootPath == "/")
        return path.startsWith('/');
    // The slash check keeps /home/ann2 out of /home/ann.
    return path.size() > rootPath.size() && path.startsWith(rootPath) && path.at(rootPath.size()) == '/';
}

QByteArray lastPathComponent(const QByteArray& path)
{
    if (path == "/")
        return path;
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? path : path.mid(slash + 1);
}

QByteArray parentPath(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0 || path == "/")
        return {};
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray childPath(const QByteArray& folder, const QByteArray& name)
{
    // Without this case a child of / would start with two slashes.
    if (folder == "/")
        return "/" + name;
    QByteArray path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder).append('/').append(name);
    return path;
}

} // namespace corvane
