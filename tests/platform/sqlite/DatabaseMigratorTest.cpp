/*
 * Checks that DatabaseMigrator applies registered migrations in order, records their identifiers
 * in the database and skips those already recorded. Tests register migrations, call migrate() on a
 * queue and then look at three things: the tables that exist, the recorded identifiers and a map
 * of run counts. The map lives outside the database, so it also shows runs whose changes were
 * rolled back. Failures are expected as DatabaseMigrationError with a reason and the identifiers
 * concerned.
 */
#include "DatabaseTestSupport.h"

#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseMigrator.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

using namespace corvane;

namespace {

// The table name is copied into the closure but the map is held by reference, so the map must
// outlive every use of the migrator. The name goes into the SQL as plain text, since identifiers
// cannot be bound, and must therefore be a valid one.
DatabaseMigrator::Migration creatingTable(const QString& table, std::map<QString, int>& runs)
{
    return [table, &runs](Database& database) {
        // Counted before the statement runs, so a failed attempt is counted too. A second run
        // would also fail by itself, because the table already exists.
        ++runs[table];
        database.execute(QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY)").arg(table));
    };
}

bool hasTable(DatabaseQueue& queue, const QString& table)
{
    return queue.read([&](Database& database) { return database.tableExists(table); });
}

} // namespace

TEST(DatabaseMigrator, RunsEachMigrationOnceAndRemembersItInTheFile)
{
    corvane::test::TemporaryDirectory directory;
    const QString path = directory.filePath(QStringLiteral("State.sqlite"));
    std::map<QString, int> runs;
    DatabaseMigrator migrator;
    migrator.registerMigration(QStringLiteral("v1-first"), creatingTable(QStringLiteral("first"), runs));
    migrator.registerMigration(QStringLiteral("v2-second"), creatingTable(QStringLiteral("second"), runs));
    {
        // This queue is closed at the end of the block, so the one opened next can know about the
        // applied migrations only from the file.
        DatabaseQueue queue(path);
        migrator.migrate(queue);
        migrator.migrate(queue);
        EXPECT_EQ(DatabaseMigrator::appliedIdentifiers(queue),
                  (QStringList{QStringLiteral("v1-first"), QStringLiteral("v2-second")}));
    }
    {
        DatabaseQueue reopened(path);
        // Added to the same migrator after two runs; only this one is still pending for the
        // reopened database.
        migrator.registerMigration(QStringLiteral("v3-third"), creatingTable(QStringLiteral("third"), runs));
        migrator.migrate(reopened);
        EXPECT_TRUE(hasTable(reopened, QStringLiteral("third")));
        EXPECT_EQ(DatabaseMigrator::appliedIdentifiers(reopened).size(), 3);
    }
    // Three calls of migrate() ran each migration once: the first call ran two, the second none
    // and the third one.
    EXPECT_EQ(runs,
              (std::map<QString, int>{
                  {QStringLiteral("first"), 1}, {QStringLiteral("second"), 1}, {QStringLiteral("third"), 1}}));
}

TEST(DatabaseMigrator, AFailingMigrationLeavesNothingOfItselfAndStopsTheRest)
{
    struct Case {
        const char* name;
        DatabaseMigrator::Migration broken;
    };
    // Every body creates the table broken before it fails, so a missing rollback would leave it
    // behind. In the batch the failing part is the table first, which v1-first has already
    // created.
    const Case cases[] = {
        {"throws after creating its table",
         [](Database& database) {
             database.execute(QStringLiteral("CREATE TABLE broken (id)"));
             throw std::runtime_error("data could not be converted");
         }},
        {"statement fails after creating its table",
         [](Database& database) {
             database.execute(QStringLiteral("CREATE TABLE broken (id)"));
             database.execute(QStringLiteral("INSERT INTO nowhere VALUES (1)"));
         }},
        {"batch fails half way",
         [](Database& database) {
             database.execute(QStringLiteral("CREATE TABLE broken (id); CREATE TABLE first (id)"));
         }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::map<QString, int> runs;
        DatabaseMigrator migrator;
        migrator.registerMigration(QStringLiteral("v1-first"), creatingTable(QStringLiteral("first"), runs));
        migrator.registerMigration(QStringLiteral("v2-broken"), testCase.broken);
        migrator.registerMigration(QStringLiteral("v3-after"), creatingTable(QStringLiteral("after"), runs));
        auto queue = DatabaseQueue::inMemory();

        try {
            migrator.migrate(*queue);
            ADD_FAILURE() << "the migration should have failed";
        } catch (const DatabaseMigrationError& error) {
            EXPECT_EQ(error.reason(), DatabaseMigrationError::Reason::migrationFailed);
            EXPECT_EQ(error.identifiers(), QStringList{QStringLiteral("v2-broken")});
            EXPECT_TRUE(error.description().contains(QStringLiteral("\"v2-broken\"")))
                << error.description().toStdString();
        }
        EXPECT_FALSE(hasTable(*queue, QStringLiteral("broken")));
        // v1-first stays although a later migration failed, so a failure undoes only its own
        // migration and not the whole run.
        EXPECT_TRUE(hasTable(*queue, QStringLiteral("first")));
        // Indexing adds a missing key with 0, so the check holds when the migration was never
        // started.
        EXPECT_EQ(runs[QStringLiteral("after")], 0);
        EXPECT_EQ(DatabaseMigrator::appliedIdentifiers(*queue), QStringList{QStringLiteral("v1-first")});
    }
}

TEST(DatabaseMigrator, ADatabaseFromNewerCodeStopsBeforeAnythingRuns)
{
    std::map<QString, int> runs;
    auto queue = DatabaseQueue::inMemory();
    DatabaseMigrator newer;
    // Both migrators work on the same queue. After this one the database records v1-first and
    // v9-future, while the older one knows v1-first and v2-second.
    newer.registerMigration(QStringLiteral("v1-first"), creatingTable(QStringLiteral("first"), runs));
    newer.registerMigration(QStringLiteral("v9-future"), creatingTable(QStringLiteral("future"), runs));
    newer.migrate(*queue);

    DatabaseMigrator older;
    older.registerMigration(QStringLiteral("v1-first"), creatingTable(QStringLiteral("first"), runs));
    older.registerMigration(QStringLiteral("v2-second"), creatingTable(QStringLiteral("second"), runs));
    try {
        older.migrate(*queue);
        ADD_FAILURE() << "a database with unknown migrations must not be migrated";
    } catch (const DatabaseMigrationError& error) {
        EXPECT_EQ(error.reason(), DatabaseMigrationError::Reason::unknownMigrations);
        // Only the identifier the older migrator does not know is named; v1-first is known to both
        // and is left out.
        EXPECT_EQ(error.identifiers(), QStringList{QStringLiteral("v9-future")});
        EXPECT_TRUE(error.description().contains(QStringLiteral("newer version"))) << error.description().toStdString();
    }
    // v2-second was pending and valid, so its missing table shows that the check for unknown
    // identifiers comes before any migration runs.
    EXPECT_FALSE(hasTable(*queue, QStringLiteral("second")));
}

TEST(DatabaseMigrator, RefusesEmptyAndRepeatedIdentifiers)
{
    DatabaseMigrator migrator;
    migrator.registerMigration(QStringLiteral("v1"), [](Database&) {});
    EXPECT_THROW(migrator.registerMigration(QStringLiteral("v1"), [](Database&) {}), std::invalid_argument);
    EXPECT_THROW(migrator.registerMigration(QString(), [](Database&) {}), std::invalid_argument);
    // A refused registration leaves the list as it was: the repeated v1 is not added again and the
    // empty identifier is not added at all.
    EXPECT_EQ(migrator.registeredIdentifiers(), QStringList{QStringLiteral("v1")});
}
