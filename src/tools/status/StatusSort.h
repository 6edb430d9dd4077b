#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace corvane {

// What the Status page orders its apps by.
enum class StatusSort { cpu, memory };

// Every key, in this order.
const std::array<StatusSort, 2>& allStatusSorts();

// "cpu", "memory".
QString toString(StatusSort sort);
// Exact, case-sensitive; any other text gives none.
std::optional<StatusSort> statusSortFromString(QStringView text);

} // namespace corvane
