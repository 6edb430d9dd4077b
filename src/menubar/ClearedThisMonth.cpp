/*
 * Keeps one running total of cleaned bytes together with the month it belongs to, both in the user
 * defaults. A total whose month differs from the date asked about counts as 0, so no reset at the
 * turn of the month is needed.
 */
#include "menubar/ClearedThisMonth.h"

#include "platform/foundation/SaturatingSum.h"
#include "platform/foundation/UserDefaults.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>

namespace corvane {

QString tallyMonth(const QDateTime& date)
{
    // Local time decides: 23:30 UTC on 31 March 2025 is already "2025-4" two hours east.
    const QDate local = date.toLocalTime().date();
    return QStringLiteral("%1-%2").arg(local.year()).arg(local.month());
}

void recordClearedThisMonth(qint64 bytes, const QDateTime& date, UserDefaults& defaults)
{
    if (bytes <= 0)
        return;
    const QString month = tallyMonth(date);
    qint64 previous = 0;
    if (defaults.stringValue(clearedMonthKey()) == month)
        // A negative total can only come from a damaged file; it counts as nothing.
        previous = std::max<qint64>(defaults.integerValue(clearedBytesKey()).value_or(0), 0);
    defaults.setValue(clearedMonthKey(), month);
    // With 500 stored for the month, 200 more give 700; in a new month they give 200. A sum too
    // large for the type saturates.
    defaults.setValue(clearedBytesKey(), saturatingAdd(previous, bytes));
}

qint64 clearedThisMonth(const QDateTime& date, const UserDefaults& defaults)
{
    if (defaults.stringValue(clearedMonthKey()) != tallyMonth(date))
        return 0;
    return std::max<qint64>(defaults.integerValue(clearedBytesKey()).value_or(0), 0);
}

} // namespace corvane
