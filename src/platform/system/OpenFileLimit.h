#pragma once

#include <cstdint>
#include <optional>

namespace corvane {

// The soft limit of open descriptors of this process; none when it cannot be read. An
// unlimited soft limit reads as the largest value.
std::optional<std::uint64_t> openFileSoftLimit();

} // namespace corvane
