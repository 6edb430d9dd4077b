#pragma once

#include <cstdint>

namespace corvane {

// Whose rules a removal plan follows.
enum class ApplicationCleanupOperation : std::uint8_t {
    uninstall, // chosen items of one installed application, its bundle among them
    leftoverCleanup, // data that applications no longer installed left in the Library
};

} // namespace corvane
