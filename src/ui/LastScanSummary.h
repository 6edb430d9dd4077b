#pragma once

#include <QTimeZone>

class QDateTime;
class QString;

namespace corvane {

class UserDefaults;

// How a tool's start page tags its last scan, from the date and the byte count (a double) the
// tool stored under the given keys: "never checked" without a stored date, otherwise the size,
// " · " and the day phrase of the date ("1.2 GB · yesterday"), days counted in the zone. A
// stored count beyond the 64-bit range reads as the limit, one below zero or not a number as zero.
QString lastScanSummary(const UserDefaults& defaults, const QString& dateKey, const QString& bytesKey,
                        const QDateTime& now, const QTimeZone& zone = QTimeZone::systemTimeZone());

// The same for a tool whose scan finds no bytes: the stored count of what it checked as a
// counted noun ("12 apps · today"); "never checked" without a stored date. A stored count that
// is not a whole number of at least zero reads as zero.
QString lastScanCountSummary(const UserDefaults& defaults, const QString& dateKey, const QString& countKey,
                             const QString& noun, const QDateTime& now,
                             const QTimeZone& zone = QTimeZone::systemTimeZone());

} // namespace corvane
