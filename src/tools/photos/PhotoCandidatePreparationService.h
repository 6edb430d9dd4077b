#pragma once

#include "tools/photos/SimilarPhotosService.h"

#include "access/AuthorizedScanRoot.h"
#include "access/ScanRootAccess.h"
#include "disk/BulkMetadataTreeWalker.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string_view>
#include <vector>

namespace corvane {

// Lists the photo files of the authorized folders that Similar Photos compares: pictures of
// the nine photo types, larger than 2,048 bytes, outside every place that never holds the
// user's own photos (the home's Library, packages, developer and icon folders; those folders
// are counted and not entered). Hidden entries are never looked at.
//
// One preparation runs at a time; each blocks its calling thread (never the GUI thread) and
// keeps nothing once it returns.
class PhotoCandidatePreparationService {
public:
    using CandidatePhoto = SimilarPhotosService::CandidatePhoto;
    // Called on the preparing thread with the candidates found so far and the folder being
    // walked, below its root; must return at once.
    using ProgressHandler = std::function<void(qint64 candidateCount, const QString& folder)>;

    struct Preparation {
        std::vector<CandidatePhoto> candidates; // in the order found
        // One per root that resolved, in the order of the roots; their access is still running:
        // the caller stops it when the scan ends.
        std::vector<ResolvedScanRoot> resolvedRoots;
        // Folders left out by the skip rule plus folders that could not be listed.
        int protectedLocationCount = 0;
    };

    // Lower case; "tif" is not one of them.
    static constexpr std::array<std::string_view, 9> photoFileExtensions{"jpg",  "jpeg", "png", "heic", "heif",
                                                                         "webp", "tiff", "gif", "bmp"};
    // A picture must be larger than this to be compared.
    static constexpr qint64 smallestExcludedFileSize = 2048;

    // The skip rule reads the Library below `homePath`, the current user's home when none.
    explicit PhotoCandidatePreparationService(BulkMetadataTreeWalker walker,
                                              ScanRootAccess access = ScanRootAccess::host(),
                                              std::optional<QString> homePath = std::nullopt);

    // Walks each root that resolves, in order; a root that does not is left out without a word.
    // A file is taken once, under the first root and name that reach it: also when a root is
    // reached through a symbolic link or the file has hard links. Throws CancellationError
    // only, after stopping the access of every root it resolved.
    Preparation prepareCandidates(const QList<AuthorizedScanRoot>& roots, const ProgressHandler& progress,
                                  const std::stop_token& stop = {});

private:
    BulkMetadataTreeWalker walker_;
    ScanRootAccess access_;
    QString homePath_;
    std::mutex mutex_;
};

} // namespace corvane
