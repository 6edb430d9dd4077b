#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

// The order of the group list; the stored text of a case is also its label. Ties fall back to
// the name order.
enum class DuplicateSortOption : std::uint8_t {
    size, // largest total first
    name, // display name, standard name order
    copies, // most copies first
    newest, // latest modification first, groups without dates last
};

inline constexpr std::array<DuplicateSortOption, 4> allDuplicateSortOptions{
    DuplicateSortOption::size,
    DuplicateSortOption::name,
    DuplicateSortOption::copies,
    DuplicateSortOption::newest,
};

QString toString(DuplicateSortOption option);
// Exact, case-sensitive: "Date" is `newest`, "date" is none.
std::optional<DuplicateSortOption> duplicateSortOptionFromString(QStringView text);

size_t qHash(DuplicateSortOption option, size_t seed = 0) noexcept;

} // namespace corvane
