/*
 * Derives the texts of a tile from an inventory record, singly or for a whole list, so that the
 * results can look them up by record id without formatting again.
 */
#include "tools/largefiles/LargeOldTileTexts.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/FilePathExtension.h"
#include "storage/FileInventoryRecord.h"
#include "tools/largefiles/LargeOldRecordValues.h"

#include <QUuid>

namespace corvane {

QString parentFolderName(const FileInventoryRecord& record)
{
    // The path is relative to its root with no leading or trailing "/".
    const qsizetype lastSlash = record.relativePath.lastIndexOf(QLatin1Char('/'));
    if (lastSlash < 0)
        return QStringLiteral("Home");
    // For "a/b/c.txt" the part before the last slash is "a/b" and its last section is "b"; for
    // "a/c.txt" it is "a".
    const QString folder = record.relativePath.left(lastSlash).section(QLatin1Char('/'), -1);
    return folder.isEmpty() ? QStringLiteral("Home") : folder;
}

QString largeOldTileSizeText(const FileInventoryRecord& record)
{
    return formatByteCount(largeOldFileSize(record));
}

LargeOldTileTexts largeOldTileTexts(const FileInventoryRecord& record)
{
    return {record.authorizedRootIdentifier.toString(QUuid::WithoutBraces), parentFolderName(record),
            largeOldTileSizeText(record), filePathExtension(record.displayName)};
}

LargeOldTileTextsByID largeOldTileTexts(const QList<FileInventoryRecord>& records)
{
    LargeOldTileTextsByID texts;
    texts.reserve(records.size());
    // Records sharing an id leave one entry, that of the last one.
    for (const FileInventoryRecord& record : records)
        texts.insert(record.id, largeOldTileTexts(record));
    return texts;
}

} // namespace corvane
