/*
 * Turns the model's queue and results into display rows without changing the model. The overload
 * for the whole queue looks up each fix's result and hands it to the one for a single row, which
 * picks the status and the time column by the first case that matches. A running fix comes first
 * in both, so an older result of its own does not hide that it is running again.
 */
#include "tools/tuneup/TuneUpQueueRow.h"

#include "tools/tuneup/TuneUpModel.h"

#include <cmath>

namespace corvane {

TuneUpQueueRow TuneUpQueueRow::of(TuneUpFix fix, const TuneUpResult* result, std::optional<TuneUpFix> current,
                                  bool currentStartKnown, bool showsNotRun, bool ranAgain)
{
    TuneUpQueueRow row;
    row.fix = fix;
    row.title = corvane::title(fix);
    // With no current fix the optional is empty and equals no fix, so no row is marked.
    row.isNow = current == fix;
    if (result) {
        row.outcome = result->outcome.kind;
        row.help = result->outcome.text;
    }
    row.landed = row.outcome == TuneUpOutcome::Kind::done;
    row.dimmed = !result && !row.isNow && !showsNotRun;

    if (row.isNow)
        row.status = workingPhrase(fix);
    else if (!result)
        row.status = showsNotRun ? QStringLiteral("Not run") : QString();
    else if (ranAgain)
        // A fix run again that comes to the same outcome would otherwise look as if nothing ran.
        row.status = QStringLiteral("Ran again just now \u00B7 ") + result->outcome.text;
    else
        row.status = result->outcome.text;

    // The order matters: a done fix shows its duration before the link is considered, so "Run now"
    // is left to the others.
    if (row.isNow && currentStartKnown) {
        row.time = TuneUpTimeColumn::timer;
    } else if (row.landed) {
        row.time = TuneUpTimeColumn::text;
        row.timeText = TuneUpResult::durationText(result->seconds);
    } else if (showsNotRun && !current) {
        // Skipped, failed or never run: offered again while nothing else runs.
        row.time = TuneUpTimeColumn::runNow;
    } else if (result) {
        // A skipped or failed fix gets a dash when the link is not offered, on the running page or
        // while another fix runs.
        row.time = TuneUpTimeColumn::text;
        row.timeText = QStringLiteral("\u2014");
    }
    return row;
}

QList<TuneUpQueueRow> TuneUpQueueRow::of(const TuneUpModel& model, bool showsNotRun)
{
    QList<TuneUpQueueRow> rows;
    const QHash<TuneUpFix, TuneUpResult>& results = model.results();
    for (const TuneUpFix fix : model.queue()) {
        const auto found = results.constFind(fix);
        // The pointer leads into the model's own hash and is used only during this call.
        rows.append(of(fix, found == results.cend() ? nullptr : &*found, model.current(),
                       model.currentStartedAt().has_value(), showsNotRun, model.ranAgain() == fix));
    }
    return rows;
}

QString workingPhrase(TuneUpFix fix)
{
    // The fixes that break out share the "Restarting…" phrase at the end.
    switch (fix) {
    case TuneUpFix::dock:
    case TuneUpFix::menuBar:
    case TuneUpFix::notificationCenter:
    case TuneUpFix::inputMenu:
        break;
    case TuneUpFix::finder:
        return QStringLiteral("Asking Finder to quit\u2026");
    case TuneUpFix::openWithList:
        return QStringLiteral("Registering apps\u2026");
    case TuneUpFix::quickLook:
        return QStringLiteral("Resetting\u2026");
    case TuneUpFix::spotlight:
        return QStringLiteral("Asking Spotlight to start over\u2026");
    case TuneUpFix::dns:
        return QStringLiteral("Flushing\u2026");
    case TuneUpFix::snapshots:
        return QStringLiteral("Thinning\u2026");
    case TuneUpFix::memory:
        return QStringLiteral("Freeing\u2026");
    }
    return QStringLiteral("Restarting\u2026");
}

QString elapsedClockText(double seconds)
{
    // Infinity and NaN are ruled out before the cast, which would be undefined for them. 102.9 is
    // cut to 102 and gives "1:42".
    const qint64 whole = std::isfinite(seconds) && seconds > 0 ? qint64(std::trunc(seconds)) : 0;
    return QString::asprintf("%lld:%02lld", static_cast<long long>(whole / 60), static_cast<long long>(whole % 60));
}

} // namespace corvane
