#pragma once

#include <cstdint>
#include <optional>

namespace corvane {

// The process a connection was accepted from, as the kernel named it when it connected.
struct MaintenanceClientProcess {
    std::uint32_t userIdentifier = 0; // effective user id
    std::int64_t processIdentifier = 0;
    // Clock ticks since boot; with the process number it names the process for good. None when
    // it could not be read, and then nothing is authorized for it.
    std::optional<std::uint64_t> startTime;

    bool operator==(const MaintenanceClientProcess&) const = default;
};

} // namespace corvane
