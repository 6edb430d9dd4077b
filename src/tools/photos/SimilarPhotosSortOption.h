#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

// The orders of the set list; the stored text of a case is also its title. The direction is
// the view model's.
enum class SimilarPhotosSortOption : std::uint8_t {
    size,
    name,
    date,
};

inline constexpr std::array<SimilarPhotosSortOption, 3> allSimilarPhotosSortOptions{
    SimilarPhotosSortOption::size,
    SimilarPhotosSortOption::name,
    SimilarPhotosSortOption::date,
};

QString toString(SimilarPhotosSortOption option);
// Exact, case-sensitive; anything else is none.
std::optional<SimilarPhotosSortOption> similarPhotosSortOptionFromString(QStringView text);

} // namespace corvane
