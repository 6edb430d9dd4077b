/*
 * Finds a row's values by index or name and converts them to the type asked for. The typed getters
 * go through value(), directly or by way of integer(), so a missing column throws a range error
 * before any conversion. They then give none for NULL, try the stored type and the conversions
 * they allow, and otherwise end in throwMismatch.
 */
#include "platform/sqlite/DatabaseRow.h"

#include "platform/sqlite/DatabaseError.h"

#include <cmath>
#include <utility>

namespace corvane {

namespace {

// Being noreturn, it can stand as the last line of a getter without a return after it.
[[noreturn]] void throwMismatch(const QString& column, const DatabaseValue& value, const QString& wanted)
{
    throw DatabaseError(QStringLiteral("Reading the column \"%1\"").arg(column),
                        QStringLiteral("it holds %1, not %2").arg(databaseValueTypeName(value.type()), wanted),
                        int(DatabaseResultCode::mismatch));
}

} // namespace

DatabaseRow::DatabaseRow(std::shared_ptr<const QStringList> columnNames, std::vector<DatabaseValue> values)
    : columnNames_(std::move(columnNames))
    , values_(std::move(values))
{
}

// With two columns both named "id", the name reaches the first; the second can be read only by its
// index.
int DatabaseRow::indexOf(const QString& column) const
{
    for (int index = 0; index < columnNames_->size(); ++index) {
        if (columnNames_->at(index).compare(column, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

bool DatabaseRow::hasColumn(const QString& column) const
{
    return indexOf(column) >= 0;
}

// The reference points into this row, so it must not be kept longer than the row.
const DatabaseValue& DatabaseRow::value(int index) const
{
    if (index < 0 || index >= columnCount()) {
        throw DatabaseError(QStringLiteral("Reading the column at index %1").arg(index),
                            QStringLiteral("the row has %1 columns").arg(columnCount()),
                            int(DatabaseResultCode::range));
    }
    return values_[std::size_t(index)];
}

const DatabaseValue& DatabaseRow::value(const QString& column) const
{
    const int index = indexOf(column);
    if (index < 0) {
        throw DatabaseError(
            QStringLiteral("Reading the column \"%1\"").arg(column),
            QStringLiteral("the row has no such column (it has: %1)").arg(columnNames_->join(QStringLiteral(", "))),
            int(DatabaseResultCode::range));
    }
    return values_[std::size_t(index)];
}

std::optional<qint64> DatabaseRow::integer(const QString& column) const
{
    const DatabaseValue& stored = value(column);
    if (stored.isNull())
        return std::nullopt;
    if (auto integer = stored.integerValue())
        return integer;
    if (auto real = stored.realValue()) {
        // Only exact whole numbers inside the 64-bit range pass; 2^63 itself does not.
        constexpr double limit = 9223372036854775808.0;
        // 3.0 gives 3, while 3.5, NaN and infinity fall through to the mismatch. The upper bound
        // is exclusive because 2^63 does not fit a qint64 and the cast would be undefined; -2^63
        // does fit. The largest qint64 could not serve as the bound, since as a double it rounds
        // up to 2^63.
        if (std::isfinite(*real) && std::trunc(*real) == *real && *real >= -limit && *real < limit)
            return qint64(*real);
    }
    throwMismatch(column, stored, QStringLiteral("an integer"));
}

std::optional<double> DatabaseRow::real(const QString& column) const
{
    const DatabaseValue& stored = value(column);
    if (stored.isNull())
        return std::nullopt;
    if (auto real = stored.realValue())
        return real;
    // Whole numbers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
    if (auto integer = stored.integerValue())
        return double(*integer);
    throwMismatch(column, stored, QStringLiteral("a number"));
}

std::optional<QString> DatabaseRow::text(const QString& column) const
{
    const DatabaseValue& stored = value(column);
    if (stored.isNull())
        return std::nullopt;
    if (auto text = stored.textOrUtf8Blob())
        return text;
    throwMismatch(column, stored, QStringLiteral("UTF-8 text"));
}

std::optional<QByteArray> DatabaseRow::blob(const QString& column) const
{
    const DatabaseValue& stored = value(column);
    if (stored.isNull())
        return std::nullopt;
    if (auto blob = stored.blobValue())
        return blob;
    // Text is handed over as its UTF-8 bytes, so "é" gives two. Numbers are not converted and
    // throw.
    if (auto text = stored.textValue())
        return text->toUtf8();
    throwMismatch(column, stored, QStringLiteral("a blob"));
}

std::optional<bool> DatabaseRow::boolean(const QString& column) const
{
    // The rules of integer() carry over: 2.0 is true, 0.0 is false, and 0.5 throws. The this-> is
    // needed because the new variable already hides the method's name in its own initialiser.
    if (auto integer = this->integer(column))
        return *integer != 0;
    return std::nullopt;
}

} // namespace corvane
