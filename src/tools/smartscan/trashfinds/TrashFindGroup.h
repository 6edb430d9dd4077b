#pragma once

#include <cstdint>

namespace corvane {

// The finder that found a trash find, in the order the scan runs them.
enum class TrashFindGroup : std::uint8_t {
    projectBuild,
    installer,
    editorExtension,
    deviceSupport,
    androidNDK,
    toolLeftover,
};

} // namespace corvane
