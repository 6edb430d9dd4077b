#pragma once

#include "menubar/WeeklySpaceChange.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class QDateTime;
class QLocale;

namespace corvane {

// The texts and the day strip of the week card and the weekly space view. Pure functions of
// their arguments; dates are read in local time.

// Within six days of `since` the wide weekday name ("Monday"), else the day and the short
// month in the locale's order ("Mar 3").
QString weekSincePhrase(const QDateTime& since, const QDateTime& now, const QLocale& locale);

// The week's change of free space: the size of its magnitude and the word after it.
struct WeekDeltaText {
    QString bytes; // "2 GB"
    QString word; // " freed" or " used"
    bool freed = true;

    QString text() const { return bytes + word; }
    bool operator==(const WeekDeltaText&) const = default;
};
WeekDeltaText weekDeltaText(qint64 freeDelta);

// "Mon", then " · " and what the day used when it used a byte or more: the formatter's text
// below 0.1 GB, two significant digits of gigabytes from there, whole gigabytes from 99.5 GB.
QString dayLabel(const WeeklySpaceChange::Day& day, const QLocale& locale);

// The widths of the strip's segments, in order, for a strip `available` points wide with
// 4 points between segments. Each gets 24 points first; what is left is shared by the days'
// shares (used ÷ total, 0.04 for a day that used nothing or freed space), scaled down when
// together they pass the whole. So the segments never run past the strip; when even the
// minimums do not fit, the room is shared equally.
QList<double> dayStripWidths(const QList<WeeklySpaceChange::Day>& days, double available);

inline constexpr double dayStripGap = 4;
inline constexpr double daySegmentMinimum = 24;

// The tone of a day's bar: the last day strong, the one before it darker than the rest.
enum class DayBarTone { strong, previous, earlier };
DayBarTone dayBarTone(qsizetype index, qsizetype count);

} // namespace corvane
