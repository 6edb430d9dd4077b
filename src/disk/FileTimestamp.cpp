#include "disk/FileTimestamp.h"

#include <QDateTime>
#include <QTimeZone>

namespace corvane {

QDateTime FileTimestamp::toDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000 + nanoseconds / 1000000, QTimeZone::utc());
}

} // namespace corvane
