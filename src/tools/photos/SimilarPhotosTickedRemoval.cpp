// The part of the Similar Photos view model that removes the ticked photos: the look for photos
// gone since the scan, the checked removal to the Trash or for good, and what is left of the sets
// afterwards.

#include "tools/photos/SimilarPhotosViewModel.h"

#include "tools/photos/SimilarPhotoIgnoring.h"
#include "tools/photos/SimilarPhotosSelection.h"

#include "platform/concurrency/BackgroundWork.h"
#include "platform/foundation/SaturatingSum.h"

#include <QPromise>

namespace corvane {

namespace {

QString similarPhotosChangedMessage()
{
    return QStringLiteral(
        "One or more images changed after the scan. Nothing was moved. Rescan to review the "
        "current photos.");
}

} // namespace

struct SimilarPhotosViewModel::RemovalRun {
    QPromise<void> done;
};

QFuture<void> SimilarPhotosViewModel::removeSelected(bool permanently)
{
    if (removalRun_)
        return removalRun_->done.future();
    if (permanently != lastRemovalWasPermanent_) {
        lastRemovalWasPermanent_ = permanently;
        Q_EMIT lastRemovalWasPermanentChanged();
    }
    auto run = std::make_shared<RemovalRun>();
    run->done.start();
    removalRun_ = run;
    // Which photos are gone is looked up off the GUI thread.
    runInBackground<QSet<QString>>(
        this, WorkPriority::userInitiated,
        [groups = groups_, library = removal_.library] { return missingSimilarPhotoPaths(*groups, *library); },
        [this, run](QSet<QString> missing) { removeAfterPruning(run, missing); });
    return run->done.future();
}

void SimilarPhotosViewModel::removeAfterPruning(const std::shared_ptr<RemovalRun>& run,
                                                const QSet<QString>& missingPaths)
{
    pruneMissingPhotos(missingPaths);
    // A scan started meanwhile owns the page now.
    if (ticks_.isEmpty() || phase_ == Phase::scanning) {
        endRemoval(run);
        return;
    }
    setPhase(Phase::executing);
    if (similarPhotoTicksWithin(*groups_, ticks_.identifiers()).isEmpty()) {
        setPhase(Phase::loaded);
        endRemoval(run);
        return;
    }
    const RemovalMode mode = lastRemovalWasPermanent_ ? RemovalMode::deletePermanently : RemovalMode::moveToTrash;
    runInBackground<SimilarPhotosRemovalOutcome>(
        this, WorkPriority::userInitiated,
        [services = removal_, groups = groups_, ticks = ticks_.identifiers(), roots = scanAuthorizedRoots_, mode] {
            return removeSimilarPhotos(services, *groups, ticks, roots, mode);
        },
        [this, run](SimilarPhotosRemovalOutcome outcome) { finishRemoval(run, outcome); });
}

void SimilarPhotosViewModel::finishRemoval(const std::shared_ptr<RemovalRun>& run,
                                           const SimilarPhotosRemovalOutcome& outcome)
{
    QSet<QString> removed = outcome.movedFileIdentifiers;
    removed.unite(outcome.removedLibraryIdentifiers);
    // A scan started while the removal ran owns the state; what went is gone all the same.
    if (phase_ != Phase::executing) {
        removeItems(removed);
        endRemoval(run);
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
                           saturatingAdd(outcome.trashedBytes, outcome.removedLibraryBytes), outcome.leftInPlaceCount});
        break;
    }
    endRemoval(run);
}

void SimilarPhotosViewModel::endRemoval(const std::shared_ptr<RemovalRun>& run)
{
    if (removalRun_ == run)
        removalRun_.reset();
    run->done.finish();
}

void SimilarPhotosViewModel::pruneMissingPhotos(const QSet<QString>& missingPaths)
{
    if (missingPaths.isEmpty())
        return;
    // The detected sets keep them: applying the rules again shows them until a removal prunes again.
    setGroups(removingSimilarPhotosAtPaths(*groups_, missingPaths));
    keepTicksWithinGroups();
}

void SimilarPhotosViewModel::removeItems(const QSet<QString>& identifiers)
{
    if (identifiers.isEmpty())
        return;
    setGroups(removingSimilarPhotosWithIdentifiers(*groups_, identifiers));
    allDetectedGroups_ = std::make_shared<const std::vector<SimilarPhotoGroup>>(
        removingSimilarPhotosWithIdentifiers(*allDetectedGroups_, identifiers));
    keepTicksWithinGroups();
}

} // namespace corvane
