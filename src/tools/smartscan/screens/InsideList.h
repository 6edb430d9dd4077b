#pragma once

#include "tools/smartscan/screens/InsidePart.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace corvane {

// At most this many parts are listed; the rest are summed in one row.
inline constexpr qsizetype insideListCap = 200;

// What the finding's panel lists for a search text and an order.
struct InsideListing {
    QList<InsidePart> shown; // filtered, ordered, at most insideListCap
    qsizetype hiddenCount = 0; // ordered parts after the cap
    qint64 hiddenBytes = 0;
    QString query; // the search text trimmed
    bool showsNoMatch = false; // a query that leaves no part
    // Any part of the finding has a date, whatever the filter left: the "Changed" column and the
    // oldest order are offered then.
    bool partsCarryDates = false;
};

// The search text without Unicode spaces and tabs at either end; line breaks stay.
QString trimmedInsideQuery(const QString& query);

// `parts` as built (largest first), filtered by name or detail containing the trimmed query
// without regard to case (accents count), ordered stably, then capped.
InsideListing insideListing(const QList<InsidePart>& parts, const QString& query, InsideOrder order);

// Whether the parts of this finding are ticked one by one: two or more parts of a known junk
// category, a trash find or an app's leftovers. Any other finding is ticked as a whole.
bool insidePartTicksApply(const QString& ruleIdentifier, qsizetype partCount);

// A part is ticked while its finding is and the part is not among the finding's unticked parts.
bool insidePartIsTicked(const QString& partId, const QString& ruleIdentifier, const QSet<QString>& selected,
                        const QHash<QString, QHash<QString, qint64>>& untickedParts);

} // namespace corvane
