#pragma once

#include "platform/foundation/AppError.h"

#include <QString>

namespace corvane {

// SQLite's primary result codes that callers tell apart; any other code is kept as its number.
enum class DatabaseResultCode : int {
    error = 1,
    busy = 5,
    readOnly = 8,
    corrupt = 11,
    full = 13,
    cantOpen = 14,
    constraint = 19,
    mismatch = 20,
    misuse = 21,
    range = 25,
    notADatabase = 26,
};

// A failure of the database layer: what was being done, SQLite's message and its extended code.
class DatabaseError : public AppError {
public:
    DatabaseError(QString operation, QString message, int extendedCode = int(DatabaseResultCode::error),
                  QString sql = {});

    QString operation() const { return operation_; }
    QString message() const { return message_; }
    int extendedCode() const { return extendedCode_; }
    DatabaseResultCode resultCode() const { return DatabaseResultCode(extendedCode_ & 0xff); }
    // The statement text when a statement failed, else empty.
    QString sql() const { return sql_; }

    QString description() const override;

private:
    QString operation_;
    QString message_;
    int extendedCode_;
    QString sql_;
};

} // namespace corvane
