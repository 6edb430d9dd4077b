#pragma once

#include <QString>

namespace corvane {

// Text naming the volume that holds `path` (links followed), only ever compared with another
// text taken the same way: two places on one volume give equal texts. Throws FileReadError
// when the path cannot be read.
QString volumeIdentifierString(const QString& path);

} // namespace corvane
