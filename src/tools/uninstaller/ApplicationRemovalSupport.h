#pragma once

#include <cstdint>

namespace corvane {

// Whether moving an item to the Trash removes it properly.
enum class ApplicationRemovalSupport : std::uint8_t {
    supported,
    vendorFlowRequired, // the vendor's own removal has to be used
    unsupported,
};

} // namespace corvane
