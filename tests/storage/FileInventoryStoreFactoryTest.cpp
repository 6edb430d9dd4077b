/*
 * Checks which store the factory hands out and what that store does: one in memory for a test run,
 * one kept in a folder for the application, and one that fails each call with a reason when the
 * folder or database cannot be used. The factory reports trouble through the store it returns, so
 * callers meet the error at their first operation. Creating an application store also starts work
 * on the background pool, which the tests wait for before they look at its effects or let their
 * folder go.
 */
#include "InventoryTestSupport.h"
#include "LegacyInventoryFixture.h"
#include "platform/concurrency/BackgroundPool.h"

#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseMigrator.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "storage/FileInventoryStoreFactory.h"
#include "storage/InventoryStoreUnavailableError.h"
#include "storage/LiveFileInventoryStore.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "storage/VevirOduzSnapshotMetadata.h"
#include "support/TemporaryDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using namespace corvane;
using corvane::test::at;
using corvane::test::expectError;

namespace {

// Ends in a space because the reason follows directly; with an empty reason the message is this
// text alone.
const QString unavailablePrefix = QStringLiteral("The local inventory could not be opened. ");

// Every operation of the interface, with arguments that would succeed on a working store.
const struct {
    const char* name;
    // Takes the interface, so the same table runs against a store built directly and one made by
    // the factory. A new operation of the interface needs a line here to be covered.
    std::function<void(FileInventoryStore&)> call;
} everyOperation[] = {
    {"beginSession", [](FileInventoryStore& s) { s.beginSession(QUuid::createUuid(), QStringLiteral("Home"), at(1)); }},
    {"appendRecords", [](FileInventoryStore& s) { s.appendRecords({}); }},
    {"storeDirectoryNodes", [](FileInventoryStore& s) { s.storeDirectoryNodes({}); }},
    {"completeSession",
     [](FileInventoryStore& s) { s.completeSession(QUuid(), InventoryScanStatus::completed, 0, 0, at(1)); }},
    {"saveVevirOduzSnapshot", [](FileInventoryStore& s) { s.saveVevirOduzSnapshot({}); }},
    {"sessions", [](FileInventoryStore& s) { s.sessions(); }},
    {"records", [](FileInventoryStore& s) { s.records(QUuid()); }},
    {"recordPage", [](FileInventoryStore& s) { s.recordPage(QUuid(), std::nullopt, QString(), 10, 0); }},
    {"directoryNodes", [](FileInventoryStore& s) { s.directoryNodes(QUuid()); }},
};

} // namespace

TEST(UnavailableFileInventoryStore, FailsEveryOperationWithItsReason)
{
    for (const char* reason : {"Permission denied", ""}) {
        UnavailableFileInventoryStore store{QString::fromUtf8(reason)};
        for (const auto& operation : everyOperation) {
            const QString description = expectError<InventoryStoreUnavailableError>([&] { operation.call(store); });
            EXPECT_EQ(description, unavailablePrefix + QString::fromUtf8(reason)) << operation.name;
        }
    }
}

TEST(FileInventoryStoreFactory, ATestRunGetsAStoreInMemoryAndTouchesNoFolder)
{
    test::TemporaryDirectory directory;
    // Only a name at this point: the folder would exist later only if the factory had created it.
    const QString folder = directory.filePath(QStringLiteral("Corvane"));
    const auto store = makeFileInventoryStore({true, folder});
    ASSERT_NE(dynamic_cast<LiveFileInventoryStore*>(store.get()), nullptr);

    const QUuid session = store->beginSession(QUuid::createUuid(), QStringLiteral("Home"), at(1));
    store->completeSession(session, InventoryScanStatus::completed, 1, 0, at(2));
    EXPECT_EQ(store->sessions().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(folder));

    // Made while the first store is still alive, so this also shows that two stores in memory
    // share nothing.
    const auto another = makeFileInventoryStore({true, folder});
    EXPECT_TRUE(another->sessions().isEmpty()) << "nothing outlives a test run's store";
}

TEST(FileInventoryStoreFactory, TheApplicationStoreKeepsItsHistoryInItsPrivateFolder)
{
    test::TemporaryDirectory directory;
    // Neither share nor Corvane exists yet, so the factory has to create both levels.
    const QString folder = directory.filePath(QStringLiteral("share/Corvane"));
    {
        const auto store = makeFileInventoryStore({false, folder});
        const QUuid session = store->beginSession(QUuid::createUuid(), QStringLiteral("Home"), at(1));
        store->completeSession(session, InventoryScanStatus::completed, 1, 0, at(2));
        // Lets the background work finish while the store is still open; the end of the block then
        // closes it, so the count below comes from the file and not from memory.
        corvane::backgroundPool().waitForDone();
    }
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/State.sqlite")));
    // Masks out all but the read bits of group and others, and expects none of them to be set.
    EXPECT_EQ(QFile::permissions(folder) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    EXPECT_EQ(makeFileInventoryStore({false, folder})->sessions().size(), 1);
    // The folder is deleted when the test returns, so the work started by the line above has to
    // end first.
    corvane::backgroundPool().waitForDone();
}

TEST(FileInventoryStoreFactory, TheBackgroundStepImportsAndRemovesTheLegacyInventory)
{
    test::TemporaryDirectory directory;
    const QString folder = directory.makeDirectory(QStringLiteral("Corvane"));
    const QString legacy = folder + QStringLiteral("/Inventory.sqlite");
    // The fixture is a temporary and is gone at the end of this statement, before the factory
    // looks at the file.
    test::LegacyInventoryFixture(legacy).withScanTable().scan(QStringLiteral("AAAAAAAA-0000-4000-8000-000000000001"),
                                                              QStringLiteral("completed"),
                                                              QStringLiteral("2024-05-02 10:00:00.000"));
    const auto store = makeFileInventoryStore({false, folder});
    // The import runs on the pool, not inside the factory call; without this wait the two checks
    // below would race with it.
    corvane::backgroundPool().waitForDone();
    EXPECT_FALSE(QFileInfo::exists(legacy));
    EXPECT_EQ(store->sessions().size(), 1);
}

TEST(FileInventoryStoreFactory, AnUnusableFolderGivesTheUnavailableStore)
{
    test::TemporaryDirectory directory;
    directory.writeFile(QStringLiteral("occupied"), "a file where a folder should be");
    // In the first case a parent of the folder is a file, in the second the folder's own path is;
    // neither can be turned into a folder.
    const struct {
        const char* name;
        QString folder;
    } cases[] = {
        {"a file in the way of a parent", directory.filePath(QStringLiteral("occupied/Corvane"))},
        {"a file in the way of the folder", directory.filePath(QStringLiteral("occupied"))},
    };
    for (const auto& testCase : cases) {
        const auto store = makeFileInventoryStore({false, testCase.folder});
        ASSERT_NE(dynamic_cast<UnavailableFileInventoryStore*>(store.get()), nullptr) << testCase.name;
        for (const auto& operation : everyOperation) {
            const QString description = expectError<InventoryStoreUnavailableError>([&] { operation.call(*store); });
            EXPECT_TRUE(description.startsWith(unavailablePrefix))
                << testCase.name << ": " << description.toStdString();
            // The reason comes from the failure itself, so its wording is not fixed here, only
            // that something follows the prefix.
            EXPECT_GT(description.size(), unavailablePrefix.size()) << testCase.name;
        }
    }
}

TEST(FileInventoryStoreFactory, AStateDatabaseThatCannotBeOpenedGivesTheUnavailableStore)
{
    test::TemporaryDirectory directory;
    const QString folder = directory.makeDirectory(QStringLiteral("Corvane"));
    // Not damage: what a newer version wrote is neither read nor set aside.
    {
        DatabaseQueue newer(folder + QStringLiteral("/State.sqlite"));
        DatabaseMigrator migrator;
        // The migration changes nothing; its identifier, recorded in the database, is what marks
        // the file as newer. The block closes the database before the factory opens it.
        migrator.registerMigration(QStringLiteral("v2-from-a-newer-version"), [](Database&) {});
        migrator.migrate(newer);
    }
    const auto store = makeFileInventoryStore({false, folder});
    const QString description = expectError<InventoryStoreUnavailableError>([&] { store->sessions(); });
    EXPECT_TRUE(description.startsWith(unavailablePrefix)) << description.toStdString();
}
