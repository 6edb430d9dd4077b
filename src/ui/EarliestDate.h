#pragma once

#include <QDateTime>
#include <QList>

#include <optional>

namespace corvane {

// The smallest of the dates; none for an empty list. Invalid dates count as no date.
std::optional<QDateTime> earliestDate(const QList<QDateTime>& dates);

} // namespace corvane
