#pragma once

#include <QString>

#include <array>
#include <optional>

namespace corvane {

// The order of the App Leftovers list: largest first, by name, or most places first.
enum class AppLeftoversSort { size, name, locationCount };

// Every order, in the order they are offered.
std::array<AppLeftoversSort, 3> allAppLeftoversSorts();
// "size", "name", "locationCount".
QString toString(AppLeftoversSort sort);
// None for any other text.
std::optional<AppLeftoversSort> appLeftoversSortFromString(const QString& text);

} // namespace corvane
