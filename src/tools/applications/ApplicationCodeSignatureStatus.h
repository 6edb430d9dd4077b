#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

// The result of checking a bundle's code signature. The stored text of a case is its name.
enum class ApplicationCodeSignatureStatus : std::uint8_t {
    valid, // the static signature verifies (resources are not re-validated)
    unsigned_, // no signing information could be read; stored as "unsigned"
    invalid, // read, but it does not verify
    unavailable, // the bundle's code cannot be opened for checking
};

inline constexpr std::array<ApplicationCodeSignatureStatus, 4> allApplicationCodeSignatureStatuses{
    ApplicationCodeSignatureStatus::valid,
    ApplicationCodeSignatureStatus::unsigned_,
    ApplicationCodeSignatureStatus::invalid,
    ApplicationCodeSignatureStatus::unavailable,
};

QString toString(ApplicationCodeSignatureStatus status);
// Exact, case-sensitive; anything else is none.
std::optional<ApplicationCodeSignatureStatus> applicationCodeSignatureStatusFromString(const QString& rawValue);

} // namespace corvane
