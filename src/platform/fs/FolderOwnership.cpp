/*
 * Answers ownership questions from the process's user ids and one lstat, so a link to a folder is
 * judged as a link and fails.
 */
#include "platform/fs/FolderOwnership.h"

#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

std::uint32_t currentUserIdentifier()
{
    return static_cast<std::uint32_t>(::getuid());
}

bool isOwnFolderClosedToOthers(const char* path)
{
    struct stat info {};
    if (path == nullptr || ::lstat(path, &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace corvane
