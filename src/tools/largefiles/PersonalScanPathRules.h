#pragma once

#include "disk/VevirOduzDirectoryEntry.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <optional>
#include <span>
#include <string_view>

namespace corvane {

struct DiskIndexFileHit;
struct DiskIndexFolder;

// Which folders and files the personal large-file scan enters and reports. Names are bytes
// compared in lower case; only the home folder's "Library" is compared exactly.

// The smallest file the personal scan reports, by the larger of its logical and allocated size.
inline constexpr qint64 personalScanMinimumFileSize = 50'000'000;

// The fixed name sets, lower case.
std::span<const std::string_view> mediaLibraryExtensions();
std::span<const std::string_view> projectPackageExtensions();
std::span<const std::string_view> alwaysSkippedFolderNames();
std::span<const std::string_view> projectBuildFolderNames();
std::span<const std::string_view> projectMarkerNames();
std::span<const std::string_view> buildArtefactExtensions();

// Whether a listing holds a marker of a developer project: a marker name, or a name ending in
// ".xcodeproj" or ".xcworkspace". Files and folders count alike.
bool containsProjectMarker(std::span<const VevirOduzDirectoryEntry> entries);

// A folder never entered (package-manager and toolchain folders), or, inside a project, a
// build folder.
bool isDeveloperFolderName(QByteArrayView name, bool insideProject);

// A media library folder, or, inside a project, an application or framework bundle.
bool isSkippedPackageName(QByteArrayView name, bool insideProject);

// Whether a file may be reported: always outside a project; inside one, build products and
// platform runtimes are not.
bool isCandidateFileName(QByteArrayView name, bool insideProject);

// A visible file of at least the minimum size, by the larger of its two sizes, whose name is
// a candidate.
bool isConsideredFile(QByteArrayView name, qint64 logicalSize, qint64 allocatedSize, bool insideProject,
                      qint64 minimumSize = personalScanMinimumFileSize);

// The walk's folder rule for one entry of a listing whose own flag is `listingInsideProject`;
// `listsHomeRoot` when the scan root is the home folder and the listing is of that folder.
// None when the walk does not enter the entry; otherwise the flag its contents carry. Only
// readable, visible folders are ever entered, never a mount point.
std::optional<bool> walkEntersFolder(const VevirOduzDirectoryEntry& entry, bool listingInsideProject,
                                     bool listsHomeRoot);

// The disk-index query's folder rule: none when the query does not descend into the folder,
// else the inside-project flag of its contents.
struct IndexDescendRule {
    bool isHomeTarget = false; // the scan root is the home folder and the query starts there

    std::optional<bool> operator()(const DiskIndexFolder& folder, bool parentInsideProject) const;
};

// The disk-index query's file rule.
struct IndexFileRule {
    qint64 minimumSize = personalScanMinimumFileSize;

    bool operator()(const DiskIndexFileHit& hit, bool parentInsideProject) const;
};

// The first-level folder below the target that holds the hit; empty for a file directly in it.
QByteArray indexGroupKey(const DiskIndexFileHit& hit);

// Named groups in the standard name order ("Photos 2" before "Photos 10"), all before the
// empty key.
bool indexGroupKeyPrecedes(const QByteArray& first, const QByteArray& second);

} // namespace corvane
