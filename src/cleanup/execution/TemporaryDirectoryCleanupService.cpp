/*
 * Moves selected files into a vault folder by renaming them, and works only strictly below the
 * temporary folder. The execute method hands a Run object to runCleanup, which drives the run
 * through the steps defined here. For each item, act checks the locations, opens the vault folder
 * and confirms the file's identity, then vaultReachedItem renames it, verifies the copy and
 * records it. Trouble with a single item mostly becomes a recorded outcome, while a wrong location
 * or an unusable vault is thrown.
 */
#include "cleanup/execution/TemporaryDirectoryCleanupService.h"

#include "cleanup/ItemRemovalStep.h"
#include "cleanup/StandardizedPath.h"
#include "cleanup/execution/CleanupExecutionError.h"
#include "cleanup/execution/CleanupExecutionItem.h"
#include "cleanup/execution/CleanupExecutionResult.h"
#include "cleanup/execution/CleanupRun.h"
#include "cleanup/execution/ContainedPath.h"
#include "cleanup/execution/RecordedIdentity.h"
#include "cleanup/execution/ScopedScanRoot.h"
#include "cleanup/execution/Sha256OfFile.h"
#include "cleanup/preflight/CleanupPreflightService.h"
#include "cleanup/recovery/RecoveryVaultStore.h"
#include "cleanup/recovery/RecoveryVaultValidationError.h"
#include "cleanup/removal/FileReadError.h"
#include "platform/foundation/ApplicationFolder.h"
#include "platform/foundation/OwnFiles.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/foundation/UuidText.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/OpenWithoutAccessTime.h"
#include "platform/fs/PathComponentPrefix.h"
#include "platform/fs/ResolvedItemHandle.h"

#include <QDir>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

namespace corvane {

namespace {

// Status texts recorded with an item: the first accompanies a vaulted item, the other four a
// failed one.
const QString storedMessage = QStringLiteral("Stored in the Recovery Vault.");
const QString destinationTaken = QStringLiteral("The Recovery Vault destination already exists.");
const QString otherVolume = QStringLiteral("The item and Recovery Vault are on different volumes.");
const QString moveRefused = QStringLiteral("The item could not be moved into the Recovery Vault.");
const QString notProven = QStringLiteral("The Recovery Vault copy could not be verified.");

[[noreturn]] void fail(CleanupExecutionError::Case errorCase)
{
    throw CleanupExecutionError(errorCase);
}

// Creates the folder and any missing folders above it, private to this user since they hold
// the user's files. An existing entry is left for the caller to judge.
void createFolders(const QString& path)
{
    // Cleaned so that the comparison with the failing path below is not upset by a trailing slash
    // or doubled separators.
    const QString folder = QDir::cleanPath(standardizedPath(path));
    const std::optional<OwnFolderFailure> failure = makeOwnFolders(folder);
    // An existing entry is accepted only at the final path, and it may be something other than a
    // folder; openVaultPlace and prepareVaultRoot each check that afterwards.
    if (failure && !(failure->error == EEXIST && failure->path == folder))
        throw ApplicationFolderError(failure->path, failure->reason());
}

// The folder an item's copy goes into, held open, with the copy's name in it and its volume.
struct VaultPlace {
    // Held for the whole handling of an item, so the rename, the proof and a possible return all
    // act on the same folder, even if its path comes to name another one meanwhile.
    UniqueDescriptor folder;
    std::string name;
    std::uint64_t device = 0;
};

// Makes the copy's folder when missing and opens it without following a link.
VaultPlace openVaultPlace(const QString& copyPath)
{
    // For /tmp/v/T/I.vault the folder is /tmp/v/T and the name, taken below, is I.vault.
    const QString folderPath = copyPath.section(QLatin1Char('/'), 0, -2);
    createFolders(folderPath);
    VaultPlace place;
    // O_PATH gives a handle that serves only as a base for other calls. O_NOFOLLOW with
    // O_DIRECTORY makes the open fail when the last component is a link or a plain file.
    place.folder.reset(::open(pathBytes(folderPath).constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    ItemAttributes folder;
    if (!place.folder.isOpen() || readItemAttributesAt(place.folder.get(), "", &folder) != 0)
        throw ApplicationFolderError(folderPath, QString::fromLocal8Bit(strerrordesc_np(errno)));
    place.name = pathBytes(copyPath.section(QLatin1Char('/'), -1)).toStdString();
    place.device = folder.identity.device;
    return place;
}

} // namespace

struct TemporaryDirectoryCleanupService::Run final : CleanupRunSteps {
    explicit Run(TemporaryDirectoryCleanupService& service)
        : service(service)
    {
    }

    void checkBeforeRun(const std::vector<CleanupExecutionItem>& items) override
    {
        // The vault comes first, so a misplaced or unusable vault stops the run before any item's
        // folder is resolved.
        prepareVaultRoot();
        // Every item, repeats included: one folder outside the temporary folder stops the run.
        for (const CleanupExecutionItem& item : items) {
            const ScopedScanRoot root(service.rootAccess_, item.authorizedRoot);
            requireTemporaryLocation(root.path());
        }
    }

    // After this, act takes the path from the stored item but the file identity from the inventory
    // record, so both must describe the same item of the same scan.
    bool matchesPlan(const RecoveryVaultItemRecord& stored, const CleanupExecutionItem& item,
                     const CleanupTransactionRecord& transaction) const override
    {
        const FileInventoryRecord& record = item.record;
        return record.scanIdentifier == transaction.scanIdentifier
            && record.authorizedRootIdentifier == stored.originalAuthorizedRootIdentifier
            && record.relativePath == stored.originalRelativePath;
    }

    CleanupReceiptRecord act(RecoveryVaultItemRecord& stored, const CleanupExecutionItem& item,
                             const CleanupReceiptRecord& receipt, CleanupOutcomeRecorder& recorder) override
    {
        const auto outcome = [&](RecoveryVaultItemState state, const QString& message) {
            return recordItemOutcome(recorder, stored, state, message, receipt);
        };
        // The grant is resolved and its location tested again for each item, because the folder
        // may have changed since checkBeforeRun; access lasts until this item is finished.
        const ScopedScanRoot root(service.rootAccess_, item.authorizedRoot);
        const QString base = root.path();
        requireTemporaryLocation(base);
        const std::optional<QString> source = containedPath(base, stored.originalRelativePath);
        const std::optional<QString> copy =
            containedPath(vaultRoot(), vaultPath(stored.transactionIdentifier, stored.id));
        // A path that cannot be placed inside its base ends the run instead of failing just this
        // item.
        if (!source || !copy)
            fail(CleanupExecutionError::Case::unsafeTestLocation);
        const VaultPlace place = openVaultPlace(*copy);
        // This early look avoids reaching for the item in vain. It does not guarantee a free name
        // later; the no-replace rename does that.
        if (entryNameTaken(place.folder.get(), place.name.c_str()))
            return outcome(RecoveryVaultItemState::failed, destinationTaken);
        // Without a recorded device and inode there is no way to tell whether the file is still
        // the scanned one, so it is left where it is.
        const std::optional<FileIdentity> expected = recordedIdentity(item.record);
        if (!expected)
            return outcome(RecoveryVaultItemState::failed, moveRefused);

        // Only the file the preflight checked is moved; an item gone or replaced since is
        // skipped like one that changed after the scan, rather than failing the whole run.
        const ItemRemovalStep step(base, relativePathPieces(stored.originalRelativePath), *expected);
        // A link on the way to the item is the one problem that throws and ends the run; the
        // others are recorded against the item.
        if (const std::optional<ReachProblem> problem = step.problem()) {
            switch (*problem) {
            case ReachProblem::gone:
            case ReachProblem::replaced:
                return outcome(RecoveryVaultItemState::skipped, changedAfterScanMessage());
            case ReachProblem::linkOnTheWay:
                throw RecoveryVaultValidationError(RecoveryVaultValidationError::Case::invalidRelativePath);
            case ReachProblem::otherVolume:
                return outcome(RecoveryVaultItemState::failed, otherVolume);
            case ReachProblem::unreadable:
                return outcome(RecoveryVaultItemState::failed, moveRefused);
            }
        }
        // A rename cannot cross volumes, so differing device numbers settle the matter before
        // anything is moved.
        if (step.item().attributes().identity.device != place.device)
            return outcome(RecoveryVaultItemState::failed, otherVolume);
        return vaultReachedItem(stored, step, place, *copy, receipt, recorder);
    }

    // Renames the reached item into its vault place, never replacing anything there, proves the
    // copy and records it as vaulted; a copy that cannot be proven or recorded goes back.
    CleanupReceiptRecord vaultReachedItem(RecoveryVaultItemRecord& stored, const ItemRemovalStep& step,
                                          const VaultPlace& place, const QString& copyPath,
                                          const CleanupReceiptRecord& receipt, CleanupOutcomeRecorder& recorder)
    {
        const auto outcome = [&](const QString& message) {
            return recordItemOutcome(recorder, stored, RecoveryVaultItemState::failed, message, receipt);
        };
        const ResolvedItemHandle& item = step.item();
        // Both names are relative to open folders, so changes to the paths above them cannot
        // redirect the move. EXDEV can still occur with equal device numbers, since Linux refuses
        // renames between two mounts of one file system. An error such as EACCES is reported as
        // moveRefused.
        if (::renameat2(item.parentDescriptor(), item.name().c_str(), place.folder.get(), place.name.c_str(),
                        RENAME_NOREPLACE)
            != 0)
            return outcome(errno == EEXIST ? destinationTaken : errno == EXDEV ? otherVolume : moveRefused);
        // The way back refuses to replace as well: if a new file has taken the original name, this
        // returns false and both files are kept.
        const auto returnItem = [&] {
            return ::renameat2(place.folder.get(), place.name.c_str(), item.parentDescriptor(), item.name().c_str(),
                               RENAME_NOREPLACE)
                == 0;
        };
        const std::optional<QByteArray> checksum = provenChecksum(place.folder.get(), place.name, copyPath, item,
                                                                  item.attributes().identity, stored.logicalSize);
        if (!checksum) {
            // If the unproven copy cannot go back, it stays in the vault with no record of it as
            // vaulted, which is too serious for an item outcome, so the run is ended. Once it is
            // back in place, the item merely counts as failed.
            if (!returnItem())
                fail(CleanupExecutionError::Case::persistenceFailedAfterMove);
            return outcome(notProven);
        }

        // The changes are made on a copy, so the stored item does not claim to be vaulted before
        // the move is recorded.
        RecoveryVaultItemRecord vaulted = stored;
        vaulted.restorationState = RecoveryVaultItemState::vaulted;
        vaulted.statusMessage = storedMessage;
        // Built by the same function as the path act moved the file to, so the record points at
        // the actual copy.
        vaulted.vaultRelativePath = vaultPath(stored.transactionIdentifier, stored.id);
        vaulted.removalDate = service.currentDate_();
        vaulted.checksum = *checksum;
        // The receipt counts the allocated size, the space on disk, whereas the proof above
        // compares the logical size. The space counts as recoverable because the file still exists
        // in the vault.
        const CleanupReceiptRecord next =
            receiptAfterRemoval(receipt, stored.allocatedSize, ReclaimedSpace::recoverable);
        // Takes returnItem along so that a failure to record can undo the move; the new receipt is
        // returned only if this call does not throw.
        recordMovedItem(recorder, stored, std::move(vaulted), next, returnItem);
        return next;
    }

    // The digest of the copy, when the copy is the planned regular file of the planned size and
    // nothing has taken its old name; nothing otherwise. The copy is read through the entry
    // just proven, never through a link that took its name.
    static std::optional<QByteArray> provenChecksum(int vaultFolder, const std::string& copyName,
                                                    const QString& copyPath, const ResolvedItemHandle& source,
                                                    const FileIdentity& expected, qint64 logicalSize)
    {
        const UniqueDescriptor copy(
            openAtWithoutAccessTime(vaultFolder, copyName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        // Attributes are read from the open descriptor that is hashed below, so the checks and the
        // digest concern the same file even if the name is reused in between.
        ItemAttributes moved;
        if (!copy.isOpen() || readItemAttributesAt(copy.get(), "", &moved) != 0 || moved.kind != ItemKind::regularFile
            || moved.size != logicalSize || moved.identity != expected)
            return std::nullopt;
        QByteArray digest;
        try {
            digest = sha256OfDescriptor(copy.get(), copyPath);
        } catch (const FileReadError&) {
            // A read error counts as an unproven copy, so the caller tries to move the file back
            // instead of letting the exception leave it in the vault.
            return std::nullopt;
        }
        // Checked last, to notice a file that appeared under the old name while the copy was being
        // hashed. While that name stays taken, returnItem fails too and the run ends with
        // persistenceFailedAfterMove.
        if (entryNameTaken(source.parentDescriptor(), source.name().c_str()))
            return std::nullopt;
        return digest;
    }

    QString vaultRoot() const { return standardizedPath(service.vaultRoot_); }

    // Passes only for a place strictly below the temporary folder, links on both sides resolved.
    void requireTemporaryLocation(const QString& path) const
    {
        // Looked up at each check, so with an empty setting the system's current temporary folder
        // applies.
        const QString temporaryFolder =
            service.temporaryFolder_.isEmpty() ? QDir::tempPath() : service.temporaryFolder_;
        if (!liesStrictlyBelow(path, temporaryFolder))
            fail(CleanupExecutionError::Case::unsafeTestLocation);
    }

    void prepareVaultRoot() const
    {
        const QString vault = vaultRoot();
        // Must come before the creation, or folders could be made outside the temporary folder.
        requireTemporaryLocation(vault);
        createFolders(vault);
        struct stat info {};
        // lstat does not follow a link, so a link found at this path is refused like any other
        // entry that is not a folder.
        if (::lstat(pathBytes(vault).constData(), &info) != 0)
            throw FileReadError(vault, errno);
        if (!S_ISDIR(info.st_mode))
            fail(CleanupExecutionError::Case::vaultUnavailable);
    }

    TemporaryDirectoryCleanupService& service;
};

// The store and the preflight service must not be null, since execute dereferences both without a
// check.
TemporaryDirectoryCleanupService::TemporaryDirectoryCleanupService(
    std::shared_ptr<RecoveryVaultStore> store, std::shared_ptr<CleanupPreflightService> preflightService,
    QString vaultRoot, CurrentDate currentDate, ShouldStop shouldStop, ScanRootAccess rootAccess,
    QString temporaryFolder)
    : store_(std::move(store))
    , preflightService_(std::move(preflightService))
    , vaultRoot_(std::move(vaultRoot))
    , currentDate_(std::move(currentDate))
    , shouldStop_(std::move(shouldStop))
    , rootAccess_(std::move(rootAccess))
    , temporaryFolder_(std::move(temporaryFolder))
{
}

TemporaryDirectoryCleanupService::~TemporaryDirectoryCleanupService() = default;

QString TemporaryDirectoryCleanupService::vaultPath(const QUuid& transactionIdentifier, const QUuid& itemIdentifier)
{
    return uuidText(transactionIdentifier) + QLatin1Char('/') + uuidText(itemIdentifier) + QStringLiteral(".vault");
}

CleanupExecutionResult TemporaryDirectoryCleanupService::execute(const QUuid& transactionIdentifier,
                                                                 const std::vector<CleanupExecutionItem>& items,
                                                                 const ProgressHandler& progress)
{
    // The steps refer back to this service and live only for this call, so no item state carries
    // over from one run to the next.
    Run steps(*this);
    const CleanupRunServices services{*store_, *preflightService_, currentDate_, shouldStop_};
    return runCleanup(services, steps, transactionIdentifier, items, progress);
}

} // namespace corvane
