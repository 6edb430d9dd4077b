#pragma once

#include <QTimeZone>

class QDateTime;
class QString;

namespace corvane {

class UserDefaults;

// What the AI Clutter folder says on the idle page about the last scan.
namespace AIClutterFolder {

// Where the page keeps the date and byte count of its last scan.
inline constexpr char kLastScanDateKey[] = "aiClutter.lastScan.date";
inline constexpr char kLastScanBytesKey[] = "aiClutter.lastScan.bytes";

// "never checked" without a stored date; otherwise the stored size, " · " and the day
// phrase of the stored date ("1.2 GB · yesterday"), days counted in the zone.
QString idleTag(const QDateTime& now, const UserDefaults& defaults,
                const QTimeZone& zone = QTimeZone::systemTimeZone());

} // namespace AIClutterFolder
} // namespace corvane
