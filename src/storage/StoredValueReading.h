#pragma once

#include "platform/sqlite/DatabaseRow.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

namespace corvane {

// Reads the columns of rows this system stored. A column that is missing, NULL where a value
// is required, or holds a value of the wrong form throws InventoryStoreError.
namespace stored {

QUuid uuid(const DatabaseRow& row, const QString& column);
QString text(const DatabaseRow& row, const QString& column);
qint64 integer(const DatabaseRow& row, const QString& column);
QByteArray blob(const DatabaseRow& row, const QString& column);
// Stored date text, or a number of seconds since 1970.
QDateTime date(const DatabaseRow& row, const QString& column);
std::optional<QDateTime> optionalDate(const DatabaseRow& row, const QString& column);

} // namespace stored
} // namespace corvane
