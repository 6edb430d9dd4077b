#include "ui/RelativeDayPhrase.h"

#include "platform/foundation/CountPhrase.h"
#include "ui/CalendarDays.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace corvane {

QString relativeDayPhrase(const QDateTime& date, const QDateTime& now, const QTimeZone& zone, const QLocale& locale)
{
    // Dates after now (clock changes, files from another machine) also read as just now. Within
    // the hour the minutes are said: a check made a quarter of an hour ago is not "just now".
    const qint64 seconds = date.secsTo(now);
    if (seconds < 60)
        return QStringLiteral("just now");
    if (seconds < 3600)
        return countedNoun(seconds / 60, QStringLiteral("minute")) + QStringLiteral(" ago");
    if (isSameDay(date, now, zone))
        return QStringLiteral("today");
    if (isDayBefore(date, now, zone))
        return QStringLiteral("yesterday");
    const qint64 days = wholeDaysBetween(date, now, zone);
    if (days < 7)
        return QStringLiteral("this week");
    if (days < 14)
        return QStringLiteral("last week");
    if (days < 31)
        return QStringLiteral("this month");
    return QStringLiteral("in ") + locale.monthName(date.toTimeZone(zone).date().month(), QLocale::LongFormat);
}

} // namespace corvane
