#include "CleanupRunFixture.h"

#include "cleanup/execution/CleanupExecutionResult.h"
#include "cleanup/execution/VerifiedDeletionCleanupService.h"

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
    const char* name;
    std::function<void(test::ScriptedStore&, std::function<void()> halt)> arrangeStore;
    int haltAtReport = -1; // the completed count of the report to halt at
};

void haltForever(int ready)
{
    const char byte = 'k';
    (void)::write(ready, &byte, 1);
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
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        try {
            auto store = std::make_shared<test::ScriptedStore>(SQLiteRecoveryVaultStore::open(applicationFolder));
            const auto halt = [&] { haltForever(ready[1]); };
            if (interruption.arrangeStore)
                interruption.arrangeStore(*store, halt);
            VerifiedDeletionCleanupService service(store, std::make_shared<test::ScriptedPreflight>(),
                                                   [] { return QDateTime::currentDateTimeUtc(); }, {},
                                                   fixture.roots.access());
            service.execute(fixture.transaction.id, fixture.items, [&](const CleanupExecutionProgress& progress) {
                if (progress.completedItemCount == interruption.haltAtReport)
                    halt();
            });
        } catch (...) {
        }
        ::_exit(2); // never halted: the parent sees no byte
    }
    ::close(ready[1]);
    char byte = 0;
    const ssize_t got = ::read(ready[0], &byte, 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(got, 1) << "the child finished before it could be interrupted";
    ASSERT_TRUE(WIFSIGNALED(status));
}

TEST(VerifiedDeletionInterruption, AKilledRunLeavesTheRecordsConsistentAndEveryFileAccountedFor)
{
    const auto isSecondItem = [](const RecoveryVaultItemRecord& item) {
        return item.originalRelativePath.endsWith(QStringLiteral("item-2.bin")) && item.restorationState == State::deleted;
    };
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
        EXPECT_EQ(store->transaction(fixture.transaction.id)->state, CleanupTransactionState::cleaning);
        const CleanupReceiptRecord receipt = *store->receipt(fixture.transaction.id);
        const std::vector<RecoveryVaultItemRecord> items = store->items(fixture.transaction.id);
        ASSERT_EQ(items.size(), 5u);
        qint64 deleted = 0;
        qint64 deletedBytes = 0;
        for (const RecoveryVaultItemRecord& item : items) {
            SCOPED_TRACE(item.originalRelativePath.toStdString());
            const QString original = fixture.home.filePath(item.originalRelativePath);
            const QString staged = original.section(QLatin1Char('/'), 0, -2) + QLatin1Char('/')
                + VerifiedDeletionCleanupService::stagingName(item.id);
            const bool inPlace = test::entryExists(original);
            const bool underStagingName = test::entryExists(staged);
            if (item.restorationState == State::deleted) {
                ++deleted;
                deletedBytes += item.allocatedSize;
                EXPECT_FALSE(inPlace);
            } else {
                EXPECT_EQ(item.restorationState, State::planned);
                EXPECT_NE(inPlace, underStagingName) << "a planned file is in exactly one place";
            }
        }
        EXPECT_EQ(receipt.processedItemCount, deleted);
        EXPECT_EQ(receipt.permanentBytes, deletedBytes);
        EXPECT_EQ(receipt.skippedItemCount + receipt.failedItemCount, 0);
        EXPECT_GE(deleted, 1);
    }
}

} // namespace
} // namespace corvane
