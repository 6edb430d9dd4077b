#include "cleanup/execution/TemporaryDirectoryCleanupService.h"

#include "cleanup/StandardizedPath.h"
#include "cleanup/execution/CleanupExecutionError.h"
#include "cleanup/execution/CleanupExecutionItem.h"
#include "cleanup/execution/CleanupExecutionResult.h"
#include "cleanup/execution/CleanupRun.h"
#include "cleanup/execution/ContainedPath.h"
#include "cleanup/execution/RecordedIdentity.h"
#include "cleanup/execution/ScopedScanRoot.h"
#include "cleanup/execution/Sha256OfFile.h"
#include "cleanup/execution/VolumeIdentifierString.h"
#include "cleanup/preflight/CleanupPreflightService.h"
#include "cleanup/recovery/RecoveryVaultStore.h"
#include "cleanup/recovery/RecoveryVaultValidationError.h"
#include "cleanup/removal/FileReadError.h"
#include "platform/foundation/ApplicationFolder.h"
#include "platform/foundation/OwnFiles.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/foundation/UuidText.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/OpenWithoutAccessTime.h"
#include "platform/fs/ResolvedItemHandle.h"
#include "platform/fs/PathComponentPrefix.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

namespace corvane {

namespace {

const QString storedMessage = QStringLiteral("Stored in the Recovery Vault.");
const QString destinationTaken = QStringLiteral("The Recovery Vault destination already exists.");
const QString otherVolume = QStringLiteral("The item and Recovery Vault are on different volumes.");
const QString moveRefused = QStringLiteral("The item could not be moved into the Recovery Vault.");
const QString notProven = QStringLiteral("The Recovery Vault copy could not be verified.");

[[noreturn]] void fail(CleanupExecutionError::Case errorCase)
{
    throw CleanupExecutionError(errorCase);
}

bool isGone(int code)
{
    return code == ENOENT || code == ENOTDIR;
}



// Creates the folder and any missing folders above it, private to this user since they hold
// the user's files. An existing entry is left for the caller to judge.
void createFolders(const QString& path)
{
    const QString folder = QDir::cleanPath(standardizedPath(path));
    const std::optional<OwnFolderFailure> failure = makeOwnFolders(folder);
    if (failure && !(failure->error == EEXIST && failure->path == folder))
        throw ApplicationFolderError(failure->path, failure->reason());
}

std::string entryName(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}

} // namespace

struct TemporaryDirectoryCleanupService::Run final : CleanupRunSteps {
    explicit Run(TemporaryDirectoryCleanupService& service) : service(service) {}

    void checkBeforeRun(const std::vector<CleanupExecutionItem>& items) override
    {
        prepareVaultRoot();
        // Every item, repeats included: one folder outside the temporary folder stops the run.
        for (const CleanupExecutionItem& item : items) {
            const ScopedScanRoot root(service.rootAccess_, item.authorizedRoot);
            requireTemporaryLocation(root.path());
        }
    }

    bool matchesPlan(const RecoveryVaultItemRecord& stored, const CleanupExecutionItem& item,
                     const CleanupTransactionRecord& transaction) const override
    {
        const FileInventoryRecord& record = item.record;
        return record.scanIdentifier == transaction.scanIdentifier
            && record.authorizedRootIdentifier == stored.originalAuthorizedRootIdentifier
            && record.relativePath == stored.originalRelativePath;
    }

    CleanupReceiptRecord act(RecoveryVaultItemRecord& stored, const CleanupExecutionItem& item,
                             const CleanupReceiptRecord& receipt) override
    {
        RecoveryVaultStore& store = *service.store_;
        const auto outcome = [&](RecoveryVaultItemState state, const QString& message) {
            return recordItemOutcome(store, stored, state, message, receipt);
        };

        const ScopedScanRoot root(service.rootAccess_, item.authorizedRoot);
        const QString base = root.path();
        requireTemporaryLocation(base);
        const std::optional<QString> source = containedPath(base, stored.originalRelativePath);
        const std::optional<QString> copy =
            containedPath(vaultRoot(), vaultPath(stored.transactionIdentifier, stored.id));
        if (!source || !copy)
            fail(CleanupExecutionError::Case::unsafeTestLocation);

        const QString transactionFolder = copy->section(QLatin1Char('/'), 0, -2);
        createFolders(transactionFolder);
        const UniqueDescriptor vaultFolder(
            ::open(QFile::encodeName(transactionFolder).constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!vaultFolder.isOpen())
            throw ApplicationFolderError(transactionFolder, QString::fromLocal8Bit(strerrordesc_np(errno)));
        const std::string copyName = entryName(copy->section(QLatin1Char('/'), -1));

        if (entryNameTaken(vaultFolder.get(), copyName.c_str()))
            return outcome(RecoveryVaultItemState::failed, destinationTaken);

        // An item gone since its preflight is skipped like one that changed after the scan,
        // rather than failing the whole run.
        QString sourceVolume;
        try {
            sourceVolume = volumeIdentifierString(*source);
        } catch (const FileReadError& error) {
            if (isGone(error.code()))
                return outcome(RecoveryVaultItemState::skipped, changedAfterScanMessage());
            throw;
        }
        if (sourceVolume != volumeIdentifierString(transactionFolder))
            return outcome(RecoveryVaultItemState::failed, otherVolume);

        // Reached one opened folder at a time, so no link on the way can send the move
        // elsewhere, and only the file the preflight checked is moved.
        const std::optional<FileIdentity> expected = recordedIdentity(item.record);
        if (!expected)
            return outcome(RecoveryVaultItemState::failed, moveRefused);
        SafeRemovalError error;
        const std::optional<ResolvedItemHandle> handle =
            openItemBelow(base, stored.originalRelativePath, *expected, &error);
        if (!handle) {
            switch (error.failure) {
            case SafeRemovalError::Failure::missing:
            case SafeRemovalError::Failure::identityChanged:
                return outcome(RecoveryVaultItemState::skipped, changedAfterScanMessage());
            case SafeRemovalError::Failure::symbolicLink:
            case SafeRemovalError::Failure::notAFolder:
                throw RecoveryVaultValidationError(RecoveryVaultValidationError::Case::invalidRelativePath);
            case SafeRemovalError::Failure::crossesMount:
            case SafeRemovalError::Failure::otherVolume:
                return outcome(RecoveryVaultItemState::failed, otherVolume);
            default:
                return outcome(RecoveryVaultItemState::failed, moveRefused);
            }
        }

        // Never replaces a copy that appeared since the check above.
        if (::renameat2(handle->parentDescriptor(), handle->name().c_str(), vaultFolder.get(), copyName.c_str(),
                        RENAME_NOREPLACE)
            != 0) {
            switch (errno) {
            case EEXIST:
                return outcome(RecoveryVaultItemState::failed, destinationTaken);
            case EXDEV:
                return outcome(RecoveryVaultItemState::failed, otherVolume);
            default:
                return outcome(RecoveryVaultItemState::failed, moveRefused);
            }
        }
        const auto returnItem = [&] {
            return ::renameat2(vaultFolder.get(), copyName.c_str(), handle->parentDescriptor(), handle->name().c_str(),
                               RENAME_NOREPLACE)
                == 0;
        };

        const std::optional<QByteArray> checksum =
            provenChecksum(vaultFolder.get(), copyName, *copy, *handle, *expected, stored.logicalSize);
        if (!checksum) {
            if (!returnItem())
                fail(CleanupExecutionError::Case::persistenceFailedAfterMove);
            return outcome(RecoveryVaultItemState::failed, notProven);
        }

        RecoveryVaultItemRecord vaulted = stored;
        vaulted.restorationState = RecoveryVaultItemState::vaulted;
        vaulted.statusMessage = storedMessage;
        vaulted.vaultRelativePath = vaultPath(stored.transactionIdentifier, stored.id);
        vaulted.removalDate = service.currentDate_();
        vaulted.checksum = *checksum;
        const CleanupReceiptRecord next = receiptAfterRemoval(receipt, stored.allocatedSize, true);
        recordMovedItem(store, stored, std::move(vaulted), next, returnItem);
        return next;
    }

    // The digest of the copy, when the copy is the planned regular file of the planned size and
    // nothing has taken its old name; nothing otherwise. The copy is read through the entry
    // just proven, never through a link that took its name.
    static std::optional<QByteArray> provenChecksum(int vaultFolder, const std::string& copyName, const QString& copyPath,
                                                    const ResolvedItemHandle& source, const FileIdentity& expected,
                                                    qint64 logicalSize)
    {
        const UniqueDescriptor copy(
            openAtWithoutAccessTime(vaultFolder, copyName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        ItemAttributes moved;
        if (!copy.isOpen() || readItemAttributesAt(copy.get(), "", &moved) != 0 || moved.kind != ItemKind::regularFile
            || moved.size != logicalSize || moved.identity != expected)
            return std::nullopt;
        QByteArray digest;
        try {
            digest = sha256OfDescriptor(copy.get(), copyPath);
        } catch (const FileReadError&) {
            return std::nullopt;
        }
        if (entryNameTaken(source.parentDescriptor(), source.name().c_str()))
            return std::nullopt;
        return digest;
    }

    QString vaultRoot() const { return standardizedPath(service.vaultRoot_); }

    // Passes only for a place strictly below the temporary folder, links on both sides resolved.
    void requireTemporaryLocation(const QString& path) const
    {
        const QString temporaryFolder =
            service.temporaryFolder_.isEmpty() ? QDir::tempPath() : service.temporaryFolder_;
        if (!liesStrictlyBelow(path, temporaryFolder))
            fail(CleanupExecutionError::Case::unsafeTestLocation);
    }

    void prepareVaultRoot() const
    {
        const QString vault = vaultRoot();
        requireTemporaryLocation(vault);
        createFolders(vault);
        struct stat info {};
        if (::lstat(QFile::encodeName(vault).constData(), &info) != 0)
            throw FileReadError(vault, errno);
        if (!S_ISDIR(info.st_mode))
            fail(CleanupExecutionError::Case::vaultUnavailable);
    }

    TemporaryDirectoryCleanupService& service;
};

TemporaryDirectoryCleanupService::TemporaryDirectoryCleanupService(
    std::shared_ptr<RecoveryVaultStore> store, std::shared_ptr<CleanupPreflightService> preflightService,
    QString vaultRoot, CurrentDate currentDate, ShouldStop shouldStop, ScanRootAccess rootAccess,
    QString temporaryFolder)
    : store_(std::move(store)), preflightService_(std::move(preflightService)), vaultRoot_(std::move(vaultRoot)),
      currentDate_(std::move(currentDate)), shouldStop_(std::move(shouldStop)), rootAccess_(std::move(rootAccess)),
      temporaryFolder_(std::move(temporaryFolder))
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
    Run steps(*this);
    const CleanupRunServices services{*store_, *preflightService_, currentDate_, shouldStop_};
    return runCleanup(services, steps, transactionIdentifier, items, progress);
}

} // namespace corvane
