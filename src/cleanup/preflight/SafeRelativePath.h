#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// The pieces of a stored relative path, or none when it cannot be joined to a folder
// safely: empty, starting with "/", or holding an empty, "." or ".." piece (so "a//b",
// "a/" and "./a" are all refused).
std::optional<QStringList> safeRelativePathComponents(const QString& relativePath);

} // namespace corvane
