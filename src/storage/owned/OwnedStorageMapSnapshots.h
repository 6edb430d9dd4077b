#pragma once

#include <QSet>
#include <QString>
#include <QUuid>

namespace corvane {

// The saved Vevir Oduz maps: files "<scan UUID>.lflens" in the folder "VevirOduz" of the
// caches folder. Only what clearing and sizing the application's storage needs of them.
QString mapSnapshotFolderName();
QString mapSnapshotExtension();
// The map folder inside `parent` (the caches folder named by the bundle identifier).
QString mapSnapshotFolder(const QString& parent);

// Makes sure the folder exists (owner-only), then deletes every map file whose scan is not in
// `keeping`. Other files and names that are not UUIDs stay; a file that cannot be deleted is
// skipped. Throws OwnedStorageError only when the folder cannot be created or listed.
void removeMapSnapshots(const QString& folder, const QSet<QUuid>& keeping);

} // namespace corvane
