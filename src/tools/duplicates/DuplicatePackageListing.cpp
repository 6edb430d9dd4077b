/*
 * Lists the regular files and links below an opened package folder, working from open descriptors
 * rather than from full paths. The walk keeps a stack of open folder streams instead of recursing
 * and hands each item to a visitor, remembering the first error while it goes on with the rest.
 * packageEntriesAt is one such visitor: it collects the items, reads link targets and sorts the
 * result. PackageEntryFolders goes the other way, from a listed relative path back to the opened
 * folder that holds it.
 */
#include "tools/duplicates/DuplicatePackageListing.h"

#include "platform/concurrency/StopToken.h"
#include "platform/foundation/StandardSortKey.h"
#include "platform/fs/DirectoryOpening.h"
#include "platform/fs/OpenWithoutAccessTime.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <numeric>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

// O_NOFOLLOW and O_DIRECTORY make the open fail when a name has become a link or a file since it
// was listed, so the walk cannot be led out of the package.
constexpr int packageFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Each level holds one descriptor while the levels below it are listed; a package nested
// deeper than this is not listed further (and so cannot be fingerprinted in full).
constexpr std::size_t deepestPackageLevel = 128;
constexpr unsigned packageItemStatusMask = STATX_TYPE | STATX_SIZE | STATX_BLOCKS | STATX_MTIME | STATX_BTIME;

// A folder of the package being read, its stream closed with it.
struct PackageListedFolder {
    // Owns its descriptor too: closedir closes both, so the descriptor must not be closed
    // separately.
    DIR* stream = nullptr;
    QByteArray prefix; // the folder's path below the package, "" for the package itself
};

class PackageListingWalk {
public:
    PackageListingWalk(dev_t device, const std::stop_token& stop, const PackageItemVisitor& visit)
        : device_(device)
        , stop_(stop)
        , visit_(visit)
    {
    }
    // Closes what is still open when a stop or the visitor throws in the middle of the walk; after
    // a full walk the stack is already empty.
    ~PackageListingWalk()
    {
        for (PackageListedFolder& folder : stack_)
            closedir(folder.stream);
    }
    PackageListingWalk(const PackageListingWalk&) = delete;
    PackageListingWalk& operator=(const PackageListingWalk&) = delete;

    void run(int firstFolder);
    int incompleteError() const { return incompleteError_; }

private:
    // Keeps the first error only. An error of 0 becomes EIO, because 0 is what reports a complete
    // walk.
    void noteIncomplete(int error)
    {
        if (incompleteError_ == 0)
            incompleteError_ = error != 0 ? error : EIO;
    }
    void enter(int parent, const char* name, QByteArray relative);

    dev_t device_;
    // Held by reference, as is the visitor, so both must outlive the walk.
    const std::stop_token& stop_;
    const PackageItemVisitor& visit_;
    int incompleteError_ = 0;
    std::vector<PackageListedFolder> stack_;
};

// Depth first: the top of the stack is read one name at a time, and a folder that is met goes on
// top and is read to its end before its parent continues. Takes over firstFolder, also when no
// stream can be made of it.
void PackageListingWalk::run(int firstFolder)
{
    DIR* first = fdopendir(firstFolder);
    if (first == nullptr) {
        close(firstFolder);
        return;
    }
    stack_.push_back({first, QByteArray()});
    while (!stack_.empty()) {
        DIR* stream = stack_.back().stream;
        // readdir returns null both at the end and on failure; only an errno cleared beforehand
        // tells the two apart.
        errno = 0;
        const dirent* record = readdir(stream);
        if (record == nullptr) {
            if (errno != 0)
                noteIncomplete(errno);
            closedir(stream);
            stack_.pop_back();
            continue;
        }
        const char* name = record->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        throwIfStopped(stop_);

        // This reference points into stack_, which enter may reallocate, so the relative path is
        // built before enter is called and prefix is not used after it.
        const QByteArray& prefix = stack_.back().prefix;
        QByteArray relative = prefix.isEmpty() ? QByteArray(name) : prefix + '/' + name;
        const int parent = dirfd(stream);
        // A name already known to be a folder needs no statx. File systems that report no type
        // here fall through to the statx below, which sorts out folders as well.
        if (record->d_type == DT_DIR) {
            enter(parent, name, std::move(relative));
            continue;
        }
        struct statx info {};
        if (::statx(parent, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, packageItemStatusMask, &info) != 0) {
            if (errno != ENOENT) // gone since it was listed: simply not there
                noteIncomplete(errno);
            continue;
        }
        // Sockets, pipes and devices are passed over without making the listing incomplete.
        if (S_ISREG(info.stx_mode) || S_ISLNK(info.stx_mode))
            visit_(PackageItem{parent, name, relative, info});
        else if (S_ISDIR(info.stx_mode))
            enter(parent, name, std::move(relative));
    }
}

void PackageListingWalk::enter(int parent, const char* name, QByteArray relative)
{
    // The package itself takes the first place on the stack, so folders are read down to 127
    // levels below it. A deeper one is noted and its siblings are still read.
    if (stack_.size() >= deepestPackageLevel) {
        noteIncomplete(ELOOP);
        return;
    }
    const int child = openAtWithoutAccessTime(parent, name, packageFolderFlags);
    if (child < 0) {
        if (errno != ENOENT)
            noteIncomplete(errno);
        return;
    }
    struct stat info {};
    if (fstat(child, &info) != 0 || info.st_dev != device_) {
        close(child);
        noteIncomplete(EXDEV); // another mount is never entered
        return;
    }
    // On success the stream takes over child; on failure child is still ours to close, after errno
    // has been noted, since close may change it.
    DIR* stream = fdopendir(child);
    if (stream == nullptr) {
        noteIncomplete(errno);
        close(child);
        return;
    }
    // The parent's stream stays open beneath this one, which keeps its read position for when this
    // folder is done.
    stack_.push_back({stream, std::move(relative)});
}

std::optional<QByteArray> packageLinkDestination(int parent, const char* name, qint64 size)
{
    // The recorded length may be 0 (some file systems) or stale: grow until the target fits.
    QByteArray target(std::max<qint64>(size, 255) + 1, Qt::Uninitialized);
    for (;;) {
        const ssize_t length = readlinkat(parent, name, target.data(), static_cast<std::size_t>(target.size()));
        if (length < 0)
            return std::nullopt;
        // readlinkat cuts a long target without an error, so a completely filled buffer may hold
        // only part of it. With a recorded size of 0 and a target of 300 bytes, the first buffer
        // of 256 comes back full, the next of 512 returns 300, and the result is cut to 300.
        if (length < target.size()) {
            target.truncate(length);
            return target;
        }
        target.resize(target.size() * 2);
    }
}

void sortPackageEntries(std::vector<PackageEntry>& entries)
{
    // Keys are made once per entry rather than in each comparison. They are matched to entries by
    // index, so the indexes are sorted and the entries move only afterwards.
    std::vector<StandardSortKey> keys;
    keys.reserve(entries.size());
    for (const PackageEntry& entry : entries)
        keys.emplace_back(QString::fromUtf8(entry.relativePath));
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t left, std::size_t right) {
        const int compared = keys[left].compare(keys[right]);
        if (compared != 0)
            return compared < 0;
        // Names the standard order cannot tell apart (undecodable bytes) still get one order.
        return entries[left].relativePath < entries[right].relativePath;
    });
    std::vector<PackageEntry> sorted;
    sorted.reserve(entries.size());
    for (const std::size_t index : order)
        sorted.push_back(std::move(entries[index]));
    entries = std::move(sorted);
}

} // namespace

PackageListing packageEntries(const QByteArray& path, const std::stop_token& stop)
{
    const UniqueDescriptor package(openDirectoryForListing(path.constData()));
    if (!package.isOpen())
        return {};
    return packageEntriesAt(package.get(), stop);
}

int walkPackageItems(int packageDescriptor, const std::stop_token& stop, const PackageItemVisitor& visit)
{
    struct stat info {};
    if (fstat(packageDescriptor, &info) != 0 || !S_ISDIR(info.st_mode))
        return errno != 0 ? errno : ENOTDIR;
    // A description of its own, so that reading it moves nothing of the caller's descriptor.
    const int first = openAtWithoutAccessTime(packageDescriptor, ".", packageFolderFlags);
    if (first < 0)
        return errno != 0 ? errno : EIO;
    PackageListingWalk walk(info.st_dev, stop, visit);
    // From here the walk owns first and closes it, also when it throws.
    walk.run(first);
    return walk.incompleteError();
}

PackageListing packageEntriesAt(int packageDescriptor, const std::stop_token& stop)
{
    PackageListing listing;
    struct stat info {};
    if (fstat(packageDescriptor, &info) != 0 || !S_ISDIR(info.st_mode))
        return listing;
    // The item is valid during the call only, so its path is copied and a link's target is read
    // now, while its folder is open.
    listing.incompleteError = walkPackageItems(packageDescriptor, stop, [&listing](const PackageItem& item) {
        const auto size = static_cast<qint64>(item.status.stx_size);
        if (S_ISLNK(item.status.stx_mode))
            listing.entries.push_back(
                {item.relativePath, size, true, packageLinkDestination(item.folder, item.name, size)});
        else
            listing.entries.push_back({item.relativePath, size, false, {}});
    });
    sortPackageEntries(listing.entries);
    return listing;
}

// The descriptor is borrowed: it must stay open as long as this object is used, and is not closed
// here.
PackageEntryFolders::PackageEntryFolders(int packageDescriptor)
    : packageDescriptor_(packageDescriptor)
{
    struct stat info {};
    if (fstat(packageDescriptor, &info) == 0)
        device_ = info.st_dev;
}

// After "a/b/x", asking for "a/c/y" keeps "a" open, drops "b" and opens "c" inside "a". An entry
// directly in the package empties the chain and gets the package's own descriptor. A returned
// descriptor may be closed by the next call, so finish with it first.
int PackageEntryFolders::folderOf(const QByteArray& relativePath, QByteArray* name)
{
    QList<QByteArray> components = relativePath.split('/');
    *name = components.takeLast();
    std::size_t common = 0;
    while (common < chain_.size() && common < static_cast<std::size_t>(components.size())
           && chain_[common].first == components[static_cast<qsizetype>(common)])
        ++common;
    chain_.erase(chain_.begin() + static_cast<std::ptrdiff_t>(common), chain_.end());
    for (qsizetype index = static_cast<qsizetype>(common); index < components.size(); ++index) {
        const int parent = chain_.empty() ? packageDescriptor_ : chain_.back().second.get();
        UniqueDescriptor folder(openAtWithoutAccessTime(parent, components[index].constData(), packageFolderFlags));
        // Negated so that an error cannot be taken for a descriptor. Folders opened before the
        // failure stay in the chain, which still describes a true path for the next call.
        if (!folder.isOpen())
            return -(errno != 0 ? errno : EIO);
        struct stat info {};
        if (fstat(folder.get(), &info) != 0)
            return -(errno != 0 ? errno : EIO);
        if (info.st_dev != device_)
            return -EXDEV;
        chain_.emplace_back(components[index], std::move(folder));
    }
    return chain_.empty() ? packageDescriptor_ : chain_.back().second.get();
}

} // namespace corvane
