/*
 * Adds up the allocated size of a file or folder tree with an explicit stack instead of recursion,
 * going depth first. Each folder is read to its end when it is opened: its files are added at once
 * and its subfolder names are queued, to be opened one at a time later. One walk object carries
 * the shared batch buffer, the entry counter, the starting device and the inodes already counted.
 * Totals go straight into the caller's result, which is cleared again if the walk ends with an
 * error.
 */
#include "platform/fs/AllocatedTreeSize.h"

#include "platform/fs/DirectoryOpening.h"
#include "platform/fs/DirectoryRecordReader.h"
#include "platform/fs/OpenWithoutAccessTime.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace corvane {

namespace {

constexpr std::size_t batchBufferSize = 65536;
constexpr std::uint64_t entriesBetweenStopChecks = 4096;
// Folders this deep below the path are opened by their full path and closed at once, so a
// very deep tree cannot use up the process's descriptors.
constexpr std::size_t heldFolderDepth = 64;

constexpr unsigned statxMask = STATX_TYPE | STATX_NLINK | STATX_INO | STATX_BLOCKS;
constexpr int statxFlags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC;
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

class Walk {
public:
    Walk(const std::stop_token& stop, AllocatedTreeSize* size)
        : stop_(stop)
        , size_(size)
    {
    }

    ~Walk() { std::free(buffer_); }

    int measure(const char* path);

private:
    // A folder whose files were counted and whose subfolders wait to be entered.
    struct Folder {
        int descriptor = -1; // -1 once closed (deep folders are)
        std::string path;
        std::vector<std::string> subfolders;
        std::size_t next = 0;
    };

    // Looks at the stop token only when the running count reaches a multiple of 4096, so a tree
    // with fewer entries completes even if a stop was requested.
    bool counted() { return ++entries_ % entriesBetweenStopChecks != 0 || !stop_.stop_requested(); }
    void addFile(const struct statx& info);
    // Lists an opened folder: files counted, subfolders kept. False when stopped.
    bool read(Folder& folder);
    int openChild(const Folder& parent, const std::string& name, const std::string& path) const;

    const std::stop_token& stop_;
    AllocatedTreeSize* size_;
    std::uint64_t entries_ = 0;
    std::uint64_t device_ = 0;
    std::unordered_set<std::uint64_t> seenLinkedFiles_; // only files with two or more links
    void* buffer_ = nullptr;
};

void Walk::addFile(const struct statx& info)
{
    // A file with three links is added at the first name met; the insert fails for the other two,
    // which are skipped.
    if (info.stx_nlink >= 2 && !seenLinkedFiles_.insert(info.stx_ino).second)
        return;
    // Sums stick at the largest 64-bit value, since signed overflow is undefined. Eight blocks
    // give 4096 bytes; a block count whose product would not fit is capped before multiplying, and
    // the addition is checked against the room left.
    constexpr std::uint64_t largestBlocks = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) / 512;
    const std::int64_t bytes = info.stx_blocks > largestBlocks ? std::numeric_limits<std::int64_t>::max()
                                                               : static_cast<std::int64_t>(info.stx_blocks * 512);
    const std::int64_t room = std::numeric_limits<std::int64_t>::max() - size_->bytes;
    size_->bytes = bytes > room ? std::numeric_limits<std::int64_t>::max() : size_->bytes + bytes;
}

bool Walk::read(Folder& folder)
{
    for (;;) {
        const long filled = getdents64(folder.descriptor, buffer_, batchBufferSize);
        if (filled <= 0 || static_cast<std::size_t>(filled) > batchBufferSize)
            return true; // the end, or a folder that stops reading: what was read counts
        DirectoryRecordReader reader(static_cast<const char*>(buffer_), static_cast<std::size_t>(filled));
        DirectoryRecord record{};
        while (reader.next(&record)) {
            if (record.name[0] == '.' && (record.nameLength == 1 || (record.nameLength == 2 && record.name[1] == '.')))
                continue;
            if (!counted())
                return false;
            unsigned type = record.type;
            struct statx info {};
            // Folders and links are settled by the record's type alone, which saves a system call;
            // regular files need their block and link counts, and unknown types need their mode.
            if (type == DT_REG || type == DT_UNKNOWN) {
                if (statx(folder.descriptor, record.name, statxFlags, statxMask, &info) != 0)
                    continue; // gone or unreadable: adds nothing
                type = IFTODT(info.stx_mode);
            }
            if (type == DT_REG)
                addFile(info);
            else if (type == DT_LNK)
                size_->containsSymbolicLink = true;
            else if (type == DT_DIR)
                folder.subfolders.emplace_back(record.name, record.nameLength);
        }
        if (reader.malformed())
            return true;
    }
}

int Walk::openChild(const Folder& parent, const std::string& name, const std::string& path) const
{
    // Opening relative to the held descriptor needs no walk down the whole path; the full path
    // serves only once the parent has been closed.
    if (parent.descriptor >= 0)
        return openAtWithoutAccessTime(parent.descriptor, name.c_str(), folderFlags);
    return openDirectoryForListing(path.c_str());
}

int Walk::measure(const char* path)
{
    struct statx info {};
    if (!counted())
        return ECANCELED;
    if (statx(AT_FDCWD, path, statxFlags, statxMask, &info) != 0)
        return 0; // nothing there, or nothing readable: 0 bytes
    switch (info.stx_mode & S_IFMT) {
    case S_IFREG:
        addFile(info);
        return 0;
    case S_IFLNK:
        size_->containsSymbolicLink = true;
        return 0;
    case S_IFDIR:
        break;
    default:
        return 0;
    }

    // Built from the two halves statx reports so that it compares directly with the st_dev of each
    // subfolder.
    device_ = makedev(info.stx_dev_major, info.stx_dev_minor);
    // One buffer serves every folder. That works because a folder is read completely, and its
    // subfolder names copied out, before another is read.
    if (posix_memalign(&buffer_, 8, batchBufferSize) != 0) {
        // The destructor frees this pointer, and a failed allocation need not leave it null.
        buffer_ = nullptr;
        return ENOMEM;
    }
    std::vector<Folder> stack;
    Folder root;
    root.descriptor = openDirectoryForListing(path);
    if (root.descriptor < 0)
        return 0; // an unreadable folder adds nothing
    root.path = path;
    stack.push_back(std::move(root));
    bool stopped = !read(stack.back());

    while (!stopped && !stack.empty()) {
        // This reference, and the name taken from it below, are valid only until the stack is
        // pushed or popped, so neither is used after that.
        Folder& parent = stack.back();
        if (parent.next == parent.subfolders.size()) {
            if (parent.descriptor >= 0)
                close(parent.descriptor);
            stack.pop_back();
            continue;
        }
        const std::string& name = parent.subfolders[parent.next++];
        Folder child;
        child.path = parent.path;
        // A root of "/" already ends in a slash, so its child becomes "/usr" rather than "//usr".
        if (child.path.empty() || child.path.back() != '/')
            child.path.push_back('/');
        child.path += name;
        child.descriptor = openChild(parent, name, child.path);
        if (child.descriptor < 0)
            continue;
        struct stat folderInfo {};
        // Asked of the open descriptor, so the answer is about the very folder that will be read,
        // even if the name has since been given to another.
        if (fstat(child.descriptor, &folderInfo) != 0 || folderInfo.st_dev != device_) {
            close(child.descriptor); // another volume is never entered
            continue;
        }
        stopped = !read(child);
        // The size is taken before the push: the root and the folders at depths 1 to 63 stay open,
        // while one at depth 64 is closed as soon as it is read. Its own children are then opened
        // by path.
        if (stack.size() >= heldFolderDepth) {
            close(child.descriptor);
            child.descriptor = -1;
        }
        // Pushed even when the read was stopped, so that the loop at the end closes its descriptor
        // too.
        stack.push_back(std::move(child));
    }
    // Only a stopped walk leaves folders here; a completed one has closed and popped them all.
    for (Folder& folder : stack) {
        if (folder.descriptor >= 0)
            close(folder.descriptor);
    }
    return stopped ? ECANCELED : 0;
}

} // namespace

int measureAllocatedTree(const char* path, const std::stop_token& stop, AllocatedTreeSize* size)
{
    // Bad arguments return before the result is touched, so it keeps its earlier contents.
    if (path == nullptr || path[0] == '\0' || size == nullptr)
        return EINVAL;
    *size = {};
    Walk walk(stop, size);
    const int status = walk.measure(path);
    // A cancelled walk or a failed allocation yields zeros, never a partial sum.
    if (status != 0)
        *size = {};
    return status;
}

} // namespace corvane
