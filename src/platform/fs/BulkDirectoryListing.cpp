#include "platform/fs/BulkDirectoryListing.h"

#include "platform/fs/BulkEntryKindOfMode.h"
#include "platform/fs/CloneSharing.h"
#include "platform/fs/DirectoryOpening.h"
#include "platform/fs/DirectoryRecordReader.h"
#include "platform/fs/ListingBuilder.h"
#include "platform/fs/OpenWithoutAccessTime.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace corvane {

namespace {

constexpr std::size_t listingBufferSize = 65536;

// A mount id that is never given to another mount while the system runs (Linux 6.8 on);
// older kernels ignore the request and leave it out of the answer.
#ifdef STATX_MNT_ID_UNIQUE
constexpr unsigned statxUniqueMountId = STATX_MNT_ID_UNIQUE;
#else
constexpr unsigned statxUniqueMountId = 0x4000U;
#endif

constexpr unsigned listingStatxMask = STATX_TYPE | STATX_NLINK | STATX_INO | STATX_SIZE | STATX_BLOCKS | STATX_MTIME
    | STATX_ATIME | STATX_BTIME | statxUniqueMountId;

// Never follow the entry, never trigger an automount, never wait on a network server.
constexpr int listingStatxFlags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC;

bool isDotOrDotDot(const DirectoryRecord& record)
{
    return record.name[0] == '.' && (record.nameLength == 1 || (record.nameLength == 2 && record.name[1] == '.'));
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

// Whether the file system of a mount may share blocks, by unique mount id, so a thread
// asks once per mount rather than once per directory. Unique ids are never reused, so
// an answer cannot go stale.
class MountSharingCache {
public:
    std::optional<bool> find(std::uint64_t mountId) const
    {
        for (std::size_t index = 0; index < used_; ++index) {
            if (slots_[index].mountId == mountId)
                return slots_[index].sharing;
        }
        return std::nullopt;
    }

    void remember(std::uint64_t mountId, bool sharing)
    {
        slots_[used_ < slots_.size() ? used_++ : next_++ % slots_.size()] = {mountId, sharing};
    }

private:
    struct Slot {
        std::uint64_t mountId = 0;
        bool sharing = false;
    };
    std::array<Slot, 8> slots_{};
    std::size_t used_ = 0;
    std::size_t next_ = 0;
};

thread_local MountSharingCache mountSharing;

// What one listing learns about its directory at most once, and only when needed.
class DirectoryFacts {
public:
    explicit DirectoryFacts(int descriptor)
        : descriptor_(descriptor)
    {
    }

    // `info` is of an entry of this directory on the directory's own mount.
    bool mayShareBlocks(const struct statx& info)
    {
        if (sharing_ >= 0)
            return sharing_ == 1;
        const bool unique = (info.stx_mask & statxUniqueMountId) != 0;
        std::optional<bool> known = unique ? mountSharing.find(info.stx_mnt_id) : std::nullopt;
        if (!known) {
            known = fileSystemMayShareBlocks(descriptor_);
            if (unique)
                mountSharing.remember(info.stx_mnt_id, *known);
        }
        sharing_ = *known ? 1 : 0;
        return *known;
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
    entry->kind = bulkEntryKindOfMode(info.stx_mode);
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
        entry->mayShareBlocks = !mountedHere && facts.mayShareBlocks(info);
    } else if (entry->kind == BulkEntryKindDirectory) {
        if ((info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0)
            entry->isMountPoint = (info.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
        else
            entry->isMountPoint = facts.isOtherDevice(entry->device);
    }
}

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

namespace {

struct FreeBytes {
    void operator()(char* bytes) const { std::free(bytes); }
};
using Bytes = std::unique_ptr<char, FreeBytes>;

thread_local Bytes keptBatchBuffer;
thread_local bool batchBufferInUse = false;

// The batch buffer of this thread, made on its first listing and kept; a listing
// started on the thread while another still runs (from a batch source) gets its own.
class BatchBuffer {
public:
    BatchBuffer()
    {
        if (batchBufferInUse) {
            own_.reset(static_cast<char*>(std::aligned_alloc(8, listingBufferSize)));
            data_ = own_.get();
            return;
        }
        if (!keptBatchBuffer)
            keptBatchBuffer.reset(static_cast<char*>(std::aligned_alloc(8, listingBufferSize)));
        data_ = keptBatchBuffer.get();
        borrowed_ = data_ != nullptr;
        batchBufferInUse = borrowed_;
    }
    ~BatchBuffer()
    {
        if (borrowed_)
            batchBufferInUse = false;
    }
    BatchBuffer(const BatchBuffer&) = delete;
    BatchBuffer& operator=(const BatchBuffer&) = delete;

    char* data() const { return data_; }

private:
    Bytes own_;
    char* data_ = nullptr;
    bool borrowed_ = false;
};

// What a listing examines of each child beyond its directory record.
enum class Examined : std::uint8_t {
    everything,
    // Only children whose record gives no kind.
    unknownKinds,
    // Folders and children whose record gives no kind, so mount points are still told; the rest
    // are examined only when the directory cannot be searched, where examining fails as it would
    // for every child.
    foldersAndUnknownKinds,
};

// Whether a name in the directory can be looked up: a folder that may be read but not searched
// lists its names, yet examining any of them fails.
bool isSearchable(int descriptor)
{
    struct statx info;
    return statx(descriptor, ".", listingStatxFlags, STATX_TYPE, &info) == 0;
}

// 0 with the directory's entries in builder, or an errno value.
int listInto(const char* path, ListingBuilder& builder, DirectoryBatchSource source, void* context,
             Examined examined = Examined::everything)
{
    const int descriptor = openDirectoryForListing(path);
    if (descriptor < 0)
        return errno;
    const BatchBuffer buffer;
    if (buffer.data() == nullptr) {
        close(descriptor);
        return ENOMEM;
    }

    DirectoryFacts facts(descriptor);
    std::optional<bool> searchable; // asked once, at the first child that would not be examined
    const auto examines = [&](const DirectoryRecord& record) {
        if (examined == Examined::everything || record.type == DT_UNKNOWN)
            return true;
        if (examined == Examined::unknownKinds)
            return false;
        if (record.type == DT_DIR)
            return true;
        if (!searchable)
            searchable = isSearchable(descriptor);
        return !*searchable;
    };
    int status = 0;
    while (status == 0) {
        const long filled = source(descriptor, buffer.data(), listingBufferSize, context);
        if (filled < 0) {
            status = errno != 0 ? errno : EIO;
            break;
        }
        if (filled == 0)
            break;
        if (static_cast<std::size_t>(filled) > listingBufferSize) {
            status = EIO;
            break;
        }

        DirectoryRecordReader reader(buffer.data(), static_cast<std::size_t>(filled));
        DirectoryRecord record{};
        while (reader.next(&record)) {
            if (isDotOrDotDot(record))
                continue;
            if (!examines(record)) {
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
            const int statStatus = statx(descriptor, record.name, listingStatxFlags, listingStatxMask, &info);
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
    close(descriptor);
    return status;
}

} // namespace

int listDirectoryBulk(const char* path, BulkDirectoryListing* listing, std::int32_t* error)
{
    return listDirectoryBulkFrom(path, listing, error, readDirectoryBatch, nullptr);
}

namespace {

int listDirectoryFrom(const char* path, BulkDirectoryListing* listing, std::int32_t* error, DirectoryBatchSource source,
                      void* context, Examined examined)
{
    if (path == nullptr || listing == nullptr)
        return failBulkListing(error, EINVAL);
    listing->entries = nullptr;
    listing->count = 0;
    listing->names = nullptr;
    if (error != nullptr)
        *error = 0;

    ListingBuilder builder;
    const int status = listInto(path, builder, source, context, examined);
    if (status != 0)
        return failBulkListing(error, status);
    builder.handOver(listing);
    return 0;
}

} // namespace

int listDirectoryBulkFrom(const char* path, BulkDirectoryListing* listing, std::int32_t* error,
                          DirectoryBatchSource source, void* context)
{
    return listDirectoryFrom(path, listing, error, source, context, Examined::everything);
}

int listDirectoryKinds(const char* path, BulkDirectoryListing* listing, std::int32_t* error)
{
    return listDirectoryFrom(path, listing, error, readDirectoryBatch, nullptr, Examined::unknownKinds);
}

int listDirectoryKindsAndFolders(const char* path, BulkDirectoryListing* listing, std::int32_t* error)
{
    return listDirectoryKindsAndFoldersFrom(path, listing, error, readDirectoryBatch, nullptr);
}

int listDirectoryKindsAndFoldersFrom(const char* path, BulkDirectoryListing* listing, std::int32_t* error,
                                     DirectoryBatchSource source, void* context)
{
    return listDirectoryFrom(path, listing, error, source, context, Examined::foldersAndUnknownKinds);
}

int listDirectoryBulkInto(const char* path, ListingBuilder& builder, std::int32_t* error)
{
    builder.clear();
    if (error != nullptr)
        *error = 0;
    if (path == nullptr)
        return failBulkListing(error, EINVAL);
    const int status = listInto(path, builder, readDirectoryBatch, nullptr);
    if (status != 0) {
        builder.clear();
        return failBulkListing(error, status);
    }
    return 0;
}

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
