#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// The pieces of a stored "/"-separated relative path, empty ones dropped.
QStringList relativePathPieces(const QString& relativePath);

// `base` standardised with the pieces of `relativePath` appended, standardised again. Throws
// invalidRelativePath for a path that is empty, absolute or holds "." or ".." pieces; gives
// nothing when the result still leaves `base`, so each service can name that in its own terms.
std::optional<QString> containedPath(const QString& base, const QString& relativePath);

// Whether `path` lies below `folder` and is not `folder` itself, with links resolved on both
// sides as far as they exist (a place not made yet may be asked about). False when a part that
// exists cannot be resolved.
bool liesStrictlyBelow(const QString& path, const QString& folder);

} // namespace corvane
