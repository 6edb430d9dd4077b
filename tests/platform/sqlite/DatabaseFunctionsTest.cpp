/*
 * Checks that C++ callables registered on a connection work inside SQL, as collations and as
 * functions. Each test puts its registrations in prepareDatabase, opens an in-memory queue with
 * that configuration, fills a table through write() and reads results back through read(). The
 * collation tests sort the same names in memory with the same comparator and expect SQLite to
 * agree; the function tests look at argument and result types, at errors and at use in an index.
 */
#include "DatabaseTestSupport.h"

#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseQueue.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace corvane;
using corvane::test::expectDatabaseError;

namespace {

// Only 0 to 9 count, because digit runs are later compared by code unit, which matches numeric
// order within this range. QChar::isDigit would let in digits of other scripts.
bool isAsciiDigit(QChar character)
{
    return character >= QLatin1Char('0') && character <= QLatin1Char('9');
}

// Digit runs by numeric value, letters without case, then plain order so that the result is a
// total order: different from byte order in every rule, as a path collation is.
int numericCaselessCompare(const QString& left, const QString& right)
{
    // The two positions move independently, since equal numbers can differ in length: after the
    // digits of x007 and x7 they stand at 4 and 2.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < left.size() && j < right.size()) {
        if (isAsciiDigit(left[i]) && isAsciiDigit(right[j])) {
            // Leading zeros carry no value and would spoil the length comparison below. A run of
            // zeros alone shrinks to length 0, which makes it smaller than any run with another
            // digit and equal to any other run of zeros.
            while (i < left.size() && left[i] == QLatin1Char('0'))
                ++i;
            while (j < right.size() && right[j] == QLatin1Char('0'))
                ++j;
            qsizetype leftEnd = i;
            qsizetype rightEnd = j;
            while (leftEnd < left.size() && isAsciiDigit(left[leftEnd]))
                ++leftEnd;
            while (rightEnd < right.size() && isAsciiDigit(right[rightEnd]))
                ++rightEnd;
            // Without leading zeros the longer run is the larger number: 9 has one digit and 10
            // has two, so file9.txt comes before file10.txt. No run is converted to an integer, so
            // its length cannot cause an overflow.
            if (leftEnd - i != rightEnd - j)
                return leftEnd - i < rightEnd - j ? -1 : 1;
            // Both runs have the same length here, so comparing them as text gives their numeric
            // order, as with 20 and 19.
            const int digits = QStringView(left).mid(i, leftEnd - i).compare(QStringView(right).mid(j, rightEnd - j));
            if (digits != 0)
                return digits;
            i = leftEnd;
            j = rightEnd;
            continue;
        }
        // Folding works on one code unit at a time and uses no locale, so the order is the same on
        // every machine. It makes É and é equal at this stage.
        const QChar a = left[i].toCaseFolded();
        const QChar b = right[j].toCaseFolded();
        if (a != b)
            return a < b ? -1 : 1;
        ++i;
        ++j;
    }
    // One name ran out first and everything before was equal, so the shorter one comes first: x7
    // goes before x07y although its zero is missing.
    if ((i < left.size()) != (j < right.size()))
        return i < left.size() ? 1 : -1;
    // Names equal under the rules above are told apart here. FILE2.txt, File2.txt, file02.txt and
    // file2.txt come out in that order, so 0 is returned only for identical strings and a sort has
    // just one possible result.
    return left.compare(right);
}

// No name occurs twice, which the reversed comparison for the descending query relies on. Names
// that differ only in case or leading zeros exercise the final tie-break, and the long numbers
// exercise runs too large for 64 bits.
const QStringList trickyNames = {
    QStringLiteral("file10.txt"),
    QStringLiteral("file9.txt"),
    QStringLiteral("File2.txt"),
    QStringLiteral("file2.txt"),
    QStringLiteral("FILE2.txt"),
    QStringLiteral("file02.txt"),
    QStringLiteral("B"),
    QStringLiteral("a"),
    QStringLiteral("A"),
    QStringLiteral("b"),
    QStringLiteral("item 100"),
    QStringLiteral("item 20"),
    QStringLiteral("x007"),
    QStringLiteral("x7"),
    QStringLiteral("x07y"),
    QStringLiteral(""),
    QStringLiteral("Zeta"),
    QStringLiteral("alpha"),
    QStringLiteral("éclair"),
    QStringLiteral("Éclair"),
    QStringLiteral("e"),
    QStringLiteral("10"),
    QStringLiteral("9"),
    QStringLiteral("0009"),
    QStringLiteral("a10b2"),
    QStringLiteral("a10b10"),
    QStringLiteral("a9b99"),
    QStringLiteral("file-1"),
    QStringLiteral("file_1"),
    QStringLiteral("report 99999999999999999999"),
    QStringLiteral("report 100000000000000000000"),
};

std::unique_ptr<DatabaseQueue> queueWithCollatedNames()
{
    // The collation belongs to the connection, so it is registered while the connection is being
    // prepared, before any statement can name it.
    DatabaseConfiguration configuration;
    configuration.prepareDatabase = [](Database& database) {
        database.addCollation(QStringLiteral("numericCaseless"), numericCaselessCompare);
    };
    auto queue = DatabaseQueue::inMemory(configuration);
    queue->write([](Database& database) {
        database.execute(QStringLiteral("CREATE TABLE names (name TEXT NOT NULL)"));
        for (const QString& name : trickyNames)
            database.execute(QStringLiteral("INSERT INTO names VALUES (?)"), {name});
    });
    return queue;
}

// The query must yield a column called name without NULLs, because the optional text is
// dereferenced unchecked.
QStringList orderedNames(DatabaseQueue& queue, const QString& sql)
{
    return queue.read([&](Database& database) {
        QStringList names;
        for (const DatabaseRow& row : database.fetchAll(sql))
            names.append(*row.text(QStringLiteral("name")));
        return names;
    });
}

} // namespace

TEST(DatabaseCollation, OrdersRowsExactlyAsTheSameComparatorSortsInMemory)
{
    QStringList expected = trickyNames;
    // std::sort wants a strict less-than, hence the comparison with 0 instead of passing the
    // three-way result on.
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return numericCaselessCompare(a, b) < 0; });
    QStringList byteOrder = trickyNames;
    std::sort(byteOrder.begin(), byteOrder.end());
    // If both orders were the same, a collation that SQLite ignored would still pass the cases
    // below.
    ASSERT_NE(expected, byteOrder) << "the fixture must tell the collation from byte order";

    auto queue = queueWithCollatedNames();
    struct Case {
        const char* name;
        QString setup;
        QString query;
    };
    // INDEXED BY makes the statement fail if SQLite cannot use that index, so the second case
    // cannot quietly fall back to sorting. The cases share one queue, so the index is still there
    // for the descending query.
    const Case cases[] = {
        {"sorted by the statement", {}, QStringLiteral("SELECT name FROM names ORDER BY name COLLATE numericCaseless")},
        {"read along an index", QStringLiteral("CREATE INDEX names_order ON names (name COLLATE numericCaseless)"),
         QStringLiteral("SELECT name FROM names INDEXED BY names_order ORDER BY name COLLATE numericCaseless")},
        {"descending", {}, QStringLiteral("SELECT name FROM names ORDER BY name COLLATE numericCaseless DESC")},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        if (!testCase.setup.isEmpty())
            queue->write([&](Database& database) { database.execute(testCase.setup); });
        QStringList wanted = expected;
        if (testCase.query.endsWith(QLatin1String("DESC")))
            std::reverse(wanted.begin(), wanted.end());
        EXPECT_EQ(orderedNames(*queue, testCase.query), wanted);
    }
}

TEST(DatabaseCollation, AThrowingComparatorFallsBackToByteOrderWithoutCrashing)
{
    DatabaseConfiguration configuration;
    configuration.prepareDatabase = [](Database& database) {
        // Throws on every call, so the order expected below can come only from the fallback. By
        // bytes B (0x42) precedes a (0x61), and a precedes ab as its prefix.
        database.addCollation(QStringLiteral("broken"), [](const QString&, const QString&) -> int {
            throw std::runtime_error("comparator failed");
        });
    };
    auto queue = DatabaseQueue::inMemory(configuration);
    queue->write([](Database& database) {
        database.execute(
            QStringLiteral("CREATE TABLE names (name TEXT); "
                           "INSERT INTO names VALUES ('b'), ('B'), ('a'), ('ab'), ('a')"));
    });
    EXPECT_EQ(orderedNames(*queue, QStringLiteral("SELECT name FROM names ORDER BY name COLLATE broken")),
              (QStringList{QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("ab"),
                           QStringLiteral("b")}));
}

TEST(DatabaseFunction, FiltersRowsInAWhereClauseWithBoundArguments)
{
    DatabaseConfiguration configuration;
    configuration.prepareDatabase = [](Database& database) {
        // Text or UTF-8 bytes in both places, else no match.
        database.addFunction(QStringLiteral("containsCaseless"), 2, [](const DatabaseArguments& arguments) {
            // The optional is empty for the integer, the NULL and the bytes that are not UTF-8,
            // and then the row does not match instead of failing the statement.
            const auto value = arguments[0].textOrUtf8Blob();
            const auto pattern = arguments[1].textOrUtf8Blob();
            if (!value || !pattern)
                return DatabaseValue(false);
            return DatabaseValue(value->contains(*pattern, Qt::CaseInsensitive));
        });
    };
    auto queue = DatabaseQueue::inMemory(configuration);
    queue->write([](Database& database) {
        // The column has no declared type, so SQLite stores text, blobs, integers and NULL as they
        // were bound. A TEXT column would turn 42 into text.
        database.execute(QStringLiteral("CREATE TABLE files (name)"));
        for (const DatabaseValue& name :
             DatabaseArguments{"Quarterly REPORT.pdf", "notes.txt", "report-2024.csv", QByteArray("Report as bytes"),
                               QByteArray("\xff\xfe report", 9), qint64(42), DatabaseValue()})
            database.execute(QStringLiteral("INSERT INTO files VALUES (?)"), {name});
    });

    struct Case {
        const char* name;
        DatabaseValue pattern;
        QStringList expected;
    };
    // The expected lists follow byte order, in which capitals precede small letters. Pattern 4
    // would find report-2024.csv if integers were converted to text. The null QString still counts
    // as empty text and matches, unlike the NULL value.
    const Case cases[] = {
        {"case ignored, text and UTF-8 blobs match",
         QStringLiteral("report"),
         {QStringLiteral("Quarterly REPORT.pdf"), QStringLiteral("Report as bytes"),
          QStringLiteral("report-2024.csv")}},
        {"a quote in the pattern is only text", QStringLiteral("' OR 1=1 --"), {}},
        {"null pattern", DatabaseValue(), {}},
        {"integer pattern", qint64(4), {}},
        {"empty pattern matches every text",
         QString(),
         {QStringLiteral("Quarterly REPORT.pdf"), QStringLiteral("Report as bytes"), QStringLiteral("notes.txt"),
          QStringLiteral("report-2024.csv")}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QStringList found = queue->read([&](Database& database) {
            QStringList names;
            // In the WHERE clause name means the table's column, not the alias, so the function
            // sees the stored type. The cast serves the result and the order, where a blob has to
            // read as text.
            for (const DatabaseRow& row : database.fetchAll(
                     QStringLiteral("SELECT CAST(name AS TEXT) AS name FROM files WHERE containsCaseless(name, ?) "
                                    "ORDER BY CAST(name AS TEXT)"),
                     {testCase.pattern}))
                names.append(*row.text(QStringLiteral("name")));
            return names;
        });
        EXPECT_EQ(found, testCase.expected);
    }
}

TEST(DatabaseFunction, ArgumentsAndResultsKeepTheirTypes)
{
    DatabaseConfiguration configuration;
    configuration.prepareDatabase = [](Database& database) {
        database.addFunction(QStringLiteral("identity"), 1,
                             [](const DatabaseArguments& arguments) { return arguments.at(0); });
    };
    auto queue = DatabaseQueue::inMemory(configuration);
    // The zero byte inside the first blob shows that lengths are carried through and nothing stops
    // at a terminator. The last value checks an empty byte array as well.
    const DatabaseValue values[] = {DatabaseValue(),           qint64(-7),  2.5, QStringLiteral("tëxt"),
                                    QByteArray("\x00\x01", 2), QByteArray()};
    for (const DatabaseValue& value : values) {
        const auto row = queue->read([&](Database& database) {
            // The third placeholder is bound without passing through the function, so its type is
            // the yardstick for what identity returns.
            return database.fetchOne(QStringLiteral("SELECT identity(?) AS back, typeof(identity(?)) AS type, "
                                                    "typeof(?) AS boundType"),
                                     {value, value, value});
        });
        EXPECT_EQ(row->value(QStringLiteral("back")), value);
        EXPECT_EQ(row->text(QStringLiteral("type")), row->text(QStringLiteral("boundType")));
    }
}

TEST(DatabaseFunction, FailuresBecomeTheStatementsError)
{
    DatabaseConfiguration configuration;
    configuration.prepareDatabase = [](Database& database) {
        database.addFunction(QStringLiteral("explode"), 1, [](const DatabaseArguments&) -> DatabaseValue {
            throw std::runtime_error("cannot handle this value");
        });
        // Would succeed if it were called. SQLite already rejects the call with one argument when
        // it prepares the statement, because the function is registered for two.
        database.addFunction(QStringLiteral("pair"), 2, [](const DatabaseArguments&) { return DatabaseValue(1); });
    };
    auto queue = DatabaseQueue::inMemory(configuration);
    struct Case {
        const char* name;
        QString sql;
        QString messagePart;
    };
    const Case cases[] = {
        {"thrown", QStringLiteral("SELECT explode(1)"), QStringLiteral("cannot handle this value")},
        {"wrong argument count", QStringLiteral("SELECT pair(1)"), QStringLiteral("wrong number of arguments")},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const DatabaseError error =
            expectDatabaseError([&] { queue->read([&](Database& database) { database.fetchAll(testCase.sql); }); });
        EXPECT_TRUE(error.message().contains(testCase.messagePart)) << error.description().toStdString();
    }
}

TEST(DatabaseFunction, OnlyDeterministicFunctionsMayIndexExpressions)
{
    // Both values are needed: the true case proves that the index statement itself is valid, so
    // the failure in the false case comes from the flag. SQLite refuses an index on a function
    // that may change its result, since stored keys would go stale.
    for (const bool deterministic : {true, false}) {
        SCOPED_TRACE(deterministic ? "deterministic" : "not deterministic");
        DatabaseConfiguration configuration;
        configuration.prepareDatabase = [&](Database& database) {
            database.addFunction(
                QStringLiteral("folded"), 1,
                [](const DatabaseArguments& arguments) {
                    return DatabaseValue(arguments[0].textValue()->toCaseFolded());
                },
                deterministic);
        };
        auto queue = DatabaseQueue::inMemory(configuration);
        bool created = true;
        try {
            queue->write([](Database& database) {
                database.execute(
                    QStringLiteral("CREATE TABLE t (name TEXT); CREATE INDEX t_folded ON t (folded(name))"));
            });
        } catch (const DatabaseError&) {
            // Only a DatabaseError counts as the refusal; an exception of another type leaves the
            // loop and fails the test.
            created = false;
        }
        EXPECT_EQ(created, deterministic);
    }
}
