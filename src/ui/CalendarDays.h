#pragma once

#include <QtGlobal>

class QDateTime;
class QTimeZone;

namespace corvane {

// Whether the two moments fall on the same calendar day in the zone.
bool isSameDay(const QDateTime& a, const QDateTime& b, const QTimeZone& zone);

// Whether a falls on the calendar day before b's day in the zone.
bool isDayBefore(const QDateTime& a, const QDateTime& b, const QTimeZone& zone);

// The whole days from one moment to another as a wall calendar counts them: 23:00 on
// the 1st to 22:00 on the 8th is 6 days. Negative when to lies before from.
qint64 wholeDaysBetween(const QDateTime& from, const QDateTime& to, const QTimeZone& zone);

} // namespace corvane
