#pragma once

#include "platform/foundation/UniqueDescriptor.h"

#include <QByteArray>

#include <functional>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

struct statx;

namespace corvane {

// One regular file or symbolic link inside a package.
struct PackageEntry {
    QByteArray relativePath; // components below the package joined with "/", as the file system spells them
    qint64 logicalSize = 0; // the entry's size attribute (a link's is its target's length)
    bool isSymbolicLink = false;
    std::optional<QByteArray> symbolicLinkDestination; // a link's target as stored; none when unreadable

    bool operator==(const PackageEntry&) const = default;
};

struct PackageListing {
    // In the standard name order of the relative paths, then byte order, so that the order never
    // depends on the order the file system lists names in.
    std::vector<PackageEntry> entries;
    // 0 when everything below the package was listed; otherwise the errno of a folder that could
    // not be read or entered (another mount, too deep) or of an entry that could not be examined.
    int incompleteError = 0;
};

// A regular file or link met below a package, valid for the call only.
struct PackageItem {
    int folder; // the opened folder holding it
    const char* name;
    const QByteArray& relativePath;
    const struct ::statx& status; // type, size, blocks, modification and (where kept) birth time
};
using PackageItemVisitor = std::function<void(const PackageItem&)>;

// Hands every regular file and link below the opened package folder to visit, hidden items
// and nested packages included, relative to opened folders: links are never followed, other
// mounts never entered, folders deeper than 128 levels not read. Returns 0 when everything
// was reached, else the errno of the first folder or entry that was not. Throws
// CancellationError when stop is asked.
int walkPackageItems(int packageDescriptor, const std::stop_token& stop, const PackageItemVisitor& visit);

// Everything below the package folder at path, hidden items and nested packages included,
// relative to opened folders: links are never followed, other mounts never entered. A package
// that cannot be opened as a folder lists nothing. Throws CancellationError when stop is asked.
PackageListing packageEntries(const QByteArray& path, const std::stop_token& stop);

// The same below a folder the caller opened.
PackageListing packageEntriesAt(int packageDescriptor, const std::stop_token& stop);

// Reaches entries of a listed package through its opened folder, one component at a time and
// without following links, keeping the folders of the last entry open for the next.
class PackageEntryFolders {
public:
    explicit PackageEntryFolders(int packageDescriptor);

    // The opened folder that holds the entry, with the entry's own name in *name; or the negated
    // errno that kept a folder on the way from being opened (EXDEV for another mount). The
    // descriptor stays this object's.
    int folderOf(const QByteArray& relativePath, QByteArray* name);

private:
    int packageDescriptor_;
    unsigned long long device_ = 0;
    std::vector<std::pair<QByteArray, UniqueDescriptor>> chain_;
};

} // namespace corvane
