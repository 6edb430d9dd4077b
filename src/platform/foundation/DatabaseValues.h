#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QUuid>

#include <optional>

namespace corvane {

// How values are written into the application's SQLite files, so every store reads what
// another wrote: dates as UTC text "yyyy-MM-dd HH:mm:ss.SSS", booleans as 1 or 0,
// UUIDs as canonical upper-case text.

QString databaseDateText(const QDateTime& date);
// Reads the stored form; the fraction may be missing (SQLite's own datetime() writes none).
std::optional<QDateTime> dateFromDatabaseText(QStringView text);

constexpr qint64 databaseInteger(bool value)
{
    return value ? 1 : 0;
}
constexpr bool boolFromDatabaseInteger(qint64 value)
{
    return value != 0;
}

QString databaseUuidText(const QUuid& uuid);
std::optional<QUuid> uuidFromDatabaseText(QStringView text);

} // namespace corvane
