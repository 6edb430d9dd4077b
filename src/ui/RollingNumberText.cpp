#include "ui/RollingNumberText.h"

#include "platform/foundation/ByteCountFormatter.h"

#include <QLocale>

#include <cmath>

namespace corvane {
namespace {

// 2^63: the first whole number past the signed 64-bit range, exact as a double.
constexpr double kPastInt64 = 9223372036854775808.0;

} // namespace

QString rollingNumberText(double value, RollingNumberFormat format, const QLocale& locale)
{
    const double whole = std::round(value);
    if (!std::isfinite(whole) || whole < -kPastInt64 || whole >= kPastInt64)
        return QStringLiteral("\u2014");
    const qint64 number = qint64(whole);
    if (format == RollingNumberFormat::bytes)
        return formatByteCount(number);
    QLocale grouped = locale;
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(number);
}

} // namespace corvane
