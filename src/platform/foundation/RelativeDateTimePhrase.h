#pragma once

class QDateTime;
class QString;

namespace corvane {

// How long ago a date was, in English words with digits and full unit names, naming the
// nearest past where English has a name: "now" (also for any date after `now`), "5 minutes
// ago", "1 hour ago", "yesterday", "3 days ago", "last week", "2 weeks ago", "last month",
// "4 months ago", "last year", "2 years ago". The largest calendar unit that has passed whole
// decides, counted in `now`'s time zone; less than a minute reads as now.
QString relativeDateTimePhrase(const QDateTime& date, const QDateTime& now);

} // namespace corvane
