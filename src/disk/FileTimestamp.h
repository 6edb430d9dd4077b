#pragma once

#include <QtGlobal>

#include <compare>
#include <optional>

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

// The date stamp the fingerprint cache keys carry: the date as a double of seconds since
// 2001-01-01, taken as its raw IEEE-754 bits (so the key keeps every bit of the date); 0 without
// a date.
quint64 fingerprintKeyDateStamp(const std::optional<FileTimestamp>& date);

} // namespace corvane
