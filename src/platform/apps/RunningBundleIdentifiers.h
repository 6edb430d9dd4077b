#pragma once

#include <QSet>
#include <QString>

#include <optional>

namespace corvane {

// The bundle identifiers of the applications running now (this one included when it runs
// from a bundle). None when the process table cannot be read, so callers can tell "nothing
// runs" from "cannot tell".
std::optional<QSet<QString>> readRunningBundleIdentifiers();

} // namespace corvane
