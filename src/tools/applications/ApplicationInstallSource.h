#pragma once

#include <cstdint>

namespace corvane {

// Where an installed application came from.
enum class ApplicationInstallSource : std::uint8_t {
    appStore, // the bundle holds a store receipt
    vendor, // no store receipt; the signature could be opened
    unknown, // no store receipt and the signature could not be opened
};

} // namespace corvane
