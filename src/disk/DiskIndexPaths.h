#pragma once

#include <QByteArray>

namespace corvane {

// Paths of the disk index are bytes, absolute, and without a trailing slash.

// "/a/b//" → "/a/b"; "/" stays "/".
QByteArray trimmingTrailingSlashes(QByteArray path);

// What a standardized file URL does to its path: "." and empty pieces dropped, ".." taking
// away the piece before it (never above "/"). Links are not resolved.
QByteArray standardizedPathBytes(const QByteArray& path);

// A path a caller hands in: "." and ".." folded away, every symbolic link resolved
// when the path exists, trailing slashes removed.
QByteArray canonicalPathOfRequest(const QByteArray& path);

// A path an event names: links resolved as far as the path exists, so that a folder
// that has just gone still maps onto where it was in the tree.
QByteArray canonicalPath(const QByteArray& path);

// True for the root itself and for every path below it.
bool isWithinRoot(const QByteArray& path, const QByteArray& rootPath);

// "/a/b" → "b"; "/" → "/".
QByteArray lastPathComponent(const QByteArray& path);

// "/a/b" → "/a"; "/a" → "/"; "/" → "".
QByteArray parentPath(const QByteArray& path);

// "/" + name under "/", else path + "/" + name.
QByteArray childPath(const QByteArray& folder, const QByteArray& name);

} // namespace corvane
