/*
 * Runs the service that moves files into a Recovery Vault on real files in a temporary folder,
 * then compares the disk, the stored records and the receipt. A test adds files, calls stage,
 * alters one condition and runs the harness; the preflight's afterCheck hook lets it change a file
 * between that item's check and its move. Three outcomes are kept apart: a refusal before anything
 * is written, an item that fails or is skipped while the run completes, and an error that ends the
 * run as failed. The last tests cover the digest and volume helpers on their own.
 */
#include "CleanupRunFixture.h"

#include "cleanup/execution/CleanupExecutionError.h"
#include "cleanup/execution/CleanupExecutionResult.h"
#include "cleanup/execution/Sha256OfFile.h"
#include "cleanup/execution/TemporaryDirectoryCleanupService.h"
#include "cleanup/execution/VolumeIdentifierString.h"
#include "cleanup/recovery/RecoveryVaultValidationError.h"
#include "cleanup/removal/FileReadError.h"
#include "platform/sqlite/DatabaseError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace corvane {
namespace {

using State = RecoveryVaultItemState;

// The service's sentences are written out here and not taken from its code, so a change of wording
// shows up as a failing test.
const QString storedText = QStringLiteral("Stored in the Recovery Vault.");
const QString notVerifiedText = QStringLiteral("The Recovery Vault copy could not be verified.");
const QString destinationTakenText = QStringLiteral("The Recovery Vault destination already exists.");
const QString changedAfterScanText = QStringLiteral("This file changed after the scan and was skipped.");
const QString unsafeLocationText = QStringLiteral("This cleanup executor is restricted to temporary test directories.");
const QString vaultUnavailableText = QStringLiteral("The temporary Recovery Vault is unavailable.");

// Throws where an ASSERT would not compile, since this function returns a value, and an unreadable
// file can therefore not pass for an empty one.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("read failed");
    return file.readAll();
}

// Keeps the same file and inode and changes only its length and contents. The byte reaches the
// disk when the QFile closes at the end of the function.
void appendOneByte(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::Append) || file.write("!") != 1)
        throw std::runtime_error("append failed");
}

// Adds the vault, the scripted preflight and the service to the shared run fixture. Its fields may
// be changed until run is called, because the service is built from them only then.
struct TemporaryCleanupHarness : test::CleanupRunFixture {
    std::shared_ptr<test::ScriptedPreflight> preflight = std::make_shared<test::ScriptedPreflight>();
    // Lies below the fixture's home folder and is not created here. The base class is built first,
    // so home is ready when this initialiser runs.
    QString vaultRoot = home.filePath(QStringLiteral("Vault"));
    QString temporaryFolder; // empty: the system's

    // The clock reads now through this at the moment it is asked, so the harness has to outlive
    // the service and stay where it is in memory.
    TemporaryDirectoryCleanupService service()
    {
        return TemporaryDirectoryCleanupService(
            store, preflight, vaultRoot, [this] { return now; }, {}, roots.access(), temporaryFolder);
    }

    // Needs stage to have been called, which stores the transaction the service is asked to
    // execute.
    CleanupExecutionResult run() { return service().execute(transaction.id, items, progress()); }

    // Runs, expecting the call to fail with `T`; gives the error's sentence.
    template <typename T>
    QString failure()
    {
        // Only the type asked for is caught, so a run that fails for another reason ends the test
        // with that exception. A run that succeeds is reported as a failure here, and the caller
        // goes on to its remaining checks.
        try {
            run();
        } catch (const T& error) {
            return error.description();
        }
        ADD_FAILURE() << "the run did not fail as expected";
        return {};
    }

    QString pathOf(const QString& relative) const { return home.filePath(relative); }
    // The name of the copy is made from the item's id in the store, so this can be asked only once
    // the items are staged.
    QString copyPathOf(const QString& relative)
    {
        return vaultRoot + QLatin1Char('/')
            + TemporaryDirectoryCleanupService::vaultPath(transaction.id, storedItem(relative).id);
    }

    // Records a folder holding one file as a scan would record the folder itself.
    void addFolder(const QString& relative)
    {
        // Starts from the record of the inner file and rewrites it to describe the folder around
        // it. Identity and sizes are read from the folder on disk, so the item still matches what
        // is found there when its turn comes.
        FileInventoryRecord& record = addFile(relative + QStringLiteral("/inner.bin"));
        const test::FileFacts facts = test::factsOf(pathOf(relative));
        record.id = scanIdentifier.toString(QUuid::WithoutBraces) + QLatin1Char(':') + relative;
        record.relativePath = relative;
        record.displayName = relative.section(QLatin1Char('/'), -1);
        record.volumeIdentifier = facts.deviceText;
        record.fileResourceIdentifier = facts.inodeText;
        record.logicalSize = facts.logicalSize;
        record.allocatedSize = facts.allocatedSize;
    }

    // Nothing written: the transaction still awaits confirmation and every item is planned.
    void expectUntouchedStore()
    {
        // Reads from the inner store, past the hook that can make item writes fail.
        EXPECT_EQ(store->inner->transaction(transaction.id)->state, CleanupTransactionState::awaitingConfirmation);
        for (const RecoveryVaultItemRecord& item : store->inner->items(transaction.id))
            EXPECT_EQ(item.restorationState, State::planned);
    }
};

// The normal case, with every item vaulted. The three files hold 5000, 0 and 1 bytes, and for each
// one the stored record, the emptied old place and the copy are checked.
TEST(TemporaryDirectoryCleanupService, MovesEveryPassedFileIntoTheVaultWithItsChecksum)
{
    struct Case {
        QString relative;
        QByteArray contents;
    };
    // An empty file is stored too, with the digest of empty input.
    const std::vector<Case> cases = {
        {QStringLiteral("Caches/a.bin"), QByteArray(5000, 'a')},
        {QStringLiteral("Caches/deep/empty.bin"), QByteArray()},
        {QStringLiteral("Caches/c.bin"), QByteArray("c")},
    };
    TemporaryCleanupHarness harness;
    for (const Case& entry : cases)
        harness.addFile(entry.relative, entry.contents);
    harness.stage();
    qint64 allocated = 0;
    // The receipt counts the space taken on disk, not the length of the contents, so the expected
    // total adds up allocated sizes.
    for (const FileInventoryRecord& record : harness.records)
        allocated += record.allocatedSize;

    const CleanupExecutionResult result = harness.run();

    EXPECT_EQ(result.transaction.state, CleanupTransactionState::completed);
    EXPECT_EQ(result.receipt.processedItemCount, 3);
    EXPECT_EQ(result.receipt.verifiedReclaimedBytes, allocated);
    // A moved file can still be brought back, so its bytes count as recoverable as well as
    // reclaimed, and nothing counts as permanent.
    EXPECT_EQ(result.receipt.recoverableBytes, allocated);
    EXPECT_EQ(result.receipt.permanentBytes, 0);
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.relative.toStdString());
        const RecoveryVaultItemRecord item = harness.storedItem(entry.relative);
        EXPECT_EQ(item.restorationState, State::vaulted);
        EXPECT_EQ(item.statusMessage, storedText);
        EXPECT_EQ(item.removalDate, harness.now);
        // Transaction and item ids are written without braces and in capitals. On a file system
        // that tells case apart, a lower-case path would not find the copy.
        const QString expectedPath = item.transactionIdentifier.toString(QUuid::WithoutBraces).toUpper()
            + QLatin1Char('/') + item.id.toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(".vault");
        EXPECT_EQ(item.vaultRelativePath, expectedPath);
        // 36 characters for each of the two ids, one slash and six for ".vault": 36 + 1 + 36 + 6 =
        // 79.
        EXPECT_EQ(item.vaultRelativePath->size(), 79);
        // The record holds the raw digest bytes, not their hexadecimal text.
        EXPECT_EQ(item.checksum, QCryptographicHash::hash(entry.contents, QCryptographicHash::Sha256));
        EXPECT_FALSE(test::entryExists(harness.pathOf(entry.relative)));
        EXPECT_EQ(readAll(harness.copyPathOf(entry.relative)), entry.contents);
    }
}

TEST(TemporaryDirectoryCleanupService, RefusesAVaultThatIsNotStrictlyBelowTheTemporaryFolder)
{
    const QString temporary = QDir::tempPath();
    // The folder itself, the same with a trailing slash, a way out through "..", and a path
    // elsewhere. The first two are refused because the vault has to lie strictly below, and the
    // third would pass if only the start of the text were compared.
    const QStringList vaults = {
        temporary,
        temporary + QStringLiteral("/"),
        temporary + QStringLiteral("/.."),
        QStringLiteral("/corvane-vault-outside-the-temporary-folder"),
    };
    for (const QString& vault : vaults) {
        SCOPED_TRACE(vault.toStdString());
        TemporaryCleanupHarness harness;
        harness.addFile(QStringLiteral("Caches/a.bin"));
        harness.stage();
        // Set after staging, which works because the service takes its vault from the harness when
        // the run starts.
        harness.vaultRoot = vault;

        EXPECT_EQ(harness.failure<CleanupExecutionError>(), unsafeLocationText);

        harness.expectUntouchedStore();
        EXPECT_TRUE(test::entryExists(harness.pathOf(QStringLiteral("Caches/a.bin"))));
        // The service must not create the vault first and judge its place afterwards.
        EXPECT_FALSE(test::entryExists(QStringLiteral("/corvane-vault-outside-the-temporary-folder")));
    }
}

TEST(TemporaryDirectoryCleanupService, RefusesAVaultThatIsALinkOrNotAFolder)
{
    // A link whose target lies below the temporary folder passes the location test, since
    // links are resolved there, and is refused by the folder check.
    const std::vector<std::function<void(TemporaryCleanupHarness&)>> makeVault = {
        [](TemporaryCleanupHarness& harness) {
            // The real folder sits below the temporary folder as well, so its place gives no
            // reason to refuse; the link as such has to be noticed.
            harness.home.makeDirectory(QStringLiteral("RealVault"));
            test::makeLink(harness.vaultRoot, harness.home.filePath(QStringLiteral("RealVault")));
        },
        [](TemporaryCleanupHarness& harness) { harness.home.writeFile(QStringLiteral("Vault"), "not a folder"); },
    };
    for (std::size_t index = 0; index < makeVault.size(); ++index) {
        SCOPED_TRACE(index);
        TemporaryCleanupHarness harness;
        harness.addFile(QStringLiteral("Caches/a.bin"));
        harness.stage();
        makeVault[index](harness);

        // The sentence differs from the one for a wrong location, which shows that the second
        // check is the one that refused.
        EXPECT_EQ(harness.failure<CleanupExecutionError>(), vaultUnavailableText);

        harness.expectUntouchedStore();
        EXPECT_TRUE(test::entryExists(harness.pathOf(QStringLiteral("Caches/a.bin"))));
    }
}

TEST(TemporaryDirectoryCleanupService, RefusesTheRunWhenAnyItemsFolderIsNotBelowTheTemporaryFolder)
{
    // One folder is plainly outside. The other is the temporary folder itself, which is refused
    // too, because an item's folder has to lie strictly below it.
    const QStringList folders = {QStringLiteral("/usr"), QDir::tempPath()};
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        TemporaryCleanupHarness harness;
        harness.addFile(QStringLiteral("Caches/a.bin"));
        harness.addFile(QStringLiteral("Caches/b.bin"));
        harness.addFile(QStringLiteral("Caches/c.bin"));
        harness.stage();
        // Only the second item's grant leads out; its access is given back all the same.
        harness.items[1].authorizedRoot = harness.roots.addRoot(folder, true);

        EXPECT_EQ(harness.failure<CleanupExecutionError>(), unsafeLocationText);

        harness.expectUntouchedStore();
        EXPECT_EQ(harness.roots.stopCount, 1);
        // No preflight took place, not even for the first item, whose folder is acceptable: all
        // the folders are judged before work on any item begins.
        EXPECT_EQ(harness.preflight->checkCount, 0);
        for (const FileInventoryRecord& record : harness.records)
            EXPECT_TRUE(test::entryExists(harness.pathOf(record.relativePath)));
    }
}

// Both items can be moved, but their copies cannot be shown to be what was checked. The service
// has to undo the move, mark the item as failed without a checksum, and still handle the next one.
TEST(TemporaryDirectoryCleanupService, PutsBackACopyThatCannotBeProvenAndGoesOn)
{
    struct Case {
        const char* name;
        std::function<void(TemporaryCleanupHarness&)>
            arrange; // adds "Caches/item" and may change it after its preflight
    };
    // A folder can be renamed like a file, but it has no contents to digest. In the other case
    // "0123" becomes five bytes on the same inode, so a check of identity alone would not notice
    // the change.
    const std::vector<Case> cases = {
        {"a folder", [](TemporaryCleanupHarness& harness) { harness.addFolder(QStringLiteral("Caches/item")); }},
        {"a file that grew after its preflight",
         [](TemporaryCleanupHarness& harness) {
             harness.addFile(QStringLiteral("Caches/item"), "0123");
             // The hook runs after the preflight of every item, so it picks its target by path and
             // leaves next.bin alone.
             harness.preflight->afterCheck = [&harness](const FileInventoryRecord& record) {
                 if (record.relativePath == QStringLiteral("Caches/item"))
                     appendOneByte(harness.pathOf(record.relativePath));
             };
         }},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        TemporaryCleanupHarness harness;
        entry.arrange(harness);
        // Added after the item under test, so it is last among the records; the receipt check at
        // the end uses that.
        harness.addFile(QStringLiteral("Caches/next.bin"));
        harness.stage();

        const CleanupExecutionResult result = harness.run();

        EXPECT_EQ(result.transaction.state, CleanupTransactionState::completed);
        const RecoveryVaultItemRecord item = harness.storedItem(QStringLiteral("Caches/item"));
        EXPECT_EQ(item.restorationState, State::failed);
        EXPECT_EQ(item.statusMessage, notVerifiedText);
        EXPECT_FALSE(item.checksum.has_value());
        EXPECT_TRUE(test::entryExists(harness.pathOf(QStringLiteral("Caches/item"))));
        EXPECT_FALSE(test::entryExists(harness.copyPathOf(QStringLiteral("Caches/item"))));
        EXPECT_EQ(harness.storedItem(QStringLiteral("Caches/next.bin")).restorationState, State::vaulted);
        EXPECT_EQ(result.receipt.failedItemCount, 1);
        EXPECT_EQ(result.receipt.processedItemCount, 1);
        // Only the vaulted file counts. The size of the item that was put back must not appear as
        // recoverable.
        EXPECT_EQ(result.receipt.recoverableBytes, harness.records.back().allocatedSize);
    }
}

TEST(TemporaryDirectoryCleanupService, LeavesAnItemWhoseVaultPlaceIsTaken)
{
    TemporaryCleanupHarness harness;
    harness.addFile(QStringLiteral("Caches/a.bin"), "mine");
    harness.stage();
    // Asked from the same function the service uses, so the file made here stands exactly where
    // the copy would go.
    const QString copy = harness.copyPathOf(QStringLiteral("Caches/a.bin"));
    // Drops the last part of the path and creates what remains, the vault and the transaction's
    // folder in it.
    QDir().mkpath(copy.section(QLatin1Char('/'), 0, -2));
    {
        QFile earlier(copy);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier run's copy");
    }

    const CleanupExecutionResult result = harness.run();

    EXPECT_EQ(result.transaction.state, CleanupTransactionState::completed);
    const RecoveryVaultItemRecord item = harness.storedItem(QStringLiteral("Caches/a.bin"));
    EXPECT_EQ(item.restorationState, State::failed);
    EXPECT_EQ(item.statusMessage, destinationTakenText);
    // A plain rename replaces an existing file without a word, so the contents of both files are
    // compared, not just their presence.
    EXPECT_EQ(readAll(harness.pathOf(QStringLiteral("Caches/a.bin"))), QByteArray("mine"));
    EXPECT_EQ(readAll(copy), QByteArray("an earlier run's copy"));
    EXPECT_EQ(result.receipt.failedItemCount, 1);
    EXPECT_EQ(result.receipt.recoverableBytes, 0);
}

TEST(TemporaryDirectoryCleanupService, LeavesAnItemOnAnotherVolumeThanTheVault)
{
    // Two volumes are needed: shared memory beside the temporary folder, with "/" standing in
    // as the temporary folder so both lie below it.
    QTemporaryDir sharedMemory(QStringLiteral("/dev/shm/corvane-vault-XXXXXX"));
    if (!sharedMemory.isValid())
        GTEST_SKIP() << "no shared-memory folder to hold a vault on this machine";
    TemporaryCleanupHarness harness;
    // On one volume the move would simply succeed and the test would show nothing.
    if (volumeIdentifierString(sharedMemory.path()) == volumeIdentifierString(harness.home.path()))
        GTEST_SKIP() << "shared memory and the temporary folder are one volume on this machine";
    harness.addFile(QStringLiteral("Caches/a.bin"), "stays");
    harness.stage();
    // With "/" as the temporary folder, both the shared memory and the harness's home pass the
    // location checks, so the run gets as far as comparing volumes.
    harness.temporaryFolder = QStringLiteral("/");
    harness.vaultRoot = sharedMemory.filePath(QStringLiteral("Vault"));

    const CleanupExecutionResult result = harness.run();

    EXPECT_EQ(result.transaction.state, CleanupTransactionState::completed);
    const RecoveryVaultItemRecord item = harness.storedItem(QStringLiteral("Caches/a.bin"));
    EXPECT_EQ(item.restorationState, State::failed);
    EXPECT_EQ(item.statusMessage, QStringLiteral("The item and Recovery Vault are on different volumes."));
    // A rename cannot cross volumes, and the service does not fall back to copying and deleting:
    // the file stays and the vault gets nothing.
    EXPECT_EQ(readAll(harness.pathOf(QStringLiteral("Caches/a.bin"))), QByteArray("stays"));
    EXPECT_FALSE(test::entryExists(harness.copyPathOf(QStringLiteral("Caches/a.bin"))));
    EXPECT_EQ(result.receipt.failedItemCount, 1);
}

// The file is moved before its vaulted record is written, so a store that refuses the record would
// leave a copy nobody knows of. The move has to be undone, and the run ends because the store
// cannot be relied on for further items.
TEST(TemporaryDirectoryCleanupService, MovesTheCopyBackWhenTheStoreRefusesItsRecord)
{
    TemporaryCleanupHarness harness;
    harness.addFile(QStringLiteral("Caches/a.bin"), "keep me");
    harness.addFile(QStringLiteral("Caches/b.bin"));
    harness.stage();
    // Refuses only records that say vaulted, so whatever else the run writes still goes through,
    // including the final failed state of the transaction.
    harness.store->beforeItemWrite = [](const RecoveryVaultItemRecord& item) {
        if (item.restorationState == State::vaulted)
            throw DatabaseError(QStringLiteral("write"), QStringLiteral("disk I/O error"));
    };

    EXPECT_THROW(harness.run(), DatabaseError);

    EXPECT_EQ(readAll(harness.pathOf(QStringLiteral("Caches/a.bin"))), QByteArray("keep me"));
    EXPECT_FALSE(test::entryExists(harness.copyPathOf(QStringLiteral("Caches/a.bin"))));
    EXPECT_EQ(harness.store->inner->transaction(harness.transaction.id)->state, CleanupTransactionState::failed);
    // Both items stay planned: the record of the first was refused, and the second was never
    // reached.
    EXPECT_EQ(harness.storedItem(QStringLiteral("Caches/a.bin")).restorationState, State::planned);
    EXPECT_EQ(harness.storedItem(QStringLiteral("Caches/b.bin")).restorationState, State::planned);
    EXPECT_TRUE(test::entryExists(harness.pathOf(QStringLiteral("Caches/b.bin"))));
}

// The preflight passes, then the file disappears or another takes its name. The service has to
// look again right before moving and skip the item, while the other file is still vaulted.
TEST(TemporaryDirectoryCleanupService, SkipsAnItemThatVanishedOrWasReplacedAfterItsPreflight)
{
    const std::vector<std::pair<const char*, std::function<void(const QString&)>>> changes = {
        {"removed", [](const QString& path) { QFile::remove(path); }},
        {"replaced by another file of the same size",
         [](const QString& path) {
             // Written beside the old one first, so the new file cannot reuse its inode.
             const QString replacement = path + QStringLiteral(".new");
             QFile file(replacement);
             const QByteArray contents = readAll(path);
             if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
                 throw std::runtime_error("rewrite failed");
             // Closing writes out what is buffered, so the file that takes over the path is
             // complete and has the old size.
             file.close();
             test::renamePath(replacement, path);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        TemporaryCleanupHarness harness;
        harness.addFile(QStringLiteral("Caches/a.bin"));
        harness.addFile(QStringLiteral("Caches/b.bin"));
        harness.stage();
        // The copy in the capture list is needed because a lambda cannot portably capture a
        // structured binding by its own name before C++20.
        harness.preflight->afterCheck = [&harness, change = change](const FileInventoryRecord& record) {
            if (record.relativePath == QStringLiteral("Caches/a.bin"))
                change(harness.pathOf(record.relativePath));
        };

        const CleanupExecutionResult result = harness.run();

        EXPECT_EQ(result.transaction.state, CleanupTransactionState::completed);
        const RecoveryVaultItemRecord item = harness.storedItem(QStringLiteral("Caches/a.bin"));
        EXPECT_EQ(item.restorationState, State::skipped);
        EXPECT_EQ(item.statusMessage, changedAfterScanText);
        // A new file under the old name must not end up in the vault, since it is not the one the
        // scan recorded.
        EXPECT_FALSE(test::entryExists(harness.copyPathOf(QStringLiteral("Caches/a.bin"))));
        EXPECT_EQ(harness.storedItem(QStringLiteral("Caches/b.bin")).restorationState, State::vaulted);
        EXPECT_EQ(result.receipt.skippedItemCount, 1);
    }
}

TEST(TemporaryDirectoryCleanupService, FailsTheRunWhenALinkReplacedAFolderOnTheItemsWay)
{
    TemporaryCleanupHarness harness;
    harness.addFile(QStringLiteral("Caches/inner/a.bin"));
    // A file at the same path below the link's target. A move that followed the link would take
    // this one instead of the item.
    harness.home.writeFile(QStringLiteral("Elsewhere/inner/a.bin"), "0123456789");
    harness.stage();
    // Swaps the folder once the preflight has passed: the real one becomes Moved, and Caches now
    // leads to Elsewhere. There is one item, so the hook runs once.
    harness.preflight->afterCheck = [&harness](const FileInventoryRecord&) {
        test::renamePath(harness.pathOf(QStringLiteral("Caches")), harness.pathOf(QStringLiteral("Moved")));
        test::makeLink(harness.pathOf(QStringLiteral("Caches")), harness.pathOf(QStringLiteral("Elsewhere")));
    };

    // Unlike a file that vanished, a link on the way is not a matter for one item: the error
    // leaves the call and the transaction ends as failed.
    EXPECT_THROW(harness.run(), RecoveryVaultValidationError);

    // Neither file has been moved, the one behind the link or the item in its renamed folder.
    EXPECT_TRUE(test::entryExists(harness.pathOf(QStringLiteral("Elsewhere/inner/a.bin"))));
    EXPECT_TRUE(test::entryExists(harness.pathOf(QStringLiteral("Moved/inner/a.bin"))));
    EXPECT_EQ(harness.store->inner->transaction(harness.transaction.id)->state, CleanupTransactionState::failed);
}

TEST(Sha256OfFile, DigestsWholeContentAcrossChunks)
{
    test::TemporaryDirectory folder;
    // Empty, short, and longer than one 1 MiB chunk with a partial last chunk.
    const std::vector<QByteArray> contents = {QByteArray(), QByteArray("abc"), QByteArray(2'621'441, 'z')};
    // The longest content is 2.5 MiB and one byte: two full chunks and a third of 524,289 bytes. A
    // loop that dropped the partial chunk or began a new digest for each one would give another
    // result.
    for (const QByteArray& content : contents) {
        SCOPED_TRACE(content.size());
        const QString path = folder.writeFile(QStringLiteral("f.bin"), content);
        EXPECT_EQ(sha256OfFile(path), QCryptographicHash::hash(content, QCryptographicHash::Sha256));
    }
    // Compared with a written-out digest and not with Qt's hash, so this check does not depend on
    // the library used for the others.
    EXPECT_EQ(sha256OfFile(folder.writeFile(QStringLiteral("e"))).toHex(),
              QByteArray("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
}

TEST(Sha256OfFile, ReportsWhatCannotBeRead)
{
    test::TemporaryDirectory folder;
    // A path that does not exist and a folder have to give the same error type, so callers need to
    // handle only one.
    for (const QString& path :
         {folder.filePath(QStringLiteral("missing")), folder.makeDirectory(QStringLiteral("d"))}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_THROW(sha256OfFile(path), FileReadError);
    }
}

TEST(VolumeIdentifierString, IsEqualOnOneVolumeAndDiffersAcrossVolumes)
{
    test::TemporaryDirectory folder;
    const QString file = folder.writeFile(QStringLiteral("a/b.bin"), "x");
    // A file two levels down and the folder above it have to give the same text, since the service
    // compares an item with the vault in this way.
    EXPECT_EQ(volumeIdentifierString(file), volumeIdentifierString(folder.path()));
    EXPECT_THROW(volumeIdentifierString(folder.filePath(QStringLiteral("missing"))), FileReadError);

    const QString temporary = volumeIdentifierString(folder.path());
    // On Linux /proc is a file system of its own, so its device number normally differs from that
    // of the temporary folder. Where the two agree the comparison would prove nothing, and the
    // rest is skipped.
    const QString proc = volumeIdentifierString(QStringLiteral("/proc"));
    if (proc == temporary)
        GTEST_SKIP() << "/proc and the temporary folder share a device number on this machine";
    EXPECT_NE(proc, temporary);
}

} // namespace
} // namespace corvane
