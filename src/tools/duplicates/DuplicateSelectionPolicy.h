#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

// How copies are ticked in bulk; the stored text of a case is also its label.
enum class DuplicateSelectionPolicy : std::uint8_t {
    smart,
    keepOldest,
    keepNewest,
    keepShallowest,
    deselectAll,
};

inline constexpr std::array<DuplicateSelectionPolicy, 5> allDuplicateSelectionPolicies{
    DuplicateSelectionPolicy::smart,       DuplicateSelectionPolicy::keepOldest,
    DuplicateSelectionPolicy::keepNewest,  DuplicateSelectionPolicy::keepShallowest,
    DuplicateSelectionPolicy::deselectAll,
};

QString toString(DuplicateSelectionPolicy policy);
// Exact, case-sensitive; anything else is none.
std::optional<DuplicateSelectionPolicy> duplicateSelectionPolicyFromString(QStringView text);

size_t qHash(DuplicateSelectionPolicy policy, size_t seed = 0) noexcept;

} // namespace corvane
