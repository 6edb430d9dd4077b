#include "platform/foundation/RelativeDateTimePhrase.h"

#include <QDateTime>
#include <QString>

#include <cstdlib>

namespace corvane {

namespace {

struct Unit {
    const char* singular;
    const char* plural;
    const char* previous; // the named form one unit back, or null
    const char* next; // one unit ahead
};

QString phrase(qint64 count, bool past, const Unit& unit)
{
    if (count == 1 && (past ? unit.previous : unit.next))
        return QString::fromLatin1(past ? unit.previous : unit.next);
    const QString amount =
        QString::number(count) + QLatin1Char(' ') + QString::fromLatin1(count == 1 ? unit.singular : unit.plural);
    return past ? amount + QStringLiteral(" ago") : QStringLiteral("in ") + amount;
}

// Whole calendar months from `earlier` to `later`, a month counting only once its day is reached.
int monthsBetween(const QDate& earlier, const QDate& later)
{
    int months = (later.year() - earlier.year()) * 12 + later.month() - earlier.month();
    if (later.day() < earlier.day())
        --months;
    return months;
}

} // namespace

QString relativeDateTimePhrase(const QDateTime& date, const QDateTime& now)
{
    const bool past = date <= now;
    const QDateTime earlier = past ? date : now;
    const QDateTime later = past ? now : date;
    const qint64 seconds = earlier.secsTo(later);
    if (seconds < 1)
        return QStringLiteral("now");
    if (seconds < 60)
        return phrase(seconds, past, {"second", "seconds", nullptr, nullptr});
    if (seconds < 3600)
        return phrase(seconds / 60, past, {"minute", "minutes", nullptr, nullptr});
    const QDate from = earlier.toLocalTime().date();
    const QDate to = later.toLocalTime().date();
    const qint64 days = from.daysTo(to);
    if (days < 1)
        return phrase(seconds / 3600, past, {"hour", "hours", nullptr, nullptr});
    const int months = monthsBetween(from, to);
    if (months >= 12)
        return phrase(months / 12, past, {"year", "years", "last year", "next year"});
    if (months >= 1)
        return phrase(months, past, {"month", "months", "last month", "next month"});
    if (days >= 7)
        return phrase(days / 7, past, {"week", "weeks", "last week", "next week"});
    return phrase(days, past, {"day", "days", "yesterday", "tomorrow"});
}

} // namespace corvane
