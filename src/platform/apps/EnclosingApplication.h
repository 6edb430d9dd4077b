#pragma once

#include <QString>

#include <optional>

namespace corvane {

// The application bundle a file lies in: the path up to the first component, from the root,
// whose name ends in ".app" in any letter case, after "." and ".." are resolved. The outermost
// bundle wins, so a helper app inside another app belongs to the outer one. None for a path
// that is not absolute or that crosses no such component. The disk is not looked at.
std::optional<QString> enclosingApplicationPath(const QString& absolutePath);

} // namespace corvane
