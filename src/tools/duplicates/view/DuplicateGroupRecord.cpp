#include "DuplicateGroupRecord.h"

#include "platform/foundation/FilePathExtension.h"

#include <QFile>

namespace corvane {

DuplicateCopyRecord::DuplicateCopyRecord(DuplicateFileItem item)
    : item_(std::move(item))
{
}

QUrl DuplicateCopyRecord::url() const
{
    return QUrl::fromLocalFile(path());
}

QString DuplicateCopyRecord::path() const
{
    return QFile::decodeName(item_.url);
}

QString DuplicateCopyRecord::pathExtension() const
{
    return filePathExtension(path());
}

QDateTime DuplicateCopyRecord::modificationDate() const
{
    return item_.modificationDate ? item_.modificationDate->toDateTime() : QDateTime();
}

DuplicateGroupRecord::DuplicateGroupRecord(DuplicateGroup group)
    : group_(std::move(group))
{
}

QList<DuplicateCopyRecord> DuplicateGroupRecord::items() const
{
    QList<DuplicateCopyRecord> records;
    records.reserve(qsizetype(group_.items.size()));
    for (const DuplicateFileItem& item : group_.items)
        records.append(DuplicateCopyRecord(item));
    return records;
}

} // namespace corvane
