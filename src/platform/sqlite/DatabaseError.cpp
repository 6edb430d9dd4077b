/*
 * Keeps what was being done, SQLite's message and its code, and joins them into one sentence.
 */
#include "platform/sqlite/DatabaseError.h"

#include <utility>

namespace corvane {

DatabaseError::DatabaseError(QString operation, QString message, int extendedCode, QString sql)
    : operation_(std::move(operation))
    , message_(std::move(message))
    , extendedCode_(extendedCode)
    , sql_(std::move(sql))
{
}

QString DatabaseError::description() const
{
    // Code 5 gives a sentence ending in "(SQLite code 5).".
    return QStringLiteral("%1 failed: %2 (SQLite code %3).").arg(operation_, message_).arg(extendedCode_);
}

} // namespace corvane
