#pragma once

#include <cstdint>

namespace corvane {

// The kind of a listed entry.
enum class VevirOduzEntryType : std::uint8_t {
    file,
    directory,
    symbolicLink,
    other,
};

} // namespace corvane
