#pragma once

#include <QSet>
#include <QString>

#include <optional>

namespace corvane {

// The bundle identifiers of the applications running at one moment. None when they could
// not be read: then every finding with an owner counts as held by a running application.
using RunningBundleIdentifierSnapshot = std::optional<QSet<QString>>;

} // namespace corvane
