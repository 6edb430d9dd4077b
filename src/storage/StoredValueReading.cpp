/*
 * Turns one column of a row into a typed value, or throws InventoryStoreError with
 * invalidStoredRecord when it cannot. Readers of required values pass through required() first,
 * which turns away a missing or NULL column, and then convert what is left; the two date readers
 * share dateFrom(). No default is ever substituted.
 */
#include "storage/StoredValueReading.h"

#include "platform/foundation/DatabaseValues.h"
#include "platform/sqlite/DatabaseError.h"
#include "storage/InventoryStoreError.h"

#include <cmath>

namespace corvane::stored {

namespace {

// Being noreturn lets the catch blocks below end here without a return statement.
[[noreturn]] void invalid()
{
    throw InventoryStoreError(InventoryStoreError::Case::invalidStoredRecord);
}

const DatabaseValue& required(const DatabaseRow& row, const QString& column)
{
    if (!row.hasColumn(column))
        invalid();
    const DatabaseValue& value = row.value(column);
    if (value.isNull())
        invalid();
    return value;
}

// Tries text, then integer, then real: 1.5 becomes 1500 ms after the epoch, in UTC. An empty
// result leaves it to the caller to throw.
std::optional<QDateTime> dateFrom(const DatabaseValue& value)
{
    if (const auto text = value.textValue())
        return dateFromDatabaseText(*text);
    std::optional<double> seconds;
    if (const auto integer = value.integerValue())
        seconds = double(*integer);
    else
        seconds = value.realValue();
    // Beyond this a number is no date anyone stored, and milliseconds would overflow.
    if (!seconds || !std::isfinite(*seconds) || std::fabs(*seconds) > 1e13)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(std::llround(*seconds * 1000.0), Qt::UTC);
}

} // namespace

QUuid uuid(const DatabaseRow& row, const QString& column)
{
    const auto text = required(row, column).textOrUtf8Blob();
    if (!text)
        invalid();
    const auto value = uuidFromDatabaseText(*text);
    if (!value)
        invalid();
    return *value;
}

QString text(const DatabaseRow& row, const QString& column)
{
    const auto value = required(row, column).textOrUtf8Blob();
    if (!value)
        invalid();
    return *value;
}

qint64 integer(const DatabaseRow& row, const QString& column)
{
    // Rules out NULL before the optional is dereferenced; a DatabaseError from the conversion
    // itself is translated, so callers meet one error type.
    required(row, column);
    try {
        return *row.integer(column);
    } catch (const DatabaseError&) {
        invalid();
    }
}

QByteArray blob(const DatabaseRow& row, const QString& column)
{
    required(row, column);
    try {
        return *row.blob(column);
    } catch (const DatabaseError&) {
        invalid();
    }
}

QDateTime date(const DatabaseRow& row, const QString& column)
{
    const auto value = dateFrom(required(row, column));
    if (!value)
        invalid();
    return *value;
}

std::optional<QDateTime> optionalDate(const DatabaseRow& row, const QString& column)
{
    // A missing column is still an error here; only NULL means there is no date.
    if (!row.hasColumn(column))
        invalid();
    const DatabaseValue& value = row.value(column);
    if (value.isNull())
        return std::nullopt;
    const auto date = dateFrom(value);
    if (!date)
        invalid();
    return date;
}

} // namespace corvane::stored
