/*
 * Runs a prepared SQLite statement and turns its rows into values. The executing and fetching
 * methods share run(), which binds the arguments, steps, and passes each row to a visitor whose
 * answer decides whether to go on. execute, fetchAll and forEachRow walk to the end; fetchOne and
 * fetchValue stop after the first row. Whatever happens, the statement is reset afterwards, and it
 * stays marked as lent for as long as a DatabaseStatement holds it.
 */
#include "platform/sqlite/DatabaseStatement.h"

#include "platform/sqlite/DatabaseConnection.h"

#include <utility>

namespace corvane {

namespace {

// Leaves the statement ready for its next user whatever happened during the run,
// and lets go of the bound texts and blobs.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement)
        : statement_(statement)
    {
    }
    ~ResetOnExit()
    {
        // This also ends a run stopped before its last row, as in fetchOne. The return code is
        // ignored because it only repeats the failure of the last step, which run() has already
        // thrown.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Binds one value by its stored type and returns SQLite's result code; index counts from 1.
int bindValue(sqlite3_stmt* statement, int index, const DatabaseValue& value)
{
    switch (value.type()) {
    case DatabaseValueType::null:
        return sqlite3_bind_null(statement, index);
    case DatabaseValueType::integer:
        return sqlite3_bind_int64(statement, index, *value.integerValue());
    case DatabaseValueType::real:
        return sqlite3_bind_double(statement, index, *value.realValue());
    case DatabaseValueType::text: {
        const QByteArray utf8 = value.textValue()->toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is gone when
        // this case returns. An empty text stays a text and does not become NULL, since
        // constData() is never null.
        return sqlite3_bind_text64(statement, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }
    case DatabaseValueType::blob: {
        const QByteArray bytes = *value.blobValue();
        // SQLite binds NULL for a null pointer; a zero-length blob must stay a blob.
        if (bytes.isEmpty())
            return sqlite3_bind_zeroblob(statement, index, 0);
        return sqlite3_bind_blob64(statement, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
    }
    }
    // Reached only by a type outside the cases above; bindArguments turns the code into an
    // exception.
    return SQLITE_MISUSE;
}

void bindArguments(const PreparedStatement& prepared, const DatabaseArguments& arguments)
{
    // SQLite gives the highest parameter number, not the count of question marks: "?1 ... ?1"
    // takes one argument.
    const int expected = sqlite3_bind_parameter_count(prepared.statement);
    if (qsizetype(arguments.size()) != expected) {
        throw DatabaseError(
            statementOperation(prepared.sql),
            QStringLiteral("the statement takes %1 arguments, %2 were given").arg(expected).arg(arguments.size()),
            SQLITE_RANGE, prepared.sql);
    }
    // Parameters count from 1 and the vector from 0, so parameter 1 takes arguments[0].
    for (int index = 1; index <= expected; ++index) {
        const int result = bindValue(prepared.statement, index, arguments[std::size_t(index - 1)]);
        if (result != SQLITE_OK)
            throw lastError(prepared.connection, result, statementOperation(prepared.sql), prepared.sql);
    }
}

// Copies one column of the current row. The type is asked for before the value is read, because a
// converting read can make it meaningless.
DatabaseValue columnValue(sqlite3_stmt* statement, int index)
{
    // The pointer is read before the length, as SQLite asks.
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return DatabaseValue(qint64(sqlite3_column_int64(statement, index)));
    case SQLITE_FLOAT:
        return DatabaseValue(sqlite3_column_double(statement, index));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
        return DatabaseValue(QString::fromUtf8(text, sqlite3_column_bytes(statement, index)));
    }
    case SQLITE_BLOB: {
        // SQLite returns a null pointer for a zero-length blob; QByteArray accepts that and is
        // empty.
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, index));
        return DatabaseValue(QByteArray(bytes, sqlite3_column_bytes(statement, index)));
    }
    // SQLITE_NULL ends up here and gives the default value.
    default:
        return DatabaseValue();
    }
}

// Returned as a shared pointer so that the rows of one fetchAll can hold a single list between
// them.
std::shared_ptr<const QStringList> columnNamesOf(sqlite3_stmt* statement)
{
    auto names = std::make_shared<QStringList>();
    const int count = sqlite3_column_count(statement);
    names->reserve(count);
    for (int index = 0; index < count; ++index)
        names->append(QString::fromUtf8(sqlite3_column_name(statement, index)));
    return names;
}

std::vector<DatabaseValue> rowValues(sqlite3_stmt* statement)
{
    std::vector<DatabaseValue> values;
    const int count = sqlite3_column_count(statement);
    values.reserve(std::size_t(count));
    for (int index = 0; index < count; ++index)
        values.push_back(columnValue(statement, index));
    return values;
}

// Steps through the rows, handing each to visit until it returns false.
template <typename Visit>
void run(const PreparedStatement& prepared, const DatabaseArguments& arguments, Visit&& visit)
{
    // Set up before binding, so that arguments already bound are cleared when a later one fails.
    ResetOnExit reset(prepared.statement);
    bindArguments(prepared, arguments);
    for (;;) {
        const int result = sqlite3_step(prepared.statement);
        if (result == SQLITE_DONE)
            return;
        // A busy database ends the run here like any other failure; the step is not tried again.
        if (result != SQLITE_ROW)
            throw lastError(prepared.connection, result, statementOperation(prepared.sql), prepared.sql);
        if (!visit(prepared.statement))
            return;
    }
}

} // namespace

// Needs a non-null pointer, which the body uses at once. The flag set here is cleared by the
// destructor of whichever object holds the statement last.
DatabaseStatement::DatabaseStatement(std::shared_ptr<PreparedStatement> prepared)
    : prepared_(std::move(prepared))
{
    prepared_->lent = true;
}

// The move leaves other without a statement, so its destructor skips the flag and the statement
// stays lent to the new object.
DatabaseStatement::DatabaseStatement(DatabaseStatement&& other) noexcept
    : prepared_(std::move(other.prepared_))
{
}

DatabaseStatement::~DatabaseStatement()
{
    if (prepared_)
        prepared_->lent = false;
}

// Not to be called on a moved-from object, whose pointer is null; the same goes for the methods
// below.
QString DatabaseStatement::sql() const
{
    return prepared_->sql;
}

int DatabaseStatement::argumentCount() const
{
    return sqlite3_bind_parameter_count(prepared_->statement);
}

void DatabaseStatement::execute(const DatabaseArguments& arguments)
{
    // Rows, as from a SELECT, are stepped over and dropped, so the statement runs to its end.
    run(*prepared_, arguments, [](sqlite3_stmt*) { return true; });
}

std::vector<DatabaseRow> DatabaseStatement::fetchAll(const DatabaseArguments& arguments)
{
    // Names are read once a row is there: a schema change re-prepares the statement
    // at its first step and may change them ("SELECT *").
    std::shared_ptr<const QStringList> names;
    std::vector<DatabaseRow> rows;
    run(*prepared_, arguments, [&](sqlite3_stmt* statement) {
        if (!names)
            names = columnNamesOf(statement);
        // Each row copies its values but shares the names. With no rows, the names are never read
        // and the result is an empty vector.
        rows.emplace_back(names, rowValues(statement));
        return true;
    });
    return rows;
}

// The visit can stop early only by throwing, and the statement is reset as the exception passes.
// It must not run this same statement again, because the inner reset would rewind the rows being
// walked here.
void DatabaseStatement::forEachRow(const DatabaseArguments& arguments,
                                   const std::function<void(const DatabaseRowView&)>& visit)
{
    run(*prepared_, arguments, [&](sqlite3_stmt* statement) {
        visit(DatabaseRowView(statement));
        return true;
    });
}

bool DatabaseRowView::isNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

std::optional<QByteArrayView> DatabaseRowView::blob(int column) const
{
    if (sqlite3_column_type(statement_, column) != SQLITE_BLOB)
        return std::nullopt;
    // The pointer is read before the length, as SQLite asks.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    // A zero-length blob has a null pointer and gives a present view of size 0, which keeps it
    // distinct from NULL, answered above with none.
    return QByteArrayView(data, data == nullptr ? 0 : sqlite3_column_bytes(statement_, column));
}

std::optional<DatabaseRow> DatabaseStatement::fetchOne(const DatabaseArguments& arguments)
{
    std::optional<DatabaseRow> row;
    run(*prepared_, arguments, [&](sqlite3_stmt* statement) {
        // The values are copied before the reset, so the row outlives the run.
        row.emplace(columnNamesOf(statement), rowValues(statement));
        return false;
    });
    return row;
}

// No row and a NULL in the first column both give the null value; fetchOne tells the two apart.
DatabaseValue DatabaseStatement::fetchValue(const DatabaseArguments& arguments)
{
    DatabaseValue value;
    run(*prepared_, arguments, [&](sqlite3_stmt* statement) {
        if (sqlite3_column_count(statement) > 0)
            value = columnValue(statement, 0);
        return false;
    });
    return value;
}

} // namespace corvane
