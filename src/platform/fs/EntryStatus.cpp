#include "platform/fs/EntryStatus.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace corvane {

bool EntryStatus::isRegularFile() const
{
    return S_ISREG(fileType);
}

bool EntryStatus::isDirectory() const
{
    return S_ISDIR(fileType);
}

int readEntryStatusAt(int folderDescriptor, const char* name, EntryStatus* status)
{
    struct statx info {};
    // No automount: looking at an entry must never mount something there.
    if (::statx(folderDescriptor, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BASIC_STATS, &info) != 0)
        return errno != 0 ? errno : EIO;
    status->identity = FileIdentity{makedev(info.stx_dev_major, info.stx_dev_minor), info.stx_ino};
    status->fileType = static_cast<std::uint16_t>(info.stx_mode & S_IFMT);
    status->size = static_cast<std::int64_t>(info.stx_size);
    status->modificationSeconds = info.stx_mtime.tv_sec;
    status->modificationNanoseconds = info.stx_mtime.tv_nsec;
    status->changeSeconds = info.stx_ctime.tv_sec;
    status->changeNanoseconds = info.stx_ctime.tv_nsec;
    status->owner = info.stx_uid;
    status->group = info.stx_gid;
    // A bit the file system does not support reads as 0 either way; masking keeps noise out.
    status->attributeFlags = static_cast<std::uint32_t>(info.stx_attributes & info.stx_attributes_mask);
    status->linkCount = info.stx_nlink;
    return 0;
}

int readEntryStatus(const char* path, EntryStatus* status)
{
    return readEntryStatusAt(AT_FDCWD, path, status);
}

} // namespace corvane
