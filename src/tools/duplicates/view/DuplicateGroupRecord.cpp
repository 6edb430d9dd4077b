/*
 * Wraps duplicate-finder values as read-only records for the views; a copy's URL, shown path and
 * extension all derive from path(), so they agree.
 */
#include "DuplicateGroupRecord.h"

#include "platform/foundation/FilePathExtension.h"
#include "platform/foundation/PathText.h"

namespace corvane {

DuplicateCopyRecord::DuplicateCopyRecord(DuplicateFileItem item, bool sharesItsFile)
    : item_(std::move(item))
    , sharesItsFile_(sharesItsFile)
{
}

QUrl DuplicateCopyRecord::url() const
{
    return QUrl::fromLocalFile(path());
}

QString DuplicateCopyRecord::path() const
{
    return pathText(item_.url);
}

QString DuplicateCopyRecord::shownPath() const
{
    return shownPathText(path());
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

// Builds a new list and copies each item on every call, so a loop should keep the result.
QList<DuplicateCopyRecord> DuplicateGroupRecord::items() const
{
    QList<DuplicateCopyRecord> records;
    records.reserve(qsizetype(group_.items.size()));
    // Sharing depends on the whole group, so it is worked out once here; the unchecked
    // sharing[index] needs one flag per item, in item order.
    const std::vector<bool> sharing = group_.copiesSharingAFile();
    for (std::size_t index = 0; index < group_.items.size(); ++index)
        records.append(DuplicateCopyRecord(group_.items[index], sharing[index]));
    return records;
}

} // namespace corvane
