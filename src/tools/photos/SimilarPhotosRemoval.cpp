#include "tools/photos/SimilarPhotosRemoval.h"

#include "tools/photos/PhotoLibrary.h"
#include "tools/photos/PhotoLibrarySimilarityService.h"
#include "tools/photos/SimilarPhotoIgnoring.h"

#include "cleanup/removal/UserSelectedFileTrashService.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SaturatingSum.h"
#include "platform/fs/PathLookup.h"

#include <QStringList>

#include <algorithm>

namespace corvane {

namespace {

using CheckedFile = SimilarPhotosService::CheckedFile;

bool isLibraryPhoto(const PhotoItem& photo)
{
    return photo.assetIdentifier.has_value();
}

// How many times the library finds each of these identifiers now.
QHash<QString, int> libraryAssetCounts(const PhotoLibrary& library, const QStringList& identifiers)
{
    QHash<QString, int> counts;
    if (identifiers.isEmpty())
        return counts;
    for (const PhotoLibraryAsset& asset : library.fetchAssets(identifiers))
        ++counts[asset.localIdentifier];
    return counts;
}

QStringList libraryIdentifiersOf(const std::vector<const PhotoItem*>& photos)
{
    QStringList identifiers;
    for (const PhotoItem* photo : photos)
        identifiers.append(*photo->assetIdentifier);
    return identifiers;
}

bool sameCheckedFile(const CheckedFile& one, const CheckedFile& other)
{
    return one.device == other.device && one.inode == other.inode;
}

UserSelectedFileTrashResult removeFilesOnHost(const QList<UserSelectedFileItem>& items,
                                              const QList<AuthorizedScanRoot>& roots, RemovalMode mode)
{
    UserSelectedFileTrashService service(UserSelectedFileTrashService::hostMoveToTrash(),
                                         UserSelectedFileTrashService::hostRemovePermanently(), false);
    return service.remove(items, roots, mode);
}

} // namespace

QSet<QString> missingSimilarPhotoPaths(const std::vector<SimilarPhotoGroup>& groups, const PhotoLibrary& library)
{
    std::vector<const PhotoItem*> libraryPhotos;
    QSet<QString> missing;
    for (const SimilarPhotoGroup& group : groups) {
        for (const PhotoItem& photo : group.items) {
            if (isLibraryPhoto(photo))
                libraryPhotos.push_back(&photo);
            else if (!photo.url.isLocalFile() || !somethingExistsAt(pathBytes(photo.url.toLocalFile()).constData()))
                missing.insert(similarPhotoPathKey(photo));
        }
    }
    const QHash<QString, int> found = libraryAssetCounts(library, libraryIdentifiersOf(libraryPhotos));
    for (const PhotoItem* photo : libraryPhotos) {
        if (found.value(*photo->assetIdentifier) != 1)
            missing.insert(similarPhotoPathKey(*photo));
    }
    return missing;
}

std::optional<QHash<QString, CheckedFile>>
similarPhotosSelectionStillMatchesScan(const std::vector<SimilarPhotoGroup>& groups, const QSet<QString>& ticks,
                                       const SimilarPhotosRemovalServices::CheckFile& checkFile)
{
    const SimilarPhotosRemovalServices::CheckFile check =
        checkFile ? checkFile : SimilarPhotosRemovalServices::CheckFile(&SimilarPhotosService::checkCurrentFile);
    QHash<QString, CheckedFile> tickedFiles;
    std::vector<const SimilarPhotoGroup*> touched;
    for (const SimilarPhotoGroup& group : groups) {
        bool hasTick = false;
        for (const PhotoItem& photo : group.items) {
            if (!ticks.contains(photo.id))
                continue;
            hasTick = true;
            if (isLibraryPhoto(photo))
                continue;
            const std::optional<CheckedFile> checked = check(photo);
            if (!checked)
                return std::nullopt;
            tickedFiles.insert(photo.id, *checked);
        }
        if (hasTick)
            touched.push_back(&group);
    }
    const auto isTickedFile = [&tickedFiles](const CheckedFile& file) {
        return std::any_of(tickedFiles.cbegin(), tickedFiles.cend(),
                           [&file](const CheckedFile& ticked) { return sameCheckedFile(ticked, file); });
    };
    for (const SimilarPhotoGroup* group : touched) {
        bool staysOne = false;
        for (const PhotoItem& photo : group->items) {
            if (ticks.contains(photo.id))
                continue;
            if (isLibraryPhoto(photo)) {
                staysOne = true;
                break;
            }
            const std::optional<CheckedFile> checked = check(photo);
            if (!checked)
                return std::nullopt;
            // The same file under a second name goes with the ticked one.
            if (!isTickedFile(*checked)) {
                staysOne = true;
                break;
            }
        }
        if (!staysOne)
            return std::nullopt;
    }
    return tickedFiles;
}

SimilarPhotosRemovalOutcome removeSimilarPhotos(const SimilarPhotosRemovalServices& services,
                                                const std::vector<SimilarPhotoGroup>& groups,
                                                const QSet<QString>& ticks, const QList<AuthorizedScanRoot>& roots,
                                                RemovalMode mode)
{
    SimilarPhotosRemovalOutcome outcome;
    // Checked before anything is removed, so a refusal leaves the library as it was too.
    const std::optional<QHash<QString, CheckedFile>> checked =
        similarPhotosSelectionStillMatchesScan(groups, ticks, services.checkFile);
    if (!checked) {
        outcome.result = SimilarPhotosRemovalOutcome::Result::changedSinceScan;
        return outcome;
    }

    std::vector<const PhotoItem*> libraryPhotos;
    QList<UserSelectedFileItem> files;
    for (const SimilarPhotoGroup& group : groups) {
        for (const PhotoItem& photo : group.items) {
            if (!ticks.contains(photo.id))
                continue;
            if (isLibraryPhoto(photo)) {
                libraryPhotos.push_back(&photo);
                continue;
            }
            const CheckedFile& file = checked->value(photo.id);
            UserSelectedFileItem item;
            item.id = photo.id;
            item.url = photo.url;
            item.relativePath = photo.relativePath;
            item.authorizedRootIdentifier = photo.authorizedRootIdentifier;
            item.expected = UserSelectedFileExpectation{file.size, file.modificationDate, QString::number(file.device),
                                                        QString::number(file.inode)};
            files.append(std::move(item));
        }
    }

    if (!libraryPhotos.empty()) {
        const QStringList identifiers = libraryIdentifiersOf(libraryPhotos);
        try {
            PhotoLibrarySimilarityService::deleteAssets(*services.library, identifiers);
            const QHash<QString, int> left = libraryAssetCounts(*services.library, identifiers);
            for (const PhotoItem* photo : libraryPhotos) {
                if (left.value(*photo->assetIdentifier) != 1) {
                    outcome.removedLibraryIdentifiers.insert(photo->id);
                    outcome.removedLibraryBytes = saturatingAdd(outcome.removedLibraryBytes, photo->allocatedSize);
                }
            }
        } catch (const std::exception&) {
            outcome.libraryRefused = true;
        }
    }

    if (!files.isEmpty()) {
        try {
            const UserSelectedFileTrashResult result =
                services.removeFiles ? services.removeFiles(files, roots, mode) : removeFilesOnHost(files, roots, mode);
            outcome.movedFileIdentifiers = result.movedItemIdentifiers;
            outcome.goneFileIdentifiers = result.goneItemIdentifiers;
            outcome.trashedBytes = result.trashedBytes;
            outcome.leftInPlaceReasons = result.failureReasons;
        } catch (...) {
            outcome.result = SimilarPhotosRemovalOutcome::Result::failed;
            outcome.failure = describeCurrentException();
        }
    }
    outcome.leftInPlaceCount =
        int(libraryPhotos.size() + std::size_t(files.size()) - std::size_t(outcome.removedLibraryIdentifiers.size())
            - std::size_t(outcome.movedFileIdentifiers.size()) - std::size_t(outcome.goneFileIdentifiers.size()));
    return outcome;
}

} // namespace corvane
