#include "menubar/view/WeekTexts.h"

#include "platform/foundation/ByteCountFormatter.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <limits>

namespace corvane {
namespace {

// Six days: closer than that, a weekday names the day without doubt.
constexpr qint64 weekdayPhraseSeconds = 518'400;

// The share of the strip a day stands for before the minimums are taken out.
double dayStripShare(qint64 used, qint64 total)
{
    return used > 0 ? double(used) / double(total) : 0.04;
}

} // namespace

QString weekSincePhrase(const QDateTime& since, const QDateTime& now, const QLocale& locale)
{
    const QDate day = since.toLocalTime().date();
    if (since.secsTo(now) < weekdayPhraseSeconds)
        return locale.dayName(day.dayOfWeek(), QLocale::LongFormat);
    // The locale's short date tells whether the day comes before the month.
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    const bool dayFirst = shortFormat.indexOf(QLatin1Char('d')) < shortFormat.indexOf(QLatin1Char('M'));
    return locale.toString(day, dayFirst ? QStringLiteral("d MMM") : QStringLiteral("MMM d"));
}

WeekDeltaText weekDeltaText(qint64 freeDelta)
{
    const bool freed = freeDelta >= 0;
    const qint64 magnitude = freed
        ? freeDelta
        : (freeDelta == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max() : -freeDelta);
    return {formatByteCount(magnitude), freed ? QStringLiteral(" freed") : QStringLiteral(" used"), freed};
}

QString dayLabel(const WeeklySpaceChange::Day& day, const QLocale& locale)
{
    QString label = locale.dayName(day.day.toLocalTime().date().dayOfWeek(), QLocale::ShortFormat);
    if (day.usedBytes < 1)
        return label;
    label += QStringLiteral(" \u00B7 ");
    if (day.usedBytes < 100'000'000)
        return label + formatByteCount(day.usedBytes);
    const double gigabytes = double(day.usedBytes) / 1e9;
    // Two significant digits turn into an exponent ("1e+02") once they round to 100.
    if (gigabytes >= 99.5)
        return label + QString::asprintf("%.0f GB", gigabytes);
    return label + QString::asprintf("%.2g GB", gigabytes);
}

QList<double> dayStripWidths(const QList<WeeklySpaceChange::Day>& days, double available)
{
    QList<double> widths;
    if (days.isEmpty())
        return widths;
    const auto count = double(days.size());
    const double room = std::max(0.0, available - (count - 1) * dayStripGap);
    qint64 total = 0;
    for (const WeeklySpaceChange::Day& day : days) {
        const qint64 used = std::max<qint64>(0, day.usedBytes);
        total = used > std::numeric_limits<qint64>::max() - total ? std::numeric_limits<qint64>::max() : total + used;
    }
    total = std::max<qint64>(total, 1);
    const double rest = room - count * daySegmentMinimum;
    if (rest < 0) {
        widths.fill(room / count, days.size());
        return widths;
    }
    double shares = 0;
    for (const WeeklySpaceChange::Day& day : days)
        shares += dayStripShare(day.usedBytes, total);
    // The quiet days' shares come on top of the busy days' whole: together they may pass the
    // strip, and are then scaled to fit it.
    const double scale = 1 / std::max(1.0, shares);
    for (const WeeklySpaceChange::Day& day : days)
        widths << daySegmentMinimum + rest * dayStripShare(day.usedBytes, total) * scale;
    return widths;
}

DayBarTone dayBarTone(qsizetype index, qsizetype count)
{
    if (index == count - 1)
        return DayBarTone::strong;
    if (index == count - 2)
        return DayBarTone::previous;
    return DayBarTone::earlier;
}

} // namespace corvane
