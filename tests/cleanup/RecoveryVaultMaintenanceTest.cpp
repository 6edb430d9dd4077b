#include "RecoveryFixtures.h"

#include "cleanup/recovery/RecoveryVaultValidationError.h"
#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"
#include "cleanup/removal/RemovalError.h"
#include "cleanup/vault/RecoveryVaultLocationProvider.h"
#include "cleanup/vault/RecoveryVaultMaintenanceService.h"
#include "platform/foundation/AppError.h"
#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "support/TemporaryDirectory.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using namespace corvane;
using T = CleanupTransactionState;
using S = RecoveryVaultItemState;

namespace {

const QDateTime maintenanceNow(QDate(2025, 4, 1), QTime(12, 0), QTimeZone::utc());

class FixedVault final : public RecoveryVaultLocationProvider {
public:
    explicit FixedVault(QString path)
        : path_(std::move(path))
    {
    }
    QString prepareVault(qint64, const QStringList&) const override { return path_; }

private:
    QString path_;
};

// A finished cleanup whose items were vaulted with the given expiration dates (none: no date).
struct VaultedCleanup {
    test::RecoveryDraft draft;

    VaultedCleanup(SQLiteRecoveryVaultStore& store, const std::vector<std::optional<QDateTime>>& expirations,
                   T finalState = T::completed)
        : draft(int(expirations.size()))
    {
        store.createTransaction(draft.transaction, draft.receipt, draft.items);
        for (T state : {T::preflighting, T::awaitingConfirmation, T::cleaning}) {
            draft.transaction.state = state;
            store.updateTransaction(draft.transaction, draft.receipt);
        }
        for (std::size_t index = 0; index < expirations.size(); ++index) {
            RecoveryVaultItemRecord& item = draft.items[index];
            item.restorationState = S::vaulted;
            item.vaultRelativePath =
                QStringLiteral("%1/item-%2").arg(draft.transaction.id.toString(QUuid::WithoutBraces)).arg(index);
            item.removalDate = maintenanceNow.addDays(-10);
            item.expirationDate = expirations[index];
            draft.receipt.processedItemCount += 1;
            draft.receipt.verifiedReclaimedBytes += item.allocatedSize;
            draft.receipt.recoverableBytes += item.allocatedSize;
            store.updateItem(item, draft.receipt);
        }
        if (finalState != T::cleaning) {
            draft.transaction.state = finalState;
            draft.transaction.completedAt = draft.receipt.completedAt = maintenanceNow.addDays(-10);
            store.updateTransaction(draft.transaction, draft.receipt);
        }
    }
};

} // namespace

TEST(RecoveryVaultMaintenance, PurgesOnlyExpiredVaultedItemsOfFinishedCleanups)
{
    test::TemporaryDirectory dir;
    const QString vault = dir.makeDirectory("Recovery Vault");
    const auto store = SQLiteRecoveryVaultStore::migrated(DatabaseQueue::inMemory());
    // Expired exactly maintenanceNow, expired earlier (copy already gone), not yet, never.
    VaultedCleanup finished(*store,
                            {maintenanceNow, maintenanceNow.addDays(-1), maintenanceNow.addSecs(1), std::nullopt});
    VaultedCleanup running(*store, {maintenanceNow.addDays(-1)}, T::cleaning);
    const auto& items = finished.draft.items;
    dir.writeFile("Recovery Vault/" + *items[0].vaultRelativePath, "copy");
    dir.writeFile("Recovery Vault/" + *items[2].vaultRelativePath, "copy");
    dir.writeFile("Recovery Vault/" + *running.draft.items[0].vaultRelativePath, "copy");

    const FixedVault provider(vault);
    RecoveryVaultMaintenanceService service(*store, provider);
    const RecoveryVaultPurgeResult result =
        service.purgeExpiredItems([](const auto& item) { return isExpired(item, maintenanceNow); });

    EXPECT_EQ(result, (RecoveryVaultPurgeResult{2, items[0].allocatedSize + items[1].allocatedSize}));
    EXPECT_FALSE(QFileInfo::exists(vault + "/" + *items[0].vaultRelativePath));
    EXPECT_TRUE(QFileInfo::exists(vault + "/" + *items[2].vaultRelativePath));
    EXPECT_TRUE(QFileInfo::exists(vault + "/" + *running.draft.items[0].vaultRelativePath));
    const auto stored = store->items(finished.draft.transaction.id);
    const S expectedStates[] = {S::expired, S::expired, S::vaulted, S::vaulted};
    for (std::size_t index = 0; index < stored.size(); ++index)
        EXPECT_EQ(stored[index].restorationState, expectedStates[index]) << index;
    EXPECT_EQ(stored[0].statusMessage, QStringLiteral("Permanently deleted after the recovery window."));
    const auto receipt = store->receipt(finished.draft.transaction.id);
    EXPECT_EQ(receipt->permanentBytes, result.purgedBytes);
    EXPECT_EQ(receipt->recoverableBytes, finished.draft.receipt.recoverableBytes - result.purgedBytes);
    EXPECT_EQ(store->items(running.draft.transaction.id)[0].restorationState, S::vaulted);
}

TEST(RecoveryVaultMaintenance, StopsAtUnsafePathsAndNeverLeavesTheVault)
{
    test::TemporaryDirectory dir;
    const QString vault = dir.makeDirectory("Recovery Vault");
    const QString outside = dir.writeFile("outside/item", "keep");
    const auto store = SQLiteRecoveryVaultStore::migrated(DatabaseQueue::inMemory());
    VaultedCleanup cleanup(*store, {maintenanceNow.addDays(-1)});
    // The folder holding the copy is swapped for a link to a folder outside the vault.
    const QString copyFolder = vault + "/" + cleanup.draft.transaction.id.toString(QUuid::WithoutBraces);
    ASSERT_TRUE(QFile::link(dir.filePath("outside"), copyFolder));
    QFile::rename(outside, dir.filePath("outside/item-0"));

    const FixedVault provider(vault);
    RecoveryVaultMaintenanceService service(*store, provider);
    EXPECT_THROW(service.purgeExpiredItems([](const auto& item) { return isExpired(item, maintenanceNow); }),
                 RemovalError);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("outside/item-0")));
    EXPECT_EQ(store->items(cleanup.draft.transaction.id)[0].restorationState, S::vaulted);

    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(service.purgeExpiredItems([](const auto&) { return true; }, stop.get_token()), CancellationError);
}

TEST(RecoveryVaultMaintenance, ReceiptTotalsStayWithinTheirBounds)
{
    test::TemporaryDirectory dir;
    const QString vault = dir.makeDirectory("Recovery Vault");
    const auto store = SQLiteRecoveryVaultStore::migrated(DatabaseQueue::inMemory());
    VaultedCleanup cleanup(*store, {maintenanceNow.addDays(-1)});
    // Totals as an older run may have left them: the purged bytes are clamped at both ends.
    store->database().write([&](Database& database) {
        database.execute(
            QStringLiteral("UPDATE cleanupReceipt SET verifiedReclaimedBytes = 950, recoverableBytes = 100, "
                           "permanentBytes = 900"));
        database.execute(QStringLiteral("UPDATE recoveryVaultItem SET allocatedSize = 300"));
    });
    const FixedVault provider(vault);
    RecoveryVaultMaintenanceService service(*store, provider);

    service.purgeExpiredItems([](const auto& item) { return isExpired(item, maintenanceNow); });

    const CleanupReceiptRecord after = *store->receipt(cleanup.draft.transaction.id);
    EXPECT_EQ(after.recoverableBytes, 0);
    EXPECT_EQ(after.permanentBytes, 950);
}
