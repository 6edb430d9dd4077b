#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace corvane {

// The orders a list of background items can be shown in.
enum class BackgroundItemSort { name, type, status };

// Every order, in this order.
const std::array<BackgroundItemSort, 3>& allBackgroundItemSorts();

// "name", "type", "status".
QString toString(BackgroundItemSort sort);
// Exact, case-sensitive; any other text gives none.
std::optional<BackgroundItemSort> backgroundItemSortFromString(QStringView text);

} // namespace corvane
