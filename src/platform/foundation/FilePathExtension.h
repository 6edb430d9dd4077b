#pragma once

#include <QString>

namespace corvane {

// The text after the last "." of a path's last component, as written; empty without one, and
// for a name whose only dot leads it (".profile"). A trailing "/" is not part of the name.
QString filePathExtension(const QString& path);

} // namespace corvane
