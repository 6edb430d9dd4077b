#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

// Whether an item belongs to one application alone. The stored text of a case is its name.
enum class ApplicationExclusivityLevel : std::uint8_t {
    unknown, // cannot be decided
    exclusive, // no other installed application claims it
    shared, // at least one other does
};

inline constexpr std::array<ApplicationExclusivityLevel, 3> allApplicationExclusivityLevels{
    ApplicationExclusivityLevel::unknown,
    ApplicationExclusivityLevel::exclusive,
    ApplicationExclusivityLevel::shared,
};

QString toString(ApplicationExclusivityLevel level);
// Exact, case-sensitive; anything else is none.
std::optional<ApplicationExclusivityLevel> applicationExclusivityLevelFromString(const QString& rawValue);

} // namespace corvane
