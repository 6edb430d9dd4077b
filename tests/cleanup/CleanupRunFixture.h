/*
 * Sets up what a cleanup run works on and lets a test interfere at fixed points. Files are written
 * and measured on disk, each becomes a record, and stage() turns the records gathered by then into
 * one stored transaction with a planned item for each; a file added later belongs to no plan.
 * Store calls pass through a wrapper that forwards to a real store and runs hooks around some of
 * them, so a test can make a write fail before or after it took effect. The fixture makes no
 * preflight double: a test creates one and scripts it by record id.
 */
#pragma once

// Files below a home folder, the inventory records a scan made of them, and their cleanup
// staged in a recovery store, ready for a cleanup service to run.

#include "CleanupTestSupport.h"

#include "cleanup/execution/CleanupExecutionItem.h"
#include "cleanup/execution/CleanupExecutionProgress.h"
#include "cleanup/preflight/CleanupPreflightReport.h"
#include "cleanup/preflight/CleanupPreflightService.h"
#include "cleanup/recovery/CleanupReceiptRecord.h"
#include "cleanup/recovery/CleanupTransactionRecord.h"
#include "cleanup/recovery/RecoveryVaultItemRecord.h"
#include "cleanup/recovery/RecoveryVaultStore.h"
#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "storage/FileInventoryRecord.h"

#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace corvane::test {

// Passes every record with one passed check unless a report is scripted for it; `afterCheck`
// runs once the report is made, to change the disk between the check and the action.
class ScriptedPreflight final : public CleanupPreflightService {
public:
    // The report is taken by value before the hook runs, so what the hook does to the disk cannot
    // change the verdict returned. A scripted report stays in the table and answers later checks
    // of the same record too.
    CleanupPreflightReport check(const FileInventoryRecord& record, const AuthorizedScanRoot&) override
    {
        // Counted first, so a check whose hook throws still counts.
        ++checkCount;
        CleanupPreflightReport report = reports.value(
            record.id,
            CleanupPreflightReport{record.id,
                                   std::nullopt,
                                   std::nullopt,
                                   {},
                                   {PreflightCheck::passed(PreflightCheckKind::rule, QStringLiteral("ok"))}});
        if (afterCheck)
            afterCheck(record);
        return report;
    }

    // Keyed by the record's id, which recordFile() builds from the scan identifier and the path; a
    // bare path as key would match none of its records.
    QHash<QString, CleanupPreflightReport> reports;
    std::function<void(const FileInventoryRecord&)> afterCheck;
    int checkCount = 0;
};

// A recovery store that passes every call to a real one, with hooks that may throw or wait.
class ScriptedStore final : public RecoveryVaultStore {
public:
    // The parameter hides the member of the same name here; in the methods `inner` is the member.
    // It must not be null, since calls are forwarded without a check.
    explicit ScriptedStore(std::shared_ptr<RecoveryVaultStore> inner)
        : inner(std::move(inner))
    {
    }

    void createTransaction(const CleanupTransactionRecord& transaction, const CleanupReceiptRecord& receipt,
                           const std::vector<RecoveryVaultItemRecord>& items) override
    {
        inner->createTransaction(transaction, receipt, items);
    }
    void updateTransaction(const CleanupTransactionRecord& transaction, const CleanupReceiptRecord& receipt) override
    {
        // A hook that throws here leaves the stored transaction as it was, because the inner store
        // has not been called yet.
        if (beforeTransactionWrite)
            beforeTransactionWrite(transaction);
        inner->updateTransaction(transaction, receipt);
    }
    // Gives two places to fail: after a throw from beforeItemWrite the item was not stored, while
    // a throw from afterItemWrite reaches the caller although the inner write has already
    // returned.
    void updateItem(const RecoveryVaultItemRecord& item, const CleanupReceiptRecord& receipt) override
    {
        if (beforeItemWrite)
            beforeItemWrite(item);
        inner->updateItem(item, receipt);
        if (afterItemWrite)
            afterItemWrite(item);
    }
    // The hooks see each item of a group, all before and all after its one write.
    void updateItems(const std::vector<RecoveryVaultItemRecord>& items, const CleanupReceiptRecord& receipt) override
    {
        // Counts calls, not items, and does so before the hooks: three items in one call add 1,
        // even when a hook then stops the write.
        ++groupWrites;
        // A throw on the second of three items keeps the whole group from being written, and the
        // third item's hook is not called.
        for (const RecoveryVaultItemRecord& item : items) {
            if (beforeItemWrite)
                beforeItemWrite(item);
        }
        inner->updateItems(items, receipt);
        for (const RecoveryVaultItemRecord& item : items) {
            if (afterItemWrite)
                afterItemWrite(item);
        }
    }
    std::vector<CleanupTransactionRecord> transactions() override { return inner->transactions(); }
    std::optional<CleanupTransactionRecord> transaction(const QUuid& identifier) override
    {
        return inner->transaction(identifier);
    }
    std::optional<CleanupReceiptRecord> receipt(const QUuid& identifier) override { return inner->receipt(identifier); }
    std::vector<RecoveryVaultItemRecord> items(const QUuid& identifier) override
    {
        // Raised before the hook, so the first read passes 1 and a hook can single out one read,
        // for example by throwing when it gets 2.
        ++itemReads;
        if (beforeItemsRead)
            beforeItemsRead(itemReads);
        return inner->items(identifier);
    }

    std::shared_ptr<RecoveryVaultStore> inner;
    std::function<void(const CleanupTransactionRecord&)> beforeTransactionWrite;
    std::function<void(const RecoveryVaultItemRecord&)> beforeItemWrite;
    std::function<void(const RecoveryVaultItemRecord&)> afterItemWrite;
    std::function<void(int)> beforeItemsRead;
    int itemReads = 0;
    int groupWrites = 0;
};

// The callbacks from progress() and roots.access() point into this object, so it must stay in
// place and outlive whatever holds them.
struct CleanupRunFixture {
    TemporaryDirectory home;
    FakeRootAccess roots;
    AuthorizedScanRoot root;
    QUuid scanIdentifier = QUuid::createUuid();
    std::vector<FileInventoryRecord> records;
    std::vector<CleanupExecutionItem> items;
    std::shared_ptr<ScriptedStore> store;
    CleanupTransactionRecord transaction;
    // Fixed, so the dates stage() writes do not depend on when the test runs.
    QDateTime now = QDateTime(QDate(2026, 1, 5), QTime(9, 30), QTimeZone::utc());
    std::vector<CleanupExecutionProgress> reports;

    // Without a backing store the fixture uses a newly migrated in-memory database. Passing one in
    // lets a test choose, and keep hold of, the store below the wrapper.
    explicit CleanupRunFixture(std::shared_ptr<RecoveryVaultStore> backing = nullptr)
    {
        root = roots.addRoot(home.path());
        if (!backing)
            backing = SQLiteRecoveryVaultStore::migrated(DatabaseQueue::inMemory());
        store = std::make_shared<ScriptedStore>(std::move(backing));
    }

    // Writes a file and records it as a scan would.
    FileInventoryRecord& addFile(const QString& relative, const QByteArray& contents = "0123456789")
    {
        // The file has to exist before recordFile() measures it. With the default contents its
        // logical size is 10.
        home.writeFile(relative, contents);
        return recordFile(relative);
    }

    // Records a file already below the home folder as a scan would.
    FileInventoryRecord& recordFile(const QString& relative)
    {
        // Measured once, at this moment: a later change to the file does not reach the record,
        // which lets a test make disk and record disagree. Throws when nothing lies at the path.
        const FileFacts facts = factsOf(home.filePath(relative));
        FileInventoryRecord record;
        // For Caches/a.bin the id is the scan's UUID, a colon and Caches/a.bin, and the display
        // name is a.bin. Recording one path twice gives two records with the same id.
        record.id = scanIdentifier.toString(QUuid::WithoutBraces) + QLatin1Char(':') + relative;
        record.scanIdentifier = scanIdentifier;
        record.volumeIdentifier = facts.deviceText;
        record.fileResourceIdentifier = facts.inodeText;
        record.displayName = relative.section(QLatin1Char('/'), -1);
        record.authorizedRootIdentifier = root.id;
        record.relativePath = relative;
        record.logicalSize = facts.logicalSize;
        record.allocatedSize = facts.allocatedSize;
        record.category = QStringLiteral("cache");
        record.cloudState = QStringLiteral("local");
        record.cleanupRisk = QStringLiteral("low");
        record.recoverability = QStringLiteral("planned");
        record.cleanupRuleIdentifier = QStringLiteral("test.cache.v1");
        records.push_back(record);
        // The reference points into the vector and may dangle once another record is added, so
        // adjust a record before adding the next.
        return records.back();
    }

    // Stores the cleanup of every record, advanced to awaiting confirmation (or as far as
    // `upTo`), and pairs the records with their folder grant.
    void stage(CleanupTransactionState upTo = CleanupTransactionState::awaitingConfirmation)
    {
        transaction = CleanupTransactionRecord{QUuid::createUuid(),
                                               scanIdentifier,
                                               now,
                                               static_cast<qint64>(records.size()),
                                               std::nullopt,
                                               CleanupTransactionState::reviewing};
        CleanupReceiptRecord receipt;
        receipt.transactionIdentifier = transaction.id;
        receipt.scanIdentifier = scanIdentifier;
        receipt.startedAt = now;
        receipt.applicationVersion = QStringLiteral("Development");
        receipt.recoveryExpiration = now;
        std::vector<RecoveryVaultItemRecord> planned;
        for (const FileInventoryRecord& record : records) {
            RecoveryVaultItemRecord item;
            item.id = QUuid::createUuid();
            item.transactionIdentifier = transaction.id;
            item.inventoryRecordIdentifier = record.id;
            item.originalAuthorizedRootIdentifier = record.authorizedRootIdentifier;
            item.originalRelativePath = record.relativePath;
            item.originalVolumeIdentifier = record.volumeIdentifier;
            item.originalFileResourceIdentifier = record.fileResourceIdentifier;
            item.logicalSize = record.logicalSize;
            item.allocatedSize = record.allocatedSize;
            item.expirationDate = now;
            item.statusMessage = QStringLiteral("Prepared for confirmation.");
            // Sums allocated sizes, not logical ones: a 10-byte file that takes 4,096 bytes on
            // disk adds 4,096.
            receipt.selectedBytes += record.allocatedSize;
            planned.push_back(item);
            // Appended without clearing, so stage() is meant to run once per fixture; a second
            // call would list the records again.
            items.push_back(CleanupExecutionItem{record, root});
        }
        store->createTransaction(transaction, receipt, planned);
        // Walks the states with one stored update each. For awaitingConfirmation it writes
        // preflighting, then awaitingConfirmation, and stops on the third turn. For reviewing it
        // stops at once, leaving just the created transaction.
        for (const CleanupTransactionState state :
             {CleanupTransactionState::preflighting, CleanupTransactionState::awaitingConfirmation,
              CleanupTransactionState::cleaning, CleanupTransactionState::stoppingAfterCurrentItem}) {
            if (transaction.state == upTo)
                break;
            transaction.state = state;
            // Goes through the wrapper, so a beforeTransactionWrite hook set before stage() sees
            // these updates as well.
            store->updateTransaction(transaction, receipt);
        }
    }

    std::function<void(const CleanupExecutionProgress&)> progress()
    {
        // Appends without a lock, so calls must not overlap.
        return [this](const CleanupExecutionProgress& report) { reports.push_back(report); };
    }

    // The stored item planned from the record at `path`.
    RecoveryVaultItemRecord storedItem(const QString& path)
    {
        // Reads the inner store directly, so looking at a result neither raises itemReads nor
        // triggers beforeItemsRead.
        const std::vector<RecoveryVaultItemRecord> stored = store->inner->items(transaction.id);
        const auto found = std::find_if(stored.begin(), stored.end(), [&](const RecoveryVaultItemRecord& item) {
            return item.originalRelativePath == path;
        });
        // Throwing makes a mistyped path fail by itself instead of as a puzzling mismatch in an
        // empty item.
        if (found == stored.end())
            throw std::runtime_error("no stored item");
        return *found;
    }
};

} // namespace corvane::test
