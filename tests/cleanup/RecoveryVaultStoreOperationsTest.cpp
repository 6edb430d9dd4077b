/*
 * Drives the recovery vault store on an in-memory database, from storing a draft through moving
 * its transaction and items along their states to listing them again. Refusals come back as error
 * cases through storeFailureOf, so several tests are tables of small changes applied to a valid
 * draft. A draft has to be created before it can be updated, and its transaction has to pass its
 * states in order, which advance does for cases that start late. The tests of guarded updates read
 * the store again after a refusal to show that the stored rows kept their values.
 */
#include "RecoveryFixtures.h"

#include "cleanup/recovery/RecoveryVaultValidationError.h"
#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"
#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseError.h"
#include "platform/sqlite/DatabaseQueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace corvane;
using StoreCase = RecoveryVaultValidationError::Case;
using T = CleanupTransactionState;
using S = RecoveryVaultItemState;

namespace {

// Only validation errors become a value; an unrelated exception passes through and fails the
// calling test. An empty result means the body returned normally, so a table can use nullopt for
// the cases that have to succeed.
std::optional<StoreCase> storeFailureOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (const RecoveryVaultValidationError& error) {
        return error.errorCase();
    }
    return std::nullopt;
}

// Every call asks for a new in-memory queue, so rows written by one test or table case do not
// reach the next.
std::shared_ptr<SQLiteRecoveryVaultStore> freshStore()
{
    return SQLiteRecoveryVaultStore::migrated(DatabaseQueue::inMemory());
}

// SQL cannot bind a table name as a parameter, so the name is joined into the statement; pass
// literals only. A count that is not an integer gives -1, which no expected count can equal.
qint64 rowCount(SQLiteRecoveryVaultStore& store, const char* table)
{
    return store.database().read([&](Database& database) {
        return database.fetchValue(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table))
            .integerValue()
            .value_or(-1);
    });
}

// A stored draft moved on to the state given, the way the coordinator moves it.
void advance(SQLiteRecoveryVaultStore& store, test::RecoveryDraft& draft, std::initializer_list<T> states)
{
    // The draft is changed along with the store, so afterwards it still equals the stored rows and
    // a case can build its change on it. The list has to follow allowed steps: preflighting,
    // awaitingConfirmation, cleaning means three updates, and a refused one throws out of this
    // helper.
    for (T state : states) {
        draft.transaction.state = state;
        store.updateTransaction(draft.transaction, draft.receipt);
    }
}

// A fixed UTC moment, so that values read back compare exactly and one added millisecond gives a
// moment that has to count as different.
const QDateTime removal(QDate(2025, 3, 1), QTime(10, 5), QTimeZone::utc());

} // namespace

// The paths are chosen so that the two orders differ. Compared by bytes they run "A/x", "a", "b";
// ignoring case they run "a", "A/x", "b", which is the third, second and first item of the draft.
TEST(RecoveryVaultStoreOperations, DraftRoundTripsAndItemsComeBackByPathIgnoringCase)
{
    const auto store = freshStore();
    test::RecoveryDraft draft(3);
    draft.items[0].originalRelativePath = QStringLiteral("b");
    draft.items[1].originalRelativePath = QStringLiteral("A/x");
    draft.items[2].originalRelativePath = QStringLiteral("a");
    draft.items[2].originalVolumeIdentifier = QStringLiteral("2049");
    draft.items[2].statusMessage = QStringLiteral("Waiting.");

    store->createTransaction(draft.transaction, draft.receipt, draft.items);

    EXPECT_EQ(store->transaction(draft.transaction.id), draft.transaction);
    EXPECT_EQ(store->receipt(draft.transaction.id), draft.receipt);
    const std::vector<RecoveryVaultItemRecord> items = store->items(draft.transaction.id);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], draft.items[2]);
    EXPECT_EQ(items[1], draft.items[1]);
    EXPECT_EQ(items[2], draft.items[0]);
    // Reading an id that was never stored is no error: a single record comes back as nullopt and a
    // list comes back empty.
    EXPECT_EQ(store->transaction(QUuid::createUuid()), std::nullopt);
    EXPECT_TRUE(store->items(QUuid::createUuid()).empty());
}

// Three refusals at growing depth: the draft rules, a key already taken, and an insert that fails
// after others went through. The row counts at the end show that a create is all or nothing.
TEST(RecoveryVaultStoreOperations, RefusedDraftsStoreNothing)
{
    const auto store = freshStore();
    test::RecoveryDraft stored;
    store->createTransaction(stored.transaction, stored.receipt, stored.items);

    test::RecoveryDraft invalid;
    // One space has to be refused like an empty version, so the rule cannot be a plain test for
    // emptiness.
    invalid.receipt.applicationVersion = QStringLiteral(" ");
    EXPECT_EQ(storeFailureOf([&] { store->createTransaction(invalid.transaction, invalid.receipt, invalid.items); }),
              StoreCase::invalidReceipt);

    // Same transaction id again: the database's constraint refuses it after the draft rules passed.
    test::RecoveryDraft again;
    // The repeated id goes into the transaction, the receipt and each item, so the records still
    // agree with one another and the repetition is the only thing left to refuse.
    again.transaction.id = stored.transaction.id;
    again.receipt.transactionIdentifier = stored.transaction.id;
    for (auto& item : again.items)
        item.transactionIdentifier = stored.transaction.id;
    EXPECT_THROW(store->createTransaction(again.transaction, again.receipt, again.items), DatabaseError);

    // An item id already stored under another transaction fails on the last insert.
    test::RecoveryDraft clash;
    // The second item is the last row written. If the earlier inserts were not rolled back with
    // it, the counts below would be 2, 2 and 3 instead of 1, 1 and 2.
    clash.items[1].id = stored.items[0].id;
    EXPECT_THROW(store->createTransaction(clash.transaction, clash.receipt, clash.items), DatabaseError);

    EXPECT_EQ(rowCount(*store, "cleanupTransaction"), 1);
    EXPECT_EQ(rowCount(*store, "cleanupReceipt"), 1);
    EXPECT_EQ(rowCount(*store, "recoveryVaultItem"), 2);
}

// Each case stores a new draft, which starts in reviewing, moves it through the states in before,
// then applies one change and compares the outcome. Where a change breaks more than one rule, the
// expected error also fixes which rule is tested first.
TEST(RecoveryVaultStoreOperations, TransactionUpdatesAreGuarded)
{
    struct UpdateCase {
        const char* name;
        // An initializer_list does not own its elements. They live as long as the cases array here
        // because the cases are brace-initialised in place; a case kept beyond that array would
        // point at nothing.
        std::initializer_list<T> before; // states reached first
        std::function<void(test::RecoveryDraft&)> change;
        std::optional<StoreCase> failure;
    };
    const UpdateCase cases[] = {
        {"reviewing to preflighting", {}, [](auto& d) { d.transaction.state = T::preflighting; }, std::nullopt},
        {"reviewing to failed",
         {},
         [](auto& d) {
             // Both completion dates are set and equal, so the jump from reviewing straight to
             // failed is all that can be refused.
             d.transaction.state = T::failed;
             d.transaction.completedAt = removal;
             d.receipt.completedAt = removal;
         },
         StoreCase::invalidTransactionTransition},
        {"same state",
         {T::preflighting},
         [](auto& d) { d.transaction.state = T::preflighting; },
         StoreCase::invalidTransactionTransition},
        {"bad totals first",
         {},
         [](auto& d) {
             // The ids disagree as well, yet invalidReceipt is expected: the receipt is checked on
             // its own before it is compared with the transaction.
             d.receipt.applicationVersion.clear();
             d.receipt.transactionIdentifier = QUuid::createUuid();
         },
         StoreCase::invalidReceipt},
        {"mismatched ids",
         {},
         [](auto& d) {
             // The step to preflighting is allowed from reviewing, which leaves the differing ids
             // as the reason.
             d.receipt.transactionIdentifier = QUuid::createUuid();
             d.transaction.state = T::preflighting;
         },
         StoreCase::mismatchedTransaction},
        {"never stored",
         {},
         [](auto& d) {
             // Both records get the same new id, so they match each other and it is the lookup
             // that fails.
             d.transaction.id = d.receipt.transactionIdentifier = QUuid::createUuid();
             d.transaction.state = T::preflighting;
         },
         StoreCase::transactionNotFound},
        {"receipt identity changed",
         {},
         [](auto& d) {
             // This version is not blank and passes the receipt's own rules; it is refused because
             // it differs from the stored one.
             d.receipt.applicationVersion = QStringLiteral("2.0");
             d.transaction.state = T::preflighting;
         },
         StoreCase::invalidReceipt},
        {"receipt a millisecond off",
         {},
         [](auto& d) {
             // Start times are compared to the millisecond, so rounding them anywhere between the
             // caller and the row would break legitimate updates.
             d.receipt.startedAt = d.receipt.startedAt.addMSecs(1);
             d.transaction.state = T::preflighting;
         },
         StoreCase::invalidReceipt},
        {"planned count changed",
         {},
         [](auto& d) {
             // The planned count is fixed when the draft is stored. A different one is reported as
             // a bad transition, not as a bad receipt.
             d.transaction.plannedItemCount = 5;
             d.transaction.state = T::preflighting;
         },
         StoreCase::invalidTransactionTransition},
        {"cleaning with a completion date",
         {T::preflighting, T::awaitingConfirmation},
         [](auto& d) {
             // Cleaning is the next allowed state here; the completion date is what makes the
             // record invalid, since the work has not ended.
             d.transaction.state = T::cleaning;
             d.transaction.completedAt = removal;
         },
         StoreCase::invalidTransaction},
        {"completed without a date",
         {T::preflighting, T::awaitingConfirmation, T::cleaning},
         [](auto& d) {
             // Both planned items are counted as skipped, so the totals add up and the absent
             // completion dates are the only gap.
             d.transaction.state = T::completed;
             d.receipt.skippedItemCount = 2;
         },
         StoreCase::invalidTransaction},
        {"completed with dates apart",
         {T::preflighting, T::awaitingConfirmation, T::cleaning},
         [](auto& d) {
             d.transaction.state = T::completed;
             d.receipt.skippedItemCount = 2;
             d.transaction.completedAt = removal;
             // The two records have to carry the very same completion date; one millisecond
             // between them is enough for a refusal.
             d.receipt.completedAt = removal.addMSecs(1);
         },
         StoreCase::invalidTransaction},
        {"completed one count short",
         {T::preflighting, T::awaitingConfirmation, T::cleaning},
         [](auto& d) {
             d.transaction.state = T::completed;
             // The dates are right, but only one of two planned items is accounted for. A
             // completed transaction needs all of them.
             d.receipt.skippedItemCount = 1;
             d.transaction.completedAt = d.receipt.completedAt = removal;
         },
         StoreCase::invalidReceipt},
        {"failed one count short",
         {T::preflighting, T::awaitingConfirmation, T::cleaning},
         [](auto& d) {
             d.transaction.state = T::failed;
             // The same count and dates as in the case before, with a different state: a failed
             // run may stop before it reaches every item, so one out of two is accepted.
             d.receipt.skippedItemCount = 1;
             d.transaction.completedAt = d.receipt.completedAt = removal;
         },
         std::nullopt},
        {"completed with counts",
         {T::preflighting, T::awaitingConfirmation, T::cleaning},
         [](auto& d) {
             d.transaction.state = T::completed;
             // Two skipped out of two planned: the totals add up, the dates match, and the update
             // goes through.
             d.receipt.skippedItemCount = 2;
             d.transaction.completedAt = d.receipt.completedAt = removal;
         },
         std::nullopt},
    };
    for (const auto& c : cases) {
        const auto store = freshStore();
        test::RecoveryDraft draft;
        store->createTransaction(draft.transaction, draft.receipt, draft.items);
        advance(*store, draft, c.before);
        // Read after advance, so these are the rows as they stand just before the change under
        // test. The dereference relies on the draft having been stored above.
        const CleanupTransactionRecord storedBefore = *store->transaction(draft.transaction.id);
        const CleanupReceiptRecord receiptBefore = *store->receipt(draft.transaction.id);

        // The change is made to a copy, because draft has to keep the values that are in the
        // store.
        test::RecoveryDraft changed = draft;
        c.change(changed);
        EXPECT_EQ(storeFailureOf([&] { store->updateTransaction(changed.transaction, changed.receipt); }), c.failure)
            << c.name;

        // Both rows are compared, since an update that wrote the transaction and then refused the
        // receipt would otherwise go unnoticed.
        if (c.failure) {
            EXPECT_EQ(store->transaction(draft.transaction.id), storedBefore) << c.name;
            EXPECT_EQ(store->receipt(draft.transaction.id), receiptBefore) << c.name;
        } else {
            EXPECT_EQ(store->transaction(draft.transaction.id), changed.transaction) << c.name;
            EXPECT_EQ(store->receipt(draft.transaction.id), changed.receipt) << c.name;
        }
    }
}

// First one accepted update, which may move the state, removal date and message but no other item
// field, then a table of refused ones. The accepted update comes first because a later case needs
// an item that is already deleted.
TEST(RecoveryVaultStoreOperations, ItemUpdatesChangeOnlyTheOutcomeAndTheReceipt)
{
    const auto store = freshStore();
    test::RecoveryDraft draft;
    store->createTransaction(draft.transaction, draft.receipt, draft.items);

    RecoveryVaultItemRecord deleted = draft.items[0];
    deleted.restorationState = S::deleted;
    deleted.removalDate = removal;
    deleted.statusMessage = QStringLiteral("Deleted.");
    // Fields that are fixed once stored: passing other values changes nothing.
    deleted.originalRelativePath = QStringLiteral("elsewhere");
    deleted.allocatedSize = 1;
    CleanupReceiptRecord receipt = draft.receipt;
    // The receipt moves together with the item: one processed item, whose allocated size counts as
    // verified and as permanently removed.
    receipt.verifiedReclaimedBytes = receipt.permanentBytes = draft.items[0].allocatedSize;
    receipt.processedItemCount = 1;
    store->updateItem(deleted, receipt);

    const std::vector<RecoveryVaultItemRecord> items = store->items(draft.transaction.id);
    ASSERT_EQ(items.size(), 2u);
    // Built from the item as first stored, not from the record passed in, so the path "elsewhere"
    // and the size 1 would show up as differences.
    RecoveryVaultItemRecord expected = draft.items[0];
    expected.restorationState = S::deleted;
    expected.removalDate = removal;
    expected.statusMessage = QStringLiteral("Deleted.");
    EXPECT_EQ(items[0], expected);
    EXPECT_EQ(store->receipt(draft.transaction.id), receipt);

    struct ItemCase {
        const char* name;
        std::function<void(RecoveryVaultItemRecord&, CleanupReceiptRecord&)> change;
        // Not optional, unlike in the transaction table: every case here has to be refused.
        StoreCase failure;
    };
    const ItemCase cases[] = {
        {"deleted to skipped",
         [&](auto& i, auto&) {
             // Starts from the record as it is stored, so the step from deleted to skipped is the
             // only thing to refuse; a deleted item cannot be given that other outcome afterwards.
             i = expected;
             i.restorationState = S::skipped;
         },
         StoreCase::invalidItemTransition},
        {"vaulted without a path, before reading",
         [](auto& i, auto&) {
             // The id is unknown too. Getting invalidItemTransition and not itemNotFound shows
             // that a vaulted item without a vault path is refused before the store looks for the
             // row.
             i.id = QUuid::createUuid();
             i.restorationState = S::vaulted;
             i.removalDate = removal;
         },
         StoreCase::invalidItemTransition},
        {"unknown item",
         [](auto& i, auto&) {
             // Skipped needs neither a vault path nor a removal date, so this record passes the
             // checks made before reading and the lookup fails.
             i.id = QUuid::createUuid();
             i.restorationState = S::skipped;
         },
         StoreCase::itemNotFound},
        {"receipt of another transaction",
         [](auto& i, auto& r) {
             i.restorationState = S::skipped;
             r.transactionIdentifier = QUuid::createUuid();
         },
         StoreCase::mismatchedTransaction},
        {"receipt identity changed",
         [](auto& i, auto& r) {
             i.restorationState = S::skipped;
             // From here on each case changes one field that is fixed with the receipt: selected
             // bytes, scan, start, version, edition. An item update may bring new counts and byte
             // totals, but no new value for these.
             r.selectedBytes += 1;
         },
         StoreCase::invalidReceipt},
        {"receipt of another scan",
         [](auto& i, auto& r) {
             i.restorationState = S::skipped;
             r.scanIdentifier = QUuid::createUuid();
         },
         StoreCase::invalidReceipt},
        {"receipt started a millisecond later",
         [](auto& i, auto& r) {
             i.restorationState = S::skipped;
             r.startedAt = r.startedAt.addMSecs(1);
         },
         StoreCase::invalidReceipt},
        {"receipt of another version",
         [](auto& i, auto& r) {
             i.restorationState = S::skipped;
             r.applicationVersion += QStringLiteral(".1");
         },
         StoreCase::invalidReceipt},
        {"receipt of another edition",
         [](auto& i, auto& r) {
             i.restorationState = S::skipped;
             // This works as a change only while the fixture's drafts are made with some other
             // edition.
             r.edition = DistributionEdition::appStore;
         },
         StoreCase::invalidReceipt},
    };
    for (const auto& c : cases) {
        // Each case starts from the untouched second item and the receipt last stored. Refusals
        // write nothing, so the cases do not build on each other and their order does not matter.
        RecoveryVaultItemRecord item = draft.items[1];
        CleanupReceiptRecord caseReceipt = receipt;
        c.change(item, caseReceipt);
        EXPECT_EQ(storeFailureOf([&] { store->updateItem(item, caseReceipt); }), c.failure) << c.name;
    }
    EXPECT_EQ(store->items(draft.transaction.id)[1], draft.items[1]);
    EXPECT_EQ(store->receipt(draft.transaction.id), receipt);
}

// The damaged values are written by plain SQL, which the schema lets through, so the store itself
// has to notice them while turning rows into records. Every case expects the same error, whichever
// column is bad.
TEST(RecoveryVaultStoreOperations, UnreadableStoredRowsFailTheRead)
{
    struct RowCase {
        const char* name;
        const char* sql;
        std::function<void(SQLiteRecoveryVaultStore&, const test::RecoveryDraft&)> read;
    };
    // What an item update reads of the stored rows must be readable too.
    const auto skipFirstItem = [](SQLiteRecoveryVaultStore& s, const test::RecoveryDraft& d) {
        RecoveryVaultItemRecord skipped = d.items[0];
        skipped.restorationState = S::skipped;
        CleanupReceiptRecord receipt = d.receipt;
        // The count agrees with the item's new state, so the request gives no reason for a refusal
        // and the error has to come from the stored rows.
        receipt.skippedItemCount = 1;
        s.updateItem(skipped, receipt);
    };
    // In an ordinary SQLite table a column's type is a preference, not a rule: 1.5 stays a
    // fraction and 'big' stays text even in an integer column. A reader that simply converted them
    // would report wrong numbers.
    const RowCase cases[] = {
        {"unknown state", "UPDATE cleanupTransaction SET state = 'paused'", [](auto& s, auto&) { s.transactions(); }},
        {"bad scan identifier", "UPDATE cleanupTransaction SET scanIdentifier = 'x'",
         [](auto& s, auto& d) { s.transaction(d.transaction.id); }},
        {"unknown edition", "UPDATE cleanupReceipt SET edition = 'direct'",
         [](auto& s, auto& d) { s.receipt(d.transaction.id); }},
        {"fraction in a count", "UPDATE cleanupReceipt SET failedItemCount = 1.5",
         [](auto& s, auto& d) { s.receipt(d.transaction.id); }},
        {"text in a size", "UPDATE recoveryVaultItem SET allocatedSize = 'big'",
         [](auto& s, auto& d) { s.items(d.transaction.id); }},
        {"unknown item state", "UPDATE recoveryVaultItem SET restorationState = 'lost'",
         [](auto& s, auto& d) { s.items(d.transaction.id); }},
        {"unknown item state, updating", "UPDATE recoveryVaultItem SET restorationState = 'lost'", skipFirstItem},
        {"unknown edition, updating", "UPDATE cleanupReceipt SET edition = 'direct'", skipFirstItem},
        {"unreadable start, updating", "UPDATE cleanupReceipt SET startedAt = 'soon'", skipFirstItem},
    };
    for (const auto& c : cases) {
        const auto store = freshStore();
        test::RecoveryDraft draft;
        store->createTransaction(draft.transaction, draft.receipt, draft.items);
        // Goes past the store straight to the database. The statements have no WHERE clause, which
        // is fine with a single draft stored: both of its items are damaged, including the one
        // that is read or updated.
        store->database().write([&](Database& database) { database.execute(QString::fromLatin1(c.sql)); });
        EXPECT_EQ(storeFailureOf([&] { c.read(*store, draft); }), StoreCase::invalidStoredRecord) << c.name;
    }
    EXPECT_EQ(RecoveryVaultValidationError(StoreCase::invalidStoredRecord).description(),
              QStringLiteral("A stored Recovery Vault record is invalid."));
}

TEST(RecoveryVaultStoreOperations, TransactionsComeNewestFirst)
{
    const auto store = freshStore();
    test::RecoveryDraft older, newer;
    // The start is set in the transaction and its receipt together, 60 seconds after the older
    // one.
    newer.transaction.startedAt = newer.receipt.startedAt = older.transaction.startedAt.addSecs(60);
    // The older draft is stored first, so a list in insertion order would fail the test.
    store->createTransaction(older.transaction, older.receipt, older.items);
    store->createTransaction(newer.transaction, newer.receipt, newer.items);

    const auto all = store->transactions();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, newer.transaction.id);
    EXPECT_EQ(all[1].id, older.transaction.id);
}

// One attempt is accepted and read back whole, then three altered copies are refused. The final
// count shows that none of the refused ones was kept.
TEST(RecoveryVaultStoreOperations, RestorationAttemptsAreKeptPerItem)
{
    const auto store = freshStore();
    test::RecoveryDraft draft;
    store->createTransaction(draft.transaction, draft.receipt, draft.items);
    // The values are given by position, so they have to follow the order in which the record
    // declares its fields.
    RestorationAttemptRecord attempt{QUuid::createUuid(),      draft.transaction.id,
                                     draft.items[0].id,        removal,
                                     QUuid::createUuid(),      QStringLiteral("Caches/item-0"),
                                     QStringLiteral("failed"), QStringLiteral("Busy.")};

    store->recordRestorationAttempt(attempt);
    EXPECT_EQ(store->restorationAttempts(draft.items[0].id), std::vector<RestorationAttemptRecord>{attempt});

    struct AttemptCase {
        const char* name;
        std::function<void(RestorationAttemptRecord&)> change;
        StoreCase failure;
    };
    // A destination that climbs out with ".." and an outcome of one space break the record's own
    // rules. In the last case the item does exist, but it is looked up together with its
    // transaction, so a foreign transaction id means it is not found.
    const AttemptCase cases[] = {
        {"unsafe destination", [](auto& a) { a.destinationRelativePath = QStringLiteral("../etc"); },
         StoreCase::invalidRestorationAttempt},
        {"blank outcome", [](auto& a) { a.outcome = QStringLiteral(" "); }, StoreCase::invalidRestorationAttempt},
        {"item of another transaction", [](auto& a) { a.transactionIdentifier = QUuid::createUuid(); },
         StoreCase::itemNotFound},
    };
    for (const auto& c : cases) {
        RestorationAttemptRecord changed = attempt;
        // A new id for each copy, so that a repeated key cannot be the cause of a refusal.
        changed.id = QUuid::createUuid();
        c.change(changed);
        EXPECT_EQ(storeFailureOf([&] { store->recordRestorationAttempt(changed); }), c.failure) << c.name;
    }
    EXPECT_EQ(store->restorationAttempts(draft.items[0].id).size(), 1u);
}
