/*
 * Turns a tune-up run into the words of its done page, using just the queue, the results by fix
 * and the seconds taken. The overload taking a model unpacks those three and hands them to the
 * other one. Counts of done, skipped and failed fixes choose the note, headline and summary, while
 * the measurements inside the results choose the cards. Cards come in a fixed order, memory, age,
 * then cache, and one is left out when its figures are missing or too small.
 */
#include "tools/tuneup/TuneUpDoneTexts.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"
#include "tools/tuneup/TuneUpModel.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

using Kind = TuneUpOutcome::Kind;

// Restarts lose at least this much before the memory card is worth showing.
constexpr qint64 kMemoryCardBytes = 10'000'000;
// A preview cache is counted as gone below this.
constexpr qint64 kCacheCardBytes = 999'999;
// A part younger than an hour makes no age card.
constexpr double kAgeCardSeconds = 3600;

QString doneTextsFixesPhrase(int done)
{
    return countedNoun(done, QStringLiteral("fix done"), QStringLiteral("fixes done"));
}

QString doneTextsBytes(qint64 bytes)
{
    return formatByteCount(bytes, ByteCountFormat{ByteCountStyle::memory});
}

// Null when the fix has no result. The pointer reaches into the hash, so it holds only while the
// hash is unchanged.
const TuneUpResult* doneTextsResultOf(const QHash<TuneUpFix, TuneUpResult>& results, TuneUpFix fix)
{
    const auto found = results.constFind(fix);
    return found == results.cend() ? nullptr : &*found;
}

bool doneTextsFixIsDone(const QHash<TuneUpFix, TuneUpResult>& results, TuneUpFix fix)
{
    const TuneUpResult* result = doneTextsResultOf(results, fix);
    return result && result->outcome.kind == Kind::done;
}

QList<TuneUpBeforeAfter> doneTextsBeforeAfterRows(const QList<TuneUpFix>& queue,
                                                  const QHash<TuneUpFix, TuneUpResult>& results)
{
    QList<TuneUpBeforeAfter> rows;

    // The restarts of the queue that landed, in queue order.
    QList<const TuneUpMeasure*> landed;
    // A failed or skipped restart adds nothing to the memory and age cards. The constFind cannot
    // miss, since doneTextsFixIsDone has just found the same key.
    for (const TuneUpFix fix : queue) {
        if (group(fix) == TuneUpGroup::glitches && doneTextsFixIsDone(results, fix))
            landed.append(&results.constFind(fix)->measure);
    }

    qint64 before = 0;
    qint64 after = 0;
    int measured = 0;
    for (const TuneUpMeasure* measure : std::as_const(landed)) {
        // A part lacking either reading stays out of both sums, so the two totals compare the same
        // parts.
        if (!measure->memoryBefore || !measure->memoryAfter)
            continue;
        ++measured;
        before += *measure->memoryBefore;
        after += *measure->memoryAfter;
    }
    // Memory that grew gives a negative difference and so no card. From 60,000,000 bytes down to
    // 45,000,000 passes the limit; down to 52,000,000 does not.
    if (measured > 0 && before - after >= kMemoryCardBytes) {
        rows.append({QStringLiteral("memory"),
                     measured == 1 ? QStringLiteral("Memory it held") : QStringLiteral("Memory these parts held"),
                     doneTextsBytes(before), doneTextsBytes(after),
                     doneTextsBytes(before - after) + QStringLiteral(" handed back"), QString()});
    }

    std::optional<double> oldest;
    for (const TuneUpMeasure* measure : std::as_const(landed)) {
        if (measure->runningFor)
            oldest = std::max(oldest.value_or(*measure->runningFor), *measure->runningFor);
    }
    if (oldest && *oldest >= kAgeCardSeconds) {
        rows.append({QStringLiteral("age"), QStringLiteral("Running for"), TuneUpMeasure::runningForPhrase(*oldest),
                     QStringLiteral("just now"), std::nullopt,
                     landed.size() == 1 ? QStringLiteral("The part that restarted")
                                        : QStringLiteral("The oldest of the %1 parts").arg(landed.size())});
    }

    // Whatever the preview reset came to, a cache that shrank shows.
    if (const TuneUpResult* preview = doneTextsResultOf(results, TuneUpFix::quickLook)) {
        const TuneUpMeasure& measure = preview->measure;
        // The limit serves twice: the cache must have shrunk by more than it, and a remainder no
        // larger than it reads "empty". From 5,000,000 bytes to 400,000 the card ends in "empty";
        // to 2,000,000 it gives the size.
        if (measure.cacheBefore && measure.cacheAfter && *measure.cacheBefore - *measure.cacheAfter > kCacheCardBytes) {
            rows.append(
                {QStringLiteral("cache"), QStringLiteral("Preview cache"), doneTextsBytes(*measure.cacheBefore),
                 *measure.cacheAfter > kCacheCardBytes ? doneTextsBytes(*measure.cacheAfter) : QStringLiteral("empty"),
                 std::nullopt, QStringLiteral("Rebuilds as you browse")});
        }
    }
    return rows;
}

} // namespace

TuneUpDoneTexts TuneUpDoneTexts::of(const TuneUpModel& model)
{
    return of(model.queue(), model.results(), model.runSeconds());
}

TuneUpDoneTexts TuneUpDoneTexts::of(const QList<TuneUpFix>& queue, const QHash<TuneUpFix, TuneUpResult>& results,
                                    double runSeconds)
{
    const int done = TuneUpModel::countOutcomes(queue, results, Kind::done);
    const int skipped = TuneUpModel::countOutcomes(queue, results, Kind::skipped);
    const int failed = TuneUpModel::countOutcomes(queue, results, Kind::failed);
    // Whatever the three outcomes leave over: a queue of 5 with 2 done and 1 skipped has 2 not
    // run.
    const qsizetype notRun = queue.size() - (done + skipped + failed);

    TuneUpDoneTexts texts;
    texts.needsAttention = failed > 0;
    texts.hasDoneFix = done > 0;

    // Failures take the note over successes: 3 done and 1 failed reads "1 didn’t work".
    if (failed > 0)
        texts.note = QString::number(failed) + QStringLiteral(" didn\u2019t work");
    else if (done == 0)
        texts.note = QStringLiteral("nothing ran");
    else
        texts.note = doneTextsFixesPhrase(done);

    // The order matters: a run whose fixes all failed reads "Nothing changed.", and one cut short
    // reads "Stopped early." even if something failed. Skipped fixes do not spoil "All tuned.".
    if (done == 0)
        texts.headline = QStringLiteral("Nothing changed.");
    else if (notRun > 0)
        texts.headline = QStringLiteral("Stopped early.");
    else if (failed == 0)
        texts.headline = QStringLiteral("All tuned.");
    else
        texts.headline = QStringLiteral("Mostly tuned.");

    QStringList parts{doneTextsFixesPhrase(done)};
    if (skipped > 0)
        parts.append(QString::number(skipped) + QStringLiteral(" skipped"));
    if (failed > 0)
        parts.append(QString::number(failed) + QStringLiteral(" didn\u2019t work"));
    if (notRun > 0)
        parts.append(QString::number(notRun) + QStringLiteral(" not run"));
    parts.append(tookPhrase(runSeconds));
    texts.summary = parts.join(QStringLiteral(" \u00B7 "));

    texts.beforeAfterRows = doneTextsBeforeAfterRows(queue, results);

    // There is room for one note, so with both fixes done the thumbnails win over the search
    // index.
    if (doneTextsFixIsDone(results, TuneUpFix::quickLook))
        texts.stickyNote = QStringLiteral("thumbnails may take a moment to come back");
    else if (doneTextsFixIsDone(results, TuneUpFix::spotlight))
        texts.stickyNote = QStringLiteral("search fills back in while it re-indexes");
    return texts;
}

QString TuneUpDoneTexts::tookPhrase(double runSeconds)
{
    // Must come before the conversion to qint64, which is undefined for NaN and infinity.
    if (!std::isfinite(runSeconds) || runSeconds < 0)
        runSeconds = 0;
    // Halves away from zero, as std::round does.
    const qint64 whole = qint64(std::round(runSeconds));
    // Tests the rounded value, so 59.4 gives "59 seconds" but 59.5 already gives "about 1 minute".
    // Minutes round too: 89 seconds make 1, 90 make 2.
    if (whole > 59) {
        const qint64 minutes = qint64(std::round(runSeconds / 60));
        return QStringLiteral("took about %1 minute").arg(minutes) + (minutes == 1 ? QString() : QStringLiteral("s"));
    }
    // A run that rounds to 0 is still told as 1 second.
    return QStringLiteral("took %1 second").arg(std::max<qint64>(whole, 1))
        + (whole >= 2 ? QStringLiteral("s") : QString());
}

} // namespace corvane
