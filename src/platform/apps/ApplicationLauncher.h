#pragma once

#include <QString>

#include <optional>

namespace corvane {

// Opens the application of a bundle again, in the background: the executable its Info.plist
// names in Contents/MacOS, run directly with no arguments (never through a shell), detached
// from this program. Returns why it could not, or none once the program has started.
std::optional<QString> launchApplicationBundle(const QString& bundlePath);

} // namespace corvane
