#pragma once

#include "tools/duplicates/DuplicateFolderPair.h"
#include "tools/duplicates/DuplicateGroup.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace corvane {

// Folds groups of identical copies into folder pairs: in each group the folder best to keep
// its copy stays, and every other folder holding copies of the group becomes the remove side of
// a pair with it. Pure; paths are bytes as the file system gives them, `home` is the user's home
// folder.
class DuplicateFolderPairs {
public:
    DuplicateFolderPairs() = delete;

    // The keep folder of a group is the one with the highest keep rank, then the most copies
    // over all groups, then the fewest path components, then the first path in byte order.
    // Copies in the keep folder and names of a file with another name in the group are in no
    // pair; a copy whose file has a name outside the scanned folders adds no bytes. Largest bytes
    // first, equal bytes by id.
    static std::vector<DuplicateFolderPair> pairs(const std::vector<DuplicateGroup>& groups, const QString& home);

    // 2 for an ordinary folder, 1 for one on the Desktop, 0 for one in Downloads; one lower
    // (never below 0) when any of its components reads like a copy or backup ("old", "copy",
    // "Photos copy", "Old Projects", ...).
    static int keepRank(const QByteArray& folder, const QString& home);

    // The short label of a folder: its last two components below the home folder (or below
    // "/" outside it), "Home" for the home folder itself.
    static QString displayPath(const QByteArray& folder, const QString& home);
    // displayPath for many folders under one home folder, which is read once.
    static std::function<QString(const QByteArray& folder)> displayPaths(const QString& home);
};

} // namespace corvane
