/*
 * Creates the owner-only scratch folder and removes it with its contents, working through open
 * descriptors so that a path swapped midway does not redirect the work. Removal opens the parent,
 * examines the entry by name, opens it, and compares the two before TreeRemoval gets the
 * descriptor. TreeRemoval works depth first and carries on after a failure. It keeps only the
 * first failure, which is thrown at the end, when everything that could be deleted is gone.
 */
#include "storage/owned/OwnedStorageScratchFolder.h"

#include "platform/foundation/UniqueDescriptor.h"
#include "storage/owned/OwnedStorageError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace corvane {

namespace {

const QString removing = QStringLiteral("Removing");

QString joined(const QString& folder, const QByteArray& name)
{
    return folder + QLatin1Char('/') + QFile::decodeName(name);
}

// True when the folder entry is the root of another mount, which removal must leave alone:
// the mount-root attribute catches bind mounts of the same file system, the device the rest.
bool isOtherMount(int folder, const char* name, dev_t treeDevice)
{
    struct statx info {};
    if (::statx(folder, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BASIC_STATS, &info) == 0) {
        // The attribute means something only where the mask reports it as supported; otherwise the
        // device comparison decides.
        if ((info.stx_attributes_mask & info.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0)
            return true;
        return makedev(info.stx_dev_major, info.stx_dev_minor) != treeDevice;
    }
    return false;
}

// Holds the state of one removal: the device it must stay on and the first failure. removeContents
// and removeFolder call each other, and each level keeps its folder open until the contents have
// been handled.
class TreeRemoval {
public:
    explicit TreeRemoval(dev_t device)
        : device_(device)
    {
    }

    // Empties the folder open at `folder`, whose path `folderPath` only names it in errors.
    void removeContents(int folder, const QString& folderPath)
    {
        for (const QByteArray& name : entryNames(folder, folderPath)) {
            const QString itemPath = joined(folderPath, name);
            struct stat info {};
            if (::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
                // An entry that has vanished since the listing is what removal wants anyway, so
                // ENOENT is not a failure.
                if (errno != ENOENT)
                    note(itemPath, errno);
                continue;
            }
            // The entry was examined without following links, so a link to a folder goes to
            // unlinkat and its target stays.
            if (S_ISDIR(info.st_mode))
                removeFolder(folder, name, itemPath);
            else if (::unlinkat(folder, name.constData(), 0) != 0 && errno != ENOENT)
                note(itemPath, errno);
        }
    }

    void throwFirstFailure() const
    {
        if (firstFailure_)
            throw *firstFailure_;
    }

    void note(const QString& path, int error) { note(path, OwnedStorageError::reasonForErrno(error)); }
    void note(const QString& path, const QString& reason)
    {
        // Later failures often just follow from the first: a file that stays makes removing its
        // folder fail as "not empty", which would hide the real cause.
        if (!firstFailure_)
            firstFailure_.emplace(removing, path, reason);
    }

private:
    void removeFolder(int parent, const QByteArray& name, const QString& path)
    {
        // Checked before opening, so the other file system is never entered. The mount point
        // stays, and with it the folders above it.
        if (isOtherMount(parent, name.constData(), device_)) {
            note(path, QStringLiteral("another file system is mounted there"));
            return;
        }
        // O_NOFOLLOW: had the folder been swapped for a link since it was examined, this fails.
        const UniqueDescriptor child(
            ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!child.isOpen()) {
            note(path, errno);
            return;
        }
        removeContents(child.get(), path);
        if (::unlinkat(parent, name.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT)
            note(path, errno);
    }

    // Read in full before anything is removed: removing entries while reading the folder
    // may make readdir skip some.
    std::vector<QByteArray> entryNames(int folder, const QString& folderPath)
    {
        std::vector<QByteArray> names;
        // closedir also closes the descriptor given to fdopendir, so it gets a duplicate and the
        // caller's stays open for unlinkat. Both share one read position, which ends up at the end
        // of the folder.
        const int listing = ::dup(folder);
        DIR* directory = listing >= 0 ? ::fdopendir(listing) : nullptr;
        if (!directory) {
            // errno still belongs to dup or fdopendir here; it has to be noted before close can
            // change it.
            note(folderPath, errno);
            if (listing >= 0)
                ::close(listing);
            return names;
        }
        while (const dirent* entry = ::readdir(directory)) {
            // Copied, because the next readdir may overwrite the entry.
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(directory);
        return names;
    }

    dev_t device_;
    std::optional<OwnedStorageError> firstFailure_;
};

QString parentOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

QString scratchFolderName()
{
    return QStringLiteral("Corvane-Scans");
}

void createScratchFolder(const QString& path)
{
    const QString operation = QStringLiteral("Creating");
    const QByteArray encoded = QFile::encodeName(path);
    // A folder that already exists is accepted here, and its type, owner and mode are checked
    // below.
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
        throw OwnedStorageError(operation, path, OwnedStorageError::reasonForErrno(errno));
    // Checked through the opened folder so nothing can be swapped in between.
    const UniqueDescriptor folder(::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.isOpen()) {
        // Saved at once, since building the strings for the error may change errno.
        const int error = errno;
        // With these open flags, a link or a plain file at the path fails with one of these two
        // codes.
        throw OwnedStorageError(operation, path,
                                error == ELOOP || error == ENOTDIR ? QStringLiteral("it is a link or not a folder")
                                                                   : OwnedStorageError::reasonForErrno(error));
    }
    struct stat info {};
    if (::fstat(folder.get(), &info) != 0)
        throw OwnedStorageError(operation, path, OwnedStorageError::reasonForErrno(errno));
    if (info.st_uid != ::geteuid())
        throw OwnedStorageError(operation, path, QStringLiteral("it belongs to another user"));
    // The mask also covers the set-ID and sticky bits, so 01700 is reset to 0700 just as 0755 is.
    if ((info.st_mode & 07777) != 0700 && ::fchmod(folder.get(), 0700) != 0)
        throw OwnedStorageError(operation, path, OwnedStorageError::reasonForErrno(errno));
}

bool removeScratchFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString parentPath = parentOf(path);
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    // The check, the open and the final unlinkat all look the name up in this one descriptor, so
    // renaming the parent meanwhile does not lead them to different folders.
    const UniqueDescriptor parent(
        ::open(QFile::encodeName(parentPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent.isOpen()) {
        if (errno == ENOENT)
            return false;
        throw OwnedStorageError(removing, path, OwnedStorageError::reasonForErrno(errno));
    }

    struct stat info {};
    // Examined without following a link, so a link at this path is seen as one and refused below
    // instead of its target being emptied.
    if (::fstatat(parent.get(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return false;
        throw OwnedStorageError(removing, path, OwnedStorageError::reasonForErrno(errno));
    }
    if (S_ISLNK(info.st_mode))
        throw OwnedStorageError(removing, path, QStringLiteral("it is a symbolic link"));
    if (!S_ISDIR(info.st_mode))
        throw OwnedStorageError(removing, path, QStringLiteral("it is not a folder"));
    if (info.st_uid != ::geteuid())
        throw OwnedStorageError(removing, path, QStringLiteral("it belongs to another user"));

    const UniqueDescriptor folder(
        ::openat(parent.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.isOpen())
        throw OwnedStorageError(removing, path, OwnedStorageError::reasonForErrno(errno));
    struct stat opened {};
    // The folder examined by name must be the one now open.
    if (::fstat(folder.get(), &opened) != 0 || opened.st_dev != info.st_dev || opened.st_ino != info.st_ino)
        throw OwnedStorageError(removing, path, QStringLiteral("it changed while it was being removed"));

    // The device of the scratch folder itself becomes the boundary that the walk does not cross.
    TreeRemoval removal(info.st_dev);
    removal.removeContents(folder.get(), path);
    // This also fails when something inside had to stay, but note keeps the earlier reason.
    if (::unlinkat(parent.get(), name.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT)
        removal.note(path, errno);
    removal.throwFirstFailure();
    // Reached only when no failure was noted, so true means that the folder itself is gone too.
    return true;
}

} // namespace corvane
