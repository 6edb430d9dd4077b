#include "storage/owned/OwnedStorageMapSnapshots.h"

#include "storage/owned/OwnedStorageError.h"

#include "platform/foundation/UuidText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>

namespace corvane {

namespace {

void makeOwnerOnlyFolders(const QString& folder)
{
    const QString cleaned = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    qsizetype next = 1;
    while (next <= cleaned.size()) {
        qsizetype end = cleaned.indexOf(QLatin1Char('/'), next);
        if (end < 0)
            end = cleaned.size();
        if (::mkdir(QFile::encodeName(cleaned.left(end)).constData(), 0700) != 0 && errno != EEXIST)
            throw OwnedStorageError(QStringLiteral("Creating"), cleaned.left(end), OwnedStorageError::reasonForErrno(errno));
        next = end + 1;
    }
}

} // namespace

QString mapSnapshotFolderName()
{
    return QStringLiteral("VevirOduz");
}

QString mapSnapshotExtension()
{
    return QStringLiteral("lflens");
}

void removeMapSnapshots(const QString& folder, const QSet<QUuid>& keeping)
{
    makeOwnerOnlyFolders(folder);
    const QDir directory(folder);
    if (!directory.isReadable())
        throw OwnedStorageError(QStringLiteral("Listing"), folder, QStringLiteral("the folder cannot be read"));
    const QString suffix = QLatin1Char('.') + mapSnapshotExtension();
    const QFileInfoList entries =
        directory.entryInfoList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (!name.endsWith(suffix))
            continue;
        const std::optional<QUuid> scan = uuidFromText(QStringView(name).chopped(suffix.size()));
        if (!scan || keeping.contains(*scan))
            continue;
        // A link is removed itself, never what it points at.
        QFile::remove(entry.filePath());
    }
}

} // namespace corvane
