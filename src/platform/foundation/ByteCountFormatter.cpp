#include "platform/foundation/ByteCountFormatter.h"

#include "platform/foundation/CountPhrase.h"

#include <array>

namespace corvane {

namespace {

constexpr std::array<const char*, 7> unitNames = {"bytes", "KB", "MB", "GB", "TB", "PB", "EB"};

// Whole kilobytes, one decimal for megabytes, two above.
constexpr int fractionDigits(std::size_t unit)
{
    return unit <= 1 ? 0 : (unit == 2 ? 1 : 2);
}

constexpr quint64 powerOf10(int exponent)
{
    quint64 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

__extension__ typedef unsigned __int128 Wide;

// The count in units of `divisor`, rounded half up to `digits` decimals, as a whole number of
// tenths or hundredths. Wide integers keep every 64-bit count exact where a double would not.
quint64 scaledRounded(quint64 magnitude, quint64 divisor, int digits)
{
    const Wide numerator = Wide(magnitude) * powerOf10(digits);
    const Wide quotient = numerator / divisor;
    const Wide remainder = numerator % divisor;
    return static_cast<quint64>(quotient + (remainder * 2 >= divisor ? 1 : 0));
}

QString numberText(quint64 scaled, int digits)
{
    const quint64 scale = powerOf10(digits);
    QString text = QString::number(scaled / scale);
    quint64 fraction = scaled % scale;
    if (fraction == 0)
        return text;
    int shown = digits;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --shown;
    }
    return text + QLatin1Char('.') + QString::number(fraction).rightJustified(shown, QLatin1Char('0'));
}

} // namespace

QString formatByteCount(qint64 bytes, ByteCountFormat format)
{
    if (bytes == 0 && format.allowsNonnumericFormatting)
        return QStringLiteral("Zero KB");

    const bool negative = bytes < 0;
    const quint64 magnitude = negative ? quint64(0) - static_cast<quint64>(bytes) : static_cast<quint64>(bytes);
    const QString sign = negative ? QStringLiteral("-") : QString();

    if (magnitude < 1000)
        return sign + countedNoun(magnitude, QStringLiteral("byte"), QStringLiteral("bytes"));

    const quint64 base = format.style == ByteCountStyle::file ? 1000 : 1024;
    std::size_t unit = 1;
    quint64 divisor = base;
    while (unit + 1 < unitNames.size() && magnitude / divisor >= base) {
        divisor *= base;
        ++unit;
    }
    int digits = fractionDigits(unit);
    quint64 scaled = scaledRounded(magnitude, divisor, digits);
    // Rounding can reach a thousand of this unit ("1000 KB"); that is shown in the next unit.
    if (scaled >= 1000 * powerOf10(digits) && unit + 1 < unitNames.size()) {
        divisor *= base;
        ++unit;
        digits = fractionDigits(unit);
        scaled = scaledRounded(magnitude, divisor, digits);
    }
    return sign + numberText(scaled, digits) + QLatin1Char(' ') + QLatin1String(unitNames[unit]);
}

} // namespace corvane
