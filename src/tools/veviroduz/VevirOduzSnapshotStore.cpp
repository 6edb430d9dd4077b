/*
 * Keeps the folder of saved maps. Public operations that change it take the mutex, which is not
 * recursive, and hand over to the Locked methods, which expect it held and call only each other.
 * Preparing the folder comes first and also brings in the older folder's newest map. A save goes
 * to a hidden temporary file, is read back, and is renamed over the scan's name, so a reader, who
 * takes no lock, finds either the old map or the new one. File work goes through folder
 * descriptors where a swapped path could matter.
 */
#include "tools/veviroduz/VevirOduzSnapshotStore.h"

#include "tools/veviroduz/VevirOduzMapHandle.h"
#include "tools/veviroduz/VevirOduzSnapshotFormat.h"
#include "tools/veviroduz/VevirOduzSnapshotReader.h"
#include "tools/veviroduz/VevirOduzSnapshotWriter.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/OwnFiles.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/foundation/UuidText.h"
#include "platform/fs/SafeRemoval.h"
#include "storage/owned/OwnedStorageError.h"
#include "storage/owned/OwnedStorageMapSnapshots.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

namespace format = vevirOduzSnapshotFormat;

// One MiB for each read when a map has to be copied to another volume.
constexpr size_t legacyCopyChunkSize = 1'048'576;

// Callers pass errno as an argument, so it is read at the failing call before later work can
// change it.
[[noreturn]] void throwStoreFailure(const QString& operation, const QString& path, int error)
{
    throw OwnedStorageError(operation, path, OwnedStorageError::reasonForErrno(error));
}

QString snapshotFileName(const QUuid& scanIdentifier)
{
    return uuidText(scanIdentifier) + QLatin1Char('.') + QLatin1String(format::fileExtension);
}

// ".<scan>.<fresh UUID>.tmp": hidden, and found by removeTemporaryFiles after a crash.
QByteArray snapshotTemporaryName(const QString& finalStem)
{
    return pathBytes(QLatin1Char('.') + finalStem + QLatin1Char('.') + uuidText(QUuid::createUuid())
                     + QStringLiteral(".tmp"));
}

// The folder itself, never a link in its place.
UniqueDescriptor openStoreFolder(const QString& path)
{
    // O_DIRECTORY refuses a plain file at the path, and O_NOFOLLOW a link as its last part; links
    // in the parent folders are still followed.
    UniqueDescriptor folder(::open(pathBytes(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.isOpen())
        throwStoreFailure(QStringLiteral("Opening the folder"), path, errno);
    return folder;
}

QFileInfoList listStoreFolder(const QString& path, QDir::Filters filters)
{
    const QDir folder(path);
    // An unreadable folder would otherwise list as empty, and the migration would take that for a
    // folder without maps and remove it.
    if (!folder.isReadable())
        throw OwnedStorageError(QStringLiteral("Listing"), path, QStringLiteral("the folder cannot be read"));
    return folder.entryInfoList(filters | QDir::NoDotAndDotDot, QDir::Name);
}

// A link counts as an entry even when its target is gone, because the link itself is examined.
bool entryExistsInStoreFolder(int folder, const QByteArray& name)
{
    struct stat status {};
    return ::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

// Never replaces what holds the name; a file system without the flag gets a plain rename after
// the caller has seen the name free.
int renameInStoreWithoutReplacing(int fromFolder, const QByteArray& from, int toFolder, const QByteArray& to)
{
    if (::renameat2(fromFolder, from.constData(), toFolder, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL is the answer of a file system that does not know the flag. Other errors go back as
    // they are, among them EEXIST and EXDEV, which the migration handles apart.
    if (errno != EINVAL)
        return errno;
    return ::renameat(fromFolder, from.constData(), toFolder, to.constData()) == 0 ? 0 : errno;
}

// Copies a legacy map onto another volume through a synced temporary sibling.
void copyLegacySnapshotAcross(int fromFolder, int toFolder, const QByteArray& name, const QString& sourcePath,
                              const QString& targetPath)
{
    // O_NONBLOCK keeps the open from waiting on a FIFO that has the map's name; the type check
    // below then refuses it.
    const UniqueDescriptor source(
        ::openat(fromFolder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!source.isOpen())
        throwStoreFailure(QStringLiteral("Opening"), sourcePath, errno);
    struct stat status {};
    if (::fstat(source.get(), &status) != 0)
        throwStoreFailure(QStringLiteral("Examining"), sourcePath, errno);
    if (!S_ISREG(status.st_mode))
        throw OwnedStorageError(QStringLiteral("Moving"), sourcePath, QStringLiteral("it is not a regular file"));

    const QByteArray temporary = snapshotTemporaryName(pathText(name));
    // O_EXCL makes sure the file is a new one, and mode 0600 leaves it to its owner only.
    UniqueDescriptor target(
        ::openat(toFolder, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!target.isOpen())
        throwStoreFailure(QStringLiteral("Creating a temporary file for"), targetPath, errno);
    // From here on failures are gathered in `error` instead of thrown, so that one place below can
    // close and delete the temporary file.
    int error = 0;
    std::vector<char> buffer(legacyCopyChunkSize);
    for (;;) {
        const ssize_t got = ::read(source.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            break;
        }
        // write may take fewer bytes than it was given: of 1,048,576 it may take 400,000, and the
        // next turn offers the remaining 648,576. Writing nothing counts as a full disk, which
        // also keeps the loop from spinning.
        for (ssize_t done = 0; done < got && error == 0;) {
            const ssize_t written = ::write(target.get(), buffer.data() + done, static_cast<size_t>(got - done));
            if (written < 0 && errno == EINTR)
                continue;
            error = written < 0 ? errno : written == 0 ? ENOSPC : 0;
            done += written > 0 ? written : 0;
        }
        if (error != 0)
            break;
    }
    // The bytes must be on disk before the rename, since the caller deletes the source once this
    // returns.
    if (error == 0 && ::fsync(target.get()) != 0)
        error = errno;
    // close can still report a failed write. release gives the descriptor up first, so it is not
    // closed a second time later.
    if (error == 0 && ::close(target.release()) != 0)
        error = errno;
    if (error == 0)
        error = renameInStoreWithoutReplacing(toFolder, temporary, toFolder, name);
    if (error != 0) {
        // Closes the target if the steps above stopped before their own close.
        target.reset();
        ::unlinkat(toFolder, temporary.constData(), 0);
        throwStoreFailure(QStringLiteral("Moving"), sourcePath, error);
    }
}

// Gone with whatever is left in it; links inside are removed, never followed. A failure only
// leaves the folder for the next time.
void removeLegacySnapshotFolder(const QString& path)
{
    // The folder is removed by name from its open parent, so its path is split into the two here.
    const QFileInfo folder(path);
    const UniqueDescriptor parent(
        ::open(pathBytes(folder.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.isOpen())
        (void)removeEntryTreeAt(parent.get(), pathBytes(folder.fileName()).constData());
}

} // namespace

VevirOduzSnapshotStore::VevirOduzSnapshotStore(Folders folders)
    : baseDirectory_(std::move(folders.base))
    , legacyBaseDirectory_(std::move(folders.legacy))
{
}

VevirOduzSnapshotStore& VevirOduzSnapshotStore::shared()
{
    // Made once even when several threads ask at the same time, and never deleted, so a worker
    // still running while the program exits does not meet a destroyed store.
    static VevirOduzSnapshotStore* const store =
        new VevirOduzSnapshotStore(productionFolders(AppPaths::fromEnvironment()));
    return *store;
}

VevirOduzSnapshotStore::Folders VevirOduzSnapshotStore::productionFolders(const AppPaths& paths)
{
    return Folders{
        .base = mapSnapshotFolder(paths.caches()),
        .legacy = mapSnapshotFolder(paths.applicationSupport()),
    };
}

QString VevirOduzSnapshotStore::snapshotPath(const QUuid& scanIdentifier) const
{
    return baseDirectory_ + QLatin1Char('/') + snapshotFileName(scanIdentifier);
}

// The other maps go only after the new one is in place, so a failed save deletes none of them. If
// that deletion throws, the new map is already saved.
VevirOduzSnapshotMetadata VevirOduzSnapshotStore::write(const VevirOduzMapHandle& map, const std::stop_token& stop)
{
    std::lock_guard lock(mutex_);
    prepareDirectoryLocked();
    const VevirOduzSnapshotMetadata metadata = writeLocked(map, stop);
    removeSnapshotsLocked({map.scanIdentifier()});
    return metadata;
}

std::optional<VevirOduzSnapshotMetadata> VevirOduzSnapshotStore::rewrite(const VevirOduzMapHandle& map,
                                                                         const std::stop_token& stop)
{
    std::lock_guard lock(mutex_);
    prepareDirectoryLocked();
    // Every write of another scan deletes this one's file under the same lock: no file, no map
    // to bring back.
    const UniqueDescriptor folder = openStoreFolder(baseDirectory_);
    // Looked up after the preparation, so a map just moved in from the older folder counts as
    // being there.
    if (!entryExistsInStoreFolder(folder.get(), pathBytes(snapshotFileName(map.scanIdentifier()))))
        return std::nullopt;
    return writeLocked(map, stop);
}

// Expects the mutex held and the folder prepared. The temporary file is created, read back and
// renamed through one open folder descriptor, so all of it happens in the same folder even if the
// path comes to name another.
VevirOduzSnapshotMetadata VevirOduzSnapshotStore::writeLocked(const VevirOduzMapHandle& map,
                                                              const std::stop_token& stop)
{
    const QUuid scan = map.scanIdentifier();
    const QString finalPath = snapshotPath(scan);
    const QByteArray finalName = pathBytes(snapshotFileName(scan));
    const QByteArray temporaryName = snapshotTemporaryName(uuidText(scan));
    const QString temporaryPath = baseDirectory_ + QLatin1Char('/') + pathText(temporaryName);

    const UniqueDescriptor folder = openStoreFolder(baseDirectory_);
    UniqueDescriptor file(
        ::openat(folder.get(), temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.isOpen())
        throwStoreFailure(QStringLiteral("Creating"), temporaryPath, errno);

    VevirOduzSnapshotWritten written;
    try {
        written = writeVevirOduzSnapshot(file.get(), map, temporaryPath, stop);
        // Closed before the check and the rename, because close can still report a failed write.
        if (::close(file.release()) != 0)
            throwStoreFailure(QStringLiteral("Closing"), temporaryPath, errno);
        // Checked exactly as a later reader will check it, before it replaces anything.
        (void)readVevirOduzSnapshot(folder.get(), temporaryName, temporaryPath, scan);
        // rename(2) replaces whatever holds the name, a link included, without following it.
        if (::renameat(folder.get(), temporaryName.constData(), folder.get(), finalName.constData()) != 0)
            throwStoreFailure(QStringLiteral("Moving into place"), finalPath, errno);
    } catch (...) {
        // The descriptor is still open here if the writing itself failed. Nothing after the rename
        // throws inside the try, so this never runs for a map already in place.
        file.reset();
        ::unlinkat(folder.get(), temporaryName.constData(), 0);
        throw;
    }
    // The rename reaches the disk with the folder; a failure here loses nothing written.
    ::fsync(folder.get());

    return VevirOduzSnapshotMetadata{
        .scanIdentifier = scan,
        .url = QUrl::fromLocalFile(finalPath),
        .version = format::version,
        .nodeCount = map.nodeCount(),
        .totalAllocatedBytes = written.totalAllocatedBytes,
        .checksum = written.checksum,
    };
}

// Takes no lock. A map opened here keeps the bytes of its own file even when a later save renames
// another over the name, since the mapping holds on to the old file.
VevirOduzMapHandle VevirOduzSnapshotStore::readSnapshot(const QString& path, const QUuid& scanIdentifier) const
{
    return readVevirOduzSnapshot(AT_FDCWD, pathBytes(path), path, scanIdentifier);
}

void VevirOduzSnapshotStore::removeSnapshots(const QSet<QUuid>& keeping)
{
    std::lock_guard lock(mutex_);
    removeSnapshotsLocked(keeping);
}

// Runs the preparation even when write has just done it, as removeSnapshots comes here without.
void VevirOduzSnapshotStore::removeSnapshotsLocked(const QSet<QUuid>& keeping)
{
    prepareDirectoryLocked();
    // The same rule as clearing the application's storage.
    removeMapSnapshots(baseDirectory_, keeping);
}

void VevirOduzSnapshotStore::removeTemporaryFiles()
{
    std::lock_guard lock(mutex_);
    prepareDirectoryLocked();
    // Temporary names start with a dot, so they are listed only with Hidden; System adds broken
    // links.
    const QFileInfoList entries = listStoreFolder(baseDirectory_, QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        // The suffix is what follows the last dot, so any name ending in ".tmp" matches. The lock
        // is held, so no write of this store is halfway through such a file.
        if (entry.suffix() == QLatin1String("tmp"))
            QFile::remove(entry.filePath()); // a link goes itself, never what it names
    }
}

void VevirOduzSnapshotStore::prepareDirectory()
{
    std::lock_guard lock(mutex_);
    prepareDirectoryLocked();
}

// Makes the folder before the migration, which opens it as its target. Since the operations that
// change the store start here, a failed migration stops them too, and the next call tries again.
void VevirOduzSnapshotStore::prepareDirectoryLocked()
{
    if (const std::optional<OwnFolderFailure> failure = makeOwnFolders(baseDirectory_))
        throw OwnedStorageError(QStringLiteral("Creating"), failure->path, failure->reason());
    migrateLegacySnapshotsLocked();
}

void VevirOduzSnapshotStore::migrateLegacySnapshots()
{
    std::lock_guard lock(mutex_);
    migrateLegacySnapshotsLocked();
}

void VevirOduzSnapshotStore::migrateLegacySnapshotsLocked()
{
    if (!legacyBaseDirectory_)
        return;
    const QString legacy = QDir::cleanPath(*legacyBaseDirectory_);
    // Without this test a store whose two folders are the same would delete its own maps below.
    // cleanPath lets "maps//a/" and "maps/a" compare equal.
    if (legacy == QDir::cleanPath(baseDirectory_))
        return;
    // Only a folder of our own: a link in its place is not followed into.
    struct stat status {};
    // The usual way out: once a migration has removed the folder, later calls end here after a
    // single lstat.
    if (::lstat(pathBytes(legacy).constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return;

    QFileInfoList maps;
    for (const QFileInfo& entry : listStoreFolder(legacy, QDir::Files | QDir::System)) {
        if (entry.suffix() == QLatin1String(format::fileExtension))
            maps.append(entry);
    }
    // Without a map to save, the folder goes at once together with any other files in it.
    if (maps.isEmpty()) {
        removeLegacySnapshotFolder(legacy);
        return;
    }

    // The newest file; on equal dates the first listed stays. Links are no map to move.
    const QFileInfo* newest = nullptr;
    QDateTime newestDate;
    for (const QFileInfo& entry : maps) {
        if (entry.isSymLink())
            continue;
        const QDateTime modified = entry.lastModified();
        // The first file that is no link is taken whatever its date, then gives way to any with a
        // valid, later one. With dates 10:00, 12:00 and 12:00 the second file wins. A file without
        // a valid date never displaces another.
        if (!newest || (modified.isValid() && (!newestDate.isValid() || modified > newestDate))) {
            newest = &entry;
            newestDate = modified;
        }
    }
    // Stays null when the maps are all links; those are then deleted below with nothing moved.
    if (newest) {
        const UniqueDescriptor from = openStoreFolder(legacy);
        const UniqueDescriptor to = openStoreFolder(baseDirectory_);
        const QByteArray name = pathBytes(newest->fileName());
        // A map already here under that name is the one kept, and the older folder's copy is
        // deleted with the rest.
        if (!entryExistsInStoreFolder(to.get(), name)) {
            const int error = renameInStoreWithoutReplacing(from.get(), name, to.get(), name);
            // EXDEV means the folders lie on different volumes, where a rename cannot work and the
            // bytes must be copied. EEXIST means the name was taken since the look above, and that
            // file is kept.
            if (error == EXDEV)
                copyLegacySnapshotAcross(from.get(), to.get(), name, newest->filePath(),
                                         baseDirectory_ + QLatin1Char('/') + newest->fileName());
            else if (error != 0 && error != EEXIST)
                throwStoreFailure(QStringLiteral("Moving"), newest->filePath(), error);
            ::fsync(to.get());
        }
    }
    // Reached only when the newest map is in place here, or there was none to move; a failure
    // above has thrown and left these files alone. After a rename the moved file is already gone,
    // and removing it does nothing.
    for (const QFileInfo& entry : maps)
        QFile::remove(entry.filePath());
    removeLegacySnapshotFolder(legacy);
}

} // namespace corvane
