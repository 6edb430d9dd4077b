/*
 * Moves chosen leftovers to the Trash under a made-up application and, for a permanent removal,
 * deletes them from there afterwards. The checks on the input come first; then one disk-work turn
 * covers the moves, the deletions and a last look at the disk. The receipt of the moves drives
 * what follows: which items to delete, which count as removed, and which ones still have to be
 * looked for at their old path. The turn is given back on the normal way out and when something
 * throws.
 */
#include "tools/leftovers/LeftoverRemoval.h"

#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalProgress.h"
#include "cleanup/removal/RemovalRun.h"
#include "disk/DiskWorkCoordinator.h"
#include "disk/DiskWorkRelease.h"
#include "platform/foundation/DecimalInteger.h"
#include "platform/foundation/SaturatingSum.h"
#include "platform/fs/ItemAttributes.h"
#include "tools/applications/ApplicationTrashMover.h"
#include "tools/applications/TrashedItemDeletion.h"
#include "tools/applications/UninstallFileOperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>

namespace corvane {

// Apart from the bundle path every value set here is fixed. The path is the cleaned Library
// folder, so "/Users/a/Library/" and "/Users/a/Library" give the same placeholder.
InstalledApplicationDescriptor leftoverPlaceholderApplication(const QString& libraryRoot)
{
    InstalledApplicationDescriptor placeholder;
    placeholder.bundleURL = QDir::cleanPath(libraryRoot);
    placeholder.bundleIdentifier = QStringLiteral("app.corvane.app-leftovers");
    placeholder.displayName = QStringLiteral("App Leftovers");
    placeholder.version = QStringLiteral("1.0");
    placeholder.codeSignatureStatus = ApplicationCodeSignatureStatus::unavailable;
    placeholder.installSource = ApplicationInstallSource::unknown;
    placeholder.updateMechanism = ApplicationUpdateMechanism::unsupported();
    placeholder.isRunning = false;
    return placeholder;
}

// Every call draws a new plan id, so two plans for the same items are still told apart.
ApplicationUninstallPlan leftoverCleanupPlan(const QList<OwnedApplicationItem>& items, const QString& libraryRoot,
                                             const QDateTime& createdAt)
{
    ApplicationUninstallPlan plan;
    plan.id = QUuid::createUuid();
    plan.application = leftoverPlaceholderApplication(libraryRoot);
    plan.items = items;
    // The sizes add up with a saturating sum, so very large sizes stop at the limit instead of
    // wrapping around to a negative total.
    for (const OwnedApplicationItem& item : items)
        plan.selectedBytes = saturatingAdd(plan.selectedBytes, item.candidate.allocatedSize);
    plan.createdAt = createdAt;
    plan.operation = ApplicationCleanupOperation::leftoverCleanup;
    return plan;
}

AppLeftoverRemoval removeAppLeftovers(const QList<OwnedApplicationItem>& items,
                                      const QList<AppLeftoverFinding>& findings, RemovalMode mode,
                                      const ApplicationLeftoverScanService& service, const QString& libraryRoot,
                                      std::stop_token stop, const LeftoverRemovalEnvironment& environment)
{
    // An empty selection returns before the disk-work turn is asked for, so it never waits for
    // other disk work.
    if (items.isEmpty())
        return {};
    // One look-only finding among ten stops the whole removal, not just its own items. The caller
    // gets the same empty result as for an empty selection.
    for (const AppLeftoverFinding& finding : findings) {
        if (!finding.assessment.isSelectable())
            return {};
    }

    DiskWorkCoordinator& coordinator = environment.diskWork ? *environment.diskWork : DiskWorkCoordinator::shared();
    // Declared outside the try block because both the catch and the normal way out move it away.
    DiskWorkTurn turn(coordinator, stop);
    AppLeftoverRemoval removal;
    // Leaving this block, normally or by an exception, ends the removal run before the turn is
    // given back below.
    try {
        // Over the moves and the deletions from the Trash; ends as the removal goes to the page.
        const RemovalRun run(installedRemovalRecording().journal);
        // The executor and the plan's creation date use this same clock, so a substituted one
        // governs both.
        const SafeApplicationUninstallExecutor::CurrentDate currentDate =
            environment.currentDate ? environment.currentDate : &QDateTime::currentDateTime;
        SafeApplicationUninstallExecutor::MoveToTrash moveToTrash = environment.moveToTrash;
        if (!moveToTrash)
            moveToTrash = ApplicationTrashMover::homeTrashMove();
        // Shared by the executor and the check for gone items at the end, so both look at the same
        // file system.
        const std::shared_ptr<UninstallFileOperations> files =
            environment.fileOperations ? environment.fileOperations : std::make_shared<HostUninstallFileOperations>();
        // The recheck ignores the plan it is handed and works from copies of the service, the
        // findings and the stop token.
        const SafeApplicationUninstallExecutor executor(
            currentDate, &SafeApplicationUninstallExecutor::stopWhenTaskCancelled,
            [service, findings, stop](const ApplicationUninstallPlan&) { service.revalidateFindings(findings, stop); },
            &SafeApplicationUninstallExecutor::acceptAnyItem, std::move(moveToTrash), files);
        // Reported before the first move, so the watcher knows the total from the start.
        RemovalProgress::report({0, static_cast<int>(items.size())});
        // The callback that receives an item with an exception drops both. Below, an item counts
        // as not moved simply because the receipt lacks it.
        const ApplicationUninstallReceipt receipt = executor.execute(
            leftoverCleanupPlan(items, libraryRoot, currentDate()),
            [](const OwnedApplicationItem&, std::exception_ptr) {},
            [](int handled, int total) {
                RemovalProgress::report({handled, total});
            },
            stop);

        if (mode == RemovalMode::deletePermanently) {
            // Holds pointers into the caller's list, which outlives this block.
            QHash<QString, const OwnedApplicationItem*> byId;
            for (const OwnedApplicationItem& item : items)
                byId.insert(item.id(), &item);
            const auto deleteFromTrash = environment.deleteFromTrash
                ? environment.deleteFromTrash
                : [](const ApplicationUninstallReceiptItem& moved, const OwnedApplicationItem& item) {
                      // Device and inode are stored as decimal text. When either does not parse,
                      // the deletion is not attempted and the item counts as left in the Trash.
                      const std::optional<qint64> device =
                          decimalInteger(item.candidate.volumeIdentifier.value_or(QString()));
                      const std::optional<qint64> inode =
                          decimalInteger(item.candidate.fileResourceIdentifier.value_or(QString()));
                      return device && inode
                          && deleteTrashedItemPermanently(
                                 moved.trashedURL,
                                 FileIdentity{static_cast<std::uint64_t>(*device), static_cast<std::uint64_t>(*inode)},
                                 moved.allocatedSize);
                  };
            for (const ApplicationUninstallReceiptItem& moved : receipt.items) {
                // A restored item is neither deleted nor counted as left in the Trash.
                if (moved.isRestored)
                    continue;
                bool deleted = false;
                // A standard exception costs only this one item and the loop goes on. With five
                // items moved, one of them restored and one failing to delete, three are deleted
                // and the count is 1.
                try {
                    // An id that matches no given item yields null, which counts as not deleted.
                    const OwnedApplicationItem* item = byId.value(moved.id);
                    deleted = item && deleteFromTrash(moved, *item);
                } catch (const std::exception&) {
                    deleted = false;
                }
                if (!deleted)
                    ++removal.itemsLeftInTrash;
            }
        }
        // Items whose deletion from the Trash failed are listed too, since they have left their
        // place in the Library.
        for (const ApplicationUninstallReceiptItem& moved : receipt.items)
            removal.removedItemIdentifiers.insert(moved.id);
        removal.removedBytes = receipt.removedBytes();
        // The executor passes over a place with nothing at its path; one removed by hand since
        // the scan is told apart from one left in place.
        for (const OwnedApplicationItem& item : items) {
            ItemAttributes attributes;
            // Only ENOENT means gone. An item that cannot be read for another reason, such as
            // EACCES, lands in neither set and so reads as still in place.
            if (!removal.removedItemIdentifiers.contains(item.id())
                && files->readAttributes(item.candidate.url, &attributes) == ENOENT)
                removal.goneItemIdentifiers.insert(item.id());
        }
    } catch (...) {
        // Catches exceptions of every type, so the turn is handed back before the error travels on
        // to the caller.
        releaseDiskWorkOnMainActor(std::move(turn));
        throw;
    }
    releaseDiskWorkOnMainActor(std::move(turn));
    return removal;
}

AppLeftoverRemoval removeAppLeftovers(const QList<OwnedApplicationItem>& items,
                                      const QList<AppLeftoverFinding>& findings, RemovalMode mode,
                                      const ApplicationLeftoverScanService& service, const QString& libraryRoot,
                                      std::stop_token stop)
{
    // The empty environment selects the production collaborators.
    return removeAppLeftovers(items, findings, mode, service, libraryRoot, std::move(stop), {});
}

} // namespace corvane
