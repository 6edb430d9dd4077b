#pragma once

#include <QString>

namespace corvane {

// The path with every symbolic link resolved, read and named by its bytes, so that two names of
// one bundle or executable compare equal whether or not they are UTF-8; the cleaned path itself
// when some part of it cannot be resolved.
QString resolvedPathText(const QString& path);

} // namespace corvane
