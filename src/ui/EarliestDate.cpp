/*
 * Scans the dates once and replaces the kept one only with a strictly earlier valid date.
 */
#include "ui/EarliestDate.h"

namespace corvane {

std::optional<QDateTime> earliestDate(const QList<QDateTime>& dates)
{
    std::optional<QDateTime> earliest;
    for (const QDateTime& date : dates) {
        if (date.isValid() && (!earliest || date < *earliest))
            earliest = date;
    }
    return earliest;
}

} // namespace corvane
