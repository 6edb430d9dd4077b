#include "platform/fs/FreedesktopTrash.h"

#include "platform/fs/ResolvedItemHandle.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

using Failure = SafeRemovalError::Failure;

// Room for the ".trashinfo" ending and a counter within a 255-byte name.
constexpr std::size_t longestTrashName = 200;
constexpr int mostNameAttempts = 1000;

// Makes the folder and any missing parents, private to the user as the Trash must be.
int makeFolders(const std::string& path)
{
    for (std::size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/')
            continue;
        const std::string prefix = path.substr(0, at);
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno;
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

std::string percentEncoded(const std::string& path)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char character : path) {
        const auto byte = static_cast<unsigned char>(character);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')
            || byte == '-' || byte == '_' || byte == '.' || byte == '~' || byte == '/';
        if (plain) {
            encoded += character;
        } else {
            encoded += '%';
            encoded += digits[byte >> 4];
            encoded += digits[byte & 0x0f];
        }
    }
    return encoded;
}

std::string candidateName(const std::string& name, int attempt)
{
    const std::string base = name.size() > longestTrashName ? name.substr(0, longestTrashName) : name;
    return attempt == 0 ? base : base + "." + std::to_string(attempt + 1);
}

bool writeAll(int descriptor, const std::string& text)
{
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

SafeRemovalError trashFailure(int code)
{
    SafeRemovalError error = safeRemovalErrorFromErrno(code);
    // Anything but a refusal or another volume means the Trash itself is not usable.
    if (error.failure != Failure::permissionDenied && error.failure != Failure::otherVolume)
        error.failure = Failure::noTrash;
    return error;
}

} // namespace

FreedesktopTrash::Calls FreedesktopTrash::systemCalls()
{
    return Calls{
        [](int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
            return ::renameat2(fromFolder, from, toFolder, to, flags);
        },
        [] { return std::time(nullptr); },
    };
}

FreedesktopTrash::FreedesktopTrash(std::string trashFolder, Calls calls)
    : trashFolder_(std::move(trashFolder))
    , calls_(std::move(calls))
{
}

std::string FreedesktopTrash::infoText(const std::string& originalPath, std::time_t deletedAt)
{
    std::tm local{};
    ::localtime_r(&deletedAt, &local);
    char date[32] = {};
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    return "[Trash Info]\nPath=" + percentEncoded(originalPath) + "\nDeletionDate=" + date + "\n";
}

int FreedesktopTrash::removeInfoRecord(const std::string& trashFolder, const std::string& itemName)
{
    if (!isPlainName(itemName))
        return EINVAL;
    const UniqueDescriptor trash(::open(trashFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!trash.isOpen())
        return errno;
    const UniqueDescriptor info(::openat(trash.get(), "info", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!info.isOpen())
        return errno;
    // Without flags a folder is never removed, and a link is removed as a link.
    return ::unlinkat(info.get(), (itemName + ".trashinfo").c_str(), 0) == 0 ? 0 : errno;
}

std::optional<SafeRemovalError> FreedesktopTrash::moveToTrash(const ResolvedItemHandle& item, std::string* placeInTrash)
{
    const std::string filesPath = trashFolder_ + "/files";
    const std::string infoPath = trashFolder_ + "/info";
    if (const int code = makeFolders(filesPath); code != 0)
        return trashFailure(code);
    if (const int code = makeFolders(infoPath); code != 0)
        return trashFailure(code);
    UniqueDescriptor files(::open(filesPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    UniqueDescriptor info(::open(infoPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!files.isOpen() || !info.isOpen())
        return trashFailure(errno);

    ItemAttributes trashFolder;
    if (const int code = readItemAttributesAt(files.get(), "", &trashFolder); code != 0)
        return trashFailure(code);
    // Only a rename keeps the move safe; a copy across volumes would follow nothing we checked.
    if (trashFolder.identity.device != item.attributes().identity.device)
        return SafeRemovalError{Failure::otherVolume, EXDEV};

    const std::string text = infoText(item.path(), calls_.now());
    for (int attempt = 0; attempt < mostNameAttempts; ++attempt) {
        const std::string name = candidateName(item.name(), attempt);
        const std::string infoName = name + ".trashinfo";
        // The record is made first and exclusively: it reserves the name in the Trash.
        UniqueDescriptor record(
            ::openat(info.get(), infoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!record.isOpen()) {
            if (errno == EEXIST)
                continue;
            return trashFailure(errno);
        }
        if (!writeAll(record.get(), text)) {
            const int code = errno != 0 ? errno : EIO;
            record.reset();
            ::unlinkat(info.get(), infoName.c_str(), 0);
            return trashFailure(code);
        }
        record.reset();

        if (calls_.rename(item.parentDescriptor(), item.name().c_str(), files.get(), name.c_str(), RENAME_NOREPLACE)
            != 0) {
            const int code = errno;
            ::unlinkat(info.get(), infoName.c_str(), 0);
            if (code == EEXIST)
                continue;
            return safeRemovalErrorFromErrno(code);
        }

        ItemAttributes moved;
        if (readItemAttributesAt(files.get(), name.c_str(), &moved) != 0
            || moved.identity != item.attributes().identity) {
            // Something else took the item's place before the move: give it back.
            if (::renameat2(files.get(), name.c_str(), item.parentDescriptor(), item.name().c_str(), RENAME_NOREPLACE)
                == 0)
                ::unlinkat(info.get(), infoName.c_str(), 0);
            return SafeRemovalError{Failure::identityChanged, 0};
        }
        if (placeInTrash != nullptr)
            *placeInTrash = filesPath + "/" + name;
        return std::nullopt;
    }
    return SafeRemovalError{Failure::systemError, EEXIST};
}

} // namespace corvane
