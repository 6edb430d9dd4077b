#include "disk/FileTimestamp.h"

#include "platform/foundation/ReferenceDate.h"

#include <QDateTime>
#include <QTimeZone>

#include <bit>

namespace corvane {

QDateTime FileTimestamp::toDateTime() const
{
    // Qt::UTC keeps the value inline; a time zone object costs two allocations per date.
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000 + nanoseconds / 1000000, Qt::UTC);
}

bool withinOneMillisecond(const FileTimestamp& left, const FileTimestamp& right)
{
    const long double difference = static_cast<long double>(left.seconds - right.seconds) * 1e9L
        + static_cast<long double>(left.nanoseconds - right.nanoseconds);
    return difference > -1e6L && difference < 1e6L;
}

quint64 fingerprintKeyDateStamp(const std::optional<FileTimestamp>& date)
{
    if (!date)
        return 0;
    const double seconds = static_cast<double>(date->seconds - referenceDateMilliseconds / 1000)
        + static_cast<double>(date->nanoseconds) / 1e9;
    return std::bit_cast<quint64>(seconds);
}

FileTimestamp FileTimestamp::fromDateTime(const QDateTime& date)
{
    const qint64 milliseconds = date.toMSecsSinceEpoch();
    // Whole seconds rounded down, so the nanoseconds stay within 0 and a second before 1970 too.
    qint64 seconds = milliseconds / 1000;
    qint64 rest = milliseconds % 1000;
    if (rest < 0) {
        --seconds;
        rest += 1000;
    }
    return FileTimestamp{seconds, static_cast<qint32>(rest * 1'000'000)};
}

} // namespace corvane
