#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

// The auto-select choices of the results page; the stored text of a case is also its title.
enum class SimilarPhotosSelectionPolicy : std::uint8_t {
    smartly,
    oldest,
    newest,
    smallest,
    largest,
    deselectAll,
};

inline constexpr std::array<SimilarPhotosSelectionPolicy, 6> allSimilarPhotosSelectionPolicies{
    SimilarPhotosSelectionPolicy::smartly, SimilarPhotosSelectionPolicy::oldest,
    SimilarPhotosSelectionPolicy::newest,  SimilarPhotosSelectionPolicy::smallest,
    SimilarPhotosSelectionPolicy::largest, SimilarPhotosSelectionPolicy::deselectAll,
};

QString toString(SimilarPhotosSelectionPolicy policy);
// Exact, case-sensitive; anything else is none.
std::optional<SimilarPhotosSelectionPolicy> similarPhotosSelectionPolicyFromString(QStringView text);

} // namespace corvane
