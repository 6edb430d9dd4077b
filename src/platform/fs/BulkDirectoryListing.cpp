#include "platform/fs/BulkDirectoryListing.h"

#include "platform/fs/CloneSharing.h"
#include "platform/fs/DirectoryOpening.h"
#include "platform/fs/DirectoryRecordReader.h"
#include "platform/fs/ListingBuilder.h"
#include "platform/fs/OpenWithoutAccessTime.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace corvane {

namespace {

constexpr std::size_t batchBufferSize = 65536;

constexpr unsigned statxMask = STATX_TYPE | STATX_NLINK | STATX_INO | STATX_SIZE | STATX_BLOCKS | STATX_MTIME
    | STATX_ATIME | STATX_BTIME;

// Never follow the entry, never trigger an automount, never wait on a network server.
constexpr int statxFlags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC;

bool isDotOrDotDot(const DirectoryRecord& record)
{
    return record.name[0] == '.'
        && (record.nameLength == 1 || (record.nameLength == 2 && record.name[1] == '.'));
}

std::uint8_t kindOfMode(std::uint32_t mode)
{
    switch (mode & S_IFMT) {
    case S_IFREG:
        return BulkEntryKindRegularFile;
    case S_IFDIR:
        return BulkEntryKindDirectory;
    case S_IFLNK:
        return BulkEntryKindSymbolicLink;
    default:
        return BulkEntryKindOther;
    }
}

std::uint8_t kindOfRecordType(std::uint8_t type)
{
    switch (type) {
    case DT_REG:
        return BulkEntryKindRegularFile;
    case DT_DIR:
        return BulkEntryKindDirectory;
    case DT_LNK:
        return BulkEntryKindSymbolicLink;
    default:
        return BulkEntryKindOther;
    }
}

std::int64_t blocksToBytes(std::uint64_t blocks)
{
    constexpr std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) / 512;
    return blocks > limit ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(blocks * 512);
}

std::int64_t clampedSize(std::uint64_t size)
{
    return size > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
        ? std::numeric_limits<std::int64_t>::max()
        : static_cast<std::int64_t>(size);
}

// What one listing learns about its directory at most once, and only when needed.
class DirectoryFacts {
public:
    explicit DirectoryFacts(int descriptor)
        : descriptor_(descriptor)
    {
    }

    bool mayShareBlocks()
    {
        if (sharing_ < 0)
            sharing_ = fileSystemMayShareBlocks(descriptor_) ? 1 : 0;
        return sharing_ == 1;
    }

    // Older kernels do not report mount roots; a change of device is the next best sign.
    bool isOtherDevice(std::uint64_t device)
    {
        if (!deviceKnown_) {
            struct stat info {};
            directoryDevice_ = fstat(descriptor_, &info) == 0 ? info.st_dev : device;
            deviceKnown_ = true;
        }
        return device != directoryDevice_;
    }

private:
    int descriptor_;
    int sharing_ = -1;
    bool deviceKnown_ = false;
    std::uint64_t directoryDevice_ = 0;
};

void fillFromStatx(BulkDirectoryEntry* entry, const struct statx& info, DirectoryFacts& facts)
{
    entry->kind = kindOfMode(info.stx_mode);
    entry->device = makedev(info.stx_dev_major, info.stx_dev_minor);
    entry->fileIdentifier = info.stx_ino;
    entry->modificationSeconds = info.stx_mtime.tv_sec;
    entry->modificationNanoseconds = static_cast<std::int32_t>(info.stx_mtime.tv_nsec);
    entry->accessSeconds = info.stx_atime.tv_sec;
    entry->creationSeconds = (info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime.tv_sec : 0;

    if (entry->kind == BulkEntryKindRegularFile) {
        entry->linkCount = info.stx_nlink;
        entry->logicalSize = clampedSize(info.stx_size);
        entry->allocatedSize = blocksToBytes(info.stx_blocks);
        // A bind-mounted file lies on another file system than the one asked.
        const bool mountedHere = (info.stx_attributes & info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0;
        entry->mayShareBlocks = !mountedHere && facts.mayShareBlocks();
    } else if (entry->kind == BulkEntryKindDirectory) {
        if ((info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0)
            entry->isMountPoint = (info.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
        else
            entry->isMountPoint = facts.isOtherDevice(entry->device);
    }
}

int fail(std::int32_t* error, int code)
{
    if (error != nullptr)
        *error = code;
    return -1;
}

int listDirectoryFrom(const char* path, BulkDirectoryListing* listing, std::int32_t* error,
                      DirectoryBatchSource source, void* context, bool kindsOnly);

} // namespace

long readDirectoryBatch(int directoryDescriptor, void* buffer, std::size_t size, void*)
{
    return static_cast<long>(getdents64(directoryDescriptor, buffer, size));
}

bool nextListingCapacity(std::int64_t capacity, std::int64_t* next)
{
    if (capacity < 0)
        return false;
    if (capacity == 0) {
        *next = 128;
        return true;
    }
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max() / 2;
    if (capacity > largest)
        return false;
    const std::int64_t doubled = capacity * 2;
    if (static_cast<std::uint64_t>(doubled) > std::numeric_limits<std::size_t>::max() / sizeof(BulkDirectoryEntry))
        return false;
    *next = doubled;
    return true;
}

int listDirectoryBulk(const char* path, BulkDirectoryListing* listing, std::int32_t* error)
{
    return listDirectoryFrom(path, listing, error, readDirectoryBatch, nullptr, false);
}

int listDirectoryBulkFrom(const char* path, BulkDirectoryListing* listing, std::int32_t* error,
                          DirectoryBatchSource source, void* context)
{
    return listDirectoryFrom(path, listing, error, source, context, false);
}

int listDirectoryKinds(const char* path, BulkDirectoryListing* listing, std::int32_t* error)
{
    return listDirectoryFrom(path, listing, error, readDirectoryBatch, nullptr, true);
}

namespace {

int listDirectoryFrom(const char* path, BulkDirectoryListing* listing, std::int32_t* error,
                      DirectoryBatchSource source, void* context, bool kindsOnly)
{
    if (path == nullptr || listing == nullptr)
        return fail(error, EINVAL);
    listing->entries = nullptr;
    listing->count = 0;
    listing->names = nullptr;
    if (error != nullptr)
        *error = 0;

    const int descriptor = openDirectoryForListing(path);
    if (descriptor < 0)
        return fail(error, errno);

    void* buffer = nullptr;
    if (posix_memalign(&buffer, 8, batchBufferSize) != 0) {
        close(descriptor);
        return fail(error, ENOMEM);
    }

    ListingBuilder builder;
    DirectoryFacts facts(descriptor);
    int status = 0;
    while (status == 0) {
        const long filled = source(descriptor, buffer, batchBufferSize, context);
        if (filled < 0) {
            status = errno != 0 ? errno : EIO;
            break;
        }
        if (filled == 0)
            break;
        if (static_cast<std::size_t>(filled) > batchBufferSize) {
            status = EIO;
            break;
        }

        DirectoryRecordReader reader(static_cast<const char*>(buffer), static_cast<std::size_t>(filled));
        DirectoryRecord record {};
        while (reader.next(&record)) {
            if (isDotOrDotDot(record))
                continue;
            if (kindsOnly && record.type != DT_UNKNOWN) {
                BulkDirectoryEntry* entry = builder.append(record.name, record.nameLength);
                if (entry == nullptr) {
                    status = ENOMEM;
                    break;
                }
                entry->kind = kindOfRecordType(record.type);
                entry->fileIdentifier = record.inode;
                continue;
            }
            struct statx info;
            const int statStatus = statx(descriptor, record.name, statxFlags, statxMask, &info);
            const int entryError = statStatus == 0 ? 0 : errno;
            BulkDirectoryEntry* entry = builder.append(record.name, record.nameLength);
            if (entry == nullptr) {
                status = ENOMEM;
                break;
            }
            if (entryError == 0) {
                fillFromStatx(entry, info, facts);
            } else {
                // Gone or unreadable since the directory was read: listed, marked, judged by the caller.
                entry->errorCode = static_cast<std::uint32_t>(entryError);
                entry->kind = kindOfRecordType(record.type);
                entry->fileIdentifier = record.inode;
            }
        }
        if (status == 0 && reader.malformed())
            status = EIO;
    }

    std::free(buffer);
    close(descriptor);
    if (status != 0)
        return fail(error, status);
    builder.handOver(listing);
    return 0;
}

} // namespace

void freeDirectoryListing(BulkDirectoryListing* listing)
{
    if (listing == nullptr)
        return;
    std::free(listing->entries);
    std::free(listing->names);
    listing->entries = nullptr;
    listing->count = 0;
    listing->names = nullptr;
}

} // namespace corvane
