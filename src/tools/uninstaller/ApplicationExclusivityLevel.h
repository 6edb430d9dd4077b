#pragma once

#include <cstdint>

namespace corvane {

// Whether an item belongs to one application alone.
enum class ApplicationExclusivityLevel : std::uint8_t {
    unknown, // cannot be decided
    exclusive, // no other installed application claims it
    shared, // at least one other does
};

} // namespace corvane
