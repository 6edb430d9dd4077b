#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {
class VevirOduzDirectoryReading;
}

namespace corvane::junk {

// The names of the folders inside `path` that are real folders (no links) and not hidden, in
// listing order; none when it cannot be listed.
std::optional<QStringList> visibleSubfolderNames(const VevirOduzDirectoryReading& reader, const QString& path);

} // namespace corvane::junk
