#include "platform/foundation/RelativeDateTimePhrase.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <algorithm>

namespace corvane {

namespace {

// How many whole steps fit from `from` to `to`, and the date after them.
template <typename Step>
qint64 wholeSteps(QDateTime& from, const QDateTime& to, Step step)
{
    qint64 count = 0;
    // Called with at most a month of days, so the count stays small.
    while (true) {
        const QDateTime next = step(from, count + 1);
        if (next > to)
            break;
        ++count;
    }
    from = step(from, count);
    return count;
}

QString ago(qint64 count, const char* unit)
{
    return QStringLiteral("%1 %2%3 ago")
        .arg(count)
        .arg(QLatin1String(unit), count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

QString relativeDateTimePhrase(const QDateTime& date, const QDateTime& now)
{
    if (!date.isValid() || !now.isValid() || date >= now)
        return QStringLiteral("now");
    // A local time asks the C library for its offset at every comparison, which reads the
    // zone's file again each time; the same zone as a time zone answers from what it read once.
    const QTimeZone zone = now.timeZone();
    QDateTime from = date.toTimeZone(zone);
    const QDateTime to = now.timeSpec() == Qt::LocalTime ? now.toTimeZone(zone) : now;

    // Whole years and months by the calendar, then the rest by elapsed time.
    const qint64 years = [&] {
        const qint64 guess = std::max<qint64>(0, to.date().year() - from.date().year() - 1);
        QDateTime start = from.addYears(int(guess));
        const qint64 more = wholeSteps(start, to, [](const QDateTime& d, qint64 n) { return d.addYears(int(n)); });
        from = start;
        return guess + more;
    }();
    if (years == 1)
        return QStringLiteral("last year");
    if (years > 1)
        return ago(years, "year");

    const qint64 months = wholeSteps(from, to, [](const QDateTime& d, qint64 n) { return d.addMonths(int(n)); });
    if (months == 1)
        return QStringLiteral("last month");
    if (months > 1)
        return ago(months, "month");

    const qint64 days = wholeSteps(from, to, [](const QDateTime& d, qint64 n) { return d.addDays(n); });
    const qint64 weeks = days / 7;
    if (weeks == 1)
        return QStringLiteral("last week");
    if (weeks > 1)
        return ago(weeks, "week");
    if (days == 1)
        return QStringLiteral("yesterday");
    if (days > 1)
        return ago(days, "day");
    const qint64 seconds = from.secsTo(to);
    if (seconds >= 3600)
        return ago(seconds / 3600, "hour");
    if (seconds >= 60)
        return ago(seconds / 60, "minute");
    return QStringLiteral("now");
}

} // namespace corvane
