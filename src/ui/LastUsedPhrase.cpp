/*
 * Finds when an application was last opened and words that date for display. The date comes from
 * the file times of the bundle's main executable. lastUsedPhrase picks the wording by calendar day
 * first and by day count after that, and inlineLastUsedPhrase reworks its result for use inside a
 * sentence. A missing date passes through both as no phrase.
 */
#include "ui/LastUsedPhrase.h"

#include "platform/apps/ApplicationBundle.h"
#include "ui/CalendarDays.h"

#include <QFileInfo>
#include <QTimeZone>
#include <QUrl>

namespace corvane {

std::optional<QDateTime> applicationLastOpenedDate(const QUrl& applicationUrl)
{
    if (!applicationUrl.isLocalFile())
        return std::nullopt;
    const std::optional<ApplicationBundle> bundle = ApplicationBundle::open(applicationUrl.toLocalFile());
    if (!bundle)
        return std::nullopt;
    const QString executable = bundle->mainExecutablePath();
    if (executable.isEmpty())
        return std::nullopt;
    // The executable is read only when the application runs. Its access time counts only when
    // later than its last change: a copy, an install or an update sets both to the same moment.
    const QFileInfo info(executable);
    if (!info.isFile())
        return std::nullopt;
    const QDateTime accessed = info.fileTime(QFileDevice::FileAccessTime);
    const QDateTime modified = info.fileTime(QFileDevice::FileModificationTime);
    // Equal times count as never opened, since they show only that the file was written.
    if (!accessed.isValid() || !modified.isValid() || accessed <= modified)
        return std::nullopt;
    return accessed;
}

std::optional<QString> lastUsedPhrase(const std::optional<QDateTime>& date, const QDateTime& now, const QTimeZone& zone,
                                      const QLocale& locale)
{
    if (!date)
        return std::nullopt;
    // The two calendar checks must come before the day count, which would otherwise take today and
    // yesterday into "this week".
    if (isSameDay(*date, now, zone))
        return QStringLiteral("Used today");
    if (isDayBefore(*date, now, zone))
        return QStringLiteral("Used yesterday");
    const qint64 days = wholeDaysBetween(*date, now, zone);
    // Counts up to 6 read as this week, 7 to 13 as last week, 14 to 30 as this month, and from 31
    // the month is named. These are spans of days, so "this month" can mean a day in the previous
    // calendar month.
    if (days < 7)
        return QStringLiteral("Used this week");
    if (days <= 13)
        return QStringLiteral("Used last week");
    if (days <= 30)
        return QStringLiteral("Used this month");
    // The day is taken in the given zone, as month and year can differ there: 31 December 23:30
    // UTC is already January one hour to the east.
    const QDate day = date->toTimeZone(zone).date();
    QString phrase = QStringLiteral("Last opened in ") + locale.monthName(day.month(), QLocale::LongFormat);
    if (day.year() != now.toTimeZone(zone).date().year())
        phrase += QLatin1Char(' ') + QString::number(day.year());
    return phrase;
}

std::optional<QString> inlineLastUsedPhrase(const std::optional<QDateTime>& date, const QDateTime& now,
                                            const QTimeZone& zone, const QLocale& locale)
{
    const std::optional<QString> phrase = lastUsedPhrase(date, now, zone, locale);
    if (!phrase)
        return std::nullopt;
    // This matches the wording built in lastUsedPhrase; if the two drift apart, the long form
    // would only be lowercased. The date holds a value here, because a phrase came back.
    if (phrase->startsWith(QLatin1String("Last opened"))) {
        const QDate day = date->toTimeZone(zone).date();
        const QString month = locale.monthName(day.month(), QLocale::ShortFormat);
        if (day.year() == now.toTimeZone(zone).date().year())
            return QStringLiteral("opened in ") + month;
        return QStringLiteral("opened ") + month + QLatin1Char(' ') + QString::number(day.year());
    }
    QString lowered = *phrase;
    lowered[0] = lowered[0].toLower();
    return lowered;
}

} // namespace corvane
