#pragma once

#include <QTimeZone>

class QDateTime;
class QString;

namespace corvane {

class UserDefaults;

// What the Developer Files folder says about the last scan, and how full its bar stands.
namespace CompilingFolder {

// Written by the page when its own scan completes.
inline constexpr char kLastScanDateKey[] = "developerFiles.lastScan.date";
inline constexpr char kLastScanBytesKey[] = "developerFiles.lastScan.bytes";

// "never checked" without a stored date (or with a value of another type under its key);
// otherwise the stored size, " · " and the day phrase of the stored date.
QString lastScanTag(const QDateTime& now, const UserDefaults& defaults,
                    const QTimeZone& zone = QTimeZone::systemTimeZone());

// The share of the bar's track a known scan fraction fills: at least 4 %, at most all of it;
// a fraction that is not a number fills the least.
double barFill(double fraction);

// "3 GB cleared", the done note and the picture's label when it is done.
QString clearedText(qint64 freedBytes);

} // namespace CompilingFolder
} // namespace corvane
