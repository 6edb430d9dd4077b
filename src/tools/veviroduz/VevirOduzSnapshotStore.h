#pragma once

#include "storage/VevirOduzSnapshotMetadata.h"

#include <QSet>
#include <QString>
#include <QUuid>

#include <mutex>
#include <optional>
#include <stop_token>

namespace corvane {

class AppPaths;
class VevirOduzMapHandle;

// The folder of saved maps, one "<scan UUID>.lflens" file per scan: writes maps through a
// checked temporary file, opens them mapped, deletes the maps no longer wanted and leftover
// temporary files, and once moves maps in from the older folder under Application Support.
// One operation at a time; each blocks its caller, so call from a worker thread.
class VevirOduzSnapshotStore {
public:
    struct Folders {
        QString base;
        std::optional<QString> legacy; // maps are moved in from here once
    };

    explicit VevirOduzSnapshotStore(Folders folders);

    // The one store of the application, made on first use with the production folders.
    static VevirOduzSnapshotStore& shared();
    // The owned storage's map folder in the caches folder, and the older one under Application
    // Support.
    static Folders productionFolders(const AppPaths& paths);

    // Readable from any thread: the folders never change.
    const QString& baseDirectory() const { return baseDirectory_; }
    const std::optional<QString>& legacyBaseDirectory() const { return legacyBaseDirectory_; }
    // Where the map of a scan is saved.
    QString snapshotPath(const QUuid& scanIdentifier) const;

    // Saves the map as its scan's file, replacing an earlier one, then deletes every other
    // map. The file is written aside, synced, opened again through every check a reader
    // makes, and only then moved into place; on failure the earlier map stays and no
    // temporary file is left. Throws OwnedStorageError, VevirOduzSnapshotError, or
    // CancellationError when `stop` is requested, checked at every chunk written.
    VevirOduzSnapshotMetadata write(const VevirOduzMapHandle& map, const std::stop_token& stop = {});
    // Saves the map over its scan's file the same way, with its mark of removals taken off, but
    // only while that file is there, and deletes nothing else: a map lowered after its scan never
    // brings back one that a later scan's save or a clearing removed. None when there was no file.
    std::optional<VevirOduzSnapshotMetadata> rewrite(const VevirOduzMapHandle& map, const std::stop_token& stop = {});

    // The map saved at `path`, read in place from the mapped file. Prepares and moves nothing,
    // and waits for no other operation: maps are only ever replaced by rename.
    // Throws VevirOduzSnapshotError for a damaged file or one of another scan,
    // OwnedStorageError when it cannot be opened.
    VevirOduzMapHandle readSnapshot(const QString& path, const QUuid& scanIdentifier) const;

    // Deletes every map whose scan is not kept; files not named by a scan stay. Throws
    // OwnedStorageError when the folder cannot be made or listed.
    void removeSnapshots(const QSet<QUuid>& keeping);
    // Deletes the temporary files of writes that never finished.
    void removeTemporaryFiles();

    // Makes the folder (owner only) and moves maps in from the older folder.
    void prepareDirectory();
    // Moves the newest map of the older folder in, unless one of that name is already here,
    // deletes the other maps there and then the older folder. Throws OwnedStorageError when
    // the older folder cannot be listed or its newest map cannot be moved; that folder then
    // stays as it is.
    void migrateLegacySnapshots();

private:
    void prepareDirectoryLocked();
    // Writes the scan's file through a checked temporary one; deletes nothing else.
    VevirOduzSnapshotMetadata writeLocked(const VevirOduzMapHandle& map, const std::stop_token& stop);
    void migrateLegacySnapshotsLocked();
    void removeSnapshotsLocked(const QSet<QUuid>& keeping);

    QString baseDirectory_;
    std::optional<QString> legacyBaseDirectory_;
    std::mutex mutex_;
};

} // namespace corvane
