/*
 * Checks what opening the store does to its folder: the schema and permissions made on first use,
 * what a second opening finds, the durability settings, and how unusable files are treated.
 * Damaged content is moved aside and replaced by a new database, while other failures are thrown
 * and leave everything in place. folderContents supplies the before and after pictures on which
 * both of those tests rest. Inner blocks end a store's life, and with it the open database, before
 * the file is overwritten or opened again.
 */
#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"

#include "cleanup/recovery/SQLiteRemovalJournal.h"
#include "platform/foundation/AppError.h"
#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseMigrator.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "support/TemporaryDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include <sys/stat.h>

using namespace corvane;

namespace {

// Gives entries such as "table cleanupReceipt", sorted by type and then name, so indexes come
// before tables. SQLite's own objects and the migrator's bookkeeping table are left out, which
// keeps the list to what the migrations create.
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
    // Neither of the two folder levels exists yet, so opening has to create the whole path.
    const QString folder = dir.filePath("Application Support/Corvane");

    const auto store = SQLiteRecoveryVaultStore::open(folder);

    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Recovery.sqlite")));
    // Only its owner may enter the folder.
    EXPECT_EQ(QFileInfo(folder).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
                  | QFileDevice::WriteUser | QFileDevice::ExeUser);
    // The identifiers are compared in order. A further migration has to be added to this list, and
    // to the count in the reopening test.
    EXPECT_EQ(
        DatabaseMigrator::appliedIdentifiers(store->database()),
        QStringList({"v1-recovery-vault", "v2-restoration-attempts", "v3-removals-in-progress", "v4-removal-runs"}));
    EXPECT_EQ(schemaObjects(store->database()),
              QStringList({"index recoveryVaultItem_transaction_state", "index restorationAttempt_transaction_item",
                           "table cleanupReceipt", "table cleanupTransaction", "table recoveryVaultItem",
                           "table removalInProgress", "table restorationAttempt"}));
}

TEST(SQLiteRecoveryVaultStore, ReopeningKeepsWhatIsStored)
{
    test::TemporaryDirectory dir;
    {
        // The store lives only in this block, so the second opening below starts from the file and
        // not from a connection still in use.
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
    // Still four: the second opening finds each migration recorded and does not record any of them
    // twice.
    EXPECT_EQ(DatabaseMigrator::appliedIdentifiers(reopened->database()).size(), 4);
}

TEST(SQLiteRecoveryVaultStore, EveryCommitIsSyncedThroughTheWriteAheadLog)
{
    test::TemporaryDirectory dir;
    const auto store = SQLiteRecoveryVaultStore::open(dir.path());

    // The synchronous setting belongs to a connection and is not kept in the file, so it is asked
    // on the path that writes take. No transaction is opened around it.
    const auto pragma = [&](const char* name) {
        return store->database().writeWithoutTransaction([&](Database& database) {
            return database.fetchValue(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
        });
    };
    EXPECT_EQ(pragma("journal_mode").textValue(), QStringLiteral("wal"));
    // FULL (2): a commit is durable before it returns, even across a power loss; NORMAL is not.
    EXPECT_EQ(pragma("synchronous").integerValue(), 2);
    // Looked for while the store is still open, because SQLite normally deletes the log when the
    // last connection closes.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Recovery.sqlite-wal")));
}

// What lies in the folder: each entry's name and, for a file, its bytes.
std::map<QString, QByteArray> folderContents(const QString& folder)
{
    // The map compares names and bytes in one step, so a renamed, added, lost or altered file
    // makes two pictures unequal.
    std::map<QString, QByteArray> found;
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile file(entry.filePath());
        // Links are not followed and subfolders are not looked into; both get the placeholder, as
        // does a file that cannot be opened. To compare what is inside a folder, call this on that
        // folder.
        found[entry.fileName()] = entry.isFile() && !entry.isSymLink() && file.open(QIODevice::ReadOnly)
            ? file.readAll()
            : QByteArray("<not a file>");
    }
    return found;
}

QByteArray randomBytes(int count)
{
    // The seed is fixed, so every run gets the same bytes and a failure can be repeated.
    QRandomGenerator generator(20261229);
    QByteArray bytes(count, '\0');
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// A database of ours with enough rows to fill several pages, closed, then one of its table
// pages overwritten: the schema still reads, the rows do not.
void writeDatabaseWithADamagedPage(const QString& folder)
{
    {
        // Each row carries 300 bytes of blobs plus some short text, so 200 rows need more than
        // 60,000 bytes, about 16 pages of 4096. The block then closes the store, which brings the
        // rows from the log into the main file.
        const auto store = SQLiteRecoveryVaultStore::open(folder);
        store->database().write([](Database& database) {
            for (int index = 0; index < 200; ++index)
                database.execute(
                    QStringLiteral("INSERT INTO removalInProgress (launchIdentifier, kind, folderPath, "
                                   "entryName, original, volumeIdentifier, fileResourceIdentifier, "
                                   "committed, startedAt) VALUES (?, 'staging', ?, ?, ?, '1', '2', 0, "
                                   "'2025-01-01 00:00:00.000')"),
                    {QStringLiteral("launch"), QByteArray(100, 'f'), QByteArray(100, 'e'), QByteArray(100, 'o')});
        });
    }
    QFile file(folder + QStringLiteral("/Recovery.sqlite"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 pageSize = 4096;
    // Makes sure the file is long enough that the page hit below lies among the rows and not among
    // the schema pages at the start.
    ASSERT_GT(file.size(), 6 * pageSize);
    // Points at the last page but one. In a file of 20 pages that is offset 18 times 4096, and
    // exactly one page is overwritten, so the file keeps its length.
    ASSERT_TRUE(file.seek(file.size() - 2 * pageSize));
    ASSERT_EQ(file.write(QByteArray(int(pageSize), '\xff')), pageSize);
}

TEST(SQLiteRecoveryVaultStore, ADamagedDatabaseIsKeptAsideAndANewOneTakesItsPlace)
{
    // Each case leaves unusable files in the folder and names those that belong to the database.
    // Whatever the kind of damage, the outcome has to be the same: old files kept, new database
    // working.
    struct Case {
        const char* name;
        std::function<void(const test::TemporaryDirectory& dir)> damage; // to "Corvane"
        QStringList companions; // beside the database, which go aside with it
    };
    const Case cases[] = {
        {"100 random bytes",
         [](const test::TemporaryDirectory& dir) { dir.writeFile("Corvane/Recovery.sqlite", randomBytes(100)); },
         {}},
        {"not SQLite, with its log and index beside it",
         [](const test::TemporaryDirectory& dir) {
             // A full page of one letter has no SQLite header. The log and index beside it have to
             // move too, or the new database would find a log that is not its own.
             dir.writeFile("Corvane/Recovery.sqlite", QByteArray(4096, 'x'));
             dir.writeFile("Corvane/Recovery.sqlite-wal", "stale log");
             dir.writeFile("Corvane/Recovery.sqlite-shm", "stale index");
         },
         {"-wal", "-shm"}},
        {"a damaged page",
         [](const test::TemporaryDirectory& dir) { writeDatabaseWithADamagedPage(dir.filePath("Corvane")); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TemporaryDirectory dir;
        const QString folder = dir.makeDirectory("Corvane");
        c.damage(dir);
        // An ASSERT inside the damage helper leaves only that helper, so the test has to check for
        // itself whether the preparation failed.
        if (testing::Test::HasFatalFailure())
            return;
        const std::map<QString, QByteArray> damaged = folderContents(folder);

        {
            const auto store = SQLiteRecoveryVaultStore::open(folder);
            // The new database records what is done from now on.
            SQLiteRemovalJournal(store).beginStaging("/items", ".corvane-removing-1", "item", FileIdentity{1, 2}, 0, 0);
        }

        // The damaged files are kept whole under one aside name.
        QString aside;
        // The end of the aside name is not known beforehand, so it is found by its start. The log
        // and index share that start and are passed over, leaving the name of the database itself.
        for (const auto& [name, bytes] : folderContents(folder)) {
            if (name.startsWith(QLatin1String("Recovery.sqlite.corrupt-")) && !name.endsWith(QLatin1String("-wal"))
                && !name.endsWith(QLatin1String("-shm")))
                aside = name;
        }
        ASSERT_FALSE(aside.isEmpty());
        const std::map<QString, QByteArray> kept = folderContents(folder);
        EXPECT_EQ(kept.at(aside), damaged.at(QStringLiteral("Recovery.sqlite")));
        for (const QString& suffix : c.companions) {
            ASSERT_TRUE(kept.count(aside + suffix)) << suffix.toStdString();
            EXPECT_EQ(kept.at(aside + suffix), damaged.at(QStringLiteral("Recovery.sqlite") + suffix));
        }

        // The next launch opens the new database, finds what it recorded and leaves the kept one alone.
        const auto next = SQLiteRecoveryVaultStore::open(folder);
        // The staging begun above was never finished, so a new journal reports it as left over.
        // Had the second opening replaced the database again, there would be none.
        EXPECT_EQ(SQLiteRemovalJournal(next).leftByEarlierLaunches().size(), 1u);
        const std::map<QString, QByteArray> later = folderContents(folder);
        // One entry for the database plus one for each companion, so 1 or 3. More would mean that
        // a later opening had set something aside again.
        EXPECT_EQ(std::count_if(later.begin(), later.end(),
                                [](const auto& entry) { return entry.first.contains(QLatin1String(".corrupt-")); }),
                  qsizetype(1 + c.companions.size()));
        EXPECT_EQ(later.at(aside), damaged.at(QStringLiteral("Recovery.sqlite")));
    }
}

TEST(SQLiteRecoveryVaultStore, OpeningFailuresAreThrownAndLeaveTheEntryAsItWas)
{
    struct Case {
        const char* name;
        std::function<QString(test::TemporaryDirectory&)> prepare; // gives the folder to open
    };
    const Case cases[] = {
        {"the folder is a file", [](test::TemporaryDirectory& dir) { return dir.writeFile("Corvane", "x"); }},
        {"written by a newer version",
         [](test::TemporaryDirectory& dir) {
             const QString folder = dir.makeDirectory("Corvane");
             // The queue ends with this lambda, so the file is closed before the store tries to
             // open it.
             DatabaseQueue queue(folder + QStringLiteral("/Recovery.sqlite"));
             DatabaseMigrator newer;
             // The first identifier is one the store knows, the second is not. The file is a sound
             // SQLite database, so it has to be refused as unknown and not treated as damaged.
             newer.registerMigration(QStringLiteral("v1-recovery-vault"), [](Database&) {});
             newer.registerMigration(QStringLiteral("v3-from-the-future"), [](Database&) {});
             newer.migrate(queue);
             return folder;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TemporaryDirectory dir;
        const QString folder = c.prepare(dir);
        // Taken of the parent folder, where an entry set beside the store's folder would show up
        // as well.
        const std::map<QString, QByteArray> before = folderContents(dir.path());

        EXPECT_THROW(SQLiteRecoveryVaultStore::open(folder), AppError);

        // Not damage of ours: nothing is moved aside and nothing takes its place.
        EXPECT_EQ(folderContents(dir.path()), before);
        // When the path is a plain file there is no folder to list. Otherwise the refused opening
        // must not leave a log behind.
        if (QFileInfo(folder).isDir()) {
            EXPECT_EQ(folderContents(folder).count(QStringLiteral("Recovery.sqlite-wal")), 0u);
        }
    }
}

} // namespace
