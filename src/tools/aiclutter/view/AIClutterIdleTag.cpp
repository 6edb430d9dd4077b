/*
 * Produces the idle page's last-scan text by handing this folder's two stored keys, the time and
 * the zone to lastScanSummary.
 */
#include "tools/aiclutter/view/AIClutterIdleTag.h"

#include "ui/LastScanSummary.h"

#include <QDateTime>
#include <QString>

namespace corvane::AIClutterFolder {

QString idleTag(const QDateTime& now, const UserDefaults& defaults, const QTimeZone& zone)
{
    return lastScanSummary(defaults, QLatin1String(kLastScanDateKey), QLatin1String(kLastScanBytesKey), now, zone);
}

} // namespace corvane::AIClutterFolder
