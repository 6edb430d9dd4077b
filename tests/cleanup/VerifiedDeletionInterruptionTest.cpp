/*
 * Kills a real child process in the middle of a staged cleanup, then checks that the database and
 * the files on disk still tell the same story. The parent stages files and drops its store; a
 * forked child opens the same application folder and runs the deletion service until a store hook
 * or a progress report halts it. One byte on a pipe tells the parent that the halt was reached,
 * and the parent kills and reaps the child before it reopens the store. One test compares records
 * with files as the kill left them, while the other two also run the recovery and check what it
 * repairs.
 */
#include "CleanupRunFixture.h"

#include "cleanup/execution/CleanupExecutionResult.h"
#include "cleanup/execution/InterruptedCleanupRecovery.h"
#include "cleanup/execution/VerifiedDeletionCleanupService.h"
#include "cleanup/recovery/RecoveryRecordValidation.h"
#include "support/LogCapture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace corvane {
namespace {

using State = RecoveryVaultItemState;

// Where the child stops to be killed: it tells the parent through `ready`, then waits on a
// pipe nobody writes to.
struct Interruption {
    // Shown through SCOPED_TRACE in the first test, so a failure there says which halt point it
    // belongs to.
    const char* name;
    std::function<void(test::ScriptedStore&, std::function<void()> halt)> arrangeStore;
    // The default of -1 matches no completed count, so a case that halts through the store leaves
    // it alone. With 3, the run halts in the progress callback that reports three completed items.
    int haltAtReport = -1; // the completed count of the report to halt at
};

// Runs in the child only and does not return, so the service stays frozen inside the hook or
// callback that called it and nothing after that point is executed.
void haltForever(int ready)
{
    // The value of the byte is irrelevant: the parent checks only that one arrived.
    const char byte = 'k';
    (void)::write(ready, &byte, 1);
    // The process keeps the write end of this pipe open itself, so the read gets no end of file
    // and blocks. The exit below is reached only if the pipe cannot be made or the read returns
    // early, and the parent then sees a normal exit instead of a signal.
    int never[2];
    if (::pipe(never) == 0) {
        char ignored = 0;
        (void)::read(never[0], &ignored, 1);
    }
    ::_exit(3);
}

// Runs the staged cleanup in a child that halts where the case says and is then killed.
void runAndKill(test::CleanupRunFixture& fixture, const QString& applicationFolder, const Interruption& interruption)
{
    // The ASSERT macros return from the enclosing function, which is why this helper returns void
    // and reports through gtest rather than through a result.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        // Nothing may escape this block: an exception unwinding further would carry the child into
        // the parent's test code. Both ways out of it end in _exit, which skips the destructors of
        // the objects copied by the fork and gtest's exit handlers.
        try {
            // Opened after the fork, so the SQLite connection belongs to the child alone.
            auto store = std::make_shared<test::ScriptedStore>(SQLiteRecoveryVaultStore::open(applicationFolder));
            const auto halt = [&] { haltForever(ready[1]); };
            // The hooks have to be in place before execute, since the first writes happen during
            // that call. A case that halts at a report leaves arrangeStore empty, and calling an
            // empty std::function would throw.
            if (interruption.arrangeStore)
                interruption.arrangeStore(*store, halt);
            VerifiedDeletionCleanupService service(
                store, std::make_shared<test::ScriptedPreflight>(), [] { return QDateTime::currentDateTimeUtc(); }, {},
                fixture.roots.access());
            // The callback is compared on each report, so one run can carry both kinds of halt; a
            // case sets just one of them.
            service.execute(fixture.transaction.id, fixture.items, [&](const CleanupExecutionProgress& progress) {
                if (progress.completedItemCount == interruption.haltAtReport)
                    halt();
            });
        } catch (...) {
        }
        ::_exit(2); // never halted: the parent sees no byte
    }
    ::close(ready[1]);
    // The parent has closed its own copy of the write end by now. Without that, a child that exits
    // early would leave the read below waiting forever; with it, the read returns 0 and the byte
    // count tells the two outcomes apart.
    char byte = 0;
    const ssize_t got = ::read(ready[0], &byte, 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    // The child is reaped before the assertions, so a failing one leaves no zombie process, and
    // the database is no longer in use by it when the caller reopens the store.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(got, 1) << "the child finished before it could be interrupted";
    // Holds only if the signal ended the child; one that left through _exit(2) or _exit(3) fails
    // here.
    ASSERT_TRUE(WIFSIGNALED(status));
}

TEST(VerifiedDeletionInterruption, AKilledRunLeavesTheRecordsConsistentAndEveryFileAccountedFor)
{
    // The state is part of the match so that a write of the same item in another state does not
    // trigger the halt.
    const auto isSecondItem = [](const RecoveryVaultItemRecord& item) {
        return item.originalRelativePath.endsWith(QStringLiteral("item-2.bin"))
            && item.restorationState == State::deleted;
    };
    // The inner lambdas capture by value because they stay in the store after arrangeStore has
    // returned, when its halt parameter no longer exists.
    const std::vector<Interruption> cases{
        {"before the second deletion is recorded",
         [&](test::ScriptedStore& store, std::function<void()> halt) {
             store.beforeItemWrite = [=](const RecoveryVaultItemRecord& item) {
                 if (isSecondItem(item))
                     halt();
             };
         }},
        {"right after the second deletion is recorded",
         [&](test::ScriptedStore& store, std::function<void()> halt) {
             store.afterItemWrite = [=](const RecoveryVaultItemRecord& item) {
                 if (isSecondItem(item))
                     halt();
             };
         }},
        {"at the report after the third item", {}, 3},
    };

    for (const Interruption& interruption : cases) {
        SCOPED_TRACE(interruption.name);
        // Each case gets its own application folder and fixture, so records from one killed run
        // cannot show up in the next.
        test::TemporaryDirectory application;
        const QString applicationFolder = application.path();
        test::CleanupRunFixture fixture(SQLiteRecoveryVaultStore::open(applicationFolder));
        for (int index = 1; index <= 5; ++index)
            fixture.addFile(QStringLiteral("Caches/item-%1.bin").arg(index));
        fixture.stage();
        fixture.store.reset(); // no connection may cross the fork

        runAndKill(fixture, applicationFolder, interruption);

        // Every record reads back and passes its checks, and the receipt agrees with the items
        // because each item is written together with it.
        const std::shared_ptr<SQLiteRecoveryVaultStore> store = SQLiteRecoveryVaultStore::open(applicationFolder);
        // SIGKILL gave the service no chance to finish, so the transaction must still be in its
        // running state, which marks it as interrupted.
        EXPECT_EQ(store->transaction(fixture.transaction.id)->state, CleanupTransactionState::cleaning);
        const CleanupReceiptRecord receipt = *store->receipt(fixture.transaction.id);
        const std::vector<RecoveryVaultItemRecord> items = store->items(fixture.transaction.id);
        ASSERT_EQ(items.size(), 5u);
        qint64 deleted = 0;
        qint64 deletedBytes = 0;
        for (const RecoveryVaultItemRecord& item : items) {
            SCOPED_TRACE(item.originalRelativePath.toStdString());
            const QString original = fixture.home.filePath(item.originalRelativePath);
            // Sections 0 to -2 drop the last path component: for <home>/Caches/item-2.bin this
            // keeps <home>/Caches, and the staging name derived from the item's id is added to it.
            const QString staged = original.section(QLatin1Char('/'), 0, -2) + QLatin1Char('/')
                + VerifiedDeletionCleanupService::stagingName(item.id);
            const bool inPlace = test::entryExists(original);
            const bool underStagingName = test::entryExists(staged);
            // A deleted item is checked only for being gone from its original name. Its staged
            // entry may still exist, since the outcome is recorded before that entry is removed.
            if (item.restorationState == State::deleted) {
                ++deleted;
                deletedBytes += item.allocatedSize;
                EXPECT_FALSE(inPlace);
            } else {
                EXPECT_EQ(item.restorationState, State::planned);
                // Unequal booleans mean exactly one is true: both true would be a duplicate, both
                // false a lost file.
                EXPECT_NE(inPlace, underStagingName) << "a planned file is in exactly one place";
            }
        }
        EXPECT_EQ(receipt.processedItemCount, deleted);
        EXPECT_EQ(receipt.permanentBytes, deletedBytes);
        // Items the run never reached stay planned and must not be counted as skipped or failed.
        EXPECT_EQ(receipt.skippedItemCount + receipt.failedItemCount, 0);
        // A lower bound, because the number of recorded deletions depends on the halt point. It
        // also keeps the comparisons above from passing on a run that recorded nothing.
        EXPECT_GE(deleted, 1);
    }
}

// The item's path with its last component replaced by its staging name.
QString stagedPathOf(const test::CleanupRunFixture& fixture, const RecoveryVaultItemRecord& item)
{
    return fixture.home.filePath(item.originalRelativePath).section(QLatin1Char('/'), 0, -2) + QLatin1Char('/')
        + VerifiedDeletionCleanupService::stagingName(item.id);
}

// Covers both outcomes of putting a file back: with the original name free it is renamed back, and
// with the name taken the new file is left untouched, the old one stays aside and the log names
// both paths.
TEST(VerifiedDeletionInterruption, TheNextOpeningPutsBackAFileKilledUnderItsStagingName)
{
    struct Scenario {
        const char* name;
        bool originalNameTaken;
    };
    for (const Scenario& scenario : {Scenario{"its name is free", false}, Scenario{"its name was taken", true}}) {
        SCOPED_TRACE(scenario.name);
        test::TemporaryDirectory application;
        const QString applicationFolder = application.path();
        test::CleanupRunFixture fixture(SQLiteRecoveryVaultStore::open(applicationFolder));
        // Width 2 pads with zeros, so index 3 becomes item-03.bin, the path matched below, with
        // "contents of 3" as the text that identifies it after recovery.
        for (int index = 1; index <= 10; ++index)
            fixture.addFile(QStringLiteral("Caches/item-%1.bin").arg(index, 2, 10, QLatin1Char('0')),
                            QByteArray("contents of ") + QByteArray::number(index));
        fixture.stage();
        fixture.store.reset();
        const QString third = QStringLiteral("Caches/item-03.bin");
        // Killed once the third file is renamed aside and proven, before its deletion is recorded.
        const Interruption killed{
            "after the third rename aside", [&](test::ScriptedStore& store, std::function<void()> halt) {
                store.beforeItemWrite = [=](const RecoveryVaultItemRecord& item) {
                    if (item.originalRelativePath == third && item.restorationState == State::deleted)
                        halt();
                };
            }};

        runAndKill(fixture, applicationFolder, killed);

        const std::shared_ptr<SQLiteRecoveryVaultStore> store = SQLiteRecoveryVaultStore::open(applicationFolder);
        // Built by a lambda called on the spot so the record can be const. The throw fails the
        // test if the item is missing, instead of letting it go on with an invented record.
        const RecoveryVaultItemRecord staged = [&] {
            for (const RecoveryVaultItemRecord& item : store->items(fixture.transaction.id)) {
                if (item.originalRelativePath == third)
                    return item;
            }
            throw std::runtime_error("no third item");
        }();
        const QString stagedPath = stagedPathOf(fixture, staged);
        // These two preconditions prove the kill landed between rename and record; otherwise the
        // checks after recovery could pass without anything having been put back.
        ASSERT_TRUE(test::entryExists(stagedPath)) << "the child was killed with the file aside";
        ASSERT_FALSE(test::entryExists(fixture.home.filePath(third)));
        if (scenario.originalNameTaken)
            fixture.home.writeFile(third, "a new file");

        test::LogCapture log;
        // Sixty seconds away from fixture.now, so a matching completedAt must come from the clock
        // handed to the recovery.
        const QDateTime recoveredAt = fixture.now.addSecs(60);
        InterruptedCleanupRecovery(
            [&](const QUuid& identifier) {
                // Only the fixture's own root resolves; any other identifier yields no root.
                return identifier == fixture.root.id ? std::optional(fixture.root) : std::nullopt;
            },
            fixture.roots.access(), [&] { return recoveredAt; })
            .recover(*store);

        QFile back(fixture.home.filePath(third));
        ASSERT_TRUE(back.open(QIODevice::ReadOnly));
        if (scenario.originalNameTaken) {
            EXPECT_EQ(back.readAll(), QByteArray("a new file"));
            EXPECT_TRUE(test::entryExists(stagedPath));
            // The trailing space makes the filter match the complete original path, not the start
            // of a longer one. Exactly one log line must name both places.
            const QStringList named = log.matching(stagedPath).filter(fixture.home.filePath(third) + QLatin1Char(' '));
            EXPECT_EQ(named.size(), 1) << log.matching(QString()).join(u'\n').toStdString();
        } else {
            EXPECT_EQ(back.readAll(), QByteArray("contents of 3"));
            EXPECT_FALSE(test::entryExists(stagedPath));
        }

        // The transaction ended as failed, and every record passes its checks and agrees with
        // its receipt.
        const CleanupTransactionRecord transaction = *store->transaction(fixture.transaction.id);
        const CleanupReceiptRecord receipt = *store->receipt(fixture.transaction.id);
        EXPECT_EQ(transaction.state, CleanupTransactionState::failed);
        EXPECT_EQ(transaction.completedAt, recoveredAt);
        EXPECT_EQ(receipt.completedAt, recoveredAt);
        EXPECT_NO_THROW(validateCleanupReceipt(receipt));
        qint64 deleted = 0;
        qint64 deletedBytes = 0;
        QStringList remaining;
        for (const RecoveryVaultItemRecord& item : store->items(fixture.transaction.id)) {
            SCOPED_TRACE(item.originalRelativePath.toStdString());
            EXPECT_NO_THROW(validateRecoveryVaultItem(item));
            if (item.restorationState == State::deleted) {
                ++deleted;
                deletedBytes += item.allocatedSize;
                EXPECT_FALSE(test::entryExists(fixture.home.filePath(item.originalRelativePath)));
            } else {
                EXPECT_EQ(item.restorationState, State::planned);
                // Only existence is checked, so with the name taken the new file counts as
                // item-03.bin here and goes into the next cleanup.
                EXPECT_TRUE(test::entryExists(fixture.home.filePath(item.originalRelativePath)));
                remaining.append(item.originalRelativePath);
            }
        }
        // The first outcome is written alone, the second and third together: the second was
        // aside with the third and is back in its place too.
        EXPECT_EQ(deleted, 1);
        // With ten items and one recorded deletion, the receipt says 1 and nine paths remain.
        EXPECT_EQ(receipt.processedItemCount, deleted);
        EXPECT_EQ(receipt.permanentBytes, deletedBytes);
        EXPECT_EQ(receipt.skippedItemCount + receipt.failedItemCount, 0);
        EXPECT_EQ(log.matching(QStringLiteral("Ended the interrupted cleanup")).size(), 1);

        // A new cleanup of the same folder is staged and runs to the end.
        fixture.store = std::make_shared<test::ScriptedStore>(store);
        // The old records and items belong to the ended transaction; left in, they would be staged
        // again, including the file already deleted.
        fixture.records.clear();
        fixture.items.clear();
        for (const QString& relative : remaining)
            fixture.recordFile(relative);
        fixture.stage();
        VerifiedDeletionCleanupService service(
            fixture.store, std::make_shared<test::ScriptedPreflight>(), [&] { return fixture.now; }, {},
            fixture.roots.access());
        const CleanupExecutionResult again = service.execute(fixture.transaction.id, fixture.items, {});
        EXPECT_EQ(again.transaction.state, CleanupTransactionState::completed);
        EXPECT_EQ(again.receipt.processedItemCount, remaining.size());
        for (const QString& relative : remaining)
            EXPECT_FALSE(test::entryExists(fixture.home.filePath(relative))) << relative.toStdString();
    }
}

// Here the records are ahead of the disk: items are recorded as deleted while their entries still
// exist, so recovery has to finish the removal rather than put files back.
TEST(VerifiedDeletionInterruption, TheNextOpeningFinishesTheDeletionsOfAGroupKilledRightAfterItWasWritten)
{
    test::TemporaryDirectory application;
    const QString applicationFolder = application.path();
    test::CleanupRunFixture fixture(SQLiteRecoveryVaultStore::open(applicationFolder));
    for (int index = 1; index <= 7; ++index)
        fixture.addFile(QStringLiteral("Caches/item-%1.bin").arg(index));
    fixture.stage();
    fixture.store.reset();
    // The group of the fourth to seventh is written; none of their staged entries is deleted yet.
    const Interruption killed{"after the last group is written",
                              [&](test::ScriptedStore& store, std::function<void()> halt) {
                                  // Item 7 is the last of its group, so halting after its write
                                  // means the whole group is recorded.
                                  store.afterItemWrite = [=](const RecoveryVaultItemRecord& item) {
                                      if (item.originalRelativePath.endsWith(QStringLiteral("item-7.bin")))
                                          halt();
                                  };
                              }};

    runAndKill(fixture, applicationFolder, killed);

    const std::shared_ptr<SQLiteRecoveryVaultStore> store = SQLiteRecoveryVaultStore::open(applicationFolder);
    int staged = 0;
    for (const RecoveryVaultItemRecord& item : store->items(fixture.transaction.id)) {
        EXPECT_EQ(item.restorationState, State::deleted);
        staged += test::entryExists(stagedPathOf(fixture, item)) ? 1 : 0;
    }
    // Of seven deleted records, the first three have no staged entry left and four still do, which
    // is the state the recovery must clear.
    ASSERT_EQ(staged, 4) << "the child was killed with the group's files aside";

    InterruptedCleanupRecovery(
        [&](const QUuid& identifier) {
            return identifier == fixture.root.id ? std::optional(fixture.root) : std::nullopt;
        },
        fixture.roots.access(), [&] { return fixture.now; })
        .recover(*store);

    // Hidden and System are included so that leftover staging entries cannot escape the listing,
    // whatever they are called.
    EXPECT_TRUE(QDir(fixture.home.filePath(QStringLiteral("Caches")))
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                    .isEmpty());
    EXPECT_EQ(store->receipt(fixture.transaction.id)->processedItemCount, 7);
    // An interrupted transaction ends as failed even when all seven deletions were completed in
    // the end.
    EXPECT_EQ(store->transaction(fixture.transaction.id)->state, CleanupTransactionState::failed);
}

} // namespace
} // namespace corvane
