/*
 * Checks the SQLite layer from binding a value to reading it back, and the errors raised when a
 * statement cannot run. Each test builds its own in-memory queue, so no rows carry over from one
 * test to another. SQL runs inside closures passed to read or write; what a closure returns is
 * checked after it ends, and a DatabaseError thrown inside it must come out through the queue to
 * reach expectDatabaseError. Table-driven tests label each case with SCOPED_TRACE, so a failure
 * tells which entry broke.
 */
#include "DatabaseTestSupport.h"

#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "platform/sqlite/DatabaseStatement.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <variant>

using namespace corvane;
using corvane::test::countRows;
using corvane::test::expectDatabaseError;

namespace {

std::unique_ptr<DatabaseQueue> queueWith(const QString& schema)
{
    // The schema goes through execute without arguments, so it may hold several statements, such
    // as a CREATE TABLE followed by an INSERT that seeds it.
    auto queue = DatabaseQueue::inMemory();
    queue->write([&](Database& database) { database.execute(schema); });
    return queue;
}

} // namespace

// Sends each value through a bind, a stored cell and a fetch, then compares both the value and the
// storage class SQLite gave it. The class matters where values look alike: an empty QString must
// be stored as text and an empty QByteArray as a blob, neither of them as NULL.
TEST(DatabaseStatement, ValuesComeBackAsTheyWereBound)
{
    struct Case {
        const char* name;
        DatabaseValue bound;
        // Differs from the bound value where SQLite has no such type: true comes back as the
        // integer 1, and an absent optional as null. The quint32 4000000000 lies above the 32-bit
        // signed maximum, so it shows that binding widens to 64 bits instead of wrapping to a
        // negative number.
        DatabaseValue expected;
        const char* storedType;
    };
    const Case cases[] = {
        {"null", DatabaseValue(), DatabaseValue(), "null"},
        {"absent optional", std::optional<QString>(), DatabaseValue(), "null"},
        {"present optional", std::optional<QString>(QStringLiteral("x")), QStringLiteral("x"), "text"},
        {"smallest integer", std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::min(), "integer"},
        {"largest integer", std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max(), "integer"},
        {"unsigned 32-bit", quint32(4'000'000'000u), qint64(4'000'000'000), "integer"},
        {"true", true, qint64(1), "integer"},
        {"false", false, qint64(0), "integer"},
        {"real", 0.1, 0.1, "real"},
        {"empty text", QString(), QString(), "text"},
        {"unicode text", QStringLiteral("Ünïcode ✓ 🍎"), QStringLiteral("Ünïcode ✓ 🍎"), "text"},
        {"text with a NUL inside", QString::fromUtf8("a\0b", 3), QString::fromUtf8("a\0b", 3), "text"},
        {"empty blob", QByteArray(), QByteArray(), "blob"},
        {"blob with every kind of byte", QByteArray("\x00\xff\x80 a", 5), QByteArray("\x00\xff\x80 a", 5), "blob"},
        {"literal text", "plain", QStringLiteral("plain"), "text"},
    };
    // The column has no declared type on purpose. A type would give it an affinity, and SQLite
    // could then convert values on insert, for example the integer 1 to the text '1' in a TEXT
    // column.
    auto queue = queueWith(QStringLiteral("CREATE TABLE cells (value)"));
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto row = queue->write([&](Database& database) {
            // The SELECT below has no WHERE, so the table must hold nothing but this case's row.
            database.execute(QStringLiteral("DELETE FROM cells"));
            database.execute(QStringLiteral("INSERT INTO cells VALUES (?)"), {testCase.bound});
            return database.fetchOne(QStringLiteral("SELECT value, typeof(value) AS type FROM cells"));
        });
        // Stops the test here when there is no row, since the checks below dereference it.
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->value(QStringLiteral("value")), testCase.expected);
        EXPECT_EQ(row->text(QStringLiteral("type")), QString::fromLatin1(testCase.storedType));
    }
}

// Reads one row through the typed getters and pins down which conversions are allowed. NULL gives
// an empty optional, while a value that does not fit, or a column that is not there, throws an
// error naming the column.
TEST(DatabaseStatement, RowsAreReadByColumnNameWithNullsAsNone)
{
    auto queue = DatabaseQueue::inMemory();
    // A SELECT without FROM yields exactly one row, so the optional can be dereferenced at once.
    // The row is used long after the read has ended, so it must not depend on the statement that
    // produced it.
    const DatabaseRow row = *queue->read([](Database& database) {
        return database.fetchOne(
            QStringLiteral("SELECT 7 AS count, NULL AS missing, 'abc' AS name, x'00ff' AS bytes, x'6869' AS utf8Bytes, "
                           "2.5 AS ratio, 3.0 AS whole, 1e300 AS huge, '12' AS digits, 0 AS flag"));
    });

    using Getter = std::variant<std::optional<qint64>, std::optional<double>, std::optional<QString>,
                                std::optional<QByteArray>, std::optional<bool>>;
    enum class Kind { integer, real, text, blob, boolean };
    struct Case {
        const char* column;
        Kind kind;
        std::optional<Getter> expected; // none: the getter must throw
    };
    // Calls the getter chosen by kind and wraps its result in the variant. Two variants are equal
    // only when they hold the same alternative, so the comparison checks the getter's type as well
    // as its value.
    const auto read = [&](const Case& testCase) -> Getter {
        const QString column = QString::fromLatin1(testCase.column);
        switch (testCase.kind) {
        case Kind::integer:
            return row.integer(column);
        case Kind::real:
            return row.real(column);
        case Kind::text:
            return row.text(column);
        case Kind::blob:
            return row.blob(column);
        case Kind::boolean:
            return row.boolean(column);
        }
        // Every kind returns above; this only gives the lambda a value on the path after the
        // switch.
        return std::optional<bool>();
    };
    // Names match regardless of case, as COUNT finds count. Numbers convert only without loss: 3.0
    // reads as the integer 3, but 2.5 and 1e300 throw. Text is never parsed, so '12' is no
    // integer. Blobs read as text only when they are valid UTF-8, which x'00ff' is not because the
    // byte ff never occurs there. Any non-zero integer is true, as 7 shows.
    const Case cases[] = {
        {"count", Kind::integer, Getter(std::optional<qint64>(7))},
        {"COUNT", Kind::integer, Getter(std::optional<qint64>(7))},
        {"count", Kind::real, Getter(std::optional<double>(7.0))},
        {"whole", Kind::integer, Getter(std::optional<qint64>(3))},
        {"ratio", Kind::real, Getter(std::optional<double>(2.5))},
        {"name", Kind::text, Getter(std::optional<QString>(QStringLiteral("abc")))},
        {"name", Kind::blob, Getter(std::optional<QByteArray>("abc"))},
        {"bytes", Kind::blob, Getter(std::optional<QByteArray>(QByteArray("\x00\xff", 2)))},
        {"utf8Bytes", Kind::text, Getter(std::optional<QString>(QStringLiteral("hi")))},
        {"flag", Kind::boolean, Getter(std::optional<bool>(false))},
        {"count", Kind::boolean, Getter(std::optional<bool>(true))},
        {"missing", Kind::integer, Getter(std::optional<qint64>())},
        {"missing", Kind::text, Getter(std::optional<QString>())},
        {"missing", Kind::blob, Getter(std::optional<QByteArray>())},
        {"missing", Kind::boolean, Getter(std::optional<bool>())},
        // Values that do not fit the field are errors, never silently converted.
        {"ratio", Kind::integer, std::nullopt},
        {"huge", Kind::integer, std::nullopt},
        {"digits", Kind::integer, std::nullopt},
        {"name", Kind::real, std::nullopt},
        {"count", Kind::text, std::nullopt},
        {"bytes", Kind::text, std::nullopt},
        {"count", Kind::blob, std::nullopt},
        {"no_such_column", Kind::text, std::nullopt},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.column);
        if (testCase.expected) {
            EXPECT_EQ(read(testCase), *testCase.expected);
        } else {
            const DatabaseError error = expectDatabaseError([&] { read(testCase); });
            EXPECT_TRUE(error.operation().contains(QString::fromLatin1(testCase.column)))
                << error.description().toStdString();
        }
    }
    // A column holding NULL exists and is null; an unknown name is simply not a column, and asking
    // about it with hasColumn does not throw.
    EXPECT_TRUE(row.isNull(QStringLiteral("missing")));
    EXPECT_FALSE(row.hasColumn(QStringLiteral("no_such_column")));
}

// Covers forEachRow, whose row view is stricter than a fetched row: blob gives nothing for text
// here, whereas DatabaseRow::blob returns the bytes of 'abc' in the test above.
TEST(DatabaseStatement, RowsReadInPlaceGiveBlobsOnlyAndComeInOrder)
{
    auto queue = DatabaseQueue::inMemory();
    struct Seen {
        std::optional<QByteArray> blob;
        bool isNull;
    };
    const std::vector<Seen> seen = queue->write([](Database& database) {
        database.execute(QStringLiteral("CREATE TABLE cells (position INTEGER, value)"));
        const DatabaseArguments values[] = {{1, QByteArray("\x00\xffz", 3)},
                                            {2, QStringLiteral("text")},
                                            {3, DatabaseValue()},
                                            {4, QByteArray()},
                                            {5, 42}};
        for (const DatabaseArguments& arguments : values)
            database.execute(QStringLiteral("INSERT INTO cells VALUES (?, ?)"), arguments);
        std::vector<Seen> rows;
        // All five positions are above 0, so the condition filters nothing out; it is there to
        // pass an argument through forEachRow.
        database.forEachRow(
            QStringLiteral("SELECT value FROM cells WHERE position > ? ORDER BY position"), {0},
            [&](const DatabaseRowView& row) {
                // Column 0 is value, the only one selected. The view does not own its bytes, so
                // they are copied into a QByteArray before being kept beyond the callback.
                const std::optional<QByteArrayView> blob = row.blob(0);
                rows.push_back({blob ? std::optional(blob->toByteArray()) : std::nullopt, row.isNull(0)});
            });
        return rows;
    });

    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].blob, QByteArray("\x00\xffz", 3));
    EXPECT_EQ(seen[1].blob, std::nullopt) << "text is not a blob";
    EXPECT_EQ(seen[2].blob, std::nullopt);
    // Text and NULL both give no blob, so isNull is what tells them apart.
    EXPECT_TRUE(seen[2].isNull);
    EXPECT_FALSE(seen[0].isNull);
    EXPECT_EQ(seen[4].blob, std::nullopt) << "nor is a number";
}

// The statement has two placeholders and gets one, three or no arguments. SQLite itself treats an
// unbound placeholder as NULL, so without this check too few arguments would quietly insert a
// partly empty row.
TEST(DatabaseStatement, ArgumentsMustMatchThePlaceholders)
{
    struct Case {
        const char* name;
        DatabaseArguments arguments;
    };
    const Case cases[] = {
        {"too few", {1}},
        {"too many", {1, 2, 3}},
        {"none for a statement that needs them", {}},
    };
    auto queue = queueWith(QStringLiteral("CREATE TABLE pairs (a, b)"));
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const DatabaseError error = expectDatabaseError([&] {
            queue->write([&](Database& database) {
                database.execute(QStringLiteral("INSERT INTO pairs VALUES (?, ?)"), testCase.arguments);
            });
        });
        EXPECT_EQ(error.resultCode(), DatabaseResultCode::range);
        EXPECT_EQ(error.sql(), QStringLiteral("INSERT INTO pairs VALUES (?, ?)"));
        // The table is shared by all cases and stays empty throughout, because each insert must be
        // refused.
        EXPECT_EQ(countRows(*queue, QStringLiteral("pairs")), 0);
    }
}

// Without arguments, execute runs each statement in the text; with arguments, the text must hold
// exactly one statement.
TEST(DatabaseStatement, BatchesRunWholeButNeverTakeArguments)
{
    auto queue = DatabaseQueue::inMemory();
    queue->write([](Database& database) {
        database.execute(
            QStringLiteral("CREATE TABLE a (x);\nCREATE INDEX a_x ON a (x);\n"
                           "INSERT INTO a VALUES (1); -- seeded\n"));
    });
    EXPECT_EQ(countRows(*queue, QStringLiteral("a")), 1);

    // Binding only the first statement would silently drop the rest.
    const DatabaseError error = expectDatabaseError([&] {
        queue->write([](Database& database) {
            database.execute(QStringLiteral("INSERT INTO a VALUES (?); DELETE FROM a"), {2});
        });
    });
    EXPECT_EQ(error.resultCode(), DatabaseResultCode::misuse);
    // Still the one seeded row: it would be 2 if the insert alone had taken effect, and 0 if the
    // DELETE had run too.
    EXPECT_EQ(countRows(*queue, QStringLiteral("a")), 1);
    // Fetching refuses a batch even when no arguments are given.
    EXPECT_THROW(queue->read([](Database& database) { database.fetchAll(QStringLiteral("SELECT 1; SELECT 2")); }),
                 DatabaseError);

    // A trailing comment is not a second statement.
    queue->write(
        [](Database& database) { database.execute(QStringLiteral("INSERT INTO a VALUES (?) -- one more"), {3}); });
    EXPECT_EQ(countRows(*queue, QStringLiteral("a")), 2);
}

TEST(DatabaseStatement, CachedStatementsServeManyValuesAndNestedUsers)
{
    auto queue = queueWith(QStringLiteral("CREATE TABLE numbers (n INTEGER PRIMARY KEY, label TEXT)"));
    const QString insert = QStringLiteral("INSERT INTO numbers (n, label) VALUES (?, ?)");
    queue->write([&](Database& database) {
        // Held for the whole loop, so it is still lent out each time the nested execute asks for
        // the same text.
        DatabaseStatement statement = database.cachedStatement(insert);
        EXPECT_EQ(statement.argumentCount(), 2);
        for (int n = 1; n <= 5; ++n) {
            statement.execute({n, QStringLiteral("n%1").arg(n)});
            // The same text while the statement is lent gets a statement of its own.
            database.execute(insert, {100 + n, QStringLiteral("nested")});
        }
        // n is an INTEGER PRIMARY KEY and therefore the row id itself. The last insert is the
        // nested one of the fifth round, 100 + 5.
        EXPECT_EQ(database.lastInsertRowId(), 105);
    });
    EXPECT_EQ(countRows(*queue, QStringLiteral("numbers")), 10);

    queue->write([](Database& database) {
        // Matches just the nested rows, 101 to 105, hence five changes.
        database.execute(QStringLiteral("UPDATE numbers SET label = 'big' WHERE n > ?"), {100});
        EXPECT_EQ(database.changesCount(), 5);
    });
}

TEST(DatabaseStatement, CachedStatementsFollowSchemaChanges)
{
    auto queue = queueWith(QStringLiteral("CREATE TABLE things (a); INSERT INTO things VALUES (1)"));
    // Both fetches use the same text, so the second can meet a statement prepared while the table
    // had one column; it must still report column b.
    const QString selectAll = QStringLiteral("SELECT * FROM things");
    EXPECT_EQ(queue->read([&](Database& database) { return database.fetchAll(selectAll); }).at(0).columnCount(), 1);
    queue->write([](Database& database) {
        database.execute(QStringLiteral("ALTER TABLE things ADD COLUMN b DEFAULT 'added'"));
    });
    const auto rows = queue->read([&](Database& database) { return database.fetchAll(selectAll); });
    ASSERT_EQ(rows.size(), 1u);
    // The row was inserted before the column existed, so it reads the column's default.
    EXPECT_EQ(rows[0].text(QStringLiteral("b")), QStringLiteral("added"));
}

TEST(DatabaseStatement, ErrorsNameTheStatementAndCarryTheExtendedCode)
{
    auto queue = queueWith(QStringLiteral("CREATE TABLE keyed (id TEXT PRIMARY KEY); INSERT INTO keyed VALUES ('A')"));
    const QString insert = QStringLiteral("INSERT INTO keyed (id) VALUES (?)");
    const DatabaseError error =
        expectDatabaseError([&] { queue->write([&](Database& database) { database.execute(insert, {"A"}); }); });
    // The extended code says which constraint failed, while resultCode gives the general class.
    // SQLite words a duplicate primary key as a UNIQUE failure, which is why the text checked
    // below differs from the code's name.
    EXPECT_EQ(error.extendedCode(), SQLITE_CONSTRAINT_PRIMARYKEY);
    EXPECT_EQ(error.resultCode(), DatabaseResultCode::constraint);
    EXPECT_EQ(error.sql(), insert);
    EXPECT_TRUE(error.description().contains(QStringLiteral("INSERT INTO keyed"))) << error.description().toStdString();
    EXPECT_TRUE(error.description().contains(QStringLiteral("UNIQUE constraint failed")))
        << error.description().toStdString();

    // This statement fails because its table does not exist, and a failure inside read must reach
    // the caller just as one inside write does.
    const DatabaseError missing = expectDatabaseError(
        [&] { queue->read([](Database& database) { database.fetchAll(QStringLiteral("SELECT * FROM nowhere")); }); });
    EXPECT_TRUE(missing.message().contains(QStringLiteral("no such table: nowhere")))
        << missing.description().toStdString();
}
