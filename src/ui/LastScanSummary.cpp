#include "ui/LastScanSummary.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/UserDefaults.h"
#include "ui/RelativeDayPhrase.h"

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {
namespace {

// The stored count is a double; a value no byte count can have (not a number, below zero, beyond
// the 64-bit range) must not wrap into a plausible size, so it reads as none or as the limit.
qint64 wholeByteCount(double bytes)
{
    if (std::isnan(bytes) || bytes <= 0)
        return 0;
    // 2^63 is exact as a double; anything at or above it does not fit.
    constexpr double limit = 9223372036854775808.0;
    if (bytes >= limit)
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(bytes); // toward zero
}

} // namespace

QString lastScanSummary(const UserDefaults& defaults, const QString& dateKey, const QString& bytesKey,
                        const QDateTime& now, const QTimeZone& zone)
{
    const std::optional<QDateTime> date = defaults.dateValue(dateKey);
    if (!date)
        return QStringLiteral("never checked");
    const double bytes = defaults.doubleValue(bytesKey).value_or(0);
    return formatByteCount(wholeByteCount(bytes)) + QStringLiteral(" \u00B7 ") + relativeDayPhrase(*date, now, zone);
}

QString lastScanCountSummary(const UserDefaults& defaults, const QString& dateKey, const QString& countKey,
                             const QString& noun, const QDateTime& now, const QTimeZone& zone)
{
    const std::optional<QDateTime> date = defaults.dateValue(dateKey);
    if (!date)
        return QStringLiteral("never checked");
    const qint64 count = std::max<qint64>(0, defaults.integerValue(countKey).value_or(0));
    return countedNoun(count, noun) + QStringLiteral(" \u00B7 ") + relativeDayPhrase(*date, now, zone);
}

} // namespace corvane
