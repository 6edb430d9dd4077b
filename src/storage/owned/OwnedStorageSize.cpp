/*
 * Adds up the disk space of files and folder trees, walking folders through open descriptors
 * instead of rebuilt paths. Both allocatedSize overloads lead to treeSize for folders, and each
 * file's two sizes go through fileBytes_, whose answers are summed. An item that cannot be opened
 * or read adds 0, so a total may be too low without any sign of it.
 */
#include "storage/owned/OwnedStorageSize.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

qint64 allocatedBytesOf(const struct stat& info)
{
    // st_blocks counts units of 512 bytes whatever the file system's own block size: 8 blocks are
    // 4096 bytes.
    return qint64(info.st_blocks) * 512;
}

qint64 treeSize(int directoryDescriptor, const OwnedStorageSizer::FileBytes& fileBytes)
{
    // fdopendir owns the descriptor from here on.
    DIR* directory = ::fdopendir(directoryDescriptor);
    // A failed fdopendir leaves the descriptor with the caller, so it is closed here.
    if (!directory) {
        ::close(directoryDescriptor);
        return 0;
    }
    qint64 total = 0;
    while (const dirent* entry = ::readdir(directory)) {
        const char* name = entry->d_name;
        // Following "." or ".." would walk this folder again or climb out of the tree.
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        struct stat info {};
        if (::fstatat(::dirfd(directory), name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone or unreadable: the walk goes on
        if (S_ISLNK(info.st_mode))
            continue;
        if (S_ISDIR(info.st_mode)) {
            // O_NOFOLLOW makes the open fail if the folder was swapped for a link after fstatat.
            const int child = ::openat(::dirfd(directory), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0)
                total += treeSize(child, fileBytes);
            continue;
        }
        total += fileBytes(allocatedBytesOf(info), qint64(info.st_size));
    }
    ::closedir(directory);
    return total;
}

} // namespace

// Calling an empty std::function throws, so an empty one is replaced by a function returning the
// allocated bytes.
OwnedStorageSizer::OwnedStorageSizer(FileBytes fileBytes)
    : fileBytes_(fileBytes ? std::move(fileBytes) : [](qint64 allocated, qint64) { return allocated; })
{
}

qint64 OwnedStorageSizer::allocatedSize(const QString& path) const
{
    if (path.isEmpty())
        return 0;
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(encoded.constData(), &info) != 0 || S_ISLNK(info.st_mode))
        return 0;
    if (!S_ISDIR(info.st_mode))
        return fileBytes_(allocatedBytesOf(info), qint64(info.st_size));
    const int descriptor = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return descriptor < 0 ? 0 : treeSize(descriptor, fileBytes_);
}

qint64 OwnedStorageSizer::allocatedSize(const QStringList& paths) const
{
    qint64 total = 0;
    for (const QString& path : paths)
        total += allocatedSize(path);
    return total;
}

QStringList databaseFileSet(const QString& databasePath)
{
    return {databasePath, databasePath + QStringLiteral("-wal"), databasePath + QStringLiteral("-shm")};
}

} // namespace corvane
