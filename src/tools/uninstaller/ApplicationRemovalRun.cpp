/*
 * Removes a reviewed application from start to end and reports the result as an outcome. It asks
 * the application to quit, confirms that the bundle on disk is still the reviewed one, inspects
 * its data again and narrows the plan to items that still match. Only then does the executor move
 * them to the Trash, from where a permanent removal deletes them. Callers hear of the narrowed
 * plan, items left in place and progress through the callbacks. The call blocks its thread while
 * it waits, and failures inside the steps come back as error text rather than as exceptions.
 */
#include "tools/uninstaller/ApplicationRemovalRun.h"

#include "cleanup/StandardizedPath.h"
#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalRun.h"
#include "platform/apps/ApplicationBundle.h"
#include "platform/apps/CodeSignatureReading.h"
#include "platform/concurrency/Clock.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/ItemAttributes.h"
#include "tools/applications/ApplicationExclusivityResolver.h"
#include "tools/applications/ApplicationInspectionService.h"
#include "tools/applications/ApplicationResidueVerifier.h"
#include "tools/applications/ApplicationUninstallExecutionError.h"
#include "tools/applications/InstalledApplicationMetadataResolver.h"
#include "tools/applications/InstalledApplicationOwnershipIndex.h"
#include "tools/applications/TrashedItemDeletion.h"
#include "tools/applications/UninstallFileOperations.h"

#include <QSet>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace corvane {

using namespace std::chrono_literals;

namespace {

// 20 checks with a 250 ms sleep wait about 5 seconds before the removal goes on to the running
// check.
constexpr auto removalQuitCheckInterval = 250ms;
constexpr int removalQuitChecks = 20;

ApplicationUninstallExecutionError changedItem()
{
    return ApplicationUninstallExecutionError(ApplicationUninstallExecutionError::Case::changedItem);
}

// The application as it is on disk now; throws when it is not the one reviewed any more.
InstalledApplicationDescriptor verifiedCurrentApplication(const InstalledApplicationDescriptor& planned,
                                                          const QSet<QString>& runningIdentifiers,
                                                          const std::shared_ptr<const CodeSignatureReading>& signatures)
{
    const std::optional<ApplicationBundle> bundle = ApplicationBundle::open(planned.bundleURL);
    // An empty identifier is refused even if the plan's is empty too, as two empty values would
    // compare equal and prove nothing.
    if (!bundle || bundle->info.bundleIdentifier().isEmpty()
        || bundle->info.bundleIdentifier() != planned.bundleIdentifier)
        throw changedItem();
    QSet<QString> identifiers = planned.relatedBundleIdentifiers;
    identifiers.insert(planned.bundleIdentifier);
    // Related identifiers count as well, so a helper that is still open stops the removal just as
    // the application itself does.
    if (runningIdentifiers.intersects(identifiers))
        throw ApplicationUninstallExecutionError::stillRunning(planned.displayName);
    const std::optional<InstalledApplicationDescriptor> current =
        InstalledApplicationMetadataResolver(signatures)
            .resolve(planned.bundleURL, *bundle, planned.displayName, false, {});
    // Team, designated requirement and signature status must all be as reviewed. The version is
    // not compared, so an update signed the same way passes, while a bundle with the same
    // identifier but another team is refused.
    if (!current || current->teamIdentifier != planned.teamIdentifier
        || current->designatedRequirement != planned.designatedRequirement
        || current->codeSignatureStatus != planned.codeSignatureStatus)
        throw changedItem();
    return *current;
}

} // namespace

ApplicationRemovalRun::ApplicationRemovalRun(Host host)
    : host_(std::move(host))
{
}

ApplicationRemovalOutcome ApplicationRemovalRun::run(const ApplicationUninstallPlan& plan,
                                                     const QList<OwnedApplicationItem>& reviewedItems, bool permanently,
                                                     RelatedDataScope scope, const Callbacks& callbacks,
                                                     const std::stop_token& stop) const
{
    QSet<QString> identifiers = plan.application.relatedBundleIdentifiers;
    identifiers.insert(plan.application.bundleIdentifier);
    const auto matching = [&] {
        RunningApplicationInstances found;
        for (const RunningApplicationInstancePtr& instance : host_.runningApplications()) {
            const std::optional<QString> identifier = instance->bundleIdentifier();
            if (identifier && identifiers.contains(*identifier))
                found.append(instance);
        }
        return found;
    };
    // Lists the running applications anew at each call. The executor's check below keeps a copy of
    // this lambda, so it sees applications opened after the first check.
    const auto runningIdentifiers = [&] {
        QSet<QString> found;
        for (const RunningApplicationInstancePtr& instance : host_.runningApplications()) {
            if (const std::optional<QString> identifier = instance->bundleIdentifier())
                found.insert(*identifier);
        }
        return found;
    };
    try {
        // One polite request, then up to 20 checks; one still running is caught below.
        if (!identifiers.contains(host_.ownBundleIdentifier)) {
            // Skipped when the application is this program itself, which must not ask itself to
            // quit halfway through. The running check that follows still applies to it.
            const RunningApplicationInstances open = matching();
            if (!open.isEmpty()) {
                for (const RunningApplicationInstancePtr& instance : open)
                    instance->terminate();
                for (int check = 0; check < removalQuitChecks; ++check) {
                    if (!matching().isEmpty())
                        host_.clock->sleepFor(removalQuitCheckInterval, stop);
                }
            }
        }

        // Comes after the wait, since it throws stillRunning for an application that has not gone
        // yet.
        const InstalledApplicationDescriptor current =
            verifiedCurrentApplication(plan.application, runningIdentifiers(), host_.signatures);
        // The installed applications are listed again, so one installed since the review can still
        // claim an item. The entry at this bundle's path is replaced by the descriptor just
        // verified, which keeps the application from appearing twice.
        QList<InstalledApplicationDescriptor> owners;
        for (const InstalledApplicationSummary& summary : host_.list(host_.ownershipService, {})) {
            if (standardizedPath(summary.application.bundleURL) != standardizedPath(current.bundleURL))
                owners.append(summary.application);
        }
        owners.append(current);
        // The same index serves the new inspection and the executor's check, so both judge
        // ownership against one list of applications.
        const ApplicationExclusivityResolver exclusivity{InstalledApplicationOwnershipIndex(owners)};
        const ApplicationFootprint now =
            host_.inspection->inspect(current, scope, exclusivity.ownershipIndex, {}, stop);

        ApplicationUninstallPlan checked = plan;
        // Emptied and refilled from the plan's own items. The new inspection can therefore drop an
        // item but not add one the user has not reviewed.
        checked.items.clear();
        checked.selectedBytes = 0;
        for (const OwnedApplicationItem& item : plan.items) {
            const QString path = standardizedPath(item.candidate.url);
            // An item stays only if the inspection finds it at the same path with the same
            // category and evidence, and it is no symbolic link, not shared and supported for
            // removal. A cache folder that another application now claims is shared and drops out;
            // one whose exclusivity is unknown stays.
            const auto fresh =
                std::find_if(now.items.cbegin(), now.items.cend(), [&](const OwnedApplicationItem& fresh) {
                    return standardizedPath(fresh.candidate.url) == path && fresh.category == item.category
                        && fresh.evidence == item.evidence
                        && fresh.evidence.evidenceCase != ApplicationOwnershipEvidence::Case::none
                        && !fresh.candidate.isSymbolicLink && fresh.exclusivity != ApplicationExclusivityLevel::shared
                        && fresh.removalSupport == ApplicationRemovalSupport::supported;
                });
            if (fresh != now.items.cend()) {
                // Related data keeps the identity the user reviewed, so a folder
                // replaced since then is left alone. Only the bundle may take the
                // fresh one: an update replaces it with new inodes, and its
                // signature has just been compared.
                OwnedApplicationItem rechecked = item;
                if (item.category == ApplicationDataCategory::application) {
                    rechecked.candidate.volumeIdentifier = fresh->candidate.volumeIdentifier;
                    rechecked.candidate.fileResourceIdentifier = fresh->candidate.fileResourceIdentifier;
                    rechecked.candidate.allocatedSize = fresh->candidate.allocatedSize;
                }
                checked.items.append(rechecked);
                // Adds up the sizes that the checked items carry. A bundle reviewed at 300 MB and
                // now 320 MB counts as 320, while a cache reviewed at 50 MB and now 80 MB still
                // counts as 50, which gives 370 MB.
                checked.selectedBytes += rechecked.candidate.allocatedSize;
            } else if (item.category == ApplicationDataCategory::application) {
                // Related data that no longer matches is just left out, but without its bundle
                // there is no application to remove, so the run ends here before anything has
                // moved.
                throw changedItem();
            }
        }
        // Called before the executor starts, so the page has the narrowed plan before the first
        // progress or left-in-place callback refers to it.
        callbacks.checked(checked);

        // Over the moves and the deletions from the Trash; ends as the outcome goes to the page.
        const RemovalRun removalRun(installedRemovalRecording().journal);

        const SafeApplicationUninstallExecutor executor(
            [clock = host_.clock] { return clock->now(); }, &SafeApplicationUninstallExecutor::stopWhenTaskCancelled,
            &SafeApplicationUninstallExecutor::acceptAnything,
            [exclusivity, current, runningIdentifiers](const ApplicationUninstallPlan& checkedPlan,
                                                       const OwnedApplicationItem& item) {
                // Resolved again for the single item, with the planned evidence and the verified
                // application; a claim by another application is treated as a change since the
                // review.
                if (exclusivity.resolve(item.candidate, item.evidence, current).level
                    == ApplicationExclusivityLevel::shared)
                    throw changedItem();
                // Only the bundle needs the application to be closed at this point, so the running
                // applications are not listed again for each related item.
                if (item.category == ApplicationDataCategory::application) {
                    QSet<QString> owned = checkedPlan.application.relatedBundleIdentifiers;
                    owned.insert(checkedPlan.application.bundleIdentifier);
                    if (runningIdentifiers().intersects(owned))
                        throw ApplicationUninstallExecutionError::stillRunning(checkedPlan.application.displayName);
                }
            },
            host_.moveToTrash, std::make_shared<HostUninstallFileOperations>());
        const ApplicationUninstallReceipt receipt = executor.execute(
            checked, callbacks.leftInPlace, [&callbacks](int handled, int) { callbacks.progress(handled); }, stop);

        ApplicationRemovalOutcome outcome;
        if (permanently) {
            // Works from the receipt, so only what the executor really moved is deleted. Restored
            // entries are passed over and do not count as left in the Trash.
            for (const ApplicationUninstallReceiptItem& moved : receipt.items) {
                if (moved.isRestored)
                    continue;
                // Looks in the checked plan, not the original one, because an updated bundle has
                // its fresh identity only there.
                const auto planned =
                    std::find_if(checked.items.cbegin(), checked.items.cend(),
                                 [&](const OwnedApplicationItem& item) { return item.candidate.id == moved.id; });
                // Stays false when there is no planned item or either identifier is missing; the
                // item is then kept, as nothing could tell it from another one in the Trash. With
                // three entries, one restored, one deleted and one without an identifier,
                // itemsLeftInTrash becomes 1.
                bool deleted = false;
                if (planned != checked.items.cend() && planned->candidate.volumeIdentifier
                    && planned->candidate.fileResourceIdentifier) {
                    const FileIdentity identity{planned->candidate.volumeIdentifier->toULongLong(),
                                                planned->candidate.fileResourceIdentifier->toULongLong()};
                    deleted = deleteTrashedItemPermanently(moved.trashedURL, identity, moved.allocatedSize);
                }
                if (!deleted)
                    outcome.itemsLeftInTrash += 1;
            }
        }
        // A ticked item with nothing at its path any more went by hand or by another program: the
        // fresh check above or the executor passed over it.
        for (const OwnedApplicationItem& item : plan.items) {
            // Items the executor moved are missing from their old path as well, so they have to be
            // ruled out before a missing path means that something else took them.
            const bool moved = std::any_of(
                receipt.items.cbegin(), receipt.items.cend(),
                [&](const ApplicationUninstallReceiptItem& entry) { return entry.id == item.candidate.id; });
            ItemAttributes attributes;
            // Only ENOENT counts as gone. Any other error, such as a denied read, leaves open
            // whether the item is still there.
            if (!moved && readItemAttributes(pathBytes(item.candidate.url).constData(), &attributes) == ENOENT)
                ++outcome.goneItemCount;
        }
        // Runs last, after the moves and deletions, and over the reviewed items rather than the
        // checked plan, so items dropped on the way are looked at too.
        outcome.residue = ApplicationResidueVerifier{standardizedPath(host_.home + QStringLiteral("/Library"))}.verify(
            plan.application, reviewedItems);
        outcome.receipt = receipt;
        return outcome;
    } catch (const ApplicationUninstallExecutionError& error) {
        // Its own sentence says not everything could be put back.
        if (error.errorCase() == ApplicationUninstallExecutionError::Case::persistenceFailure)
            return ApplicationRemovalOutcome{std::nullopt, std::nullopt, 0, 0, error.description()};
        // A failed run carries neither receipt nor residue, and both counts are zero; the text is
        // what tells it from a finished one.
        return ApplicationRemovalOutcome{std::nullopt, std::nullopt, 0, 0,
                                         error.description()
                                             + QStringLiteral(" The app is still installed; anything already "
                                                              "moved was put back.")};
    } catch (...) {
        // Takes in whatever else the steps throw, for example while listing or inspecting, so that
        // the caller gets an outcome here too. The description has to be made inside the handler,
        // where the exception is still current.
        return ApplicationRemovalOutcome{std::nullopt, std::nullopt, 0, 0,
                                         describeCurrentException()
                                             + QStringLiteral(" The app is still installed; anything already "
                                                              "moved was put back.")};
    }
}

} // namespace corvane
