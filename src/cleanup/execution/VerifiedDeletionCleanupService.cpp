#include "cleanup/execution/VerifiedDeletionCleanupService.h"

#include "cleanup/CleanupLogging.h"
#include "cleanup/ItemRemovalStep.h"
#include "cleanup/execution/CleanupExecutionError.h"
#include "cleanup/execution/CleanupExecutionItem.h"
#include "cleanup/execution/CleanupExecutionResult.h"
#include "cleanup/execution/CleanupOutcomeRecorder.h"
#include "cleanup/execution/CleanupRun.h"
#include "cleanup/execution/ContainedPath.h"
#include "cleanup/execution/RecordedIdentity.h"
#include "cleanup/execution/ScopedScanRoot.h"
#include "cleanup/preflight/CleanupPreflightService.h"
#include "cleanup/recovery/RecoveryVaultStore.h"
#include "cleanup/recovery/RecoveryVaultValidationError.h"
#include "cleanup/removal/FileReadError.h"
#include "cleanup/removal/RemovalError.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/UuidText.h"
#include "platform/fs/SafeRemoval.h"

#include <QSet>

#include <cerrno>
#include <memory>

namespace corvane {

namespace {

const QString changedBeforeRemoval = QStringLiteral("The item changed right before removal and was left alone.");
const QString stagingNameTaken = QStringLiteral("A leftover from an earlier cleanup is in the way.");
const QString removalRefused = QStringLiteral("The item could not be removed.");
const QString removalNotProven = QStringLiteral("The item could not be verified before removal.");
const QString deletedMessage = QStringLiteral("Deleted. This file rebuilds on its own.");

[[noreturn]] void throwInvalidRelativePath()
{
    throw RecoveryVaultValidationError(RecoveryVaultValidationError::Case::invalidRelativePath);
}

[[noreturn]] void throwPersistenceFailedAfterMove()
{
    throw CleanupExecutionError(CleanupExecutionError::Case::persistenceFailedAfterMove);
}

} // namespace

struct VerifiedDeletionCleanupService::Run final : CleanupRunSteps {
    Run(VerifiedDeletionCleanupService& service)
        : service(service)
    {
    }

    void checkBeforeRun(const std::vector<CleanupExecutionItem>& items) override
    {
        QSet<QUuid> resolved;
        for (const CleanupExecutionItem& item : items) {
            if (item.authorizedRoot.id != item.record.authorizedRootIdentifier)
                throw CleanupExecutionError(CleanupExecutionError::Case::itemSetMismatch);
            if (resolved.contains(item.authorizedRoot.id))
                continue;
            ScopedScanRoot root(service.rootAccess_, item.authorizedRoot);
            resolved.insert(item.authorizedRoot.id);
        }
    }

    bool matchesPlan(const RecoveryVaultItemRecord& stored, const CleanupExecutionItem& item,
                     const CleanupTransactionRecord& transaction) const override
    {
        const FileInventoryRecord& record = item.record;
        return record.scanIdentifier == transaction.scanIdentifier
            && item.authorizedRoot.id == stored.originalAuthorizedRootIdentifier
            && record.authorizedRootIdentifier == stored.originalAuthorizedRootIdentifier
            && record.relativePath == stored.originalRelativePath && record.logicalSize == stored.logicalSize
            && record.allocatedSize == stored.allocatedSize;
    }

    // Items wait under their staging names until their group's outcomes are written.
    std::size_t largestOutcomeGroup() const override { return 64; }

    CleanupReceiptRecord act(RecoveryVaultItemRecord& stored, const CleanupExecutionItem& item,
                             const CleanupReceiptRecord& receipt, CleanupOutcomeRecorder& recorder) override
    {
        const auto outcome = [&](RecoveryVaultItemState state, const QString& message) {
            return recordItemOutcome(recorder, stored, state, message, receipt);
        };
        const ScopedScanRoot root(service.rootAccess_, item.authorizedRoot);
        const QString base = root.path();
        if (!containedPath(base, stored.originalRelativePath))
            throwInvalidRelativePath();
        const std::optional<FileIdentity> expected = recordedIdentity(item.record);
        if (!expected)
            return outcome(RecoveryVaultItemState::failed, changedBeforeRemoval);

        // No link anywhere from the folder down to the item. An item that vanished since its
        // preflight is skipped like one that changed after the scan.
        const ItemRemovalStep step(base, relativePathPieces(stored.originalRelativePath), *expected);
        if (const std::optional<ReachProblem> problem = step.problem()) {
            switch (*problem) {
            case ReachProblem::gone:
                return outcome(RecoveryVaultItemState::skipped, changedAfterScanMessage());
            case ReachProblem::replaced:
                return outcome(RecoveryVaultItemState::failed, changedBeforeRemoval);
            case ReachProblem::linkOnTheWay:
                throwInvalidRelativePath();
            case ReachProblem::otherVolume:
                return outcome(RecoveryVaultItemState::failed, removalRefused);
            case ReachProblem::unreadable:
                throw FileReadError(step.path(), step.error().code);
            }
        }
        const ItemAttributes& found = step.item().attributes();
        if (found.kind != ItemKind::regularFile || found.size != stored.logicalSize)
            return outcome(RecoveryVaultItemState::failed, changedBeforeRemoval);
        return deleteReachedItem(stored, step, receipt, recorder);
    }

    // Moves the reached item aside under its staging name, proves what was moved, records the
    // deletion and only once that is written deletes the moved entry.
    CleanupReceiptRecord deleteReachedItem(RecoveryVaultItemRecord& stored, const ItemRemovalStep& step,
                                           const CleanupReceiptRecord& receipt, CleanupOutcomeRecorder& recorder)
    {
        const auto outcome = [&](const QString& message) {
            return recordItemOutcome(recorder, stored, RecoveryVaultItemState::failed, message, receipt);
        };
        const ResolvedItemHandle& item = step.item();
        const std::string staging = pathBytes(stagingName(stored.id)).toStdString();
        if (entryNameTaken(item.parentDescriptor(), staging.c_str()))
            return outcome(stagingNameTaken);
        SafeRemovalError error;
        std::optional<RenamedAsideItem> renamed = renameAside(item, staging, item.attributes().identity, &error);
        if (!renamed) {
            if (error.failure == SafeRemovalError::Failure::leftAside)
                throwPersistenceFailedAfterMove();
            if (error.code == EEXIST)
                return outcome(stagingNameTaken);
            return outcome(error.failure == SafeRemovalError::Failure::identityChanged ? removalNotProven
                                                                                       : removalRefused);
        }
        // The moved entry is the planned regular file of the planned size, and nothing has
        // taken its old name.
        if (renamed->attributes.kind != ItemKind::regularFile || renamed->attributes.size != stored.logicalSize
            || entryNameTaken(renamed->parent.get(), renamed->originalName.c_str())) {
            if (restoreRenamedItem(*renamed))
                throwPersistenceFailedAfterMove();
            return outcome(removalNotProven);
        }

        RecoveryVaultItemRecord deleted = stored;
        deleted.restorationState = RecoveryVaultItemState::deleted;
        deleted.statusMessage = deletedMessage;
        deleted.removalDate = service.currentDate_();
        const CleanupReceiptRecord next = receiptAfterRemoval(receipt, stored.allocatedSize, ReclaimedSpace::permanent);
        auto aside = std::make_shared<const RenamedAsideItem>(std::move(*renamed));
        QString stagedPath = step.path().section(QLatin1Char('/'), 0, -2) + QLatin1Char('/') + stagingName(stored.id);
        recordMovedItem(
            recorder, stored, std::move(deleted), next, [aside] { return !restoreRenamedItem(*aside); },
            [aside, stagedPath = std::move(stagedPath)] { deleteStagedEntry(*aside, stagedPath); });
        return next;
    }

    // Tried twice; what still stays is recorded as deleted all the same, and logged.
    static void deleteStagedEntry(const RenamedAsideItem& renamed, const QString& stagedPath)
    {
        std::optional<SafeRemovalError> failure = deleteRenamedItem(renamed);
        if (failure && entryNameTaken(renamed.parent.get(), renamed.asideName.c_str()))
            failure = deleteRenamedItem(renamed);
        else
            failure.reset();
        if (failure)
            qCCritical(lcCleanup, "Recorded as deleted but left on disk: %s: %s", qUtf8Printable(stagedPath),
                       qUtf8Printable(RemovalError(RemovalError::Action::delete_, *failure).description()));
    }

    VerifiedDeletionCleanupService& service;
};

VerifiedDeletionCleanupService::VerifiedDeletionCleanupService(
    std::shared_ptr<RecoveryVaultStore> store, std::shared_ptr<CleanupPreflightService> preflightService,
    CurrentDate currentDate, ShouldStop shouldStop, ScanRootAccess rootAccess)
    : store_(std::move(store))
    , preflightService_(std::move(preflightService))
    , currentDate_(std::move(currentDate))
    , shouldStop_(std::move(shouldStop))
    , rootAccess_(std::move(rootAccess))
{
}

VerifiedDeletionCleanupService::~VerifiedDeletionCleanupService() = default;

QString VerifiedDeletionCleanupService::stagingName(const QUuid& itemIdentifier)
{
    return QStringLiteral(".lumenfold-removing-") + uuidText(itemIdentifier);
}

CleanupExecutionResult VerifiedDeletionCleanupService::execute(const QUuid& transactionIdentifier,
                                                               const std::vector<CleanupExecutionItem>& items,
                                                               const ProgressHandler& progress)
{
    Run steps(*this);
    const CleanupRunServices services{*store_, *preflightService_, currentDate_, shouldStop_};
    return runCleanup(services, steps, transactionIdentifier, items, progress);
}

} // namespace corvane
