#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace corvane {

// What the system's service management says of a background item.
enum class BackgroundItemStatus { enabled, disabled, approvalRequired, unavailable };

// The case names, "enabled" and so on.
QString toString(BackgroundItemStatus status);
// Exact, case-sensitive; any other text gives none.
std::optional<BackgroundItemStatus> backgroundItemStatusFromString(QStringView text);

// The status of a legacy item from service management's answer: 0 not registered, 1 enabled,
// 2 requires approval; 3 (not found) and anything else is unavailable.
BackgroundItemStatus backgroundItemStatusFromServiceManagement(int status);

} // namespace corvane
