/*
 * Frees the space of recovery copies whose time is up and keeps the receipts in step. The free
 * function at the end sets up a provider and a service, and the service goes through the store's
 * finished transactions, their receipts and their items. For an item that is due, the copy is
 * deleted first and the store updated second, so a purge that breaks off in between leaves the
 * item marked as vaulted and a later run takes it up again.
 */
#include "cleanup/vault/RecoveryVaultMaintenanceService.h"

#include "cleanup/StandardizedPath.h"
#include "cleanup/recovery/CleanupReceiptRecord.h"
#include "cleanup/recovery/CleanupTransactionRecord.h"
#include "cleanup/recovery/RecoveryRecordValidation.h"
#include "cleanup/recovery/RecoveryRestorationStore.h"
#include "cleanup/recovery/RecoveryVaultItemRecord.h"
#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalError.h"
#include "cleanup/vault/RecoveryVaultLocationProvider.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/Logging.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/ResolvedItemHandle.h"
#include "platform/fs/SafeRemovalError.h"

#include <algorithm>
#include <cerrno>

namespace corvane {

namespace {

CORVANE_LOGGING_CATEGORY(vaultLog, "RecoveryVault")

bool hasPathPrefix(const QStringList& prefix, const QStringList& path)
{
    // Compared piece by piece, not as text: /a/Vault is a prefix of /a/Vault/x but not of
    // /a/Vault2/x, which a plain string comparison would accept.
    return prefix.size() <= path.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

// Removes the copy by walking down from the vault folder itself, one opened folder at a time:
// a link planted on the way can never send the deletion outside the vault.
void removeVaultCopy(const QString& vault, const QString& relativePath)
{
    const QString copy = standardizedPath(vault + QLatin1Char('/') + relativePath);
    ItemAttributes attributes;
    const int readError = readItemAttributes(pathBytes(copy).constData(), &attributes);
    // A copy that is already gone counts as deleted. A purge that removed the copy but failed
    // before the store was updated can therefore finish the item on its next run.
    if (readError == ENOENT || readError == ENOTDIR)
        return;
    std::vector<std::string> components;
    for (const QString& piece : relativePath.split(QLatin1Char('/')))
        components.push_back(pathBytes(piece).toStdString());
    SafeRemovalError error;
    if (readError != 0) {
        error.code = readError;
        throw RemovalError(RemovalError::Action::delete_, error);
    }
    const std::optional<ResolvedItemHandle> handle =
        ResolvedItemHandle::open(pathBytes(vault).toStdString(), components, attributes.identity, &error);
    if (!handle)
        throw RemovalError(RemovalError::Action::delete_, error);
    if (const std::optional<SafeRemovalError> failure = removeItemPermanently(*handle, installedRemovalRecording()))
        throw RemovalError(RemovalError::Action::delete_, *failure);
}

} // namespace

bool isExpired(const RecoveryVaultItemRecord& item, const QDateTime& moment)
{
    return item.expirationDate && *item.expirationDate <= moment;
}

RecoveryVaultMaintenanceService::RecoveryVaultMaintenanceService(
    RecoveryVaultStore& store, const RecoveryVaultLocationProvider& vaultLocationProvider)
    : store_(store)
    , vaultLocationProvider_(vaultLocationProvider)
{
}

RecoveryVaultPurgeResult RecoveryVaultMaintenanceService::purgeExpiredItems(
    const std::function<bool(const RecoveryVaultItemRecord&)>& isItemExpired, std::stop_token stop)
{
    // Asks for no free space and names no source folders, as a purge only deletes. A provider that
    // throws here ends the purge before anything is touched.
    const QString vault = standardizedPath(vaultLocationProvider_.prepareVault(0, {}));
    const QStringList vaultComponents = pathComponents(vault);
    RecoveryVaultPurgeResult result;
    for (const CleanupTransactionRecord& transaction : store_.transactions()) {
        if (!isFinished(transaction.state))
            continue;
        std::optional<CleanupReceiptRecord> receipt = store_.receipt(transaction.id);
        if (!receipt)
            continue;
        for (RecoveryVaultItemRecord item : store_.items(transaction.id)) {
            if (item.restorationState != RecoveryVaultItemState::vaulted || !isItemExpired(item))
                continue;
            // Checked only once an item is due and before its copy is touched, so a stop never
            // falls between the deletion and its record.
            if (stop.stop_requested())
                throw CancellationError();
            if (!item.vaultRelativePath)
                continue;
            validatedRelativePathComponents(*item.vaultRelativePath);
            const QString copy = standardizedPath(vault + QLatin1Char('/') + *item.vaultRelativePath);
            if (!hasPathPrefix(vaultComponents, pathComponents(copy)))
                continue;
            removeVaultCopy(vault, *item.vaultRelativePath);

            item.restorationState = RecoveryVaultItemState::expired;
            item.statusMessage = QStringLiteral("Permanently deleted after the recovery window.");
            // With 100 bytes recoverable and verified, none permanent and an item of 40, the
            // receipt goes to 60 recoverable and 40 permanent. It is changed in place, so the next
            // item of the same transaction starts from these figures.
            receipt->recoverableBytes = std::max<qint64>(0, receipt->recoverableBytes - item.allocatedSize);
            // The sum is held at INT64_MAX before it could overflow, then capped at the verified
            // bytes: 80 permanent plus 40 with 100 verified gives 100.
            receipt->permanentBytes = std::min(receipt->verifiedReclaimedBytes,
                                               receipt->permanentBytes > INT64_MAX - item.allocatedSize
                                                   ? INT64_MAX
                                                   : receipt->permanentBytes + item.allocatedSize);
            store_.updateItem(item, *receipt);
            result.purgedItemCount += 1;
            result.purgedBytes += item.allocatedSize;
        }
    }
    return result;
}

void purgeExpiredRecoveryVaultItems(const std::shared_ptr<RecoveryVaultStore>& store, DistributionEdition edition,
                                    const QDateTime& now)
{
    if (!store || !dynamic_cast<RecoveryRestorationStore*>(store.get()))
        return;
    // The service keeps plain references to the store and the provider, so the provider is
    // declared first and outlives it.
    const LocalRecoveryVaultLocationProvider provider(edition);
    RecoveryVaultMaintenanceService service(*store, provider);
    try {
        service.purgeExpiredItems([&now](const RecoveryVaultItemRecord& item) { return isExpired(item, now); });
    } catch (const std::exception& error) {
        // Silent for the user; the next purge retries.
        qCDebug(vaultLog) << "The Recovery Vault purge stopped:" << error.what();
    }
}

} // namespace corvane
