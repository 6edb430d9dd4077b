#pragma once

#include <QtGlobal>

#include <compare>

class QDateTime;

namespace corvane {

// A file time as the file system keeps it: seconds since 1970 and a nanosecond part.
// Exact and cheap to compare; turned into a QDateTime only when shown or stored.
struct FileTimestamp {
    qint64 seconds = 0;
    qint32 nanoseconds = 0;

    auto operator<=>(const FileTimestamp&) const = default;

    double secondsSince1970() const { return static_cast<double>(seconds) + nanoseconds / 1e9; }
    QDateTime toDateTime() const; // UTC, millisecond precision
    static FileTimestamp fromDateTime(const QDateTime& date); // to the millisecond
};

// Whether two times differ by less than a millisecond: what a fresh check still takes as the
// time it was shown, whatever rounding a date went through on the way.
bool withinOneMillisecond(const FileTimestamp& left, const FileTimestamp& right);

} // namespace corvane
