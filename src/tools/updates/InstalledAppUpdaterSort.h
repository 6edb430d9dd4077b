#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

struct InstalledAppUpdateCandidate;

// The orders the update cards can be listed in. The text of a case is its name; the Updates
// page starts with `lastOpened`.
enum class InstalledAppUpdaterSort : std::uint8_t {
    lastOpened,
    name,
    releaseDate,
    updateSize,
};

inline constexpr std::array<InstalledAppUpdaterSort, 4> allInstalledAppUpdaterSorts{
    InstalledAppUpdaterSort::lastOpened,
    InstalledAppUpdaterSort::name,
    InstalledAppUpdaterSort::releaseDate,
    InstalledAppUpdaterSort::updateSize,
};

QString toString(InstalledAppUpdaterSort sort);
// Exact, case-sensitive; anything else is none.
std::optional<InstalledAppUpdaterSort> installedAppUpdaterSortFromString(const QString& rawValue);

size_t qHash(InstalledAppUpdaterSort sort, size_t seed = 0) noexcept;

// Whether `first` is listed before `second` under `sort`: dates newest first and sizes largest
// first (a missing one counting as the distant past or 0), ties by name; names in the standard
// order. Meant for a stable sort: candidates where neither comes first keep their order.
bool updateCandidatePrecedes(InstalledAppUpdaterSort sort, const InstalledAppUpdateCandidate& first,
                             const InstalledAppUpdateCandidate& second);

} // namespace corvane
