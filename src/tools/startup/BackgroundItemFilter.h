#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace corvane {

struct BackgroundItemRecord;

// Which background items a list shows: every one, or those of one kind.
enum class BackgroundItemFilter { all, userAgent, sharedAgent, systemDaemon };

// Every filter, in this order.
const std::array<BackgroundItemFilter, 4>& allBackgroundItemFilters();

// "all", "userAgent", "sharedAgent", "systemDaemon".
QString toString(BackgroundItemFilter filter);
// Exact, case-sensitive; any other text gives none.
std::optional<BackgroundItemFilter> backgroundItemFilterFromString(QStringView text);

// `all` matches every record, every other filter the records of its kind.
bool matches(BackgroundItemFilter filter, const BackgroundItemRecord& record);

} // namespace corvane
