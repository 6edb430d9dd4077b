/*
 * Picks the Trash folder to weigh and measures what it takes up on disk, counting an empty path or
 * a failed walk as 0 bytes.
 */
#include "menubar/nudges/NudgeTrashSize.h"

#include "platform/fs/AllocatedTreeSize.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stop_token>

namespace corvane {

QString nudgeTrashFolder(const QString& home, const QString& desktopTrashFiles)
{
    const QString homeTrash = QDir(home).filePath(QStringLiteral(".Trash"));
    const QFileInfo info(homeTrash);
    // isDir() follows links, so a .Trash that links to a folder is passed over only by the second
    // test.
    return info.isDir() && !info.isSymLink() ? homeTrash : desktopTrashFiles;
}

qint64 measureNudgeTrash(const QString& folder)
{
    if (folder.isEmpty())
        return 0;
    AllocatedTreeSize size;
    if (measureAllocatedTree(QFile::encodeName(folder).constData(), std::stop_token(), &size) != 0)
        return 0;
    return size.bytes;
}

} // namespace corvane
