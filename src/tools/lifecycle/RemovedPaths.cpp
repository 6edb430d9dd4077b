/*
 * Remembers which paths a removal took and answers whether a given path went with them, by itself
 * or under a folder. Paths are trimmed and must be absolute before they are kept. hashes_ holds
 * the hash of each removed path and emptied folder, so every way of adding one must add its hash
 * too, or covers will miss it.
 */
#include "tools/lifecycle/RemovedPaths.h"

#include <QHashFunctions>
#include <QLatin1Char>

namespace corvane {

namespace {

QStringView withoutTrailingSlash(QStringView path)
{
    // Stops at one character, so "/a//" becomes "/a" but "/" stays.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

RemovedPaths::RemovedPaths(const QList<QString>& paths)
{
    for (const QString& path : paths)
        add(path);
}

void RemovedPaths::add(const QString& path)
{
    const QStringView trimmed = withoutTrailingSlash(path);
    // Only absolute paths name one place whatever the tool that reads them.
    if (!trimmed.startsWith(QLatin1Char('/')))
        return;
    paths_.insert(trimmed.toString());
    hashes_.insert(qHash(trimmed));
}

void RemovedPaths::addSized(const QString& path, qint64 bytes)
{
    add(path);
    const QStringView trimmed = withoutTrailingSlash(path);
    // A path without a positive size is still covered; it only has no bytes to report.
    if (bytes > 0 && trimmed.startsWith(QLatin1Char('/')))
        sizes_.insert(trimmed.toString(), bytes);
}

void RemovedPaths::addContentsOf(const QString& folder)
{
    const QStringView trimmed = withoutTrailingSlash(folder);
    if (trimmed.startsWith(QLatin1Char('/'))) {
        emptiedFolders_.insert(trimmed.toString());
        hashes_.insert(qHash(trimmed));
    }
}

void RemovedPaths::add(const RemovedPaths& other)
{
    paths_.unite(other.paths_);
    emptiedFolders_.unite(other.emptiedFolders_);
    // For a path in both, the other's size replaces this one's.
    sizes_.insert(other.sizes_);
    hashes_.unite(other.hashes_);
}

bool RemovedPaths::covers(QStringView path) const
{
    if (isEmpty())
        return false;
    QStringView at = withoutTrailingSlash(path);
    if (!at.startsWith(QLatin1Char('/')))
        return false;
    // The path itself, then each folder above it; the root alone is never a removal.
    bool itself = true;
    while (at.size() > 1) {
        // A cheap first test that avoids building a string for most folders; two paths can share a
        // hash, so the sets decide.
        if (hashes_.contains(qHash(at))) {
            const QString text = at.toString();
            if (paths_.contains(text) || (!itself && emptiedFolders_.contains(text)))
                return true;
        }
        itself = false;
        const qsizetype slash = at.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            return false;
        at.truncate(slash);
    }
    return false;
}

bool RemovedPaths::coversContentsOf(QStringView folder) const
{
    // An emptied folder itself stays: after addContentsOf("/a/b"), covers is true for /a/b/c and
    // false for /a/b, while this is true for /a/b.
    return covers(folder) || emptiedFolders_.contains(withoutTrailingSlash(folder).toString());
}

} // namespace corvane
