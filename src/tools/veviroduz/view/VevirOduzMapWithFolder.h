#pragma once

#include "tools/veviroduz/VevirOduzMapHandle.h"

#include <QString>

#include <optional>

namespace corvane {

// The map with the folder at `relativePath` as `folder` holds it now: the nodes below it are
// `folder`'s (whose root is that folder), its figures are `folder`'s root's, and every folder
// above it gains or loses the difference. A folder the map lacks is added when its parent is
// mapped, being newer than the scan; none when its parent is not mapped either. In memory, the
// removal mark not carried over. Safe on any thread.
std::optional<VevirOduzMapHandle> vevirOduzMapWithFolder(const VevirOduzMapHandle& map, const QString& relativePath,
                                                         const VevirOduzMapHandle& folder);

} // namespace corvane
