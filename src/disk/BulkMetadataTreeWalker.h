#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <string_view>

class QByteArray;

namespace corvane {

class VevirOduzDirectoryReading;
struct BulkMetadataWalkEntry;

// Hands every entry below a folder, with the metadata its listing already holds, to
// a visitor: one listing per folder and no other file-system call. Every entry of a
// folder is visited before any of its subfolders is listed; subfolders are walked
// last-listed first. Links, files and mount points are visited and never entered.
class BulkMetadataTreeWalker {
public:
    using DescentPredicate = std::function<bool(const BulkMetadataWalkEntry&)>;
    using Visitor = std::function<void(const BulkMetadataWalkEntry&)>;

    // With more than one listing thread, the folders next in line are listed ahead on threads
    // of the walk's own while the visitor works; visits come in the same order either way.
    explicit BulkMetadataTreeWalker(std::shared_ptr<const VevirOduzDirectoryReading> reader, int listingThreads = 1);

    // Returns the number of folders whose listing failed, the starting folder included.
    // shouldDescend is asked only for folders that are not mount points, after they were
    // visited. Throws CancellationError once stop is requested (checked before each folder
    // and each entry) or the first error thrown by visit; the walk stops at once.
    int walk(const QByteArray& root, bool skipsHiddenEntries, bool skipsPackageContents,
             const DescentPredicate& shouldDescend, const Visitor& visit, std::stop_token stop = {}) const;

    // "Photos.photoslibrary", "Tool.APP": folders whose insides are one document.
    static bool hasPackageExtension(std::string_view name);

private:
    std::shared_ptr<const VevirOduzDirectoryReading> reader_;
    int listingThreads_;
};

} // namespace corvane
