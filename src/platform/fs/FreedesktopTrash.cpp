#include "platform/fs/FreedesktopTrash.h"

#include "platform/fs/ResolvedItemHandle.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

using Failure = SafeRemovalError::Failure;

// Marks the records this host's removal writes: the month's cleared total counted their items
// when they moved, so emptying the Trash does not count them again.
constexpr const char* ownMoveLine = "X-Corvane-Moved=true\n";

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
    return "[Trash Info]\nPath=" + percentEncoded(originalPath) + "\nDeletionDate=" + date + "\n" + ownMoveLine;
}

namespace {

UniqueDescriptor openInfoFolder(const std::string& trashFolder)
{
    const UniqueDescriptor trash(::open(trashFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!trash.isOpen())
        return UniqueDescriptor();
    return UniqueDescriptor(::openat(trash.get(), "info", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

bool isPlainTag(const std::string& tag)
{
    if (tag.empty() || tag.size() > 32)
        return false;
    for (const char character : tag) {
        const bool plain = (character >= '0' && character <= '9') || (character >= 'a' && character <= 'z')
            || (character >= 'A' && character <= 'Z');
        if (!plain)
            return false;
    }
    return true;
}

std::string randomTag()
{
    unsigned char bytes[6] = {};
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        // A taken name only costs another try: the record is created exclusively.
        const auto fallback =
            static_cast<unsigned long long>(::getpid()) ^ static_cast<unsigned long long>(::time(nullptr));
        for (std::size_t index = 0; index < sizeof bytes; ++index)
            bytes[index] = static_cast<unsigned char>(fallback >> (8 * index));
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string tag;
    for (const unsigned char byte : bytes) {
        tag += digits[byte >> 4];
        tag += digits[byte & 0x0f];
    }
    return tag;
}

bool entryExists(int folder, const std::string& name)
{
    struct stat info {};
    // Anything but a clear "nothing there" counts as taken.
    return ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

// Writes the whole record to a new file under `name`, on disk before the call returns.
int writeRecordFile(int folder, const std::string& name, const std::string& text)
{
    UniqueDescriptor record(::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!record.isOpen())
        return errno;
    errno = 0;
    if (!writeAll(record.get(), text) || ::fsync(record.get()) != 0) {
        const int code = errno != 0 ? errno : EIO;
        record.reset();
        ::unlinkat(folder, name.c_str(), 0);
        return code;
    }
    if (::close(record.release()) != 0) {
        const int code = errno;
        ::unlinkat(folder, name.c_str(), 0);
        return code;
    }
    return 0;
}

// Gives the written record its visible name, never replacing a record that holds it.
int publishRecord(int folder, const std::string& temporary, const std::string& visible)
{
    if (::renameat2(folder, temporary.c_str(), folder, visible.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without a no-replace rename: a hard link refuses a taken name just as well.
    if (::linkat(folder, temporary.c_str(), folder, visible.c_str(), 0) != 0)
        return errno;
    ::unlinkat(folder, temporary.c_str(), 0);
    return 0;
}

void reach(TrashMoveObserver* observer, const char* step)
{
    if (observer != nullptr)
        observer->reached(step);
}

} // namespace

int FreedesktopTrash::removeInfoRecord(const std::string& trashFolder, const std::string& itemName)
{
    if (!isPlainName(itemName))
        return EINVAL;
    const UniqueDescriptor info = openInfoFolder(trashFolder);
    if (!info.isOpen())
        return errno;
    // Without flags a folder is never removed, and a link is removed as a link.
    return ::unlinkat(info.get(), (itemName + ".trashinfo").c_str(), 0) == 0 ? 0 : errno;
}

std::string FreedesktopTrash::temporaryRecordName(const std::string& nameInTrash, const std::string& tag)
{
    // Hidden and not ending in ".trashinfo": Trash clients never list it.
    return "." + nameInTrash + ".trashinfo.tmp-" + tag;
}

int FreedesktopTrash::removeTemporaryRecord(const std::string& trashFolder, const std::string& nameInTrash,
                                            const std::string& tag)
{
    const std::string name = temporaryRecordName(nameInTrash, tag);
    if (!isPlainName(nameInTrash) || !isPlainTag(tag) || !isPlainName(name))
        return EINVAL;
    const UniqueDescriptor info = openInfoFolder(trashFolder);
    if (!info.isOpen())
        return errno;
    return ::unlinkat(info.get(), name.c_str(), 0) == 0 ? 0 : errno;
}

namespace {

// The whole text of the record "<nameInTrash>.trashinfo". 0, or the errno of the failure.
int readRecord(const std::string& trashFolder, const std::string& nameInTrash, std::string* text)
{
    constexpr std::size_t longestRecord = 64 * 1024;
    if (!isPlainName(nameInTrash))
        return EINVAL;
    const UniqueDescriptor info = openInfoFolder(trashFolder);
    if (!info.isOpen())
        return errno;
    const UniqueDescriptor record(
        ::openat(info.get(), (nameInTrash + ".trashinfo").c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!record.isOpen())
        return errno;
    struct stat status {};
    if (::fstat(record.get(), &status) != 0)
        return errno;
    if (!S_ISREG(status.st_mode))
        return EINVAL;
    text->assign(longestRecord + 1, '\0');
    std::size_t filled = 0;
    while (filled < text->size()) {
        const ssize_t read = ::read(record.get(), text->data() + filled, text->size() - filled);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return errno;
        if (read == 0)
            break;
        filled += static_cast<std::size_t>(read);
    }
    if (filled > longestRecord)
        return EFBIG;
    text->resize(filled);
    return 0;
}

} // namespace

int FreedesktopTrash::recordNamesPath(const std::string& trashFolder, const std::string& nameInTrash,
                                      const std::string& originalPath, bool* names)
{
    std::string text;
    if (const int code = readRecord(trashFolder, nameInTrash, &text); code != 0)
        return code;
    const std::string line = "\nPath=" + percentEncoded(originalPath) + "\n";
    *names = text.find(line) != std::string::npos;
    return 0;
}

int FreedesktopTrash::recordOfOwnMove(const std::string& trashFolder, const std::string& nameInTrash, bool* own,
                                      std::string* deletionDate)
{
    std::string text;
    if (const int code = readRecord(trashFolder, nameInTrash, &text); code != 0)
        return code;
    *own = text.starts_with("[Trash Info]\n") && text.find(std::string("\n") + ownMoveLine) != std::string::npos;
    deletionDate->clear();
    const std::string key = "\nDeletionDate=";
    if (const std::size_t at = text.find(key); *own && at != std::string::npos) {
        const std::size_t start = at + key.size();
        *deletionDate = text.substr(start, text.find('\n', start) - start);
    }
    return 0;
}

int FreedesktopTrash::removeRecordOfGoneItem(const std::string& trashFolder, const std::string& itemName)
{
    if (!isPlainName(itemName))
        return EINVAL;
    const UniqueDescriptor trash(::open(trashFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!trash.isOpen())
        return errno;
    const UniqueDescriptor files(::openat(trash.get(), "files", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!files.isOpen())
        return errno;
    struct stat item {};
    if (::fstatat(files.get(), itemName.c_str(), &item, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    // A client names a new item only after creating its record exclusively, so while this record
    // is there no item can take its name before the record goes.
    return removeInfoRecord(trashFolder, itemName);
}

std::optional<SafeRemovalError> FreedesktopTrash::moveToTrash(const ResolvedItemHandle& item, std::string* placeInTrash,
                                                              TrashMoveObserver* observer)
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
        // A name taken in either folder is skipped before anything is written for it.
        if (entryExists(info.get(), infoName) || entryExists(files.get(), name))
            continue;
        const std::string tag = observer != nullptr ? observer->willWrite(trashFolder_, name) : randomTag();
        const std::string temporary = temporaryRecordName(name, tag);
        if (!isPlainTag(tag) || !isPlainName(temporary))
            return SafeRemovalError{Failure::invalidPath, EINVAL};

        // The record is whole and on disk before it carries a name that Trash clients read.
        if (const int code = writeRecordFile(info.get(), temporary, text); code != 0)
            return trashFailure(code);
        reach(observer, "record written");
        if (const int code = publishRecord(info.get(), temporary, infoName); code != 0) {
            ::unlinkat(info.get(), temporary.c_str(), 0);
            if (code == EEXIST)
                continue;
            return trashFailure(code);
        }
        reach(observer, "record shown");

        if (calls_.rename(item.parentDescriptor(), item.name().c_str(), files.get(), name.c_str(), RENAME_NOREPLACE)
            != 0) {
            const int code = errno;
            ::unlinkat(info.get(), infoName.c_str(), 0);
            if (code == EEXIST)
                continue;
            return safeRemovalErrorFromErrno(code);
        }
        reach(observer, "item moved");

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
