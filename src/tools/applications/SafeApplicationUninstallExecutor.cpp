/*
 * Carries out an uninstall plan by moving its items to the Trash one at a time, the application
 * last, and returns a receipt of what went. The plan is checked as a whole before the first move,
 * and each item is checked again just before its own. The list of moved items serves both as the
 * receipt's content and as the record for undoing the run. Cancellation, or a failure on the
 * application or on any item of a leftover cleanup, puts everything back; another item that fails
 * in an uninstall is left and tried once more after the application has gone.
 */
#include "tools/applications/SafeApplicationUninstallExecutor.h"

#include "cleanup/removal/RemovalsUnrecordableError.h"
#include "platform/foundation/AppError.h"
#include "platform/fs/ItemAttributes.h"
#include "tools/applications/ApplicationUninstallExecutionError.h"
#include "tools/applications/ApplicationUninstallPlan.h"
#include "tools/applications/OwnedApplicationItem.h"
#include "tools/applications/UninstallFileOperations.h"
#include "tools/applications/UninstallLogging.h"

#include <QList>

#include <algorithm>

namespace corvane {

namespace {

using Error = ApplicationUninstallExecutionError;
using Category = ApplicationDataCategory;

// In an uninstall, an application or container may hold links inside and is refused only when it
// is a link itself; other categories are refused for a link anywhere within. A leftover cleanup
// looks only at the location itself, whatever the category.
bool linkFlagForbids(const ApplicationUninstallPlan& plan, const OwnedApplicationItem& item)
{
    const ApplicationFileCandidate& candidate = item.candidate;
    if (plan.operation == ApplicationCleanupOperation::leftoverCleanup)
        return candidate.isSymbolicLink;
    switch (item.category) {
    case Category::application:
    case Category::container:
    case Category::groupContainer:
        return candidate.isSymbolicLink;
    default:
        return candidate.containsSymbolicLink;
    }
}

// One unfit item rejects the whole plan. Unknown exclusivity is let through, and only an uninstall
// must contain an application. It has to run before any move, since it throws without putting
// anything back.
void checkPlan(const ApplicationUninstallPlan& plan)
{
    const bool holdsApplication = std::any_of(plan.items.cbegin(), plan.items.cend(),
                                              [](const auto& item) { return item.category == Category::application; });
    if (plan.items.isEmpty() || (plan.operation == ApplicationCleanupOperation::uninstall && !holdsApplication))
        throw Error(Error::Case::invalidPlan);
    for (const OwnedApplicationItem& item : plan.items) {
        if (item.evidence.evidenceCase == ApplicationOwnershipEvidence::Case::none
            || item.exclusivity == ApplicationExclusivityLevel::shared || item.candidate.isSymbolicLink
            || item.removalSupport != ApplicationRemovalSupport::supported || linkFlagForbids(plan, item))
            throw Error(Error::Case::invalidPlan);
    }
}

// What the item held as it went, read where it now lies: what went by hand after the
// inspection was not removed by this run.
ApplicationUninstallReceiptItem receiptItemOf(const OwnedApplicationItem& item, const QString& trashedPath,
                                              const UninstallFileOperations& files)
{
    // If 8 MB were inspected and 5 MB reached the Trash, 5 MB are recorded. The inspected size is
    // used only when the trashed item cannot be measured.
    const qint64 bytes = files.allocatedSize(trashedPath).value_or(item.candidate.allocatedSize);
    return {item.id(), item.candidate.url, trashedPath, item.category, bytes, false};
}

bool isCancellation(const std::exception_ptr& error)
{
    try {
        // Rethrowing is how the type of a stored exception is found out; the pointer must not be
        // null.
        std::rethrow_exception(error);
    } catch (const CancellationError&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Moves the candidate; an error of the run's own kind passes on, and so does a refusal of
// every removal, which says why; any other becomes crossVolumeMove, and so does a move that
// does not say where the item went.
QString moveCandidate(const SafeApplicationUninstallExecutor::MoveToTrash& moveToTrash,
                      const ApplicationFileCandidate& candidate)
{
    QString place;
    try {
        place = moveToTrash(candidate);
    } catch (const Error&) {
        throw;
    } catch (const RemovalsUnrecordableError&) {
        throw;
    } catch (...) {
        throw Error(Error::Case::crossVolumeMove);
    }
    if (place.isEmpty())
        throw Error(Error::Case::crossVolumeMove);
    return place;
}

// Moves back what the run moved, last first, then ends the run: with `cause` when all came
// back, with persistenceFailure when anything stayed in the Trash.
[[noreturn]] void putBackAndThrow(UninstallFileOperations& files, QList<ApplicationUninstallReceiptItem>& moved,
                                  const std::exception_ptr& cause)
{
    bool anyStayed = false;
    for (auto item = moved.rbegin(); item != moved.rend(); ++item) {
        // The original place must be free, so whatever has appeared there since is not
        // overwritten. A failure does not end the loop: the remaining items still get their turn.
        if (files.exists(item->trashedURL) && !files.exists(item->originalURL)
            && files.moveBack(item->trashedURL, item->originalURL)) {
            item->isRestored = true;
            continue;
        }
        anyStayed = true;
        qCWarning(lcUninstall) << "Could not put back" << item->originalURL << "; it stays in the Trash at"
                               << item->trashedURL;
    }
    // Outranks the cause: if two of three items return, the caller gets persistenceFailure and not
    // the error that began the put-back.
    if (anyStayed)
        throw Error(Error::Case::persistenceFailure);
    std::rethrow_exception(cause);
}

} // namespace

// Sorts "/b" before "/z", and an application after both even if its path is "/a". Two applications
// compare as equal, as a sort requires, and the stable sort then keeps their order in the plan.
bool precedesInRemovalOrder(const OwnedApplicationItem& first, const OwnedApplicationItem& second)
{
    const bool firstIsApplication = first.category == Category::application;
    const bool secondIsApplication = second.category == Category::application;
    if (firstIsApplication)
        return false;
    if (secondIsApplication)
        return true;
    return first.candidate.url < second.candidate.url;
}

SafeApplicationUninstallExecutor::SafeApplicationUninstallExecutor(
    CurrentDate currentDate, ShouldStop shouldStop, SemanticValidator semanticValidator, ItemValidator itemValidator,
    MoveToTrash moveToTrash, std::shared_ptr<UninstallFileOperations> fileOperations)
    : currentDate_(std::move(currentDate))
    , shouldStop_(std::move(shouldStop))
    , semanticValidator_(std::move(semanticValidator))
    , itemValidator_(std::move(itemValidator))
    , moveToTrash_(std::move(moveToTrash))
    , fileOperations_(std::move(fileOperations))
{
}

// Compares what now lies at the path with what was inspected. False means its attributes could not
// be read, and execute then passes over the item; a link or a different identity throws
// changedItem. An inode recorded as 41 and now 57 is a change even though the path is the same. An
// identifier the candidate lacks is not compared.
bool SafeApplicationUninstallExecutor::verifyItemIdentity(const OwnedApplicationItem& item) const
{
    ItemAttributes attributes;
    if (fileOperations_->readAttributes(item.candidate.url, &attributes) != 0)
        return false;
    if (attributes.kind == ItemKind::symbolicLink)
        throw Error(Error::Case::changedItem);
    const ApplicationFileCandidate& candidate = item.candidate;
    if (candidate.volumeIdentifier
        && *candidate.volumeIdentifier != QString::fromStdString(attributes.identity.deviceText()))
        throw Error(Error::Case::changedItem);
    if (candidate.fileResourceIdentifier
        && *candidate.fileResourceIdentifier != QString::fromStdString(attributes.identity.inodeText()))
        throw Error(Error::Case::changedItem);
    return true;
}

ApplicationUninstallReceipt SafeApplicationUninstallExecutor::execute(const ApplicationUninstallPlan& plan,
                                                                      const ItemLeftInPlace& onItemLeftInPlace,
                                                                      const Progress& onProgress,
                                                                      const std::stop_token& stop) const
{
    // Nothing has moved yet, so these checks may throw directly; after the first move every early
    // end must go through putBackAndThrow.
    checkPlan(plan);
    semanticValidator_(plan);
    if (stop.stop_requested())
        throw CancellationError();

    QList<OwnedApplicationItem> items = plan.items;
    std::stable_sort(items.begin(), items.end(), precedesInRemovalOrder);
    ApplicationUninstallReceipt receipt{
        plan.id, plan.application.bundleIdentifier, plan.application.displayName, plan.createdAt, std::nullopt, {}};
    QList<ApplicationUninstallReceiptItem> moved;
    QList<OwnedApplicationItem> leftInPlace;
    const bool isLeftoverCleanup = plan.operation == ApplicationCleanupOperation::leftoverCleanup;
    const auto total = static_cast<int>(items.size());

    for (int index = 0; index < total; ++index) {
        const OwnedApplicationItem& item = items.at(index);
        const bool isApplication = item.category == Category::application;
        // With nothing moved yet, the put-back has no work and simply throws the cancellation.
        if (shouldStop_(stop))
            putBackAndThrow(*fileOperations_, moved, std::make_exception_ptr(CancellationError()));

        QString place;
        try {
            if (!verifyItemIdentity(item)) {
                // An item passed over still advances the progress, so the count reaches the total,
                // but it does not enter the receipt.
                onProgress(index + 1, total);
                continue;
            }
            itemValidator_(plan, item);
            // Asked again because the validator may have taken time; this is the last chance to
            // stop before the item moves.
            if (stop.stop_requested())
                throw CancellationError();
            place = moveCandidate(moveToTrash_, item.candidate);
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            // Tested before the item's kind, or a cancellation during an ordinary item would be
            // taken for a refusal and the run would go on.
            if (isCancellation(error))
                putBackAndThrow(*fileOperations_, moved, std::make_exception_ptr(CancellationError()));
            if (isApplication || isLeftoverCleanup)
                putBackAndThrow(*fileOperations_, moved, error);
            // Reached only for data items of an uninstall. The callback gets the error now and is
            // called again with a null one if the second attempt succeeds.
            leftInPlace.append(item);
            onItemLeftInPlace(item, error);
            onProgress(index + 1, total);
            continue;
        }

        // Recorded before the existence test, so an item that moved while something took its
        // place is still visited by the put-back instead of staying in the Trash unrecorded.
        moved.append(receiptItemOf(item, place, *fileOperations_));
        // Something still at the original path means the application or leftover is not really
        // gone, so the run is undone. For other items of an uninstall this is not tested.
        if ((isApplication || isLeftoverCleanup) && fileOperations_->exists(item.candidate.url))
            putBackAndThrow(*fileOperations_, moved, std::make_exception_ptr(Error(Error::Case::changedItem)));
        receipt.items = moved;
        onProgress(index + 1, total);
    }

    // False when the application was already missing and so passed over; the items left in place
    // then get no second attempt.
    const bool applicationMoved = std::any_of(moved.cbegin(), moved.cend(), [](const auto& receiptItem) {
        return receiptItem.category == Category::application;
    });
    if (applicationMoved) {
        for (const OwnedApplicationItem& item : leftInPlace) {
            QString place;
            try {
                if (!verifyItemIdentity(item))
                    continue;
                itemValidator_(plan, item);
                place = moveCandidate(moveToTrash_, item.candidate);
            } catch (...) {
                // A second failure is dropped without a report, as the callback already has the
                // first. Nothing is put back here, because the application has moved and the run
                // stands.
                continue;
            }
            moved.append(receiptItemOf(item, place, *fileOperations_));
            receipt.items = moved;
            onItemLeftInPlace(item, nullptr);
        }
    }

    // Set only on a run that was not undone. The receipt lists just what moved, so items still in
    // place are absent from it.
    receipt.completedAt = currentDate_();
    return receipt;
}

} // namespace corvane
