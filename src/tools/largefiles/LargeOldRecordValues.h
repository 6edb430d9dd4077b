#pragma once

#include <QDateTime>
#include <QtGlobal>

#include <optional>

namespace corvane {

struct FileInventoryRecord;

// The size of a record: the larger of its logical and allocated size.
qint64 largeOldFileSize(const FileInventoryRecord& record);

// When a record was last used: its access date, else its modification date, else none.
std::optional<QDateTime> largeOldLastUsedDate(const FileInventoryRecord& record);

// Seconds from the date to the reference date, fractions included; negative for a date in
// the future.
double largeOldAgeInSeconds(const QDateTime& lastUsed, const QDateTime& referenceDate);

inline constexpr double largeOldSecondsPerDay = 86400;

} // namespace corvane
