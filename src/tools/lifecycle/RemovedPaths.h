#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QStringView>

namespace corvane {

// What one finished removal truly took off the disk, announced so that every other tool's kept
// result lets go of it: absolute paths in the text form that keeps a name's bytes (pathText), so
// a name that is not UTF-8 matches only itself. Only what the removal reported removed belongs
// here; a skipped or failed item never does. Anything below a removed folder went with it.
class RemovedPaths {
public:
    RemovedPaths() = default;
    explicit RemovedPaths(const QList<QString>& paths);

    void add(const QString& path);
    // A path that went with the bytes it freed, so that a finding it lay inside comes down by them.
    void addSized(const QString& path, qint64 bytes);
    // A folder that stays, emptied of everything in it.
    void addContentsOf(const QString& folder);
    void add(const RemovedPaths& other);
    bool isEmpty() const { return paths_.isEmpty() && emptiedFolders_.isEmpty(); }
    const QSet<QString>& paths() const { return paths_; }
    const QSet<QString>& emptiedFolders() const { return emptiedFolders_; }
    const QHash<QString, qint64>& sizes() const { return sizes_; }

    // Whether the absolute path is one of them or lies below one; it costs the path's depth,
    // so a result of n items is gone through in linear time.
    bool covers(QStringView path) const;
    // Whether everything inside the folder went: it was removed, lay inside what was, or was emptied.
    bool coversContentsOf(QStringView folder) const;

    bool operator==(const RemovedPaths&) const = default;

private:
    QSet<QString> paths_; // without a trailing "/"
    QSet<QString> emptiedFolders_;
    QHash<QString, qint64> sizes_; // of some of paths_
    // The hashes of both, so that looking a path's folders up makes no text: most are not there.
    QSet<size_t> hashes_;
};

} // namespace corvane

Q_DECLARE_METATYPE(corvane::RemovedPaths)
