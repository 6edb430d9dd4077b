/*
 * Runs VerifiedDeletionCleanupService against real files in a temporary home and checks four
 * things together: the returned result, the stored records, the progress reports and what is left
 * on disk. A test adds files to a Harness, calls stage() to turn them into a planned transaction,
 * installs hooks on the preflight, the store or the stop query, and then calls run(). The hooks
 * fire inside the run, so a file can change between its check and its removal, or a write can be
 * refused midway. Trouble with one file is expected to end in a skipped or failed item, while a
 * plan mismatch, a refused write or a link on the path is expected to throw.
 */
#include "CleanupRunFixture.h"

#include "cleanup/execution/CleanupExecutionError.h"
#include "cleanup/execution/CleanupExecutionResult.h"
#include "cleanup/execution/VerifiedDeletionCleanupService.h"
#include "cleanup/recovery/RecoveryVaultValidationError.h"
#include "platform/sqlite/DatabaseError.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace corvane {
namespace {

using State = RecoveryVaultItemState;

// These five texts are compared for exact equality with the status messages the service stores, so
// a change of wording there has to be made here too.
const QString changedAfterScan = QStringLiteral("This file changed after the scan and was skipped.");
const QString changedBeforeRemoval = QStringLiteral("The item changed right before removal and was left alone.");
const QString leftoverInTheWay = QStringLiteral("A leftover from an earlier cleanup is in the way.");
const QString deletedText = QStringLiteral("Deleted. This file rebuilds on its own.");
const QString stoppedText = QStringLiteral("Cleanup stopped before this item.");

// Adds to the shared fixture what this service needs: a scripted preflight, a counted stop query
// and paths to staged files. The lambdas it hands out capture this, so a harness must outlive the
// service built from it.
struct Harness : test::CleanupRunFixture {
    // Shared with the service, so a test can still set hooks and read checkCount through its own
    // pointer.
    std::shared_ptr<test::ScriptedPreflight> preflight = std::make_shared<test::ScriptedPreflight>();
    int stopQueries = 0;
    // The default lets a run go to its end; a test replaces it to ask for a stop.
    std::function<bool()> stopWhen = [] { return false; };

    // Builds a new service on each call from the harness's current store and preflight. The clock
    // lambda reads now when it is called, so the times in records can be compared with harness.now
    // exactly.
    VerifiedDeletionCleanupService service()
    {
        return VerifiedDeletionCleanupService(
            store, preflight, [this] { return now; },
            [this] {
                // Counts the query before answering it, so tests can check how often the service
                // asks as well as what it does with the answer. stopWhen is looked up at each
                // query and may be replaced after the service is built.
                ++stopQueries;
                return stopWhen();
            },
            roots.access());
    }

    // Passes items and transaction as they stand at the call, which lets a test alter them after
    // stage() to make them disagree with the stored plan. Errors from execute() reach the caller.
    CleanupExecutionResult run() { return service().execute(transaction.id, items, progress()); }

    QString pathOf(const QString& relative) const { return home.filePath(relative); }
    // Needs stage() to have run, because the name is derived from the id of the stored item.
    QString stagingPathOf(const QString& relative)
    {
        // Drops the last path component: for Caches/b/middle.bin the folder is Caches/b under
        // home, so the staged entry sits beside the file it replaces.
        const QString folder = pathOf(relative).section(QLatin1Char('/'), 0, -2);
        return folder + QLatin1Char('/') + VerifiedDeletionCleanupService::stagingName(storedItem(relative).id);
    }
    bool hasStagedEntries() const
    {
        // The staging name begins with a dot, so without QDir::Hidden such entries would be left
        // out on Unix systems.
        const QStringList found = QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        return std::any_of(found.begin(), found.end(),
                           [](const QString& name) { return name.startsWith(".lumenfold-removing-"); });
    }
};

TEST(VerifiedDeletionCleanupService, DeletesEveryPlannedFileAndKeepsTheReceiptsTotals)
{
    Harness harness;
    // The three files differ in length (5000 bytes, one byte and the fixture's default content),
    // so the totals cannot match by counting files alone.
    harness.addFile(QStringLiteral("Caches/a.bin"), QByteArray(5000, 'a'));
    harness.addFile(QStringLiteral("Caches/b.bin"), "b");
    harness.addFile(QStringLiteral("Caches/c.bin"));
    harness.stage();
    // The expected total is summed from the recorded allocated sizes, not from content lengths, so
    // the test holds whatever block size the file system uses.
    qint64 allocated = 0;
    for (const FileInventoryRecord& record : harness.records)
        allocated += record.allocatedSize;

    const CleanupExecutionResult result = harness.run();

    EXPECT_EQ(result.transaction.state, CleanupTransactionState::completed);
    EXPECT_EQ(result.transaction.completedAt, harness.now);
    EXPECT_EQ(result.receipt.completedAt, harness.now);
    EXPECT_EQ(result.receipt.processedItemCount, 3);
    EXPECT_EQ(result.receipt.verifiedReclaimedBytes, allocated);
    // Direct deletion leaves nothing to restore, so the whole sum counts as permanent and the
    // recoverable part stays zero.
    EXPECT_EQ(result.receipt.permanentBytes, allocated);
    EXPECT_EQ(result.receipt.recoverableBytes, 0);
    ASSERT_EQ(result.items.size(), 3u);
    for (const RecoveryVaultItemRecord& item : result.items) {
        EXPECT_EQ(item.restorationState, State::deleted);
        EXPECT_EQ(item.statusMessage, deletedText);
        EXPECT_EQ(item.removalDate, harness.now);
        EXPECT_FALSE(test::entryExists(harness.pathOf(item.originalRelativePath)));
    }
    // Hidden entries are listed as well, so a file left under its staging name would make this
    // fail even though the original path is gone.
    EXPECT_FALSE(QDir(harness.pathOf(QStringLiteral("Caches")))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                     .size());
    // The returned record could be right while the stored one is not, so the state is also read
    // from the wrapped store.
    EXPECT_EQ(harness.store->inner->transaction(harness.transaction.id)->state, CleanupTransactionState::completed);

    // One report before the first item and one after each, naming the next; no stop query after the last.
    ASSERT_EQ(harness.reports.size(), 4u);
    // Report 0 names a.bin, report 1 names b.bin, report 2 names c.bin, and report 3 has nothing
    // left to name.
    const std::vector<std::optional<QString>> names{QStringLiteral("a.bin"), QStringLiteral("b.bin"),
                                                    QStringLiteral("c.bin"), std::nullopt};
    for (std::size_t index = 0; index < harness.reports.size(); ++index) {
        EXPECT_EQ(harness.reports[index].completedItemCount, static_cast<qint64>(index));
        EXPECT_EQ(harness.reports[index].totalItemCount, 3);
        EXPECT_EQ(harness.reports[index].currentItemName, names[index]);
    }
    // Three items have two gaps between them, and the service asks once in each gap.
    EXPECT_EQ(harness.stopQueries, 2);
}

// With nothing to delete, the first report is also the last: zero of zero and no current name.
// There is no gap between items, so the stop query is not used.
TEST(VerifiedDeletionCleanupService, AnEmptyPlanCompletesWithOneReport)
{
    Harness harness;
    harness.stage();
    const CleanupExecutionResult result = harness.run();
    EXPECT_EQ(result.transaction.state, CleanupTransactionState::completed);
    EXPECT_TRUE(result.items.empty());
    ASSERT_EQ(harness.reports.size(), 1u);
    EXPECT_EQ(harness.reports[0].totalItemCount, 0);
    EXPECT_EQ(harness.reports[0].currentItemName, std::nullopt);
    EXPECT_EQ(harness.stopQueries, 0);
}

// The middle item meets trouble; the run records it and still deletes the items around it.
struct ItemCase {
    // Shown through SCOPED_TRACE, so a failed expectation tells which case it belongs to.
    const char* name;
    std::function<void(Harness&, const QString& target)> arrange; // before the run
    // Called from inside the run, after the target has been checked and before it is removed; it
    // is not called for the neighbouring items.
    std::function<void(Harness&, const QString& target)> afterPreflight;
    State state;
    QString message;
    // Extra checks on what remains on disk; left empty where the common checks are enough.
    std::function<void(Harness&, const QString& target)> verify;
};

// Throws when the byte cannot be written, because an unchanged file would be deleted normally and
// the case would then test something else.
void appendByte(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::Append) || file.write("x") != 1)
        throw std::runtime_error("append failed");
}

TEST(VerifiedDeletionCleanupService, AnItemThatCannotBeDeletedGetsItsOwnOutcomeAndTheRunGoesOn)
{
    const QString skippedDuringPreflight = QStringLiteral("This item was skipped during preflight.");
    const QString conflict = QStringLiteral("A conflicting application is running.");
    // Makes an arrange step that scripts the target's preflight report. The checks are captured by
    // value because the returned lambda runs long after the argument is gone.
    const auto report = [](std::vector<PreflightCheck> checks) {
        return [checks](Harness& harness, const QString& target) {
            // Reports are keyed by the scan identifier without braces, a colon and the relative
            // path, for example <scan id>:Caches/b/middle.bin. With another key the scripted
            // report would not apply to the target.
            const QString id = harness.scanIdentifier.toString(QUuid::WithoutBraces) + QLatin1Char(':') + target;
            harness.preflight->reports.insert(
                id,
                CleanupPreflightReport{
                    id, std::nullopt, std::nullopt, {}, QList<PreflightCheck>(checks.begin(), checks.end())});
        };
    };
    // A target that is gone counts as skipped, while a different entry at its path or a blocked
    // staging name counts as failed. Among scripted checks the first failed one picks the message:
    // size followed by conflict gives the changed-after-scan text, and conflict alone gives its
    // own text. A report with no checks at all does not count as a pass; the item is skipped.
    const std::vector<ItemCase> cases{
        {"one byte larger after its preflight",
         {},
         [](Harness& harness, const QString& target) { appendByte(harness.pathOf(target)); },
         State::failed,
         changedBeforeRemoval,
         [](Harness& harness, const QString& target) { EXPECT_EQ(QFileInfo(harness.pathOf(target)).size(), 11); }},
        {"a leftover under the staging name",
         [](Harness& harness, const QString& target) {
             // The arrange step runs after stage(), so the item already has the id that this name
             // is built from.
             QFile leftover(harness.stagingPathOf(target));
             // A failed ASSERT returns from this lambda only; the surrounding test carries on with
             // the run and its other checks.
             ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
             leftover.write("earlier");
         },
         {},
         State::failed,
         leftoverInTheWay,
         [](Harness& harness, const QString& target) {
             EXPECT_TRUE(test::entryExists(harness.pathOf(target)));
             QFile leftover(harness.stagingPathOf(target));
             ASSERT_TRUE(leftover.open(QIODevice::ReadOnly));
             // The older entry has to keep its content: the service may neither overwrite it nor
             // clear it away to make room.
             EXPECT_EQ(leftover.readAll(), "earlier");
         }},
        {"vanished after its preflight",
         {},
         [](Harness& harness, const QString& target) { QFile::remove(harness.pathOf(target)); },
         State::skipped,
         changedAfterScan,
         {}},
        {"its folder vanished after its preflight",
         {},
         [](Harness& harness, const QString& target) {
             // Removes Caches/b with the target inside it. The neighbours live directly in Caches
             // and are not affected.
             QDir(harness.pathOf(target).section(QLatin1Char('/'), 0, -2)).removeRecursively();
         },
         State::skipped,
         changedAfterScan,
         {}},
        {"replaced by another file of the same size",
         {},
         [](Harness& harness, const QString& target) {
             const QString path = harness.pathOf(target);
             // Ten bytes again, so the size still matches and the change can only be noticed by
             // something other than length.
             harness.home.writeFile(target + QStringLiteral(".new"), "ABCDEFGHIJ");
             // QFile::rename refuses to replace an existing file, so the test helper is used to
             // put the new file over the old one in one step.
             test::renamePath(path + QStringLiteral(".new"), path);
         },
         State::failed,
         changedBeforeRemoval,
         [](Harness& harness, const QString& target) {
             QFile file(harness.pathOf(target));
             ASSERT_TRUE(file.open(QIODevice::ReadOnly));
             EXPECT_EQ(file.readAll(), "ABCDEFGHIJ");
         }},
        {"a folder in its place",
         {},
         [](Harness& harness, const QString& target) {
             // The file has to go first, since a folder cannot be created under a name that is
             // still taken.
             QFile::remove(harness.pathOf(target));
             harness.home.makeDirectory(target);
         },
         State::failed,
         changedBeforeRemoval,
         [](Harness& harness, const QString& target) { EXPECT_TRUE(QFileInfo(harness.pathOf(target)).isDir()); }},
        {"a size check failed before a conflict",
         report({PreflightCheck::failed(PreflightCheckKind::size, QStringLiteral("size")),
                 PreflightCheck::failed(PreflightCheckKind::processConflict, conflict)}),
         {},
         State::skipped,
         changedAfterScan,
         {}},
        {"a conflict failed first",
         report({PreflightCheck::failed(PreflightCheckKind::processConflict, conflict)}),
         {},
         State::skipped,
         conflict,
         {}},
        {"a report without checks", report({}), {}, State::skipped, skippedDuringPreflight, {}},
    };

    for (const ItemCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Harness harness;
        // Placed in a folder of its own so that one case can remove that folder without touching
        // a.bin or c.bin.
        const QString target = QStringLiteral("Caches/b/middle.bin");
        harness.addFile(QStringLiteral("Caches/a.bin"));
        harness.addFile(target);
        harness.addFile(QStringLiteral("Caches/c.bin"));
        harness.stage();
        // Has to come after stage(), because some steps need the stored item's id.
        if (testCase.arrange)
            testCase.arrange(harness, target);
        if (testCase.afterPreflight) {
            // The hook holds references to testCase, harness and target, which all live until the
            // end of this loop pass, longer than the run that calls it.
            harness.preflight->afterCheck = [&](const FileInventoryRecord& record) {
                if (record.relativePath == target)
                    testCase.afterPreflight(harness, target);
            };
        }

        const CleanupExecutionResult result = harness.run();

        EXPECT_EQ(result.transaction.state, CleanupTransactionState::completed);
        // Read back from the store, so the outcome is known to be recorded and not just returned.
        const RecoveryVaultItemRecord item = harness.storedItem(target);
        EXPECT_EQ(item.restorationState, testCase.state);
        EXPECT_EQ(item.statusMessage, testCase.message);
        // No removal took place, so no removal date may be recorded, whether the item failed or
        // was skipped.
        EXPECT_EQ(item.removalDate, std::nullopt);
        // Processed counts the deleted neighbours only; the middle item appears in the failed or
        // the skipped count instead.
        EXPECT_EQ(result.receipt.processedItemCount, 2);
        EXPECT_EQ(result.receipt.failedItemCount, testCase.state == State::failed ? 1 : 0);
        EXPECT_EQ(result.receipt.skippedItemCount, testCase.state == State::skipped ? 1 : 0);
        // Records 0 and 2 are a.bin and c.bin. The middle file's size must not be claimed as
        // reclaimed space.
        EXPECT_EQ(result.receipt.permanentBytes, harness.records[0].allocatedSize + harness.records[2].allocatedSize);
        EXPECT_FALSE(test::entryExists(harness.pathOf(QStringLiteral("Caches/a.bin"))));
        EXPECT_FALSE(test::entryExists(harness.pathOf(QStringLiteral("Caches/c.bin"))));
        if (testCase.verify)
            testCase.verify(harness, target);
    }
}

TEST(VerifiedDeletionCleanupService, StopDuringTheSecondOfFiveSkipsTheRestAndCompletes)
{
    Harness harness;
    for (int index = 1; index <= 5; ++index)
        harness.addFile(QStringLiteral("Caches/item-%1.bin").arg(index));
    harness.stage();
    bool stopRequested = false;
    // The request arrives while item 2 is being handled. The stop query is asked between items, so
    // item 2 is still deleted and items 3 to 5 are not started.
    harness.preflight->afterCheck = [&](const FileInventoryRecord& record) {
        if (record.relativePath.endsWith(QStringLiteral("item-2.bin")))
            stopRequested = true;
    };
    harness.stopWhen = [&] { return stopRequested; };

    const CleanupExecutionResult result = harness.run();

    EXPECT_EQ(result.transaction.state, CleanupTransactionState::completed);
    ASSERT_EQ(result.items.size(), 5u);
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        const RecoveryVaultItemRecord& item = result.items[static_cast<std::size_t>(index)];
        // Indexes 0 and 1 are item-1 and item-2; from index 2 on, the items are skipped and their
        // files stay.
        EXPECT_EQ(item.restorationState, index < 2 ? State::deleted : State::skipped);
        if (index >= 2) {
            EXPECT_EQ(item.statusMessage, stoppedText);
            EXPECT_TRUE(test::entryExists(harness.pathOf(item.originalRelativePath)));
        }
    }
    EXPECT_EQ(result.receipt.processedItemCount, 2);
    EXPECT_EQ(result.receipt.skippedItemCount, 3);
    // Items dropped by the stop do not go through the preflight.
    EXPECT_EQ(harness.preflight->checkCount, 2);
    ASSERT_FALSE(harness.reports.empty());
    // Completed counts skipped items too, so a stopped run still ends its progress at five of
    // five, while the receipt shows two processed and three skipped.
    EXPECT_EQ(harness.reports.back().completedItemCount, 5);
    EXPECT_EQ(harness.reports.back().totalItemCount, 5);
    EXPECT_EQ(harness.reports.back().currentItemName, std::nullopt);
}

TEST(VerifiedDeletionCleanupService, ARefusedDeletionRecordPutsTheFileBackAndFailsTheRun)
{
    Harness harness;
    harness.addFile(QStringLiteral("Caches/a.bin"));
    harness.addFile(QStringLiteral("Caches/b.bin"));
    harness.stage();
    // Refuses one write only, the one recording b.bin as deleted. The record of a.bin and the
    // closing write of the failed transaction still go through, and the checks below depend on
    // that.
    harness.store->beforeItemWrite = [](const RecoveryVaultItemRecord& item) {
        if (item.originalRelativePath.endsWith(QStringLiteral("b.bin")) && item.restorationState == State::deleted)
            throw DatabaseError(QStringLiteral("write"), QStringLiteral("disk I/O error"));
    };

    EXPECT_THROW(harness.run(), DatabaseError);

    EXPECT_FALSE(test::entryExists(harness.pathOf(QStringLiteral("Caches/a.bin"))));
    // An item whose deletion cannot be recorded must not be lost: its file is back under its own
    // name and its record still says planned.
    EXPECT_TRUE(test::entryExists(harness.pathOf(QStringLiteral("Caches/b.bin"))));
    EXPECT_FALSE(harness.hasStagedEntries());
    EXPECT_EQ(harness.storedItem(QStringLiteral("Caches/b.bin")).restorationState, State::planned);
    EXPECT_EQ(harness.storedItem(QStringLiteral("Caches/a.bin")).restorationState, State::deleted);
    const std::optional<CleanupTransactionRecord> stored = harness.store->inner->transaction(harness.transaction.id);
    EXPECT_EQ(stored->state, CleanupTransactionState::failed);
    // A failed run is closed as well, so both the transaction and its receipt carry a completion
    // time.
    EXPECT_EQ(stored->completedAt, harness.now);
    EXPECT_EQ(harness.store->inner->receipt(harness.transaction.id)->completedAt, harness.now);
}

// Seven items are written as one, then two, then four: a run ending inside the last group
// leaves each item either recorded as deleted and gone, or planned and in its place.
TEST(VerifiedDeletionCleanupService, OutcomesAreWrittenInGrowingGroupsAndAnEndInsideOneKeepsEveryItemAccountedFor)
{
    // One run of seven items, described by how it is disturbed and how many items count as deleted
    // afterwards.
    struct GroupCase {
        const char* name;
        std::function<void(Harness&)> arrange;
        int deleted; // the first this many items; the rest stay planned
        std::function<void(Harness&)> expectFailure; // empty: the run completes
    };
    // Item 5 is the second of the last group, items 4 to 7. Refusing it therefore also tests that
    // item 4, which comes earlier in the same group, is not left recorded as deleted.
    const auto isFifth = [](const RecoveryVaultItemRecord& item) {
        return item.originalRelativePath.endsWith(QStringLiteral("item-5.bin"))
            && item.restorationState == State::deleted;
    };
    // A refused write undoes the whole last group, which leaves 1 + 2 = 3 deleted. A plan mismatch
    // at items[5], the sixth item, comes after items 4 and 5 were handled; those two are still
    // written, which leaves 5 deleted and items 6 and 7 planned.
    const std::vector<GroupCase> cases{
        {"every group is written", {}, 7, {}},
        {"the store refuses the last group",
         [&](Harness& harness) {
             harness.store->beforeItemWrite = [&](const RecoveryVaultItemRecord& item) {
                 if (isFifth(item))
                     throw DatabaseError(QStringLiteral("write"), QStringLiteral("disk I/O error"));
             };
         },
         3, [](Harness& harness) { EXPECT_THROW(harness.run(), DatabaseError); }},
        {"an item inside the last group no longer matches its plan",
         [](Harness& harness) { harness.items[5].record.allocatedSize += 4096; }, 5,
         [](Harness& harness) {
             // A try block is used instead of EXPECT_THROW because the error's case has to be
             // checked as well as its type.
             try {
                 harness.run();
                 FAIL() << "the run went on";
             } catch (const CleanupExecutionError& error) {
                 EXPECT_EQ(error.errorCase(), CleanupExecutionError::Case::itemSetMismatch);
             }
         }},
    };
    for (const GroupCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Harness harness;
        for (int index = 1; index <= 7; ++index)
            harness.addFile(QStringLiteral("Caches/item-%1.bin").arg(index));
        harness.stage();
        if (testCase.arrange)
            testCase.arrange(harness);

        // The expectFailure function calls run() itself, so the run is started here only for cases
        // without one.
        if (testCase.expectFailure) {
            testCase.expectFailure(harness);
            EXPECT_EQ(harness.store->inner->transaction(harness.transaction.id)->state,
                      CleanupTransactionState::failed);
        } else {
            const CleanupExecutionResult result = harness.run();
            EXPECT_EQ(result.transaction.state, CleanupTransactionState::completed);
            // Three groups are written but two are counted: the first holds a single item and does
            // not count as a group write.
            EXPECT_EQ(harness.store->groupWrites, 2);
        }

        EXPECT_FALSE(harness.hasStagedEntries());
        // Files are staged beside their originals, so Caches itself has to be searched for names
        // with the staging prefix.
        EXPECT_TRUE(QDir(harness.pathOf(QStringLiteral("Caches")))
                        .entryList({QStringLiteral(".lumenfold-removing-*")}, QDir::AllEntries | QDir::Hidden)
                        .isEmpty());
        qint64 deletedBytes = 0;
        for (int index = 1; index <= 7; ++index) {
            SCOPED_TRACE(index);
            const QString relative = QStringLiteral("Caches/item-%1.bin").arg(index);
            const RecoveryVaultItemRecord item = harness.storedItem(relative);
            const bool deleted = index <= testCase.deleted;
            EXPECT_EQ(item.restorationState, deleted ? State::deleted : State::planned);
            // Exactly one of the two may be true: a file is either deleted or still there,
            // matching its record.
            EXPECT_NE(test::entryExists(harness.pathOf(relative)), deleted);
            if (deleted)
                deletedBytes += item.allocatedSize;
        }
        const CleanupReceiptRecord receipt = *harness.store->inner->receipt(harness.transaction.id);
        EXPECT_EQ(receipt.processedItemCount, testCase.deleted);
        EXPECT_EQ(receipt.permanentBytes, deletedBytes);

        // Each report follows its item's written outcome, in order, with the counts as they
        // stood after it.
        ASSERT_EQ(harness.reports.size(), static_cast<std::size_t>(testCase.deleted) + 1);
        for (std::size_t index = 0; index < harness.reports.size(); ++index) {
            EXPECT_EQ(harness.reports[index].completedItemCount, static_cast<qint64>(index));
            // The two counts are equal here because no item in these cases is skipped or failed.
            EXPECT_EQ(harness.reports[index].processedItemCount, static_cast<qint64>(index));
        }
    }
}

// Differs from a folder that merely vanished, which skips the item: here the path still leads to a
// file, but through a link out of the root, and the run has to end.
TEST(VerifiedDeletionCleanupService, ALinkSwappedInOnTheWayFailsTheRunAndTouchesNothingOutside)
{
    Harness harness;
    test::TemporaryDirectory elsewhere;
    // Has the same folder and file name as the planned item, so following the link would find a
    // file to delete.
    const QString outside = elsewhere.writeFile(QStringLiteral("deep/keep.bin"), "0123456789");
    harness.addFile(QStringLiteral("Caches/a.bin"));
    harness.addFile(QStringLiteral("Caches/deep/keep.bin"));
    harness.stage();
    harness.preflight->afterCheck = [&](const FileInventoryRecord& record) {
        if (record.relativePath != QStringLiteral("Caches/deep/keep.bin"))
            return;
        // The real folder is removed first to free its name for the link. This happens after the
        // item's preflight, so the check has already seen the ordinary folder.
        QDir(harness.pathOf(QStringLiteral("Caches/deep"))).removeRecursively();
        test::makeLink(harness.pathOf(QStringLiteral("Caches/deep")), elsewhere.filePath(QStringLiteral("deep")));
    };

    try {
        harness.run();
        FAIL() << "the run went on";
    } catch (const RecoveryVaultValidationError& error) {
        EXPECT_EQ(error.errorCase(), RecoveryVaultValidationError::Case::invalidRelativePath);
    }
    EXPECT_TRUE(test::entryExists(outside));
    EXPECT_EQ(harness.storedItem(QStringLiteral("Caches/a.bin")).restorationState, State::deleted);
    // The item stays planned, since no outcome was reached for it before the run ended.
    EXPECT_EQ(harness.storedItem(QStringLiteral("Caches/deep/keep.bin")).restorationState, State::planned);
    EXPECT_EQ(harness.store->inner->transaction(harness.transaction.id)->state, CleanupTransactionState::failed);
}

// A difference in an item's recorded data is found when the run gets to that item, not before it
// starts, so earlier items are already deleted and stay so.
TEST(VerifiedDeletionCleanupService, AnItemThatNoLongerMatchesItsPlanFailsTheRunWhenReached)
{
    Harness harness;
    harness.addFile(QStringLiteral("Caches/a.bin"));
    harness.addFile(QStringLiteral("Caches/b.bin"));
    harness.stage();
    // Altered after stage(), so the item passed to the run disagrees with the one that was stored.
    harness.items[1].record.allocatedSize += 4096;

    try {
        harness.run();
        FAIL() << "the run went on";
    } catch (const CleanupExecutionError& error) {
        EXPECT_EQ(error.errorCase(), CleanupExecutionError::Case::itemSetMismatch);
    }
    EXPECT_EQ(harness.storedItem(QStringLiteral("Caches/a.bin")).restorationState, State::deleted);
    EXPECT_TRUE(test::entryExists(harness.pathOf(QStringLiteral("Caches/b.bin"))));
    EXPECT_EQ(harness.store->inner->transaction(harness.transaction.id)->state, CleanupTransactionState::failed);
}

// These mismatches concern the plan as a whole, its roots or its transaction, and are found before
// the first write, in contrast to a changed size inside one item.
TEST(VerifiedDeletionCleanupService, APlanThatDoesNotMatchIsRefusedBeforeAnythingIsWritten)
{
    struct PlanCase {
        const char* name;
        std::function<void(Harness&)> change;
        CleanupExecutionError::Case expected;
    };
    // Copying item 0 over item 1 keeps the number of items at two, so comparing counts would not
    // reveal it. The other root points at the same home folder and is still refused, so an equal
    // path is not enough.
    const std::vector<PlanCase> cases{
        {"two items with one record id", [](Harness& harness) { harness.items[1] = harness.items[0]; },
         CleanupExecutionError::Case::itemSetMismatch},
        {"an item left out", [](Harness& harness) { harness.items.pop_back(); },
         CleanupExecutionError::Case::itemSetMismatch},
        {"a root other than its record's",
         [](Harness& harness) { harness.items[0].authorizedRoot = harness.roots.addRoot(harness.home.path()); },
         CleanupExecutionError::Case::itemSetMismatch},
        {"a transaction already cleaning",
         [](Harness& harness) {
             // Gives the transaction the look of an earlier run that has skipped a.bin. The
             // receipt's skipped count is raised along with the item so that the two agree.
             RecoveryVaultItemRecord item = harness.storedItem(QStringLiteral("Caches/a.bin"));
             item.restorationState = State::skipped;
             CleanupReceiptRecord receipt = *harness.store->inner->receipt(harness.transaction.id);
             ++receipt.skippedItemCount;
             // Only a cleaning transaction's items may change; write it as a run would have.
             CleanupTransactionRecord cleaning = harness.transaction;
             cleaning.state = CleanupTransactionState::cleaning;
             // The transaction has to be written as cleaning first, or the item update after it
             // would not be accepted.
             harness.store->inner->updateTransaction(cleaning, receipt);
             harness.store->inner->updateItem(item, receipt);
         },
         CleanupExecutionError::Case::invalidTransactionState},
        {"an unknown transaction", [](Harness& harness) { harness.transaction.id = QUuid::createUuid(); },
         CleanupExecutionError::Case::transactionUnavailable},
    };
    for (const PlanCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Harness harness;
        harness.addFile(QStringLiteral("Caches/a.bin"));
        harness.addFile(QStringLiteral("Caches/b.bin"));
        harness.stage();
        testCase.change(harness);
        int writes = 0;
        // Installed after change(), so writes made while preparing the case are not counted and
        // any write seen belongs to the run.
        harness.store->beforeTransactionWrite = [&](const CleanupTransactionRecord&) { ++writes; };
        harness.store->beforeItemWrite = [&](const RecoveryVaultItemRecord&) { ++writes; };
        try {
            harness.run();
            FAIL() << "the run started";
        } catch (const CleanupExecutionError& error) {
            EXPECT_EQ(error.errorCase(), testCase.expected);
        }
        EXPECT_EQ(writes, 0);
        EXPECT_TRUE(harness.reports.empty());
        // The refusal also comes before the first report and before any file is checked.
        EXPECT_EQ(harness.preflight->checkCount, 0);
        EXPECT_TRUE(test::entryExists(harness.pathOf(QStringLiteral("Caches/a.bin"))));
    }
}

TEST(VerifiedDeletionCleanupService, ACompletedRunWhoseItemsCannotBeReadBackStillReportsItsResult)
{
    Harness harness;
    harness.addFile(QStringLiteral("Caches/a.bin"));
    harness.addFile(QStringLiteral("Caches/b.bin"));
    harness.stage();
    // The first read of the items takes place before the deletions and must succeed. The second is
    // the one that reads them back after the run, and failing it must not turn a completed cleanup
    // into an error.
    harness.store->beforeItemsRead = [](int read) {
        if (read == 2)
            throw DatabaseError(QStringLiteral("read"), QStringLiteral("database disk image is malformed"));
    };

    const CleanupExecutionResult result = harness.run();

    EXPECT_EQ(result.transaction.state, CleanupTransactionState::completed);
    ASSERT_EQ(result.items.size(), 2u);
    for (const RecoveryVaultItemRecord& item : result.items)
        EXPECT_EQ(item.restorationState, State::deleted);
    // Clears the failing hook before the stored items are fetched for comparison.
    harness.store->beforeItemsRead = {};
    // Compares whole records, so the result returned without the second read has to match what was
    // stored, not just in state.
    EXPECT_EQ(result.items, harness.store->inner->items(harness.transaction.id));
}

TEST(VerifiedDeletionCleanupService, GrantsAreResolvedOnceBeforeTheRunAndGivenBackAfterEachItem)
{
    Harness harness;
    harness.root.requiresSecurityScopedAccess = true;
    for (int index = 0; index < 3; ++index)
        harness.addFile(QStringLiteral("Caches/item-%1.bin").arg(index));
    harness.stage();
    harness.run();
    // One resolution before the run, then one per item; every one of them given back.
    EXPECT_EQ(harness.roots.resolveCount, 4);
    // Equal to resolveCount: an access that was not given back would leave this number lower.
    EXPECT_EQ(harness.roots.stopCount, 4);
}

// Pins the exact format: a leading dot, the prefix, then the identifier in upper case without
// braces. QUuid::toString gives lower case by default, so the conversion matters. The searches for
// staged entries in these tests rely on the same prefix.
TEST(VerifiedDeletionCleanupService, StagingNamesAreTheItemsUpperCaseIdentifier)
{
    const QUuid id = QUuid::fromString(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}"));
    EXPECT_EQ(VerifiedDeletionCleanupService::stagingName(id),
              QStringLiteral(".lumenfold-removing-0F8FAD5B-D9CB-469F-A165-70867728950E"));
}

} // namespace
} // namespace corvane
