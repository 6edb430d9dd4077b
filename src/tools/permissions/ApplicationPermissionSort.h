#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace corvane {

// The orders the App Permissions list can be shown in.
enum class ApplicationPermissionSort { name, recentlyChanged };

// Every order, in this order.
const std::array<ApplicationPermissionSort, 2>& allApplicationPermissionSorts();

// "name", "recentlyChanged"; also the order's id.
QString toString(ApplicationPermissionSort sort);
// Exact, case-sensitive; any other text gives none.
std::optional<ApplicationPermissionSort> applicationPermissionSortFromString(QStringView text);

} // namespace corvane
