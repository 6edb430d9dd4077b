/*
 * Condenses process snapshots into one measure and turns outcomes and lengths of time into short
 * texts, each function working from its arguments alone.
 */
#include "tools/tuneup/TuneUpResult.h"

#include <algorithm>
#include <cmath>

namespace corvane {

QString toString(TuneUpOutcome::Kind kind)
{
    switch (kind) {
    case TuneUpOutcome::Kind::done:
        break;
    case TuneUpOutcome::Kind::skipped:
        return QStringLiteral("skipped");
    case TuneUpOutcome::Kind::failed:
        return QStringLiteral("failed");
    }
    return QStringLiteral("done");
}

TuneUpMeasure TuneUpMeasure::processes(const QList<TuneUpProcessSnapshot>& before,
                                       const QList<TuneUpProcessSnapshot>& after)
{
    TuneUpMeasure measure;
    // Nothing ran before the restart, so all figures stay absent, whatever was found after it.
    if (before.isEmpty())
        return measure;
    double longest = before.first().runningFor;
    for (const TuneUpProcessSnapshot& snapshot : before)
        longest = std::max(longest, snapshot.runningFor);
    measure.runningFor = longest;
    // With two processes before and one after, the sums would cover different sets and the
    // difference would say nothing about the restart.
    if (before.size() == after.size()) {
        const auto memoryOf = [](const QList<TuneUpProcessSnapshot>& snapshots) {
            qint64 total = 0;
            for (const TuneUpProcessSnapshot& snapshot : snapshots)
                total += snapshot.memory;
            return total;
        };
        measure.memoryBefore = memoryOf(before);
        measure.memoryAfter = memoryOf(after);
    }
    return measure;
}

QString TuneUpMeasure::runningForPhrase(double seconds)
{
    // Cut to whole minutes, and 90 minutes is where hours begin: 5400 s gives 90 and reads "1
    // hour".
    const qint64 minutes = qint64(std::trunc(seconds / 60));
    if (minutes < 1)
        return QStringLiteral("under a minute");
    if (minutes <= 89)
        return minutes == 1 ? QStringLiteral("1 minute") : QStringLiteral("%1 minutes").arg(minutes);
    const qint64 hours = minutes / 60;
    if (minutes <= 2159)
        return hours == 1 ? QStringLiteral("1 hour") : QStringLiteral("%1 hours").arg(hours);
    // Starts at 2160 minutes, which is 36 hours or 1.5 days and rounds to 2, so the singular "1
    // day" is never needed.
    return QStringLiteral("%1 days").arg(qint64(std::round(double(hours) / 24)));
}

QString TuneUpResult::durationText(double seconds)
{
    if (seconds < 10)
        return QString::asprintf("%.1f s", seconds);
    // Rounded before it is split, so 64.6 s becomes 65 and reads "1:05".
    const qint64 whole = qint64(std::round(seconds));
    if (seconds < 60)
        return QStringLiteral("%1 s").arg(whole);
    return QString::asprintf("%lld:%02lld", static_cast<long long>(whole / 60), static_cast<long long>(whole % 60));
}

} // namespace corvane
