/*
 * Names a file system by matching its device number against a folder of UUID-named links, and
 * falls back to the identifier statfs reports when no link matches. An empty string means "not
 * found" at each stage, which is what triggers the fallback.
 */
#include "platform/fs/VolumeIdentifier.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>

namespace corvane {

namespace {

// The UUID whose link in the folder leads to the block device holding the file system.
std::string uuidOfDevice(const char* folder, std::uint64_t device)
{
    DIR* directory = ::opendir(folder);
    if (directory == nullptr)
        return {};
    std::string found;
    // Belongs to the directory stream and is closed by closedir, so it must not be closed
    // separately.
    const int descriptor = ::dirfd(directory);
    while (const dirent* record = ::readdir(directory)) {
        if (record->d_name[0] == '.')
            continue;
        struct stat info {};
        // Flags of 0 follow the link, so the device node is examined; a dangling link is skipped.
        if (::fstatat(descriptor, record->d_name, &info, 0) != 0 || !S_ISBLK(info.st_mode))
            continue;
        // The number of the device the node stands for, not of the file system holding the node.
        if (info.st_rdev == device) {
            found = record->d_name;
            break;
        }
    }
    ::closedir(directory);
    for (char& character : found)
        character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    return found;
}

std::string fileSystemIdentifier(const char* path)
{
    struct statfs info {};
    if (::statfs(path, &info) != 0)
        return {};
    std::uint32_t parts[2];
    static_assert(sizeof info.f_fsid == sizeof parts);
    std::memcpy(parts, &info.f_fsid, sizeof parts);
    // All zeros identifies nothing, so it counts as unknown.
    if (parts[0] == 0 && parts[1] == 0)
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "FSID-%08X%08X", parts[0], parts[1]);
    return text;
}

} // namespace

std::string volumeIdentifier(const char* path, std::uint64_t device)
{
    return volumeIdentifierFrom("/dev/disk/by-uuid", path, device);
}

std::string volumeIdentifierFrom(const char* uuidLinkFolder, const char* path, std::uint64_t device)
{
    std::string identifier = uuidOfDevice(uuidLinkFolder, device);
    if (identifier.empty())
        identifier = fileSystemIdentifier(path);
    return identifier;
}

} // namespace corvane
