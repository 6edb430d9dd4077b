/*
 * Turns the stored entries into the week's summary without reading or writing the defaults.
 * change() picks a baseline entry from before today and the entry of the greatest day, compares
 * their places for the growers, and has dailyUsage() turn the free space of the entries from the
 * baseline on into daily use. The live free figure, when there is one, then corrects or adds today
 * and sets the total.
 */
#include "menubar/WeeklySpaceLog.h"

#include "platform/foundation/SaturatingSum.h"

#include <QTimeZone>

#include <algorithm>

namespace corvane {

namespace {

QList<WeeklySpaceEntry> weeklySpaceEntriesSortedByDay(QList<WeeklySpaceEntry> entries)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const WeeklySpaceEntry& a, const WeeklySpaceEntry& b) { return a.day < b.day; });
    return entries;
}

QList<WeeklySpaceChange::Grower> weeklySpaceGrowers(const WeeklySpaceEntry& baseline, const WeeklySpaceEntry& latest)
{
    QList<WeeklySpaceChange::Grower> growers;
    if (latest.day <= baseline.day)
        return growers;
    for (const WeekPlace place : allWeekPlaces()) {
        // A place measured on one side only (access granted during the week, say) tells nothing.
        const auto before = baseline.places.constFind(place);
        const auto after = latest.places.constFind(place);
        if (before == baseline.places.cend() || after == latest.places.cend())
            continue;
        const qint64 growth = saturatingSubtract(*after, *before);
        // The threshold itself counts: growth from 1,000,000,000 to 1,100,000,000 bytes makes a
        // grower, one byte less does not.
        if (growth >= WeeklySpaceLog::growerThresholdBytes)
            growers.append({place, growth});
    }
    // Stable, so that equal growth keeps the order of allWeekPlaces(); the cut to three comes
    // after the sort, so it drops the smallest.
    std::stable_sort(
        growers.begin(), growers.end(),
        [](const WeeklySpaceChange::Grower& a, const WeeklySpaceChange::Grower& b) { return a.bytes > b.bytes; });
    constexpr qsizetype shownGrowers = 3;
    if (growers.size() > shownGrowers)
        growers.resize(shownGrowers);
    return growers;
}

} // namespace

namespace WeeklySpaceLog {

QList<WeeklySpaceChange::Day> dailyUsage(const QList<WeeklySpaceEntry>& sortedEntries)
{
    QList<WeeklySpaceChange::Day> days;
    // The first entry only serves as a start, so fewer than two entries give no day. Days without
    // an entry are not filled in: with 50 GB free on Monday and 44 on Thursday, Thursday gets all
    // 6.
    for (qsizetype index = 1; index < sortedEntries.size(); ++index) {
        const WeeklySpaceEntry& earlier = sortedEntries.at(index - 1);
        const WeeklySpaceEntry& later = sortedEntries.at(index);
        days.append({later.day, saturatingSubtract(earlier.freeBytes, later.freeBytes)});
    }
    return days;
}

std::optional<WeeklySpaceChange> change(const QList<WeeklySpaceEntry>& entries, std::optional<qint64> currentFreeBytes,
                                        const QDateTime& now, const QTimeZone& calendar)
{
    const QDateTime today = startOfDay(now, calendar);
    if (!today.isValid())
        return std::nullopt;
    // Every entry's day is the start of a day, so a week ago is the start of that day too,
    // also where a clock change moved today's start.
    QDateTime weekStart = today.toTimeZone(calendar).date().addDays(-7).startOfDay(calendar);
    if (!weekStart.isValid())
        weekStart = today;

    QList<WeeklySpaceEntry> earlier;
    std::copy_if(entries.cbegin(), entries.cend(), std::back_inserter(earlier),
                 [&today](const WeeklySpaceEntry& entry) { return entry.day < today; });
    if (earlier.isEmpty())
        return std::nullopt;
    earlier = weeklySpaceEntriesSortedByDay(std::move(earlier));

    // The newest entry at least a week old, or else the oldest there is: entries 10, 8 and 3 days
    // old give the one of 8 days, entries 3 and 1 days old the one of 3.
    auto baseline = std::find_if(earlier.crbegin(), earlier.crend(),
                                 [&weekStart](const WeeklySpaceEntry& entry) { return entry.day <= weekStart; });
    const WeeklySpaceEntry& base = baseline != earlier.crend() ? *baseline : earlier.constFirst();

    // The first of the greatest days, in stored order.
    const WeeklySpaceEntry* latest = &entries.constFirst();
    for (const WeeklySpaceEntry& entry : entries) {
        if (entry.day > latest->day)
            latest = &entry;
    }

    // The baseline itself passes this test, so week is never empty and constLast() below has an
    // entry to return.
    QList<WeeklySpaceEntry> week;
    std::copy_if(entries.cbegin(), entries.cend(), std::back_inserter(week),
                 [&base](const WeeklySpaceEntry& entry) { return entry.day >= base.day; });
    week = weeklySpaceEntriesSortedByDay(std::move(week));

    WeeklySpaceChange result;
    result.since = base.day;
    result.growers = weeklySpaceGrowers(base, *latest);
    result.days = dailyUsage(week);

    qint64 freeNow = latest->freeBytes;
    if (currentFreeBytes) {
        freeNow = *currentFreeBytes;
        const WeeklySpaceEntry& last = week.constLast();
        // With two entries, 100 free at the baseline and 90 today, and 85 free now, today's use
        // goes from 10 to 15 and freeDelta is -15. When the last entry lies before today, a day is
        // added that holds the loss since then.
        const qint64 delta = saturatingSubtract(last.freeBytes, *currentFreeBytes);
        if (last.day == today && !result.days.isEmpty() && result.days.constLast().day == today)
            // Today's stored figure brought up to the live one.
            result.days.last().usedBytes = saturatingAdd(result.days.constLast().usedBytes, delta);
        else if (last.day < today)
            result.days.append({today, delta});
    }
    result.freeDelta = saturatingSubtract(freeNow, base.freeBytes);
    return result;
}

} // namespace WeeklySpaceLog

} // namespace corvane
