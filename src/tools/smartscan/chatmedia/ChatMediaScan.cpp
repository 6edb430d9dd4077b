// The walk to Telegram's media folders, the media files in them and the one finding they make.
// Every level is opened relative to the one above and never through a symbolic link, so a
// folder swapped for a link while the walk runs leads nowhere.

#include "tools/smartscan/chatmedia/ChatMediaScanner.h"

#include "platform/foundation/PathText.h"
#include "platform/foundation/SaturatingSum.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/fs/OpenWithoutAccessTime.h"
#include "tools/scanning/ScanFinding.h"

#include <QDir>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace corvane {

namespace {

using namespace std::string_view_literals;

// O_NOFOLLOW guards just the last component of what is opened, which is why the walk goes down one
// name at a time instead of opening a long path at once. O_DIRECTORY makes the open fail on
// anything but a folder.
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Borrows the bytes without copying them, so the view must not outlive the array or a change to
// it.
std::string_view view(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QString childPath(const QString& folder, const QByteArray& name)
{
    return folder + QLatin1Char('/') + pathText(name);
}

// The names in an opened folder, in the order the file system gives them; none when it
// cannot be read.
std::optional<std::vector<QByteArray>> entryNames(int folder)
{
    // closedir() closes the descriptor its stream was made from, so the stream gets a duplicate
    // and the caller's folder stays open for the fstatat and openat calls that follow.
    const int listing = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR* directory = listing >= 0 ? ::fdopendir(listing) : nullptr;
    // A failed fdopendir() does not take over the descriptor, so the duplicate must be closed
    // here; once it succeeds, closedir() does that.
    if (directory == nullptr) {
        if (listing >= 0)
            ::close(listing);
        return std::nullopt;
    }
    // The duplicate shares the position of the original: start from the top.
    ::rewinddir(directory);
    std::vector<QByteArray> names;
    // readdir() returns null both at the end and on an error, and errno alone tells them apart. It
    // is cleared before each call, since work inside the loop may set it too.
    errno = 0;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view name(entry->d_name);
        if (name != "."sv && name != ".."sv)
            names.emplace_back(entry->d_name, static_cast<qsizetype>(name.size()));
        errno = 0;
    }
    // Read before closedir(), which may change errno itself.
    const bool complete = errno == 0;
    ::closedir(directory);
    // A listing that broke off counts as unreadable: the names read so far are dropped rather than
    // passed on as the whole folder.
    if (!complete)
        return std::nullopt;
    return names;
}

// The child opened as a folder when it is one; never a link.
UniqueDescriptor openSubfolder(int parent, const QByteArray& name)
{
    // The check turns away links and plain files before anything is opened. The entry can still be
    // swapped between the check and the open, so folderFlags refuse a link a second time.
    struct stat info {};
    if (::fstatat(parent, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(info.st_mode))
        return {};
    return UniqueDescriptor(openAtWithoutAccessTime(parent, name.constData(), folderFlags));
}

// Visits the subfolders of an opened folder in name order, hidden ones left out, each open
// only while it is visited.
template <typename Accept, typename Visit>
void forEachSubfolder(int folder, const QString& path, Accept accept, Visit visit)
{
    // The names are read in full first, so the directory stream is closed again before a visit
    // opens anything deeper.
    std::optional<std::vector<QByteArray>> names = entryNames(folder);
    if (!names)
        return;
    // Names compare byte by byte, not as numbers: "account-10" comes before "account-2".
    std::sort(names->begin(), names->end());
    for (const QByteArray& name : *names) {
        if (name.startsWith('.') || !accept(view(name)))
            continue;
        const UniqueDescriptor child = openSubfolder(folder, name);
        if (child.isOpen())
            visit(child.get(), childPath(path, name));
    }
}

// Opens the path's last component as a folder without following it.
UniqueDescriptor openFolderAt(const QString& path)
{
    // Cleaning drops a trailing slash. With "media/" the system would follow a link named "media"
    // in spite of O_NOFOLLOW; with "media" it refuses. A null byte would end the C string early
    // and open some other path, so such a path opens nothing.
    const QByteArray encoded = pathBytes(QDir::cleanPath(path));
    if (encoded.isEmpty() || encoded.contains('\0'))
        return {};
    return UniqueDescriptor(openWithoutAccessTime(encoded.constData(), folderFlags));
}

// The match is by prefix and case-sensitive. Every other name in a media folder is passed over,
// and so is neither counted nor listed.
bool isMediaName(std::string_view name)
{
    return name.starts_with("telegram-cloud-"sv) || name.starts_with("telegram-peer-photo-"sv);
}

} // namespace

QList<ScanFinding> ChatMediaScanner::scan() const
{
    return findings(mediaFiles());
}

// Works on the given list alone and reads no disk, so files listed earlier can be judged again.
// Recent files add neither bytes nor count.
QList<ScanFinding> ChatMediaScanner::findings(const QList<File>& files)
{
    qint64 bytes = 0;
    qint64 count = 0;
    for (const File& file : files) {
        if (file.age != ChatMediaAge::old)
            continue;
        bytes = saturatingAdd(bytes, file.bytes);
        ++count;
    }
    // The floor itself is still too little. Two old files of 976 blocks take 999,424 bytes and
    // make no finding; one more of 8 blocks brings them to 1,003,520 and makes one.
    if (count == 0 || bytes <= findingFloor)
        return {};

    ScanFinding finding;
    finding.name = QStringLiteral("Telegram");
    finding.category = QStringLiteral("System Junk");
    finding.explanation = QStringLiteral("Photos and videos not opened in 30 days \u00B7 ")
        + QLocale::system().toString(count) + QStringLiteral(" files");
    finding.possibleEffect = QStringLiteral("Telegram downloads them again when you open the chat.");
    finding.bytes = bytes;
    finding.itemCount = count;
    finding.risk = CleanupRisk::low;
    finding.isRecoverable = false;
    finding.ruleIdentifier = chatMediaRuleIdentifier(ChatMediaAge::old);
    return {finding};
}

// The vector returned by mediaEntries() lives until its loop ends, so the files can be moved out
// of it instead of copied.
QList<ChatMediaScanner::File> ChatMediaScanner::mediaFiles() const
{
    QList<File> files;
    forEachMediaFolder([&](int folder, const QString& path) {
        for (Entry& entry : mediaEntries(folder, path))
            files.append(std::move(entry.file));
    });
    return files;
}

// Takes the same walk as mediaFiles(), so both agree on folders and order, but leaves the folders'
// contents unread.
QStringList ChatMediaScanner::mediaFolders() const
{
    QStringList folders;
    forEachMediaFolder([&](int, const QString& path) { folders.append(path); });
    return folders;
}

// A folder that is missing, unreadable or itself a link gives an empty list, just as one without
// media does.
QList<ChatMediaScanner::File> ChatMediaScanner::mediaFiles(const QString& folder) const
{
    QList<File> files;
    const UniqueDescriptor opened = openFolderAt(folder);
    if (!opened.isOpen())
        return files;
    for (Entry& entry : mediaEntries(opened.get(), QDir::cleanPath(folder)))
        files.append(std::move(entry.file));
    return files;
}

QStringList ChatMediaScanner::subdirectories(const QString& folder)
{
    QStringList found;
    const UniqueDescriptor opened = openFolderAt(folder);
    if (opened.isOpen())
        forEachSubfolder(
            opened.get(), QDir::cleanPath(folder), [](std::string_view) { return true; },
            [&](int, const QString& path) { found.append(path); });
    return found;
}

// Goes down from the home folder through descriptors, each level holding its parent open while the
// deeper ones are visited. A level that is missing or cannot be opened ends its own branch without
// an error.
void ChatMediaScanner::forEachMediaFolder(const std::function<void(int folder, const QString& path)>& visit) const
{
    const QString homePath = QDir::cleanPath(home);
    const QByteArray encodedHome = pathBytes(homePath);
    if (home.isEmpty() || encodedHome.contains('\0'))
        return;
    // The home folder is wherever the account says; below it nothing is followed.
    const UniqueDescriptor homeFolder(
        openWithoutAccessTime(encodedHome.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!homeFolder.isOpen())
        return;
    const UniqueDescriptor library = openSubfolder(homeFolder.get(), QByteArrayLiteral("Library"));
    if (!library.isOpen())
        return;
    const UniqueDescriptor groupContainers = openSubfolder(library.get(), QByteArrayLiteral("Group Containers"));
    if (!groupContainers.isOpen())
        return;
    const QString groupContainersPath = homePath + QStringLiteral("/Library/Group Containers");

    // The suffix begins with a dot and hidden names are skipped, so a container needs some prefix
    // before ".ru.keepcoder.Telegram". Below it any visible folder may hold the "account-"
    // folders.
    const auto anyName = [](std::string_view) { return true; };
    forEachSubfolder(
        groupContainers.get(), groupContainersPath,
        [](std::string_view name) { return name.ends_with(".ru.keepcoder.Telegram"sv); },
        [&](int container, const QString& containerPath) {
            forEachSubfolder(container, containerPath, anyName, [&](int holder, const QString& holderPath) {
                forEachSubfolder(
                    holder, holderPath, [](std::string_view name) { return name.starts_with("account-"sv); },
                    [&](int account, const QString& accountPath) {
                        // The returns below leave just this account's call; the walk goes on with
                        // the next account.
                        const UniqueDescriptor postbox = openSubfolder(account, QByteArrayLiteral("postbox"));
                        if (!postbox.isOpen())
                            return;
                        const UniqueDescriptor media = openSubfolder(postbox.get(), QByteArrayLiteral("media"));
                        if (media.isOpen())
                            visit(media.get(), accountPath + QStringLiteral("/postbox/media"));
                    });
            });
        });
}

std::vector<ChatMediaScanner::Entry> ChatMediaScanner::mediaEntries(int folder, const QString& path) const
{
    std::vector<Entry> entries;
    const std::optional<std::vector<QByteArray>> names = entryNames(folder);
    if (!names)
        return entries;
    const double nowSeconds = static_cast<double>(now.toMSecsSinceEpoch()) / 1000.0;
    for (const QByteArray& name : *names) {
        if (!isMediaName(view(name)))
            continue;
        struct stat info {};
        // A file that vanished since the listing fails here and is left out, as are links and
        // folders with a media name.
        if (::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        // Opening a file moves its access time, so the later of the two times is its last use.
        const qint64 lastUse = std::max<qint64>(info.st_atim.tv_sec, info.st_mtim.tv_sec);
        // Exactly 2,592,000 seconds, 30 days of 86,400, is already old; half a second less is
        // recent. A last use later than `now` gives a negative age and so counts as recent.
        const ChatMediaAge age = nowSeconds - static_cast<double>(lastUse) >= static_cast<double>(oldAfterSeconds)
            ? ChatMediaAge::old
            : ChatMediaAge::recent;
        // st_blocks counts units of 512 bytes whatever block size the file system uses: a
        // 10,000-byte file stored in three 4,096-byte blocks has 24 of them and counts as 12,288
        // bytes. The raw name is kept beside the path so that the file can be reached relative to
        // its open folder.
        entries.push_back({name, {childPath(path, name), static_cast<qint64>(info.st_blocks) * 512, age}});
    }
    return entries;
}

} // namespace corvane
