/*
 * Writes records and directory nodes into the inventory storage under fixed session ids, then
 * reads them back as pages, summaries, node lists or raw SQL results. Each test builds a storage
 * of its own, so no rows carry over between tests. The storage's own calls do the writing, while
 * its exposed database lets a test look at columns, call the SQL search function or damage a row.
 * Together the tests fix the key that replaces rows, the sort order, the literal matching of
 * filters, and the rule that a failed insert call leaves nothing behind.
 */
#include "InventoryTestSupport.h"

#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseError.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "storage/TemporaryInventoryStorage.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::test::pathsOf;
using corvane::test::record;

namespace {

// The letters are upper case because the stored session text is expected in upper case without
// braces, whereas QUuid itself prints lower case with braces.
const QUuid sessionA(QStringLiteral("{AAAAAAAA-0000-4000-8000-000000000001}"));
const QUuid sessionB(QStringLiteral("{BBBBBBBB-0000-4000-8000-000000000002}"));

// Both dereferences need a value, so the query must yield a row whose first column is a non-null
// integer, as count(*) does even on an empty table.
qint64 count(TemporaryInventoryStorage& storage, const QString& sql)
{
    return storage.database().read([&](Database& database) { return *database.fetchValue(sql).integerValue(); });
}

// The last two fields are limit and offset. A limit of -1 returns all matching rows, and the two
// empty optionals switch off the category and search filters.
TemporaryInventoryStorage::RecordFilter everything(const QUuid& session)
{
    return {session, std::nullopt, std::nullopt, -1, 0};
}

} // namespace

TEST(TemporaryInventoryStorage, StoresValueFormsTheOtherColumnsRepeat)
{
    TemporaryInventoryStorage storage;
    storage.insertRecords(
        {test::candidate(record(sessionA, QStringLiteral("Caches/a"), 100, QStringLiteral("Caches")))});
    // Reads the columns directly, since a record page would not show how the session, name and
    // flags are written. The name is the last path component, "a" from "Caches/a", and the
    // candidate mark becomes the integer 1.
    const auto row = storage.database().read([](Database& database) {
        return *database.fetchOne(QStringLiteral("SELECT session, name, cleanup, allocated FROM records"));
    });
    EXPECT_EQ(row.text(QStringLiteral("session")), QStringLiteral("AAAAAAAA-0000-4000-8000-000000000001"));
    EXPECT_EQ(row.text(QStringLiteral("name")), QStringLiteral("a"));
    EXPECT_EQ(row.integer(QStringLiteral("cleanup")), 1);
    EXPECT_EQ(row.integer(QStringLiteral("allocated")), 100);
}

TEST(TemporaryInventoryStorage, WritingTheSameKeyReplacesTheRow)
{
    TemporaryInventoryStorage storage;
    storage.insertRecords({record(sessionA, QStringLiteral("a"), 1)});
    // Only the size differs from the first record, so both share one key. The path alone is not
    // that key: the paging test below keeps two records with equal paths and different ids.
    FileInventoryRecord newer = record(sessionA, QStringLiteral("a"), 2);
    storage.insertRecords({newer});
    storage.insertNodes({test::node(sessionA, QStringLiteral("dir"), 1)});
    storage.insertNodes({test::node(sessionA, QStringLiteral("dir"), 5)});

    // Counts the whole table without a session filter, so a leftover row would show up even if
    // paging hid it.
    EXPECT_EQ(count(storage, QStringLiteral("SELECT count(*) FROM records")), 1);
    EXPECT_EQ(storage.recordPage(everything(sessionA)), QList<FileInventoryRecord>{newer});
    const QList<StorageDirectoryNode> nodes = storage.nodes(sessionA);
    // Stops the test before first() is called on a list that might be empty.
    ASSERT_EQ(nodes.size(), 1);
    EXPECT_EQ(nodes.first().allocatedSize, 5);
}

TEST(TemporaryInventoryStorage, PagesFollowTheStandardRecordOrder)
{
    TemporaryInventoryStorage storage;
    // The later id is inserted before the earlier one, so insertion order cannot pass for the
    // tie-break on id.
    FileInventoryRecord samePathLaterId = record(sessionA, QStringLiteral("same"), 50);
    samePathLaterId.id = QStringLiteral("z");
    FileInventoryRecord samePathEarlierId = record(sessionA, QStringLiteral("same"), 50);
    samePathEarlierId.id = QStringLiteral("b");
    storage.insertRecords({record(sessionA, QStringLiteral("File10.txt"), 100), samePathLaterId,
                           record(sessionA, QStringLiteral("big"), 900),
                           record(sessionA, QStringLiteral("file9.txt"), 100), samePathEarlierId});

    // The order is size descending, then path, then id. Paths compare without regard to case and
    // with digit runs as numbers: plain character order would put "File10.txt" before "file9.txt",
    // both for the capital F and because 1 sorts before 9.
    const QList<FileInventoryRecord> all = storage.recordPage(everything(sessionA));
    EXPECT_EQ(pathsOf(all),
              (QStringList{QStringLiteral("big"), QStringLiteral("file9.txt"), QStringLiteral("File10.txt"),
                           QStringLiteral("same"), QStringLiteral("same")}));
    // The two equal paths look the same in the list above, so only the ids prove the last
    // tie-break.
    EXPECT_EQ(all[3].id, QStringLiteral("b"));
    EXPECT_EQ(all[4].id, QStringLiteral("z"));

    // Limit 2 and offset 1 skip "big" and take the next two rows of the same order.
    const QList<FileInventoryRecord> page = storage.recordPage({sessionA, std::nullopt, std::nullopt, 2, 1});
    EXPECT_EQ(pathsOf(page), (QStringList{QStringLiteral("file9.txt"), QStringLiteral("File10.txt")}));
}

TEST(TemporaryInventoryStorage, FiltersBindCategoryAndSearchAsValues)
{
    TemporaryInventoryStorage storage;
    // The first record matches "report" in its file name, the second only in its directory. Their
    // categories differ only in case, which separates the exact category match from the case-blind
    // search. Sizes 30, 20 and 10 fix the order of the expected lists.
    storage.insertRecords({record(sessionA, QStringLiteral("Docs/Quarterly REPORT.pdf"), 30, QStringLiteral("Caches")),
                           record(sessionA, QStringLiteral("Reports/a.txt"), 20, QStringLiteral("caches")),
                           record(sessionA, QStringLiteral("notes.txt"), 10, QStringLiteral("Caches"))});

    // With both filters a row must pass each one. The last three cases expect nothing: text
    // spliced into the SQL could turn the quotes into conditions that are true for every row, and
    // a LIKE pattern would let "%" match all three paths.
    const struct {
        const char* name;
        std::optional<QString> category;
        std::optional<QString> search;
        QStringList expected;
    } cases[] = {
        {"search in name or path",
         std::nullopt,
         QStringLiteral("report"),
         {QStringLiteral("Docs/Quarterly REPORT.pdf"), QStringLiteral("Reports/a.txt")}},
        {"exact category",
         QStringLiteral("Caches"),
         std::nullopt,
         {QStringLiteral("Docs/Quarterly REPORT.pdf"), QStringLiteral("notes.txt")}},
        {"both", QStringLiteral("caches"), QStringLiteral("REPORT"), {QStringLiteral("Reports/a.txt")}},
        {"quote in category is only text", QStringLiteral("x' OR '1'='1"), std::nullopt, {}},
        {"quote in search is only text", std::nullopt, QStringLiteral("') OR 1=1 --"), {}},
        {"percent is no wildcard", std::nullopt, QStringLiteral("%"), {}},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(pathsOf(storage.recordPage({sessionA, testCase.category, testCase.search, -1, 0})), testCase.expected)
            << testCase.name;
    }
}

TEST(TemporaryInventoryStorage, ContainsFunctionTakesOnlyTextOrUtf8Blobs)
{
    TemporaryInventoryStorage storage;
    // The first argument is searched for the second. Case is ignored and composed and decomposed
    // accents are equal, but accents still count. Bytes ff 00 are not valid UTF-8 and give 0, as
    // do NULL and numbers, which are not turned into text. The answer is 0 rather than SQL NULL,
    // which the count helper could not dereference.
    const struct {
        const char* sql;
        qint64 expected;
    } cases[] = {
        {"SELECT inventoryContains('Quarterly REPORT.pdf', 'report')", 1},
        {"SELECT inventoryContains('Quarterly REPORT.pdf', 'invoice')", 0},
        // A decomposed "é" in the name, a composed one typed; a plain "e" is another letter.
        {"SELECT inventoryContains('Re\xcc\x81sume\xcc\x81.pdf', 'R\xc3\x89SUM\xc3\x89')", 1},
        {"SELECT inventoryContains('R\xc3\xa9sum\xc3\xa9.pdf', 'resume')", 0},
        {"SELECT inventoryContains('Re\xcc\x81sume\xcc\x81.pdf', 'resume')", 0},
        {"SELECT inventoryContains(CAST('Report' AS BLOB), 'rep')", 1},
        {"SELECT inventoryContains(x'ff00', 'a')", 0},
        {"SELECT inventoryContains(NULL, 'a')", 0},
        {"SELECT inventoryContains('a', NULL)", 0},
        {"SELECT inventoryContains(12, '1')", 0},
        {"SELECT inventoryContains('12', 1.5)", 0},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(count(storage, QString::fromUtf8(testCase.sql)), testCase.expected) << testCase.sql;
}

TEST(TemporaryInventoryStorage, SummariesCountNegativeSizesAsItemsOnly)
{
    TemporaryInventoryStorage storage;
    // Category "a" holds 100 and -5: both count as items, but the size stays 100 instead of 95,
    // and so does the candidate total. The larger "b" comes first, and the 7 belonging to the
    // other session is left out.
    storage.insertRecords({test::candidate(record(sessionA, QStringLiteral("1"), 100, QStringLiteral("a"))),
                           test::candidate(record(sessionA, QStringLiteral("2"), -5, QStringLiteral("a"))),
                           record(sessionA, QStringLiteral("3"), 300, QStringLiteral("b")),
                           record(sessionB, QStringLiteral("4"), 7, QStringLiteral("a"))});
    EXPECT_EQ(storage.categorySummaries(sessionA),
              (QList<InventoryCategorySummary>{{QStringLiteral("b"), 300, 1, 0}, {QStringLiteral("a"), 100, 2, 100}}));
    EXPECT_TRUE(storage.categorySummaries(QUuid::createUuid()).isEmpty());
}

TEST(TemporaryInventoryStorage, RemovingASessionKeepsTheOthers)
{
    TemporaryInventoryStorage storage;
    storage.insertSession({record(sessionA, QStringLiteral("a"), 1)}, {test::node(sessionA, QString())});
    storage.insertSession({record(sessionB, QStringLiteral("b"), 1)}, {test::node(sessionB, QString())});
    storage.removeSession(sessionA);
    // Removing an unknown session is accepted without an error and leaves the other session's rows
    // alone.
    storage.removeSession(QUuid::createUuid());
    EXPECT_TRUE(storage.recordPage(everything(sessionA)).isEmpty());
    EXPECT_TRUE(storage.nodes(sessionA).isEmpty());
    EXPECT_EQ(storage.recordPage(everything(sessionB)).size(), 1);
    EXPECT_EQ(storage.nodes(sessionB).size(), 1);
}

TEST(TemporaryInventoryStorage, NodesComeInPathOrder)
{
    TemporaryInventoryStorage storage;
    storage.insertNodes({test::node(sessionA, QStringLiteral("file10")), test::node(sessionA, QStringLiteral("B")),
                         test::node(sessionA, QString()), test::node(sessionA, QStringLiteral("file2")),
                         test::node(sessionA, QStringLiteral("a"))});
    // The empty root path sorts first. "a" precedes "B" because case is ignored, and "file2"
    // precedes "file10" because digits compare as numbers.
    EXPECT_EQ(pathsOf(storage.nodes(sessionA)),
              (QStringList{QString(), QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("file2"),
                           QStringLiteral("file10")}));
}

TEST(TemporaryInventoryStorage, AWriteThatWouldPassThePageLimitStoresNothingOfItsCall)
{
    // A small limit shows the same rule the 1 GiB default enforces.
    TemporaryInventoryStorage storage(40);
    storage.insertRecords({record(sessionA, QStringLiteral("kept"), 1)});

    // The content types alone come to 400 * 2000 = 800,000 characters, while 40 pages of 4096
    // bytes, SQLite's default size, hold 163,840 bytes.
    QList<FileInventoryRecord> tooMany;
    for (int index = 0; index < 400; ++index) {
        FileInventoryRecord big = record(sessionA, QStringLiteral("big/%1").arg(index), 2);
        big.contentType = QString(2000, QLatin1Char('x'));
        tooMany.append(big);
    }
    // Hands the caught error out so it can be checked below. If nothing is thrown, the failure is
    // recorded and an empty error lets the remaining checks run.
    const DatabaseError error = [&] {
        try {
            storage.insertRecords(tooMany);
        } catch (const DatabaseError& thrown) {
            return thrown;
        }
        ADD_FAILURE() << "the write was expected to fail";
        return DatabaseError(QString(), QString());
    }();
    EXPECT_EQ(error.resultCode(), DatabaseResultCode::full);
    // The row from the earlier call survives, and none of the 400 does, so the whole call is one
    // unit; the storage also stays readable after the failure.
    EXPECT_EQ(pathsOf(storage.recordPage(everything(sessionA))), QStringList{QStringLiteral("kept")});
}

TEST(TemporaryInventoryStorage, AnUnreadablePayloadFailsTheRead)
{
    TemporaryInventoryStorage storage;
    storage.insertRecords({record(sessionA, QStringLiteral("a"), 1)});
    // The new payload is well-formed JSON but holds nothing except an id. The other columns stay
    // intact, so the row is still selected and the failure comes from decoding it; the page read
    // throws instead of leaving the row out.
    storage.database().write([](Database& database) {
        database.execute(QStringLiteral("UPDATE records SET payload = ?"), {QByteArray("{\"id\":\"a\"}")});
    });
    EXPECT_THROW(storage.recordPage(everything(sessionA)), AppError);
}
