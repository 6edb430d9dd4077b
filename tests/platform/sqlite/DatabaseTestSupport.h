/*
 * Helpers shared by the database tests: readable values in failure messages, row counts and
 * capture of expected errors. GoogleTest finds PrintTo by argument-dependent lookup, so it must
 * stay in the namespace of DatabaseValue.
 */
#pragma once

#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseError.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "platform/sqlite/DatabaseValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace corvane {

// Lets assertion failures show values instead of raw bytes.
inline void PrintTo(const DatabaseValue& value, std::ostream* out)
{
    switch (value.type()) {
    case DatabaseValueType::null:
        *out << "NULL";
        return;
    case DatabaseValueType::integer:
        *out << *value.integerValue();
        return;
    case DatabaseValueType::real:
        *out << *value.realValue() << " (real)";
        return;
    case DatabaseValueType::text:
        *out << '"' << value.textValue()->toStdString() << '"';
        return;
    case DatabaseValueType::blob:
        *out << "x'" << value.blobValue()->toHex().toStdString() << '\'';
        return;
    }
}

namespace test {

inline qint64 countRows(DatabaseQueue& queue, const QString& table)
{
    // An aggregate without GROUP BY yields one row even for an empty table, so the result can be
    // dereferenced. A table name cannot be bound as an argument, so it is joined into the SQL.
    return queue.read([&](Database& database) {
        return *database.fetchValue(QStringLiteral("SELECT count(*) FROM ") + table).integerValue();
    });
}

// Runs body and returns the DatabaseError it threw; fails the test when it threw nothing.
inline DatabaseError expectDatabaseError(const std::function<void()>& body)
{
    try {
        body();
    } catch (const DatabaseError& error) {
        return error;
    }
    // Does not stop the test, so a placeholder error is returned for the caller's further checks.
    ADD_FAILURE() << "expected a DatabaseError";
    return DatabaseError(QStringLiteral("nothing"), QStringLiteral("no error was thrown"));
}

} // namespace test
} // namespace corvane
