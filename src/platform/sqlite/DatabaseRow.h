#pragma once

#include "platform/sqlite/DatabaseValue.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace corvane {

// One fetched row, copied out of the statement so that it outlives it.
// Columns are found by name as SQLite does, ignoring ASCII case; the first match wins.
// The typed getters give none for NULL and throw DatabaseError when the column is missing
// or holds a value that does not convert (text in an integer column, a fraction, bad UTF-8).
class DatabaseRow {
public:
    DatabaseRow(std::shared_ptr<const QStringList> columnNames, std::vector<DatabaseValue> values);

    int columnCount() const { return int(values_.size()); }
    const QStringList& columnNames() const { return *columnNames_; }
    bool hasColumn(const QString& column) const;

    const DatabaseValue& value(int index) const;
    const DatabaseValue& value(const QString& column) const;
    bool isNull(const QString& column) const { return value(column).isNull(); }

    std::optional<qint64> integer(const QString& column) const;
    std::optional<double> real(const QString& column) const;
    std::optional<QString> text(const QString& column) const;
    std::optional<QByteArray> blob(const QString& column) const;
    // Any integer other than 0 is true.
    std::optional<bool> boolean(const QString& column) const;

private:
    int indexOf(const QString& column) const;

    std::shared_ptr<const QStringList> columnNames_;
    std::vector<DatabaseValue> values_;
};

} // namespace corvane
