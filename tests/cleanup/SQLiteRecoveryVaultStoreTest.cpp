#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"

#include "platform/foundation/AppError.h"
#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseMigrator.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "support/TemporaryDirectory.h"

#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

QStringList schemaObjects(DatabaseQueue& queue)
{
    return queue.read([](Database& database) {
        QStringList names;
        for (const DatabaseRow& row : database.fetchAll(
                 QStringLiteral("SELECT type || ' ' || name AS object FROM sqlite_master "
                                "WHERE name NOT LIKE 'sqlite_%' AND name <> 'schema_migrations' ORDER BY type, name")))
            names << row.text(QStringLiteral("object")).value_or(QString());
        return names;
    });
}

TEST(SQLiteRecoveryVaultStore, OpeningAnEmptyFolderCreatesTheSchema)
{
    test::TemporaryDirectory dir;
    const QString folder = dir.filePath("Application Support/Corvane");

    const auto store = SQLiteRecoveryVaultStore::open(folder);

    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Recovery.sqlite")));
    // Only its owner may enter the folder.
    EXPECT_EQ(QFileInfo(folder).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
                  | QFileDevice::WriteUser | QFileDevice::ExeUser);
    EXPECT_EQ(DatabaseMigrator::appliedIdentifiers(store->database()),
              QStringList({"v1-recovery-vault", "v2-restoration-attempts", "v3-removals-in-progress"}));
    EXPECT_EQ(schemaObjects(store->database()),
              QStringList({"index recoveryVaultItem_transaction_state", "index restorationAttempt_transaction_item",
                           "table cleanupReceipt", "table cleanupTransaction", "table recoveryVaultItem",
                           "table removalInProgress", "table restorationAttempt"}));
}

TEST(SQLiteRecoveryVaultStore, ReopeningKeepsWhatIsStored)
{
    test::TemporaryDirectory dir;
    {
        const auto store = SQLiteRecoveryVaultStore::open(dir.path());
        store->database().write([](Database& database) {
            database.execute(QStringLiteral("INSERT INTO cleanupTransaction (id, scanIdentifier, startedAt, "
                                            "plannedItemCount, state) VALUES (?, ?, ?, ?, ?)"),
                             {"5C1A6D2E-8E0B-4C55-9B8E-0F4E7C9D2A11", "0D3F1E22-1A2B-4C3D-8E9F-A0B1C2D3E4F5",
                              "2025-01-01 00:00:00.000", qint64(3), "awaitingConfirmation"});
        });
    }

    const auto reopened = SQLiteRecoveryVaultStore::open(dir.path());

    const qint64 rows = reopened->database().read([](Database& database) {
        return database.fetchValue(QStringLiteral("SELECT COUNT(*) FROM cleanupTransaction"))
            .integerValue()
            .value_or(-1);
    });
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(DatabaseMigrator::appliedIdentifiers(reopened->database()).size(), 3);
}

TEST(SQLiteRecoveryVaultStore, EveryCommitIsSyncedThroughTheWriteAheadLog)
{
    test::TemporaryDirectory dir;
    const auto store = SQLiteRecoveryVaultStore::open(dir.path());

    const auto pragma = [&](const char* name) {
        return store->database().writeWithoutTransaction([&](Database& database) {
            return database.fetchValue(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
        });
    };
    EXPECT_EQ(pragma("journal_mode").textValue(), QStringLiteral("wal"));
    // FULL (2): a commit is durable before it returns, even across a power loss; NORMAL is not.
    EXPECT_EQ(pragma("synchronous").integerValue(), 2);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Recovery.sqlite-wal")));
}

TEST(SQLiteRecoveryVaultStore, OpeningFailuresAreThrown)
{
    struct Case {
        const char* name;
        std::function<QString(test::TemporaryDirectory&)> prepare; // gives the folder to open
    };
    const Case cases[] = {
        {"the folder is a file", [](test::TemporaryDirectory& dir) { return dir.writeFile("Corvane", "x"); }},
        {"the database is a folder",
         [](test::TemporaryDirectory& dir) {
             dir.makeDirectory("Corvane/Recovery.sqlite");
             return dir.filePath("Corvane");
         }},
        {"the database is not SQLite",
         [](test::TemporaryDirectory& dir) {
             dir.writeFile("Corvane/Recovery.sqlite", QByteArray(4096, 'x'));
             return dir.filePath("Corvane");
         }},
        {"written by a newer version",
         [](test::TemporaryDirectory& dir) {
             const QString folder = dir.makeDirectory("Corvane");
             DatabaseQueue queue(folder + QStringLiteral("/Recovery.sqlite"));
             DatabaseMigrator newer;
             newer.registerMigration(QStringLiteral("v1-recovery-vault"), [](Database&) {});
             newer.registerMigration(QStringLiteral("v3-from-the-future"), [](Database&) {});
             newer.migrate(queue);
             return folder;
         }},
    };
    for (const Case& c : cases) {
        test::TemporaryDirectory dir;
        const QString folder = c.prepare(dir);
        EXPECT_THROW(SQLiteRecoveryVaultStore::open(folder), AppError) << c.name;
    }
}

} // namespace
