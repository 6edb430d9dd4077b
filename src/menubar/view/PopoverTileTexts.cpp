/*
 * Makes the words and figures of the popover's tiles and footer from readings that may be absent.
 * Each tile function returns a TileFigure, with a dash or a waiting text where there is no
 * reading. Byte counts go through formatByteCount and are then split, so a tile can set number and
 * unit apart. TileFigure is filled by position and its first four fields are texts, so swapping
 * two would still compile.
 */
#include "menubar/view/PopoverTileTexts.h"

#include "platform/foundation/ByteCountFormatter.h"

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

const QString& popoverDash()
{
    static const QString dash = QStringLiteral("\u2014");
    return dash;
}

const QString& popoverMeasuring()
{
    static const QString measuring = QStringLiteral("Measuring\u2026");
    return measuring;
}

// "1.2 MB/s": the count's number, a blank and its unit, per second.
QString popoverRateText(double bytesPerSecond)
{
    const ByteCountParts parts = splitByteCount(wholeBytesPerSecond(bytesPerSecond));
    return (parts.unit.isEmpty() ? parts.number : parts.number + QLatin1Char(' ') + parts.unit) + QStringLiteral("/s");
}

} // namespace

// Divides by 1024^3, so 1610612736 bytes with one decimal gives "1.5". asprintf writes a decimal
// point whatever the locale.
QString gigabytesText(qint64 bytes, int decimals)
{
    return QString::asprintf("%.*f", decimals, double(bytes) / 1073741824.0);
}

// "12.3 GB" gives "12.3" and "GB". isSpace also matches a no-break space, so the split holds if
// the formatter uses one. Text without a blank gives an empty unit, and blank text gives a dash.
ByteCountParts splitByteCount(qint64 bytes)
{
    const QString text = formatByteCount(bytes);
    qsizetype at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && text.at(at).isSpace())
            ++at;
    };
    skipBlanks();
    const qsizetype numberStart = at;
    while (at < text.size() && !text.at(at).isSpace())
        ++at;
    const QString number = text.mid(numberStart, at - numberStart);
    if (number.isEmpty())
        return {popoverDash(), QString()};
    skipBlanks();
    // At most one split: the unit keeps whatever follows the first run of blanks.
    return {number, text.mid(at)};
}

QString batteryFigureSuffix(bool isCharging, bool isOnPower, std::optional<int> minutesLeft)
{
    // Charging wins over merely being on power, and the time left is shown only when neither
    // holds. 135 minutes gives "2:15 left" and 5 gives "0:05 left".
    if (isCharging)
        return QStringLiteral("% \u00B7 charging");
    if (isOnPower)
        return QStringLiteral("% \u00B7 on power");
    if (!minutesLeft)
        return QStringLiteral("%");
    return QStringLiteral("% \u00B7 ") + QString::asprintf("%d:%02d", *minutesLeft / 60, *minutesLeft % 60)
        + QStringLiteral(" left");
}

QString gpuCaption(std::optional<double> gpuPercent, bool hasReading)
{
    if (!gpuPercent)
        return hasReading ? QStringLiteral("Load not reported") : popoverMeasuring();
    // Each limit belongs to the band above it: 4.9 is idle, 5 is light, 39.9 is light and 40 is
    // busy.
    if (*gpuPercent < 5)
        return QStringLiteral("Idle");
    if (*gpuPercent < 40)
        return QStringLiteral("Light");
    return QStringLiteral("Busy");
}

qint64 wholeBytesPerSecond(double bytesPerSecond)
{
    // Written as a negation so that NaN, which fails every comparison, gives 0 as negative rates
    // do.
    if (!(bytesPerSecond > 0))
        return 0;
    // The largest double below 2^63, so the conversion never overflows.
    constexpr double largest = 9223372036854774784.0;
    return qint64(std::trunc(std::min(bytesPerSecond, largest)));
}

QString networkDetailText(double downloadBytesPerSecond, double uploadBytesPerSecond)
{
    return QStringLiteral("\u2193 ") + popoverRateText(downloadBytesPerSecond) + QStringLiteral(" \u00B7 \u2191 ")
        + popoverRateText(uploadBytesPerSecond);
}

QString wholePercentText(double percent)
{
    // NaN is caught first because clamp would pass it through. The clamp turns infinities into
    // finite numbers, and round takes halves away from zero, so 12.5 gives "13".
    if (std::isnan(percent))
        return QStringLiteral("0");
    return QString::number(std::round(std::clamp(percent, -1e15, 1e15)), 'f', 0);
}

QString figureLineText(const QString& value, const QString& unit)
{
    if (unit.isEmpty())
        return value;
    // Battery suffixes such as "% · charging" start with the sign too, so they join without a
    // blank: "80% · charging". Other units get one, as in "12.3 GB free".
    if (unit.startsWith(QLatin1Char('%')))
        return value + unit;
    return value + QLatin1Char(' ') + unit;
}

TileFigure cpuTileFigure(std::optional<double> cpuPercent, const QString& caption)
{
    // The unit stays when there is no reading, so the joined figure is a dash followed by "%".
    return {cpuPercent ? wholePercentText(*cpuPercent) : popoverDash(), QStringLiteral("%"), caption, {}, false};
}

TileFigure memoryTileFigure(std::optional<MemoryFigures> memory, const QString& leaderName)
{
    const QString detail = leaderName.isEmpty() ? popoverMeasuring() : leaderName + QStringLiteral(" uses the most");
    const QString action = QStringLiteral("Optimize");
    if (!memory)
        return {popoverDash(), QString(), detail, action, false};
    // The total goes into the unit, so the joined figure reads like "9.3 / 16 GB".
    return {gigabytesText(memory->usedBytes, 1),
            QStringLiteral("/ ") + gigabytesText(memory->totalBytes, 0) + QStringLiteral(" GB"), detail, action, false};
}

TileFigure diskTileFigure(std::optional<DiskFigures> disk)
{
    const QString action = QStringLiteral("Free up");
    if (!disk)
        return {popoverDash(), QString(), QStringLiteral("Reading\u2026"), action, false};
    const ByteCountParts free = splitByteCount(disk->availableBytes);
    return {free.number, free.unit + QStringLiteral(" free"), QStringLiteral("of ") + formatByteCount(disk->totalBytes),
            action, false};
}

TileFigure networkTileFigure(std::optional<NetworkRates> rates)
{
    const QString action = QStringLiteral("Test speed");
    if (!rates)
        return {popoverDash(), QString(), popoverMeasuring(), action, false};
    // Added before the fractions are dropped, so the total can exceed the sum of the two rates in
    // the detail: 0.6 and 0.6 count as 1 together but as 0 each.
    const double sum = rates->downloadBytesPerSecond + rates->uploadBytesPerSecond;
    const ByteCountParts total = splitByteCount(wholeBytesPerSecond(sum));
    return {total.number, total.unit + QStringLiteral("/s"),
            networkDetailText(rates->downloadBytesPerSecond, rates->uploadBytesPerSecond), action, false};
}

TileFigure batteryTileFigure(const BatteryFigures& battery, const QString& busiestName)
{
    // With no busiest app the detail is a single blank, not an empty string. The alert includes 20
    // percent itself and is off at 21, and on power it stays off at any charge.
    return {QString::number(battery.percent),
            batteryFigureSuffix(battery.isCharging, battery.isOnPower, battery.minutesLeft),
            busiestName.isEmpty() ? QStringLiteral(" ") : QStringLiteral("Using most: ") + busiestName,
            {},
            battery.percent <= 20 && !battery.isOnPower};
}

TileFigure powerTileFigure(bool lowPowerModeEnabled)
{
    return {QStringLiteral("Plugged in"),
            QString(),
            lowPowerModeEnabled ? QStringLiteral("Low Power Mode is on") : QStringLiteral("No battery"),
            {},
            false};
}

TileFigure gpuTileFigure(std::optional<double> gpuPercent, bool hasReading)
{
    // The caption gets the unrounded load, so 4.6 shows "5" and still reads as idle.
    return {gpuPercent ? wholePercentText(*gpuPercent) : popoverDash(),
            QStringLiteral("%"),
            gpuCaption(gpuPercent, hasReading),
            {},
            false};
}

FooterStatus footerStatus(qint64 clearedThisMonth, std::optional<qint64> availableBytes)
{
    // Space cleared this month takes precedence over free space. A count of 0 or less falls
    // through, and with no free figure either, all three parts are empty.
    if (clearedThisMonth >= 1)
        return {QStringLiteral("Cleared "), formatByteCount(clearedThisMonth), QStringLiteral(" this month")};
    if (availableBytes)
        return {QString(), formatByteCount(*availableBytes), QStringLiteral(" free on Macintosh HD")};
    return {};
}

} // namespace corvane
