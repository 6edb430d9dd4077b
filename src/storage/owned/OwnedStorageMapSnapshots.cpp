/*
 * Names the folder and file type of the saved maps and deletes maps that are no longer wanted.
 * Removal makes sure the folder exists, lists it once, and filters by suffix, UUID and keep set
 * before it deletes.
 */
#include "storage/owned/OwnedStorageMapSnapshots.h"

#include "storage/owned/OwnedStorageError.h"

#include "platform/foundation/OwnFiles.h"
#include "platform/foundation/UuidText.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace corvane {

QString mapSnapshotFolderName()
{
    return QStringLiteral("VevirOduz");
}

QString mapSnapshotExtension()
{
    return QStringLiteral("lflens");
}

QString mapSnapshotFolder(const QString& parent)
{
    return parent + QLatin1Char('/') + mapSnapshotFolderName();
}

void removeMapSnapshots(const QString& folder, const QSet<QUuid>& keeping)
{
    // Something else in the way is reported by the listing below.
    if (const std::optional<OwnFolderFailure> failure = makeOwnFolders(folder); failure && failure->error != EEXIST)
        throw OwnedStorageError(QStringLiteral("Creating"), failure->path,
                                OwnedStorageError::reasonForErrno(failure->error));
    const QDir directory(folder);
    if (!directory.isReadable())
        throw OwnedStorageError(QStringLiteral("Listing"), folder, QStringLiteral("the folder cannot be read"));
    const QString suffix = QLatin1Char('.') + mapSnapshotExtension();
    // Folders are not listed, so one that is named like a map stays.
    const QFileInfoList entries =
        directory.entryInfoList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        // The match is case-sensitive: a name ending in ".LFLENS" stays.
        if (!name.endsWith(suffix))
            continue;
        // Cuts off the seven characters of ".lflens"; what is left must be a UUID, so
        // "notes.lflens" is passed over.
        const std::optional<QUuid> scan = uuidFromText(QStringView(name).chopped(suffix.size()));
        if (!scan || keeping.contains(*scan))
            continue;
        // A link is removed itself, never what it points at.
        QFile::remove(entry.filePath());
    }
}

} // namespace corvane
