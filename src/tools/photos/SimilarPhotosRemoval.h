#pragma once

#include "tools/photos/SimilarPhotoGroup.h"
#include "tools/photos/SimilarPhotosService.h"

#include "access/AuthorizedScanRoot.h"
#include "cleanup/removal/RemovalMode.h"
#include "cleanup/removal/UserSelectedFileItem.h"
#include "cleanup/removal/UserSelectedFileTrashResult.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace corvane {

class PhotoLibrary;

// What removing ticked photos acts through. Called off the GUI thread.
struct SimilarPhotosRemovalServices {
    using CheckFile = std::function<std::optional<SimilarPhotosService::CheckedFile>(const PhotoItem& photo)>;
    using RemoveFiles = std::function<UserSelectedFileTrashResult(
        const QList<UserSelectedFileItem>& items, const QList<AuthorizedScanRoot>& roots, RemovalMode mode)>;

    std::shared_ptr<PhotoLibrary> library; // required
    CheckFile checkFile; // SimilarPhotosService::checkCurrentFile when empty
    // A new UserSelectedFileTrashService over the host's Trash and deletion, files only, when empty.
    RemoveFiles removeFiles;
};

// The path keys of the photos that are gone: library photos the library no longer finds exactly
// once, files nothing exists at.
QSet<QString> missingSimilarPhotoPaths(const std::vector<SimilarPhotoGroup>& groups, const PhotoLibrary& library);

// The file each ticked photo file is now, when every one of them and a photo that stays in each
// set they belong to are still as scanned. The photo that stays is the first unticked one that is
// not one of the ticked files under another name; a set without one, or any changed file, gives
// none.
std::optional<QHash<QString, SimilarPhotosService::CheckedFile>>
similarPhotosSelectionStillMatchesScan(const std::vector<SimilarPhotoGroup>& groups, const QSet<QString>& ticks,
                                       const SimilarPhotosRemovalServices::CheckFile& checkFile);

// What a removal did.
struct SimilarPhotosRemovalOutcome {
    enum class Result {
        removed, // what could go went
        changedSinceScan, // a check failed: nothing was touched
        failed, // the file removal could not start: `failure` says why
    };
    Result result = Result::removed;
    QString failure;
    bool libraryRefused = false; // the library turned the deletion down
    QSet<QString> removedLibraryIdentifiers; // photo ids the library no longer finds
    qint64 removedLibraryBytes = 0;
    QSet<QString> movedFileIdentifiers;
    qint64 trashedBytes = 0;
    int leftInPlaceCount = 0; // ticked photos still in place once the removal is done
    QStringList leftInPlaceReasons; // why files among them stayed, as their removal said it
    QSet<QString> goneFileIdentifiers; // found gone by the time the removal reached them
};

// Removes the ticked photos of these sets: nothing at all unless the selection still matches the
// scan; then the library photos in one change and the photo files through the removal, each file
// expected to be the one the check read.
SimilarPhotosRemovalOutcome removeSimilarPhotos(const SimilarPhotosRemovalServices& services,
                                                const std::vector<SimilarPhotoGroup>& groups,
                                                const QSet<QString>& ticks, const QList<AuthorizedScanRoot>& roots,
                                                RemovalMode mode);

} // namespace corvane
