#pragma once

#include <QString>
#include <QtGlobal>

class QDateTime;

namespace corvane {

class UserDefaults;

inline QString clearedBytesKey()
{
    return QStringLiteral("menuBar.clearedBytes");
}
inline QString clearedMonthKey()
{
    return QStringLiteral("menuBar.clearedMonth");
}

// The month a date falls in on the user's calendar, as the tally stores it: "2025-3".
QString tallyMonth(const QDateTime& date);

// Adds the bytes of a cleanup to the month's tally; the first cleanup of a new month starts it
// again. Nothing changes for 0 bytes or fewer.
void recordClearedThisMonth(qint64 bytes, const QDateTime& date, UserDefaults& defaults);

// The bytes cleared in the month of the date; 0 when the tally belongs to another month or is
// missing. Never writes: a stale total stays stored until the next cleanup.
qint64 clearedThisMonth(const QDateTime& date, const UserDefaults& defaults);

} // namespace corvane
