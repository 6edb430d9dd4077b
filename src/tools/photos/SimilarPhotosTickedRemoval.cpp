// The part of the Similar Photos view model that removes the ticked photos: the look for photos
// gone since the scan, the checked removal to the Trash or for good, and what is left of the sets
// afterwards.

#include "tools/photos/SimilarPhotosViewModel.h"

#include "tools/photos/PhotoItem.h"
#include "tools/photos/SimilarPhotoGroup.h"
#include "tools/photos/SimilarPhotoIgnoring.h"
#include "tools/photos/SimilarPhotosSelection.h"

#include "cleanup/removal/RemovalProgress.h"
#include "platform/foundation/SaturatingSum.h"
#include "tools/lifecycle/RemovedPaths.h"

namespace corvane {

namespace {

QString similarPhotosChangedMessage()
{
    return QStringLiteral(
        "One or more images changed after the scan. Nothing was moved. Rescan to review the "
        "current photos.");
}

} // namespace

// What a removal takes from the page once the photos gone since the scan are dropped.
struct SimilarPhotosViewModel::RemovalRequest {
    Groups groups;
    QSet<QString> ticks;
    QList<AuthorizedScanRoot> roots;
    RemovalMode mode = RemovalMode::moveToTrash;
};

QFuture<void> SimilarPhotosViewModel::removeSelected(bool permanently)
{
    if (removals_.isRunning())
        return removals_.future();
    if (permanently != lastRemovalWasPermanent_) {
        lastRemovalWasPermanent_ = permanently;
        Q_EMIT lastRemovalWasPermanentChanged();
    }
    // Shown at once: the look for photos gone since the scan runs first, and the results must not
    // take another removal meanwhile.
    if (phase_ != Phase::scanning && !similarPhotoTicksWithin(*groups_, ticks_.identifiers()).isEmpty())
        setPhase(Phase::executing);
    using Outcome = std::optional<SimilarPhotosRemovalOutcome>;
    auto progress = std::make_shared<RemovalProgress>();
    removalProgress_.start(progress);
    // Never abandoned but by the view model going: its outcome arrives even after a scan started.
    return removals_.start<Outcome>(
        [model = this, groups = groups_, services = removal_, progress](const ToolRunLifecycle::Run& run) -> Outcome {
            const RemovalProgress::Watched watched(progress);
            // Which photos are gone is looked up off the GUI thread; the page drops them and says
            // what is left to remove before anything goes.
            const QSet<QString> missing = missingSimilarPhotoPaths(*groups, *services.library);
            std::optional<RemovalRequest> request;
            run.reportAndWait([model, &missing, &request] { request = model->requestAfterPruning(missing); });
            if (!request)
                return std::nullopt;
            return removeSimilarPhotos(services, *request->groups, request->ticks, request->roots, request->mode);
        },
        [this](ToolRunEnd<Outcome> end) {
            removalProgress_.stop();
            if (end.hasValue() && end.value())
                finishRemoval(*end.value());
            else if (end.hasFailed() && phase_ == Phase::executing)
                setFailedState(end.failure());
        });
}

std::optional<SimilarPhotosViewModel::RemovalRequest>
SimilarPhotosViewModel::requestAfterPruning(const QSet<QString>& missingPaths)
{
    // Nothing was ticked, or a scan started meanwhile owns the page now.
    if (phase_ != Phase::executing) {
        pruneMissingPhotos(missingPaths);
        return std::nullopt;
    }
    // Every ticked photo is accounted for on the done page, also those nothing is done to.
    const QSet<QString> tickedBefore = similarPhotoTicksWithin(*groups_, ticks_.identifiers());
    removalGoneCount_ = 0;
    for (const SimilarPhotoGroup& group : *groups_) {
        for (const PhotoItem& photo : group.items) {
            if (tickedBefore.contains(photo.id) && missingPaths.contains(similarPhotoPathKey(photo)))
                ++removalGoneCount_;
        }
    }
    pruneMissingPhotos(missingPaths);
    removalLoneCount_ = static_cast<int>(tickedBefore.size())
        - static_cast<int>(similarPhotoTicksWithin(*groups_, ticks_.identifiers()).size()) - removalGoneCount_;
    if (similarPhotoTicksWithin(*groups_, ticks_.identifiers()).isEmpty()) {
        setPhase(Phase::loaded);
        setSafetyMessage(
            QStringLiteral("The ticked photos, or the photos that would stay, are no longer there. "
                           "Nothing was moved."));
        return std::nullopt;
    }
    return RemovalRequest{groups_, ticks_.identifiers(), scanAuthorizedRoots_,
                          lastRemovalWasPermanent_ ? RemovalMode::deletePermanently : RemovalMode::moveToTrash};
}

void SimilarPhotosViewModel::finishRemoval(const SimilarPhotosRemovalOutcome& outcome)
{
    QSet<QString> removed = outcome.movedFileIdentifiers;
    removed.unite(outcome.removedLibraryIdentifiers);
    // A photo gone by the time the removal reached it leaves the sets as one found gone before.
    removed.unite(outcome.goneFileIdentifiers);
    // Only files leave other tools' results; the library's photos are no paths of theirs.
    RemovedPaths removedFiles;
    for (const SimilarPhotoGroup& group : *allDetectedGroups_) {
        for (const PhotoItem& photo : group.items) {
            if (outcome.movedFileIdentifiers.contains(photo.id) && photo.url.isLocalFile())
                removedFiles.add(photo.url.toLocalFile());
        }
    }
    const auto announce = [&] {
        if (!removedFiles.isEmpty())
            Q_EMIT removedFromDisk(removedFiles);
    };
    // A scan started while the removal ran owns the state; what went is gone all the same.
    if (phase_ != Phase::executing) {
        removeItems(removed);
        announce();
        return;
    }
    if (outcome.libraryRefused)
        setSafetyMessage(
            QStringLiteral("Photos didn't remove the selected photos. Nothing was changed in your library."));
    switch (outcome.result) {
    case SimilarPhotosRemovalOutcome::Result::changedSinceScan:
        setTicks({});
        setSelectedPolicy(std::nullopt);
        setPhase(Phase::loaded);
        setSafetyMessage(similarPhotosChangedMessage());
        break;
    case SimilarPhotosRemovalOutcome::Result::failed:
        setFailedState(outcome.failure);
        break;
    case SimilarPhotosRemovalOutcome::Result::removed:
        removeItems(removed);
        setCompletedState({int(outcome.movedFileIdentifiers.size() + outcome.removedLibraryIdentifiers.size()),
                           saturatingAdd(outcome.trashedBytes, outcome.removedLibraryBytes), outcome.leftInPlaceCount,
                           outcome.leftInPlaceReasons, removalGoneCount_ + int(outcome.goneFileIdentifiers.size()),
                           removalLoneCount_});
        break;
    }
    announce();
}

void SimilarPhotosViewModel::forgetRemoved(const RemovedPaths& removed)
{
    if (removed.isEmpty() || phase_ == Phase::executing)
        return;
    QSet<QString> gone;
    for (const SimilarPhotoGroup& group : *allDetectedGroups_) {
        for (const PhotoItem& photo : group.items) {
            if (photo.url.isLocalFile() && removed.covers(photo.url.toLocalFile()))
                gone.insert(photo.id);
        }
    }
    removeItems(gone);
}

void SimilarPhotosViewModel::pruneMissingPhotos(const QSet<QString>& missingPaths)
{
    if (missingPaths.isEmpty())
        return;
    // The detected sets keep them: applying the rules again shows them until a removal prunes again.
    setGroups(removingSimilarPhotosAtPaths(*groups_, missingPaths));
    keepTicksWithinGroups();
    lowerLastScan();
}

void SimilarPhotosViewModel::removeItems(const QSet<QString>& identifiers)
{
    if (identifiers.isEmpty())
        return;
    setGroups(removingSimilarPhotosWithIdentifiers(*groups_, identifiers));
    allDetectedGroups_ = std::make_shared<const std::vector<SimilarPhotoGroup>>(
        removingSimilarPhotosWithIdentifiers(*allDetectedGroups_, identifiers));
    keepTicksWithinGroups();
    lowerLastScan();
}

} // namespace corvane
