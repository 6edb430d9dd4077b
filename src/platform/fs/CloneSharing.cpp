/*
 * Measures how many bytes of a regular file belong to it alone, by walking its extent map through
 * the FIEMAP ioctl and adding up the extents not flagged as shared. The file system is recognised
 * by its magic number first, so the ioctl runs only on Btrfs or XFS. Sums stop at the largest
 * signed 64-bit value instead of wrapping.
 */
#include "platform/fs/CloneSharing.h"

#include "platform/fs/RegularFileReading.h"

#include <cerrno>
#include <cstddef>
#include <limits>

#include <linux/fiemap.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace corvane {

namespace {

constexpr std::uint32_t extentsPerCall = 128;

// The request header followed by room for its extents.
struct alignas(fiemap) ExtentRequest {
    // The kernel writes the extents directly behind the header, so both need one contiguous block:
    // 32 + 128 * 56 = 7200 bytes.
    unsigned char bytes[sizeof(fiemap) + extentsPerCall * sizeof(fiemap_extent)];

    fiemap* header() { return reinterpret_cast<fiemap*>(bytes); }
};

void saturatingAdd(std::int64_t* total, std::uint64_t amount)
{
    // The total must not be negative, or this subtraction would overflow. Comparing with the room
    // left avoids an addition that could itself overflow.
    const auto room = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() - *total);
    *total = amount > room ? std::numeric_limits<std::int64_t>::max() : *total + static_cast<std::int64_t>(amount);
}

// Sums unshared extents over the whole file; errno on failure.
int sumUniqueExtents(int descriptor, std::int64_t* total)
{
    ExtentRequest request{};
    fiemap* header = request.header();
    std::uint64_t start = 0;
    // The kernel writes its results back into the header, so each round clears it and asks again
    // from the end of the last extent seen. A file with 300 extents takes calls of 128, 128 and
    // 44.
    for (;;) {
        *header = fiemap{};
        header->fm_start = start;
        header->fm_length = FIEMAP_MAX_OFFSET - start;
        header->fm_extent_count = extentsPerCall;
        if (ioctl(descriptor, FS_IOC_FIEMAP, header) != 0)
            return errno;
        const std::uint32_t mapped = header->fm_mapped_extents;
        // Zero means nothing is mapped from start on, as in an empty file or a trailing hole. A
        // count above the room given would index past the buffer.
        if (mapped == 0 || mapped > extentsPerCall)
            return 0;
        saturatingAdd(total, static_cast<std::uint64_t>(uniqueExtentBytes(header->fm_extents, mapped)));
        const fiemap_extent& last = header->fm_extents[mapped - 1];
        if ((last.fe_flags & FIEMAP_EXTENT_LAST) != 0)
            return 0;
        const std::uint64_t next = last.fe_logical + last.fe_length;
        if (next <= start)
            return 0; // no progress; stop rather than loop on a confused driver
        start = next;
    }
}

} // namespace

namespace {

bool typeMayShareBlocks(const struct statfs& info)
{
    // The Btrfs magic does not fit a signed 32-bit integer, so both sides are compared as the same
    // unsigned type.
    const auto type = static_cast<unsigned long>(info.f_type);
    return type == static_cast<unsigned long>(BTRFS_SUPER_MAGIC) || type == static_cast<unsigned long>(XFS_SUPER_MAGIC);
}

} // namespace

bool fileSystemMayShareBlocks(int descriptor)
{
    struct statfs info {};
    if (fstatfs(descriptor, &info) != 0)
        return false;
    return typeMayShareBlocks(info);
}

bool fileSystemAtMayShareBlocks(const char* path, std::uint64_t* device)
{
    *device = 0;
    struct stat status {};
    struct statfs info {};
    if (path == nullptr || ::stat(path, &status) != 0 || ::statfs(path, &info) != 0)
        return false;
    *device = static_cast<std::uint64_t>(status.st_dev);
    return typeMayShareBlocks(info);
}

std::int64_t uniqueExtentBytes(const fiemap_extent* extents, std::uint32_t count)
{
    std::int64_t total = 0;
    for (std::uint32_t index = 0; index < count; ++index) {
        if ((extents[index].fe_flags & FIEMAP_EXTENT_SHARED) == 0)
            saturatingAdd(&total, extents[index].fe_length);
    }
    return total;
}

int fileCloneUniqueSize(const char* path, std::int64_t* size, std::int32_t* error)
{
    auto fail = [error](int code) {
        if (error != nullptr)
            *error = code;
        return -1;
    };
    if (path == nullptr || size == nullptr)
        return fail(EINVAL);

    // Measure the object itself: a link is never followed, and only regular files
    // are opened, so a device or pipe is never touched.
    int descriptor = -1;
    int status = openRegularFileForReading(path, &descriptor);
    if (status != 0)
        return fail(status);
    if (!fileSystemMayShareBlocks(descriptor))
        status = ENOTSUP;

    std::int64_t unique = 0;
    if (status == 0)
        status = sumUniqueExtents(descriptor, &unique);
    close(descriptor);
    // ENOTTY is how an ioctl unknown to the file system is refused, so callers get one code for
    // both cases.
    if (status != 0)
        return fail(status == EOPNOTSUPP || status == ENOTTY ? ENOTSUP : status);

    *size = unique < 0 ? 0 : unique;
    if (error != nullptr)
        *error = 0;
    return 0;
}

} // namespace corvane
