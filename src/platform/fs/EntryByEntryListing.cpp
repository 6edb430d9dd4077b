/*
 * Lists a directory by reading its names one at a time and taking the status of each relative to
 * the open directory, collecting the results in a local builder. The listing is emptied up front
 * and filled only after the last name was read, so a failure at one child leaves it empty.
 */
#include "platform/fs/EntryByEntryListing.h"

#include "platform/fs/BulkEntryKindOfMode.h"
#include "platform/fs/CloneSharing.h"
#include "platform/fs/DirectoryOpening.h"
#include "platform/fs/ListingBuilder.h"
#include "platform/fs/OpenWithoutAccessTime.h"

#include <cerrno>
#include <cstring>
#include <limits>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

int listDirectoryEntryByEntry(const char* path, BulkDirectoryListing* listing, std::int32_t* error)
{
    if (path == nullptr || listing == nullptr)
        return failBulkListing(error, EINVAL);
    listing->entries = nullptr;
    listing->count = 0;
    listing->names = nullptr;
    if (error != nullptr)
        *error = 0;

    const int descriptor = openDirectoryForListing(path);
    if (descriptor < 0)
        return failBulkListing(error, errno);
    // On success the stream owns the descriptor: closedir closes it, and until then it also serves
    // fstatat. On failure it is still ours to close.
    DIR* stream = fdopendir(descriptor);
    if (stream == nullptr) {
        const int code = errno;
        close(descriptor);
        return failBulkListing(error, code);
    }

    ListingBuilder builder;
    // Stays -1 until the first regular file, then becomes 0 or 1, so the file system is asked at
    // most once per directory.
    int sharing = -1;
    int status = 0;
    for (;;) {
        // readdir returns null both at the end and on an error, and leaves errno alone at the end.
        // Clearing it first makes status 0 for a normal end.
        errno = 0;
        const dirent* record = readdir(stream);
        if (record == nullptr) {
            status = errno;
            break;
        }
        const char* name = record->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;

        struct stat info {};
        if (fstatat(descriptor, name, &info, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT) != 0) {
            status = errno;
            break;
        }
        BulkDirectoryEntry* entry = builder.append(name, std::strlen(name));
        if (entry == nullptr) {
            status = ENOMEM;
            break;
        }
        entry->kind = bulkEntryKindOfMode(info.st_mode);
        entry->device = info.st_dev;
        entry->fileIdentifier = info.st_ino;
        entry->modificationSeconds = info.st_mtim.tv_sec;
        entry->modificationNanoseconds = static_cast<std::int32_t>(info.st_mtim.tv_nsec);
        entry->accessSeconds = info.st_atim.tv_sec;
        if (entry->kind == BulkEntryKindRegularFile) {
            entry->linkCount = static_cast<std::uint32_t>(info.st_nlink);
            entry->logicalSize = info.st_size < 0 ? 0 : info.st_size;
            const auto blocks = static_cast<std::uint64_t>(info.st_blocks);
            // st_blocks counts units of 512 bytes whatever the file system's own block size, so 8
            // blocks give 4096. The limit is tested before multiplying.
            entry->allocatedSize = blocks > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / 512)
                ? std::numeric_limits<std::int64_t>::max()
                : static_cast<std::int64_t>(blocks * 512);
            if (sharing < 0)
                sharing = fileSystemMayShareBlocks(descriptor) ? 1 : 0;
            entry->mayShareBlocks = sharing == 1;
        }
    }

    closedir(stream);
    if (status != 0)
        return failBulkListing(error, status);
    builder.handOver(listing);
    return 0;
}

} // namespace corvane
