/*
 * Turns the latest scan progress into the totals, texts and bar fraction of the scanning face.
 * Nothing is remembered between calls, so the caller keeps the last fraction and passes it back in
 * for the next one.
 */
#include "tools/largefiles/view/LargeOldScanningRules.h"

#include "platform/foundation/CountPhrase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvane {

namespace {

qint64 largeOldScanningSum(qint64 total, qint64 value)
{
    qint64 sum = 0;
    if (!__builtin_add_overflow(total, value, &sum))
        return sum;
    // An addition overflows only when both numbers have the same sign, so the sign of `value`
    // tells which limit was passed.
    return value > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

} // namespace

LargeOldScanTotals largeOldScanTotals(const std::optional<ScanProgress>& progress)
{
    LargeOldScanTotals totals;
    // Before the first progress both totals stay at their zero defaults.
    if (!progress)
        return totals;
    for (const ScanFinding& finding : progress->findings) {
        totals.bytes = largeOldScanningSum(totals.bytes, finding.bytes);
        totals.files = largeOldScanningSum(totals.files, finding.itemCount);
    }
    return totals;
}

QString largeOldScanDetail(qint64 foundFiles, qint64 scannedCount, const QLocale& locale)
{
    const QString checked =
        QStringLiteral(" \u00B7 ") + groupedCount(scannedCount, locale) + QStringLiteral(" checked");
    if (foundFiles > 0) {
        return QStringLiteral("in ") + groupedCount(foundFiles, locale)
            + (foundFiles == 1 ? QStringLiteral(" file") : QStringLiteral(" files")) + checked;
    }
    return QStringLiteral("looking for files over 50 MB") + checked;
}

QString largeOldScanLocation(const std::optional<ScanProgress>& progress)
{
    return progress ? progress->currentCategory : QStringLiteral("Starting\u2026");
}

double largeOldNextFraction(double lastFraction, std::optional<double> fraction)
{
    if (!fraction || std::isnan(*fraction))
        return lastFraction;
    // With 0.6 shown, a new 0.4 keeps 0.6 and a new 0.7 moves the bar on.
    return std::max(lastFraction, *fraction);
}

} // namespace corvane
