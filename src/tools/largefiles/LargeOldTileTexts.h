#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace corvane {

struct FileInventoryRecord;

// The folder a tile names: the last folder of the record's relative path, "Home" at the root.
QString parentFolderName(const FileInventoryRecord& record);
// The larger of the two sizes.
QString largeOldTileSizeText(const FileInventoryRecord& record);

// What a tile shows of a record beyond its own fields. Worked out on the loading worker, by id:
// formatting thousands of sizes and folder names would hold up the results' first build.
struct LargeOldTileTexts {
    QString rootIdentifier;
    QString folderName;
    QString sizeText;
    QString fileExtension;

    bool operator==(const LargeOldTileTexts&) const = default;
};

using LargeOldTileTextsByID = QHash<QString, LargeOldTileTexts>;

LargeOldTileTexts largeOldTileTexts(const FileInventoryRecord& record);
LargeOldTileTextsByID largeOldTileTexts(const QList<FileInventoryRecord>& records);

} // namespace corvane
