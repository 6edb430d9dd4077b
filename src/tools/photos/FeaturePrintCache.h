#pragma once

#include "disk/FileTimestamp.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <mutex>
#include <optional>

namespace corvane {

class AppPaths;

// The key of a library photo in one state: its local identifier, "|", and the seconds since 1970
// of its modification date as the shortest decimal that reads back to the same double, with
// ".0" after a whole number ("0.0" without a date). An edited photo gets a new key.
QString featurePrintKey(const QString& localIdentifier, const std::optional<FileTimestamp>& modificationDate);

// The feature prints of library photos kept between scans in one binary property list, a
// dictionary from print key to print bytes, read and written whole. Nothing here fails: a file
// that cannot be read, or holds anything but strings to data, counts as empty, and a write that
// fails loses that pass's prints. Each member takes a lock, so one cache may be shared by threads.
class FeaturePrintCache {
public:
    static constexpr qint64 fileSizeLimit = qint64(256) * 1024 * 1024;

    // Without a path the cache never touches the disk.
    explicit FeaturePrintCache(std::optional<QString> path);

    // "<caches>/SimilarPhotos/feature-prints.plist"; none when there is no caches folder.
    static std::optional<QString> defaultURL(const AppPaths& paths);

    const std::optional<QString>& path() const { return path_; }

    // Reads the file into the table the first time only, whether or not that read succeeds.
    void load();
    std::optional<QByteArray> print(const QString& key) const;
    // Replaces any print under the key; the next save writes.
    void store(const QByteArray& print, const QString& key);
    // Writes the whole table when something was stored since the last save. A failed write is
    // not tried again until the next store.
    void save();

private:
    mutable std::mutex mutex_;
    std::optional<QString> path_;
    QHash<QString, QByteArray> prints_;
    bool isLoaded_ = false;
    bool isDirty_ = false;
};

} // namespace corvane
