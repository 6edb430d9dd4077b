/*
 * Turns the stored scan values, a fraction and a byte count into the texts and bar fill the folder
 * shows.
 */
#include "tools/developer/screens/CompilingFolderTag.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "ui/LastScanSummary.h"

#include <QDateTime>
#include <QString>

#include <algorithm>
#include <cmath>

namespace corvane::CompilingFolder {

QString lastScanTag(const QDateTime& now, const UserDefaults& defaults, const QTimeZone& zone)
{
    return lastScanSummary(defaults, QLatin1String(kLastScanDateKey), QLatin1String(kLastScanBytesKey), now, zone);
}

double barFill(double fraction)
{
    // Comparisons with NaN are false, so below the result would hang on argument order.
    if (std::isnan(fraction))
        return 0.04;
    // 1.7 gives 1.0, 0.5 stays, and 0.01 or -2 gives 0.04.
    return std::max(0.04, std::min(fraction, 1.0));
}

QString clearedText(qint64 freedBytes)
{
    return formatByteCount(freedBytes) + QStringLiteral(" cleared");
}

} // namespace corvane::CompilingFolder
