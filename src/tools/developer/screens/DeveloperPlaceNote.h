#pragma once

#include <QString>

#include <optional>

namespace corvane {

// The extra line of a place row: only the Maven local repository ".m2/repository" (exactly,
// without a trailing slash or another case) says which of its artifacts go.
std::optional<QString> repositoryNote(const QString& relativePathPrefix);

} // namespace corvane
