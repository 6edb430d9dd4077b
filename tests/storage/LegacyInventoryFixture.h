/*
 * Creates tables and inserts rows in a SQLite file through chained calls, each running one
 * statement in a separate write on the queue. A table has to be created before rows go into it,
 * because the inserts do not create what they name.
 */
#pragma once

#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseQueue.h"

#include <QString>

namespace corvane::test {

// Writes an earlier version's inventory database with only the tables asked for.
class LegacyInventoryFixture {
public:
    explicit LegacyInventoryFixture(const QString& path)
        : queue_(path)
    {
    }

    LegacyInventoryFixture& withScanTable()
    {
        run(
            QStringLiteral("CREATE TABLE inventoryScan (id TEXT PRIMARY KEY, authorizedRootIdentifier TEXT, "
                           "rootDisplayName TEXT, startedAt DATETIME, completedAt DATETIME, status TEXT, "
                           "scannedItemCount INTEGER, inaccessibleItemCount INTEGER)"));
        return *this;
    }

    LegacyInventoryFixture& withFileTable()
    {
        run(
            QStringLiteral("CREATE TABLE fileInventory (id TEXT, scanIdentifier TEXT, category TEXT, "
                           "allocatedSize INTEGER, cleanupRisk TEXT, cleanupRuleIdentifier TEXT)"));
        return *this;
    }

    LegacyInventoryFixture& withSnapshotTable()
    {
        run(
            QStringLiteral("CREATE TABLE vevirOduzSnapshot (scanIdentifier TEXT, snapshotVersion INTEGER, "
                           "snapshotPath TEXT, checksum BLOB, nodeCount INTEGER, totalAllocatedBytes INTEGER)"));
        return *this;
    }

    LegacyInventoryFixture& scan(const QString& id, const QString& status, const QString& startedAt)
    {
        // startedAt is bound twice, so a scan completes at the moment it starts. The item counts
        // are fixed at 10 scanned and 1 inaccessible.
        run(QStringLiteral("INSERT INTO inventoryScan VALUES (?, ?, 'Developer', ?, ?, ?, 10, 1)"),
            {id, QStringLiteral("0F0E0D0C-0B0A-0908-0706-050403020100"), startedAt, startedAt, status});
        return *this;
    }

    LegacyInventoryFixture& file(const QString& scan, const QString& category, qint64 size, bool candidate)
    {
        // The id is "f" for each row, which the table accepts because its id column is no key. A
        // candidate gets low risk and a rule; other rows get high risk and a default DatabaseValue
        // in place of the rule.
        run(QStringLiteral("INSERT INTO fileInventory VALUES (?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("f"), scan, category, size, candidate ? QStringLiteral("low") : QStringLiteral("high"),
             candidate ? DatabaseValue(QStringLiteral("rule")) : DatabaseValue()});
        return *this;
    }

    LegacyInventoryFixture& snapshot(const QString& scan, const QString& path)
    {
        // Version, node count and byte total are fixed, so rows differ just by scan and path.
        run(QStringLiteral("INSERT INTO vevirOduzSnapshot VALUES (?, 1, ?, ?, 12, 4096)"),
            {scan, path, QByteArray("\x01\x02", 2)});
        return *this;
    }

private:
    void run(const QString& sql, const DatabaseArguments& arguments = {})
    {
        queue_.write([&](Database& database) { database.execute(sql, arguments); });
    }

    DatabaseQueue queue_;
};

} // namespace corvane::test
