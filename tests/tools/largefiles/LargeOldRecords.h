#pragma once

#include "storage/FileInventoryRecord.h"
#include "support/TestConstants.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace corvane::test {

// A record of the given size named after its id, with no dates and no content type.
inline FileInventoryRecord largeOldRecord(const QString& id, qint64 size = 0)
{
    FileInventoryRecord record;
    record.id = id;
    record.displayName = id;
    record.relativePath = id;
    record.logicalSize = size;
    record.allocatedSize = size;
    return record;
}

// The fixed now less a number of days, to the millisecond.
inline QDateTime daysBeforeNow(double days)
{
    return fixedNow.addMSecs(-qRound64(days * 86'400'000));
}

inline QStringList idsOf(const QList<FileInventoryRecord>& records)
{
    QStringList ids;
    for (const FileInventoryRecord& record : records)
        ids.append(record.id);
    return ids;
}

} // namespace corvane::test
