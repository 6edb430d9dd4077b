#pragma once

#include <QLocale>

class QDateTime;
class QString;
class QTimeZone;

namespace corvane {

// The short phrase of a result row's detail line: "just now" under a minute, "5 minutes ago"
// within the hour, then "today", "yesterday",
// "this week", "last week", "this month", or "in " and the month's full name (never a year).
// Days are counted in the zone's calendar; month names come from the locale.
QString relativeDayPhrase(const QDateTime& date, const QDateTime& now, const QTimeZone& zone,
                          const QLocale& locale = QLocale());

} // namespace corvane
