/*
 * Builds short English texts for a set of conditions, a transfer rate and an uptime, each from its
 * arguments alone. rateText picks the unit and, from 1000 bytes up, leaves the digits to
 * speedNumberText.
 */
#include "tools/status/StatusTexts.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace corvane {

QString attentionLine(bool cpuBusy, bool memoryTight, bool diskNearlyFull, bool runningHot)
{
    QStringList phrases;
    if (cpuBusy)
        phrases.append(QStringLiteral("CPU load is high"));
    if (memoryTight)
        phrases.append(QStringLiteral("memory is tight"));
    if (diskNearlyFull)
        phrases.append(QStringLiteral("the disk is nearly full"));
    if (runningHot)
        phrases.append(QStringLiteral("the Mac is running hot"));
    if (phrases.isEmpty())
        return QStringLiteral("Nothing needs attention.");

    // The last phrase is set apart so that commas join only those before it: "CPU load is high,
    // memory is tight and the Mac is running hot."
    QString line = phrases.takeLast();
    if (!phrases.isEmpty())
        line = phrases.join(QStringLiteral(", ")) + QStringLiteral(" and ") + line;
    // At least one phrase was present, so index 0 exists.
    line[0] = line[0].toUpper();
    return line + QLatin1Char('.');
}

RateText rateText(double bytesPerSecond)
{
    const double rate = bytesPerSecond > 0 ? bytesPerSecond : 0; // also NaN
    // Rounded down, because 999.6 would otherwise show as "1000" bytes.
    if (rate < 1000)
        return {QString::number(std::floor(rate), 'f', 0), QStringLiteral("B/s")};
    if (rate < 1'000'000)
        return {speedNumberText(rate / 1000), QStringLiteral("KB/s")};
    return {speedNumberText(rate / 1'000'000), QStringLiteral("MB/s")};
}

QString speedNumberText(double value)
{
    // Infinity and NaN both read as 0.
    if (!std::isfinite(value))
        value = 0;
    // Formatted as a floating number, so a huge value cannot overflow an integer.
    if (value >= 10)
        return QString::number(std::round(value), 'f', 0);
    // 9.96 prints as "10.0" and is cut to "10", in line with the whole numbers above.
    QString text = QString::asprintf("%.1f", value);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text;
}

QString uptimeText(double seconds)
{
    if (!(seconds > 0))
        seconds = 0;
    const double minutes = std::floor(seconds / 60);
    // Minutes are rounded down but hours and days to the nearest: 5399 seconds read "89 minutes",
    // 5400 read "2 hours", and 47.5 hours already read "2 days". Under a minute shows as "1
    // minute".
    if (minutes <= 89) {
        const double shown = std::max(minutes, 1.0);
        return QString::number(shown, 'f', 0) + (shown == 1 ? QStringLiteral(" minute") : QStringLiteral(" minutes"));
    }
    const double hours = std::round(seconds / 3600);
    if (hours <= 47)
        return QString::number(hours, 'f', 0) + QStringLiteral(" hours");
    return QString::number(std::round(seconds / 86'400), 'f', 0) + QStringLiteral(" days");
}

} // namespace corvane
