/*
 * Keeps each record and node as a JSON payload beside the few columns that SQL filters, sorts or
 * totals by; records and nodes are read back from the payload alone. The constructor sets up the
 * connection through configuration() and then creates the tables, in that order because the
 * indexes name a collation registered there. Inserts and removals run inside database_->write,
 * queries inside database_->read. Page queries choose one of four fixed statements, so the bound
 * arguments must follow the placeholders of the one chosen.
 */
#include "storage/TemporaryInventoryStorage.h"

#include "platform/foundation/DatabaseValues.h"
#include "platform/foundation/StandardCompare.h"
#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseConfiguration.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "platform/sqlite/DatabaseStatement.h"
#include "storage/InventorySummaryAccumulator.h"
#include "storage/InventoryTextComparison.h"

namespace corvane {

namespace {

// The two order indexes repeat the ORDER BY of the page queries, collation included, so SQLite can
// walk an index and stop at the limit instead of sorting the session. Change one and the other has
// to follow. The id comes last to settle ties: records of equal size and path keep a fixed order,
// so consecutive offsets neither repeat nor skip one while the table is unchanged.
const QString schema = QStringLiteral(
    "CREATE TABLE records (\n"
    "    session TEXT NOT NULL, id TEXT NOT NULL, path TEXT NOT NULL,\n"
    "    name TEXT NOT NULL, category TEXT NOT NULL,\n"
    "    allocated INTEGER NOT NULL, logical INTEGER NOT NULL,\n"
    "    cleanup INTEGER NOT NULL, payload BLOB NOT NULL,\n"
    "    PRIMARY KEY (session, id)\n"
    ");\n"
    "CREATE INDEX recordOrder ON records\n"
    "    (session, allocated DESC, path COLLATE inventoryPath, id);\n"
    "CREATE INDEX recordCategoryOrder ON records\n"
    "    (session, category, allocated DESC, path COLLATE inventoryPath, id);\n"
    "CREATE INDEX duplicateSizes ON records (session, logical);\n"
    "CREATE TABLE nodes (\n"
    "    session TEXT NOT NULL, path TEXT NOT NULL, payload BLOB NOT NULL,\n"
    "    PRIMARY KEY (session, path)\n"
    ");");

// OR REPLACE acts on the primary key, here session and id, so the later of two equal keys in one
// list wins.
const QString insertRecordStatement = QStringLiteral(
    "INSERT OR REPLACE INTO records\n"
    "(session, id, path, name, category, allocated, logical, cleanup, payload)\n"
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString insertNodeStatement =
    QStringLiteral("INSERT OR REPLACE INTO nodes (session, path, payload) VALUES (?, ?, ?)");

// One whole statement per combination of filters: only bound values vary.
const QString pageOfSession = QStringLiteral(
    "SELECT payload FROM records WHERE session = ?"
    "\nORDER BY allocated DESC, path COLLATE inventoryPath, id\nLIMIT ? OFFSET ?");
const QString pageOfCategory = QStringLiteral(
    "SELECT payload FROM records WHERE session = ? AND category = ?"
    "\nORDER BY allocated DESC, path COLLATE inventoryPath, id\nLIMIT ? OFFSET ?");
// The term is bound twice, once for the name and once for the path. No index can answer
// inventoryContains, so rows of the session are tested one by one until the page is full.
const QString pageOfSearch = QStringLiteral(
    "SELECT payload FROM records WHERE session = ?"
    " AND (inventoryContains(name, ?) OR inventoryContains(path, ?))"
    "\nORDER BY allocated DESC, path COLLATE inventoryPath, id\nLIMIT ? OFFSET ?");
const QString pageOfCategoryAndSearch = QStringLiteral(
    "SELECT payload FROM records WHERE session = ? AND category = ?"
    " AND (inventoryContains(name, ?) OR inventoryContains(path, ?))"
    "\nORDER BY allocated DESC, path COLLATE inventoryPath, id\nLIMIT ? OFFSET ?");

// The primary key holds paths in byte order, not in inventoryPath order, so this query needs a
// sort of its own.
const QString nodesStatement =
    QStringLiteral("SELECT payload FROM nodes WHERE session = ? ORDER BY path COLLATE inventoryPath");
const QString summaryStatement = QStringLiteral("SELECT category, allocated, cleanup FROM records WHERE session = ?");
const QString deleteRecordsStatement = QStringLiteral("DELETE FROM records WHERE session = ?");
const QString deleteNodesStatement = QStringLiteral("DELETE FROM nodes WHERE session = ?");

// An argument that cannot be read as text counts as no match, so such a row drops out of the
// search instead of failing the query.
DatabaseValue containsFunction(const DatabaseArguments& arguments)
{
    const auto value = arguments.at(0).textOrUtf8Blob();
    if (!value)
        return qint64(0);
    const auto pattern = arguments.at(1).textOrUtf8Blob();
    if (!pattern)
        return qint64(0);
    return qint64(inventoryContains(*value, *pattern) ? 1 : 0);
}

DatabaseConfiguration configuration(qint64 maxPageCount)
{
    DatabaseConfiguration result;
    result.prepareDatabase = [maxPageCount](Database& database) {
        // A negative cache_size is in KiB, so this holds the page cache to about 2 MiB; temporary
        // sort data goes to files and memory mapping is off, which keeps memory use low.
        database.execute(QStringLiteral("PRAGMA cache_size = -2048"));
        database.execute(QStringLiteral("PRAGMA temp_store = FILE"));
        database.execute(QStringLiteral("PRAGMA mmap_size = 0"));
        // The limit counts pages, not bytes. A write that needs more pages fails as database full.
        database.execute(QStringLiteral("PRAGMA max_page_count = %1").arg(maxPageCount));
        // Must be registered before the schema runs: CREATE INDEX with COLLATE inventoryPath fails
        // while the collation is unknown.
        database.addCollation(QStringLiteral("inventoryPath"), standardCompare);
        database.addFunction(QStringLiteral("inventoryContains"), 2, containsFunction, true);
    };
    return result;
}

// Opens no transaction itself but works in the caller's, which is what lets insertSession() join
// it with writeNodes().
void writeRecords(Database& database, const QList<FileInventoryRecord>& records)
{
    DatabaseStatement statement = database.cachedStatement(insertRecordStatement);
    for (const FileInventoryRecord& record : records) {
        // The values follow the column order of insertRecordStatement. The session comes from each
        // record, so one list may mix sessions. The cleanup flag is worked out now and stored,
        // which lets categorySummaries() do without the JSON.
        statement.execute({databaseUuidText(record.scanIdentifier), record.id, record.relativePath, record.displayName,
                           record.category, record.allocatedSize, record.logicalSize, record.isCleanupCandidate(),
                           record.toJson()});
    }
}

void writeNodes(Database& database, const QList<StorageDirectoryNode>& nodes)
{
    DatabaseStatement statement = database.cachedStatement(insertNodeStatement);
    for (const StorageDirectoryNode& node : nodes)
        statement.execute({databaseUuidText(node.scanIdentifier), node.relativePath, node.toJson()});
}

QByteArray payloadOf(const DatabaseRow& row)
{
    return row.blob(QStringLiteral("payload")).value_or(QByteArray());
}

} // namespace

TemporaryInventoryStorage::TemporaryInventoryStorage(qint64 maxPageCount)
    : database_(std::make_unique<DatabaseQueue>(QString(), configuration(maxPageCount)))
{
    database_->write([](Database& database) { database.execute(schema); });
}

TemporaryInventoryStorage::~TemporaryInventoryStorage() = default;

void TemporaryInventoryStorage::insertRecords(const QList<FileInventoryRecord>& records)
{
    database_->write([&](Database& database) { writeRecords(database, records); });
}

void TemporaryInventoryStorage::insertNodes(const QList<StorageDirectoryNode>& nodes)
{
    database_->write([&](Database& database) { writeNodes(database, nodes); });
}

void TemporaryInventoryStorage::insertSession(const QList<FileInventoryRecord>& records,
                                              const QList<StorageDirectoryNode>& nodes)
{
    // Calls the helpers directly: insertRecords() followed by insertNodes() would be two writes,
    // and a failure in the second would leave the records behind.
    database_->write([&](Database& database) {
        writeRecords(database, records);
        writeNodes(database, nodes);
    });
}

QList<FileInventoryRecord> TemporaryInventoryStorage::recordPage(const RecordFilter& filter)
{
    // Arguments are added in placeholder order. Category "Video", search "cat", limit 50 and
    // offset 100 bind as session, "Video", "cat", "cat", 50, 100; with neither filter only
    // session, limit and offset remain.
    DatabaseArguments arguments{databaseUuidText(filter.session)};
    if (filter.category)
        arguments.emplace_back(*filter.category);
    if (filter.search) {
        arguments.emplace_back(*filter.search);
        arguments.emplace_back(*filter.search);
    }
    arguments.emplace_back(filter.limit);
    arguments.emplace_back(filter.offset);
    // Has to test the same optionals as the steps above, or the number of arguments would not fit
    // the statement.
    const QString& statement = filter.category ? (filter.search ? pageOfCategoryAndSearch : pageOfCategory)
                                               : (filter.search ? pageOfSearch : pageOfSession);

    return database_->read([&](Database& database) {
        QList<FileInventoryRecord> records;
        for (const DatabaseRow& row : database.fetchAll(statement, arguments))
            records.append(FileInventoryRecord::fromJson(payloadOf(row)));
        return records;
    });
}

QList<StorageDirectoryNode> TemporaryInventoryStorage::nodes(const QUuid& session)
{
    return database_->read([&](Database& database) {
        QList<StorageDirectoryNode> nodes;
        for (const DatabaseRow& row : database.fetchAll(nodesStatement, {databaseUuidText(session)}))
            nodes.append(StorageDirectoryNode::fromJson(payloadOf(row)));
        return nodes;
    });
}

QList<InventoryCategorySummary> TemporaryInventoryStorage::categorySummaries(const QUuid& session)
{
    // Adds up the rows here from three plain columns, without parsing a payload. The query sets no
    // row order, so any order in the result comes from the accumulator.
    return database_->read([&](Database& database) {
        InventorySummaryAccumulator accumulator;
        for (const DatabaseRow& row : database.fetchAll(summaryStatement, {databaseUuidText(session)})) {
            accumulator.add(row.text(QStringLiteral("category")).value_or(QString()),
                            row.integer(QStringLiteral("allocated")).value_or(0),
                            row.boolean(QStringLiteral("cleanup")).value_or(false));
        }
        return accumulator.summaries();
    });
}

void TemporaryInventoryStorage::removeSession(const QUuid& session)
{
    database_->write([&](Database& database) {
        // Rows are matched by text, so this must be the same conversion the inserts use. A session
        // without rows deletes nothing and is no error.
        const QString sessionText = databaseUuidText(session);
        database.execute(deleteRecordsStatement, {sessionText});
        database.execute(deleteNodesStatement, {sessionText});
    });
}

} // namespace corvane
