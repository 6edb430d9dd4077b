#pragma once

class QDateTime;
class QString;

namespace corvane {

// How long ago (or how far ahead) a moment is, in the largest whole unit, with the named forms
// where there is one: "now", "5 minutes ago", "yesterday", "3 days ago", "last week",
// "2 months ago", "last year", "tomorrow", "in 2 weeks". Days, months and years are counted on
// the calendar of the local time zone.
QString relativeDateTimePhrase(const QDateTime& date, const QDateTime& now);

} // namespace corvane
