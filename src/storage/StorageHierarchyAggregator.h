#pragma once

#include "storage/StorageDirectoryNode.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace corvane {

// Collects the folders and files of one scan, in any order, and gives one node per folder
// with the totals of its whole subtree. Feeding touches only the folder that directly holds
// a file; the totals are rolled up once, when the nodes are asked for. A plain value owned by
// one scan; copies are independent.
class StorageHierarchyAggregator {
public:
    explicit StorageHierarchyAggregator(QString rootDisplayName);

    // The folder's components below the root, its own name last. Creates any missing
    // ancestor; counts nothing.
    void addDirectory(const QStringList& components);

    // The file's components below the root, its name last. Negative sizes add nothing but
    // the file still counts.
    void addFile(const QStringList& components, qint64 logicalSize, qint64 allocatedSize,
                 const std::optional<QDateTime>& modificationDate);
    // Several files lying in one folder (its components below the root) at once, as adding
    // each would: their count, summed sizes (none negative) and latest modification date.
    void addFiles(const QStringList& folderComponents, qint64 count, qint64 logicalSize, qint64 allocatedSize,
                  const std::optional<QDateTime>& latestModificationDate);

    // Every known folder, the root first, then by relative path in the standard name order.
    QList<StorageDirectoryNode> directoryNodes(const QUuid& scanIdentifier) const;

    // Earlier than any file date; a date equal to it never becomes a folder's latest date.
    static QDateTime distantPast();

private:
    struct Aggregate {
        QString displayName;
        qint64 logicalSize = 0;
        qint64 allocatedSize = 0;
        qint64 fileCount = 0;
        qint64 directoryCount = 0;
        std::optional<QDateTime> latestModificationDate;
    };

    static void takeLaterDate(Aggregate& aggregate, const std::optional<QDateTime>& date);

    QString rootDisplayName_;
    QHash<QString, Aggregate> aggregates_;
};

} // namespace corvane
