#pragma once

#include "menubar/WeeklySpaceChange.h"
#include "menubar/WeeklySpaceEntry.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QTimeZone;

namespace corvane {

class HostFullDiskAccessChecker;
class UserDefaults;
class VevirOduzDirectoryReading;

// Once a day, how much space the startup volume had free and how large the eight places were;
// and from that, what the past week did to the disk. Kept in the user defaults as UTF-8 JSON
// data; nothing is held in memory. The calendar is a time zone: days start at its local
// midnight, or at the first time of the day where a clock change skips midnight.
namespace WeeklySpaceLog {

inline QString defaultsKey()
{
    return QStringLiteral("menuBar.weeklySpace");
}

// Entries older than this before today are dropped when a day is recorded.
inline constexpr qint64 keptSeconds = 3'024'000; // 35 days

// Places that grew by less since the baseline are not growers.
inline constexpr qint64 growerThresholdBytes = 100'000'000;

using PlaceSizes = QMap<WeekPlace, qint64>;

// The stored entries in stored order; none when absent or unreadable in any part. Changes nothing.
QList<WeeklySpaceEntry> load(const UserDefaults& defaults);

// The stored form: a compact JSON array of {"day", "freeBytes", "places"} objects, the day in
// seconds since 2001-01-01, the places as alternating names and byte counts.
QByteArray encode(const QList<WeeklySpaceEntry>& entries);
// Every entry, or none at all when any part is missing, of another type or unknown.
std::optional<QList<WeeklySpaceEntry>> decode(const QByteArray& data);

// The places' sizes (blocking): only the developer folders without Full Disk Access.
PlaceSizes measurePlaces(const QString& home, bool fullDiskAccess);

using PlaceMeasuring = std::function<PlaceSizes(const QString& home, bool fullDiskAccess)>;

// Adds today's entry unless the log already ends with one. GUI thread: the places are measured
// on a low-priority worker, and the log is read again and written back on the GUI thread, so
// a recording that finished meanwhile is never written twice. The future ends once that is
// done; cancelling it stops nothing. `defaults` must live on the GUI thread; if it goes first,
// nothing is written.
QFuture<void> record(qint64 freeBytes, const QDateTime& now, UserDefaults& defaults, const QTimeZone& calendar,
                     const QString& home, bool fullDiskAccess, const PlaceMeasuring& measure = measurePlaces);

// The application's recording: the checker's home folder, and its Full Disk Access answer asked
// on the worker, only on a day that is measured.
QFuture<void> record(qint64 freeBytes, const QDateTime& now, UserDefaults& defaults, const QTimeZone& calendar,
                     const HostFullDiskAccessChecker& access);

// The past week, with the live free figure when one is known; none while no entry lies
// before today. Pure.
std::optional<WeeklySpaceChange> change(const QList<WeeklySpaceEntry>& entries, std::optional<qint64> currentFreeBytes,
                                        const QDateTime& now, const QTimeZone& calendar);

// One day per pair of neighbouring entries (sorted by day): the later day and the free space
// lost between them.
QList<WeeklySpaceChange::Day> dailyUsage(const QList<WeeklySpaceEntry>& sortedEntries);

// The allocated bytes below a folder (a link to one is followed), each entry once per link;
// none when it is missing, not a folder or cannot be listed. A folder further down that cannot
// be listed adds nothing. Blocking.
std::optional<qint64> allocatedSize(const QString& folder);
// The same through another directory reader.
std::optional<qint64> allocatedSize(const QString& folder, std::shared_ptr<const VevirOduzDirectoryReading> reader);

// The start of the local day of `date` in the calendar.
QDateTime startOfDay(const QDateTime& date, const QTimeZone& calendar);

} // namespace WeeklySpaceLog

} // namespace corvane
