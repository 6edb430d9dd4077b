/*
 * Answers questions about one path or descriptor with direct system calls and keeps no state
 * between them. The two status lookups differ only in lstat against stat and share one conversion
 * to an errno or a filled status; the test for a real directory builds on the lstat one. Functions
 * that give back text write it only on success, so a false leaves the caller's string as it was.
 */
#include "platform/fs/PathLookup.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

// Must run straight after the stat call, because it reads errno; EIO stands in for an errno of 0,
// so a failure is not returned as success.
int describe(int result, const struct stat& info, PathStatus* status)
{
    if (result != 0)
        return errno != 0 ? errno : EIO;
    status->isDirectory = S_ISDIR(info.st_mode);
    status->isRegularFile = S_ISREG(info.st_mode);
    status->device = info.st_dev;
    status->inode = info.st_ino;
    // The cast comes before the product so that it is computed in 64 bits; 2 s and 5 ns give
    // 2000000005.
    status->changeNanoseconds = static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
    return 0;
}

} // namespace

int lookUpPath(const char* path, PathStatus* status)
{
    struct stat info {};
    const int result = ::lstat(path, &info);
    return describe(result, info, status);
}

int lookUpPathFollowingLinks(const char* path, PathStatus* status)
{
    struct stat info {};
    const int result = ::stat(path, &info);
    return describe(result, info, status);
}

bool somethingExistsAt(const char* path)
{
    struct stat info {};
    return ::stat(path, &info) == 0;
}

bool isEmptyDirectory(const char* path)
{
    const int folder = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return false;
    // On success the stream owns the descriptor and closedir closes it; only a failed fdopendir
    // leaves it to be closed here.
    DIR* listing = ::fdopendir(folder);
    if (listing == nullptr) {
        ::close(folder);
        return false;
    }
    bool empty = true;
    errno = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..") {
            empty = false;
            break;
        }
    }
    // A listing cut short by an error proves nothing.
    if (empty && errno != 0)
        empty = false;
    ::closedir(listing);
    return empty;
}

bool isDirectoryNotSymbolicLink(const char* path)
{
    PathStatus status;
    return lookUpPath(path, &status) == 0 && status.isDirectory;
}

bool readSymbolicLink(const char* path, std::string* target)
{
    char written[PATH_MAX];
    const ssize_t length = ::readlink(path, written, sizeof written);
    // readlink cuts a long target without saying so, so a completely filled buffer is refused as
    // possibly incomplete.
    if (length < 0 || std::size_t(length) >= sizeof written)
        return false;
    target->assign(written, std::size_t(length));
    return true;
}

bool resolveRealPath(const char* path, std::string* resolved)
{
    char* real = ::realpath(path, nullptr);
    if (real == nullptr)
        return false;
    resolved->assign(real);
    std::free(real);
    return true;
}

bool currentPathOfOpenFile(int descriptor, std::string* path)
{
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    char target[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
    // Descriptors without a path, such as a pipe, read as "pipe:[...]" and fail the slash test.
    if (length <= 0 || std::size_t(length) >= sizeof target || target[0] != '/')
        return false;
    const std::string_view named(target, std::size_t(length));
    constexpr std::string_view deleted = " (deleted)";
    if (named.size() > deleted.size() && named.substr(named.size() - deleted.size()) == deleted)
        return false;
    path->assign(named);
    return true;
}

} // namespace corvane
