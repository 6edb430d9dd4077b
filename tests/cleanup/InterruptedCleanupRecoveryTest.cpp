/*
 * Stores a one-file cleanup as a process that died midway would leave it, runs
 * InterruptedCleanupRecovery on the store, and compares the records and the disk with what should
 * remain. Interrupted ties the stored transaction, the file and the recovery together. A test
 * builds it for a state, may then rename the file, rewrite its record or take the folder's grant
 * away, and calls recover(). The checks read the store and the file system again afterwards, so
 * they see what the recovery wrote.
 */
#include "CleanupRunFixture.h"

#include "access/AuthorizedScanRootError.h"
#include "cleanup/execution/InterruptedCleanupRecovery.h"
#include "cleanup/execution/VerifiedDeletionCleanupService.h"
#include "cleanup/recovery/RecoveryRecordValidation.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using TransactionState = CleanupTransactionState;

// A cleanup of one file, stored as far as a given state, and the recovery that ends it.
struct Interrupted {
    test::CleanupRunFixture fixture;
    QString relative = QStringLiteral("Caches/item.bin");
    // An hour after the fixture's time, so a completion time equal to this one came from the
    // recovery's clock. The initializer reads fixture, which has to be declared before it.
    QDateTime recoveredAt = fixture.now.addSecs(3600);
    bool grantKnown = true;

    explicit Interrupted(TransactionState upTo)
    {
        fixture.addFile(relative, "the user's bytes");
        fixture.stage(upTo);
    }

    RecoveryVaultItemRecord item() { return fixture.storedItem(relative); }
    QString path() const { return fixture.home.filePath(relative); }
    // The name is made from the stored item's id, so the constructor must have stored the item
    // first. It lies in the same folder as the file, which lets a test move the file there with a
    // plain rename.
    QString stagedPath()
    {
        return fixture.home.filePath(QStringLiteral("Caches/")
                                     + VerifiedDeletionCleanupService::stagingName(item().id));
    }
    CleanupTransactionRecord transaction() { return *fixture.store->inner->transaction(fixture.transaction.id); }

    // Builds a new recovery on each call, so two calls stand for two openings of the application.
    // The lambdas read the members when they run, so a change to grantKnown or recoveredAt between
    // calls takes effect.
    void recover()
    {
        InterruptedCleanupRecovery(
            [this](const QUuid& identifier) {
                return grantKnown && identifier == fixture.root.id ? std::optional(fixture.root) : std::nullopt;
            },
            fixture.roots.access(), [this] { return recoveredAt; })
            .recover(*fixture.store->inner);
    }
};

TEST(InterruptedCleanupRecovery, EveryUnfinishedTransactionEndsFailedThroughAllowedSteps)
{
    for (const TransactionState state :
         {TransactionState::reviewing, TransactionState::preflighting, TransactionState::awaitingConfirmation,
          TransactionState::cleaning, TransactionState::stoppingAfterCurrentItem}) {
        SCOPED_TRACE(toString(state).toStdString());
        // A new fixture for each state keeps one pass's records out of the next.
        Interrupted interrupted(state);

        interrupted.recover();

        const CleanupTransactionRecord transaction = interrupted.transaction();
        const CleanupReceiptRecord receipt = *interrupted.fixture.store->inner->receipt(transaction.id);
        EXPECT_EQ(transaction.state, TransactionState::failed);
        EXPECT_EQ(transaction.completedAt, interrupted.recoveredAt);
        EXPECT_EQ(receipt.completedAt, interrupted.recoveredAt);
        // Nothing had been renamed aside, so the recovery has only records to settle: the item
        // stays planned and the file stays where it was.
        EXPECT_EQ(interrupted.item().restorationState, RecoveryVaultItemState::planned);
        EXPECT_TRUE(test::entryExists(interrupted.path()));
    }
}

TEST(InterruptedCleanupRecovery, AFinishedTransactionIsLeftAsItIs)
{
    test::CleanupRunFixture fixture;
    fixture.stage(TransactionState::cleaning);
    CleanupTransactionRecord completed = fixture.transaction;
    CleanupReceiptRecord receipt = *fixture.store->receipt(completed.id);
    completed.state = TransactionState::completed;
    completed.completedAt = receipt.completedAt = fixture.now;
    fixture.store->updateTransaction(completed, receipt);

    // No grant is known and the clock is a day ahead, so a recovery that did touch this
    // transaction would give it a different completion time and fail the comparison of whole
    // records below.
    InterruptedCleanupRecovery([](const QUuid&) { return std::optional<AuthorizedScanRoot>(); }, fixture.roots.access(),
                               [&] { return fixture.now.addDays(1); })
        .recover(*fixture.store);

    EXPECT_EQ(*fixture.store->transaction(completed.id), completed);
}

TEST(InterruptedCleanupRecovery, AFolderThatCannotBeReachedKeepsTheTransactionForALaterOpening)
{
    struct Scenario {
        const char* name;
        std::function<void(Interrupted&)> makeUnreachable;
    };
    // The two ways fail at different points: in the first the lookup returns nothing, in the
    // second it returns the root but access to that root fails.
    const Scenario scenarios[] = {
        {"the grant is no longer known", [](Interrupted& interrupted) { interrupted.grantKnown = false; }},
        {"the grant no longer resolves",
         [](Interrupted& interrupted) {
             interrupted.fixture.roots.failure =
                 AuthorizedRootError(AuthorizedRootError::Case::bookmarkCouldNotBeResolved);
         }},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        Interrupted interrupted(TransactionState::cleaning);
        // The file now lies where a run that died between renaming and deleting would leave it,
        // while its record still says planned.
        test::renamePath(interrupted.path(), interrupted.stagedPath());
        scenario.makeUnreachable(interrupted);

        interrupted.recover();

        // The transaction has to stay unfinished: a later opening leaves a finished one alone, and
        // the file would then keep its staging name for good.
        EXPECT_EQ(interrupted.transaction().state, TransactionState::cleaning);
        EXPECT_TRUE(test::entryExists(interrupted.stagedPath()));

        // Once the folder is back, the next opening finishes the work.
        interrupted.grantKnown = true;
        interrupted.fixture.roots.failure.reset();
        interrupted.recover();

        EXPECT_EQ(interrupted.transaction().state, TransactionState::failed);
        EXPECT_TRUE(test::entryExists(interrupted.path()));
        EXPECT_FALSE(test::entryExists(interrupted.stagedPath()));
    }
}

TEST(InterruptedCleanupRecovery, OnlyTheRecordedFileIsTouchedUnderItsStagingName)
{
    // A deletion recorded just before the process died: the entry is deleted as recorded.
    {
        Interrupted interrupted(TransactionState::cleaning);
        test::renamePath(interrupted.path(), interrupted.stagedPath());
        RecoveryVaultItemRecord deleted = interrupted.item();
        deleted.restorationState = RecoveryVaultItemState::deleted;
        deleted.removalDate = interrupted.fixture.now;
        CleanupReceiptRecord receipt = *interrupted.fixture.store->receipt(deleted.transactionIdentifier);
        // The receipt already counts the deletion although the entry is still on disk. The
        // recovery must remove the entry without counting it again, which the check for one
        // processed item shows.
        receipt.verifiedReclaimedBytes = receipt.permanentBytes = deleted.allocatedSize;
        receipt.processedItemCount = 1;
        interrupted.fixture.store->updateItem(deleted, receipt);

        interrupted.recover();

        EXPECT_FALSE(test::entryExists(interrupted.stagedPath()));
        EXPECT_FALSE(test::entryExists(interrupted.path()));
        // The transaction ends as failed even though its single item was deleted as recorded.
        EXPECT_EQ(interrupted.transaction().state, TransactionState::failed);
        EXPECT_EQ(interrupted.fixture.store->receipt(deleted.transactionIdentifier)->processedItemCount, 1);
    }
    // Another file under the staging name is not the item: both stay as they are.
    for (const RecoveryVaultItemState state : {RecoveryVaultItemState::planned, RecoveryVaultItemState::deleted}) {
        SCOPED_TRACE(toString(state).toStdString());
        Interrupted interrupted(TransactionState::cleaning);
        // The original stays at its own path, so this new file has another identity than the
        // recorded one. A match by name alone would delete it or move it over the original.
        interrupted.fixture.home.writeFile(QStringLiteral("Caches/")
                                               + VerifiedDeletionCleanupService::stagingName(interrupted.item().id),
                                           "someone else's");
        // The stage already stored the item as planned, so just the deleted case rewrites the
        // record.
        if (state == RecoveryVaultItemState::deleted) {
            RecoveryVaultItemRecord deleted = interrupted.item();
            deleted.restorationState = state;
            deleted.removalDate = interrupted.fixture.now;
            interrupted.fixture.store->updateItem(deleted,
                                                  *interrupted.fixture.store->receipt(deleted.transactionIdentifier));
        }

        interrupted.recover();

        EXPECT_TRUE(test::entryExists(interrupted.stagedPath()));
        EXPECT_TRUE(test::entryExists(interrupted.path()));
        EXPECT_EQ(interrupted.transaction().state, TransactionState::failed);
    }
}

} // namespace
} // namespace corvane
