/*
 * Reads an entry with one statx call and translates the result into ItemAttributes; reading by
 * path is the same read relative to the working directory. The output is written only after statx
 * succeeds, so a failure leaves the caller's struct as it was.
 */
#include "platform/fs/ItemAttributes.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace corvane {

namespace {

ItemKind kindOfMode(unsigned mode)
{
    if (S_ISREG(mode))
        return ItemKind::regularFile;
    if (S_ISDIR(mode))
        return ItemKind::directory;
    if (S_ISLNK(mode))
        return ItemKind::symbolicLink;
    return ItemKind::other;
}

} // namespace

int readItemAttributesAt(int folderDescriptor, const char* name, ItemAttributes* attributes)
{
    struct statx info {};
    constexpr unsigned mask =
        STATX_TYPE | STATX_INO | STATX_SIZE | STATX_BLOCKS | STATX_MTIME | STATX_BTIME | STATX_NLINK;
    // No automount: looking at an entry must never mount something there.
    int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT;
    // With this flag statx describes the descriptor itself; without it an empty name fails with
    // ENOENT.
    if (name[0] == '\0')
        flags |= AT_EMPTY_PATH;
    if (::statx(folderDescriptor, name, flags, mask, &info) != 0)
        return errno != 0 ? errno : EIO;
    attributes->kind = kindOfMode(info.stx_mode);
    attributes->size = static_cast<std::int64_t>(info.stx_size);
    // statx counts blocks in 512-byte units whatever the file system's own block size: 8 blocks
    // give 4096 bytes.
    attributes->allocatedSize = static_cast<std::int64_t>(info.stx_blocks) * 512;
    attributes->identity = FileIdentity{makedev(info.stx_dev_major, info.stx_dev_minor), info.stx_ino};
    attributes->modificationSeconds = info.stx_mtime.tv_sec;
    attributes->modificationNanoseconds = static_cast<std::int32_t>(info.stx_mtime.tv_nsec);
    // The returned mask tells which fields were really filled; without a birth time both creation
    // fields stay 0.
    attributes->hasCreation = (info.stx_mask & STATX_BTIME) != 0;
    attributes->creationSeconds = attributes->hasCreation ? info.stx_btime.tv_sec : 0;
    attributes->creationNanoseconds = attributes->hasCreation ? static_cast<std::int32_t>(info.stx_btime.tv_nsec) : 0;
    attributes->linkCount = info.stx_nlink;
    attributes->isMountRoot = (info.stx_attributes_mask & info.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    return 0;
}

int readItemAttributes(const char* path, ItemAttributes* attributes)
{
    return readItemAttributesAt(AT_FDCWD, path, attributes);
}

bool entryNameTaken(int folderDescriptor, const char* name)
{
    struct stat info {};
    if (::fstatat(folderDescriptor, name, &info, AT_SYMLINK_NOFOLLOW) == 0)
        return true;
    // Only these two codes prove the name free; EACCES, for instance, yields true.
    return errno != ENOENT && errno != ENOTDIR;
}

} // namespace corvane
