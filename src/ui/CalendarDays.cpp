/*
 * Compares moments by calendar date once both are moved into the given zone, whatever zones they
 * carry.
 */
#include "ui/CalendarDays.h"

#include <QDateTime>
#include <QTimeZone>

namespace corvane {

bool isSameDay(const QDateTime& a, const QDateTime& b, const QTimeZone& zone)
{
    return a.toTimeZone(zone).date() == b.toTimeZone(zone).date();
}

bool isDayBefore(const QDateTime& a, const QDateTime& b, const QTimeZone& zone)
{
    return a.toTimeZone(zone).date() == b.toTimeZone(zone).date().addDays(-1);
}

qint64 wholeDaysBetween(const QDateTime& from, const QDateTime& to, const QTimeZone& zone)
{
    const QDateTime start = from.toTimeZone(zone);
    const QDateTime end = to.toTimeZone(zone);
    qint64 days = start.date().daysTo(end.date());
    // A begun day is taken back towards zero: 22:00 on the 8th to 23:00 on the 1st gives -7, then
    // -6.
    if (days > 0 && end.time() < start.time())
        --days;
    else if (days < 0 && end.time() > start.time())
        ++days;
    return days;
}

} // namespace corvane
