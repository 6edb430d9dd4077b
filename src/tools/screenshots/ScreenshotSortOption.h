#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

struct ScreenshotItem;

// The orders of the results; the stored text of a case is also its title in the sort menu.
enum class ScreenshotSortOption : std::uint8_t {
    newest, // latest date first, undated last
    oldest, // earliest date first, undated last
    size, // largest allocated size first, then by name
    name, // by name in the standard order
    location, // by path below the root in the standard order
};

inline constexpr std::array<ScreenshotSortOption, 5> allScreenshotSortOptions{
    ScreenshotSortOption::newest, ScreenshotSortOption::oldest,   ScreenshotSortOption::size,
    ScreenshotSortOption::name,   ScreenshotSortOption::location,
};

QString toString(ScreenshotSortOption option);
// Exact, case-sensitive: "Size" is an option, "size" none.
std::optional<ScreenshotSortOption> screenshotSortOptionFromString(QStringView text);

// Whether `first` comes strictly before `second` in the order of `option`. Items equal under it
// have no further order, so lists are sorted stably.
bool screenshotComesBefore(ScreenshotSortOption option, const ScreenshotItem& first, const ScreenshotItem& second);

} // namespace corvane
