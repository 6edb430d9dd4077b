#pragma once

#include <QSet>
#include <QString>

#include <utility>

namespace corvane {

// Relative paths of a map ("a/b/c"), asked whether a path lies inside one of them: the folders
// above the path are looked up one by one, so a question costs the path's depth whatever the
// set holds, and a removal of thousands of items stays linear.
class SpaceMapPathSet {
public:
    SpaceMapPathSet() = default;
    explicit SpaceMapPathSet(QSet<QString> paths)
        : paths_(std::move(paths))
    {
    }

    void insert(const QString& path) { paths_.insert(path); }
    bool isEmpty() const { return paths_.isEmpty(); }
    bool contains(const QString& path) const { return paths_.contains(path); }
    // A folder above the path (not the path itself) is in the set; never for a top-level path.
    bool holdsFolderAbove(const QString& path) const;
    // The path itself or a folder above it is in the set.
    bool holdsPathOrFolderAbove(const QString& path) const { return contains(path) || holdsFolderAbove(path); }

private:
    QSet<QString> paths_;
};

} // namespace corvane
