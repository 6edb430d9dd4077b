/*
 * Judges by the folder that holds an entry, because removing a name writes to the folder and not
 * to the entry. The question about a whole folder answers no on a sticky bit, while the question
 * about one entry goes on to compare owners. A path that cannot be read gives false.
 */
#include "platform/fs/RemovalPermission.h"

#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

// The owner test of a sticky folder; the superuser passes it as the kernel lets it.
bool ownsEither(uid_t user, const struct stat& entry, const struct stat& folder)
{
    return user == 0 || entry.st_uid == user || folder.st_uid == user;
}

} // namespace

bool folderPermitsRemovingEntries(const char* folderPath)
{
    struct stat folder {};
    if (::fstatat(AT_FDCWD, folderPath, &folder, 0) != 0 || !S_ISDIR(folder.st_mode))
        return false;
    if ((folder.st_mode & S_ISVTX) != 0)
        return false;
    return ::access(folderPath, W_OK | X_OK) == 0;
}

bool userMayRemoveEntry(const char* path)
{
    struct stat entry {};
    if (::fstatat(AT_FDCWD, path, &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return false;

    std::string_view entryPath(path);
    // "/a/b//" becomes "/a/b", so that the last slash found below is the one before the name; the
    // size test leaves "/" whole.
    while (entryPath.size() > 1 && entryPath.back() == '/')
        entryPath.remove_suffix(1);
    if (entryPath == "/")
        return false; // the root folder lies in no folder
    const std::size_t slash = entryPath.rfind('/');
    // The parent of "b" is ".", of "/b" it is "/", and of "/a/b" it is "/a".
    const std::string parent =
        slash == std::string_view::npos ? std::string(".") : std::string(entryPath.substr(0, slash == 0 ? 1 : slash));

    struct stat folder {};
    if (::fstatat(AT_FDCWD, parent.c_str(), &folder, 0) != 0 || !S_ISDIR(folder.st_mode))
        return false;
    if (::access(parent.c_str(), W_OK | X_OK) != 0)
        return false;
    return (folder.st_mode & S_ISVTX) == 0 || ownsEither(::geteuid(), entry, folder);
}

} // namespace corvane
