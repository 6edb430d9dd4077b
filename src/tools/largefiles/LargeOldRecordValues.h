#pragma once

#include <QDateTime>
#include <QtGlobal>

#include <optional>

namespace corvane {

struct FileInventoryRecord;

// Whose content lives only in the cloud: shown, never ticked, pictured, opened or removed.
bool isCloudOnlyLargeOldFile(const FileInventoryRecord& record);

// The size of a record: the larger of its logical and allocated size.
qint64 largeOldFileSize(const FileInventoryRecord& record);

// When a record was last used: its access date, else its modification date, else none.
std::optional<QDateTime> largeOldLastUsedDate(const FileInventoryRecord& record);

// The same instant in milliseconds since 1970, which is what the rules compare.
std::optional<qint64> largeOldLastUsedMilliseconds(const FileInventoryRecord& record);

// Seconds from the last use to the reference instant, fractions included; negative for a last
// use in the future.
inline double largeOldAgeInSeconds(qint64 lastUsedMilliseconds, qint64 referenceMilliseconds)
{
    return double(referenceMilliseconds - lastUsedMilliseconds) / 1000.0;
}

inline constexpr double largeOldSecondsPerDay = 86400;

} // namespace corvane
