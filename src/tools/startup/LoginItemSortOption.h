#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace corvane {

// The orders the login items can be shown in.
enum class LoginItemSortOption { name, location };

// Every option, in this order.
const std::array<LoginItemSortOption, 2>& allLoginItemSortOptions();

// "name", "location".
QString toString(LoginItemSortOption option);
// Exact, case-sensitive; any other text gives none.
std::optional<LoginItemSortOption> loginItemSortOptionFromString(QStringView text);

} // namespace corvane
