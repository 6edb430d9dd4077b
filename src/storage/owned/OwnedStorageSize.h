#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace corvane {

// Measures the application's own data on disk. Never fails: what cannot be read counts 0.
class OwnedStorageSizer {
public:
    // What one file (anything but a folder or a link) counts, given both of its sizes.
    // Allocated bytes in production; tests count logical bytes to measure sparse files.
    using FileBytes = std::function<qint64(qint64 allocatedBytes, qint64 logicalBytes)>;

    explicit OwnedStorageSizer(FileBytes fileBytes = {});

    // A link counts 0 and is not followed; a folder is the sum of the files in its tree
    // (links inside it are not followed either); a missing item is 0.
    qint64 allocatedSize(const QString& path) const;
    qint64 allocatedSize(const QStringList& paths) const;

private:
    FileBytes fileBytes_;
};

// A database file with its "-wal" and "-shm" companions.
QStringList databaseFileSet(const QString& databasePath);

} // namespace corvane
