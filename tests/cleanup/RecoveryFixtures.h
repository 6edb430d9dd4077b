#pragma once

#include "cleanup/recovery/CleanupReceiptRecord.h"
#include "cleanup/recovery/CleanupTransactionRecord.h"
#include "cleanup/recovery/RecoveryVaultItemRecord.h"

#include <QTimeZone>

#include <vector>

namespace corvane::test {

// A sound draft of a verified cleanup with two planned items; cases change one field of it.
struct RecoveryDraft {
    CleanupTransactionRecord transaction;
    CleanupReceiptRecord receipt;
    std::vector<RecoveryVaultItemRecord> items;

    explicit RecoveryDraft(int itemCount = 2)
    {
        const QDateTime started(QDate(2025, 3, 1), QTime(10, 0, 0, 250), QTimeZone::utc());
        transaction.id = QUuid::createUuid();
        transaction.scanIdentifier = QUuid::createUuid();
        transaction.startedAt = started;
        transaction.plannedItemCount = itemCount;
        receipt.transactionIdentifier = transaction.id;
        receipt.scanIdentifier = transaction.scanIdentifier;
        receipt.startedAt = started;
        receipt.applicationVersion = QStringLiteral("1.0");
        const QUuid root = QUuid::createUuid();
        for (int index = 0; index < itemCount; ++index) {
            RecoveryVaultItemRecord item;
            item.id = QUuid::createUuid();
            item.transactionIdentifier = transaction.id;
            item.inventoryRecordIdentifier = QStringLiteral("record-%1").arg(index);
            item.originalAuthorizedRootIdentifier = root;
            item.originalRelativePath = QStringLiteral("Caches/item-%1").arg(index);
            item.logicalSize = 10 * (index + 1);
            item.allocatedSize = 4096 * (index + 1);
            receipt.selectedBytes += item.allocatedSize;
            items.push_back(item);
        }
    }
};

} // namespace corvane::test
