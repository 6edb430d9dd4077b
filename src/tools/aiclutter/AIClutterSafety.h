#pragma once

#include <cstdint>

namespace corvane {

// Whether a kind of AI clutter comes back by itself ("Rebuilds itself") or its loss is for
// the user to judge ("Your call"). Only the first is ticked by default.
enum class AIClutterSafety : std::uint8_t { rebuilds, yourCall };

} // namespace corvane
