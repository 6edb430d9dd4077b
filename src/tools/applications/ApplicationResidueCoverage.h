#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

// How one kind of place was covered by the check of what an application left behind. The
// stored text of a case is its name.
enum class ApplicationResidueCoverage : std::uint8_t {
    inspected, // looked at
    excluded, // outside what the check looks at
    unavailable, // cannot be looked at
};

inline constexpr std::array<ApplicationResidueCoverage, 3> allApplicationResidueCoverages{
    ApplicationResidueCoverage::inspected,
    ApplicationResidueCoverage::excluded,
    ApplicationResidueCoverage::unavailable,
};

QString toString(ApplicationResidueCoverage coverage);
// Exact, case-sensitive; anything else is none.
std::optional<ApplicationResidueCoverage> applicationResidueCoverageFromString(const QString& rawValue);

} // namespace corvane
