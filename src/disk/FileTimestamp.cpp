#include "disk/FileTimestamp.h"

#include <QDateTime>
#include <QTimeZone>

namespace corvane {

QDateTime FileTimestamp::toDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000 + nanoseconds / 1000000, QTimeZone::utc());
}

bool withinOneMillisecond(const FileTimestamp& left, const FileTimestamp& right)
{
    const long double difference = static_cast<long double>(left.seconds - right.seconds) * 1e9L
        + static_cast<long double>(left.nanoseconds - right.nanoseconds);
    return difference > -1e6L && difference < 1e6L;
}

} // namespace corvane
