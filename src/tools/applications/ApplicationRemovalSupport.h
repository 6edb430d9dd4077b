#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

// Whether moving an item to the Trash removes it properly. The stored text of a case is its
// name.
enum class ApplicationRemovalSupport : std::uint8_t {
    supported,
    vendorFlowRequired, // the vendor's own removal has to be used
    unsupported,
};

inline constexpr std::array<ApplicationRemovalSupport, 3> allApplicationRemovalSupports{
    ApplicationRemovalSupport::supported,
    ApplicationRemovalSupport::vendorFlowRequired,
    ApplicationRemovalSupport::unsupported,
};

QString toString(ApplicationRemovalSupport support);
// Exact, case-sensitive; anything else is none.
std::optional<ApplicationRemovalSupport> applicationRemovalSupportFromString(const QString& rawValue);

} // namespace corvane
