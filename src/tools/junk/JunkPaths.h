#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::junk {

// Without ".", ".." or empty pieces and without a trailing "/".
QString standardizedPath(const QString& path);
// The path with one more component.
QString appendingComponent(const QString& path, const QString& component);
// The components of the url strictly below root, both standardized first; none when the url
// is the root itself or not below it.
std::optional<QStringList> relativeComponents(const QString& url, const QString& root);
// The text after the last "." of a name; empty when there is none.
QString pathExtension(const QString& name);
// The name without its last "." and what follows.
QString deletingPathExtension(const QString& name);

} // namespace corvane::junk

namespace corvane {

// The path shown for a junk finding: below the home folder it starts with "~/"; the home
// folder itself and everything elsewhere are shown in full.
QString junkDisplayPath(const QString& path, const QString& homePath);
// The same with the current user's home folder.
QString junkDisplayPath(const QString& path);
// The same for a path and a home folder that are both standardized already.
QString junkDisplayPathOfStandardized(const QString& path, const QString& homePath);

} // namespace corvane
