// The desktop Trash keeps a record beside each entry; a clean of the Trash reads and removes
// those records of the entries it was given.

#include "tools/junk/JunkCleanupService.h"

#include "platform/foundation/PathText.h"
#include "platform/fs/FreedesktopTrash.h"
#include "tools/junk/JunkPaths.h"

#include <QDate>

namespace corvane {

std::optional<std::pair<std::string, std::string>> JunkCleanupService::desktopTrashEntry(const QString& path) const
{
    if (!scanRoots_.desktopTrashURL || !isExactPathText(path))
        return std::nullopt;
    const QString filesFolder = junk::standardizedPath(*scanRoots_.desktopTrashURL);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash <= 0 || path.left(slash) != filesFolder)
        return std::nullopt;
    const QString trashFolder = filesFolder.left(filesFolder.lastIndexOf(QLatin1Char('/')));
    return std::pair{pathBytes(trashFolder).toStdString(), pathBytes(path.mid(slash + 1)).toStdString()};
}

bool JunkCleanupService::wasMovedToTrashThisMonth(const QString& path) const
{
    const std::optional<std::pair<std::string, std::string>> entry = desktopTrashEntry(path);
    if (!entry)
        return false;
    bool own = false;
    std::string deletionDate;
    if (FreedesktopTrash::recordOfOwnMove(entry->first, entry->second, &own, &deletionDate) != 0 || !own)
        return false;
    // Both the record's date and the month's total are in local time.
    const QDate now = currentDate().toLocalTime().date();
    const std::string month = QStringLiteral("%1-%2")
                                  .arg(now.year(), 4, 10, QLatin1Char('0'))
                                  .arg(now.month(), 2, 10, QLatin1Char('0'))
                                  .toStdString();
    return deletionDate.size() > month.size() && deletionDate.starts_with(month) && deletionDate[month.size()] == '-';
}

void JunkCleanupService::forgetRecordOfGoneTrashEntry(const QString& path) const
{
    const std::optional<std::pair<std::string, std::string>> entry = desktopTrashEntry(path);
    if (!entry)
        return;
    // A record that cannot go now is only an entry without an item; the clean goes on.
    FreedesktopTrash::removeRecordOfGoneItem(entry->first, entry->second);
}

} // namespace corvane
