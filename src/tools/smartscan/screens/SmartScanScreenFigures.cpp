/*
 * Turns scan, clean and storage state into the numbers and sentences the Smart Scan screens show.
 * The functions keep nothing between calls: each builds its answer from its arguments alone, so
 * they can be called in any order. The scanning and storage fractions go through one clamp, and
 * byte sums saturate instead of wrapping. The done screen's title and detail line share one count
 * of unfinished fixes, so the two agree.
 */
#include "tools/smartscan/screens/SmartScanScreenFigures.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/NotRemovedPhrase.h"
#include "platform/foundation/SaturatingSum.h"
#include "status/StorageCapacitySnapshot.h"
#include "tools/smartscan/SmartOptimizationResult.h"
#include "tools/smartscan/SmartScanPlan.h"
#include "tools/smartscan/SmartScanProgress.h"
#include "tools/smartscan/SmartScanReport.h"
#include "tools/smartscan/screens/SmartCleanProgress.h"

#include <algorithm>
#include <cmath>

namespace corvane::smartscan_screens {

namespace {

// The bar's value while the cleanup module scans without having reported a fraction, so that a
// running scan does not look like a waiting one.
constexpr double unreportedFraction = 0.05;

// Within 0 to 1; what is not a number counts as 0.
double clamped(double fraction)
{
    // NaN needs its own test: it compares false with everything, so it would pass the check
    // against 0 and come out of std::min unchanged.
    if (std::isnan(fraction) || fraction < 0)
        return 0;
    return std::min(fraction, 1.0);
}

QString dash()
{
    return QStringLiteral("\u2014");
}

} // namespace

QString ScanningFigures::preparingLine()
{
    return QStringLiteral("Preparing your report\u2026");
}

ScanningFigures ScanningFigures::of(const SmartScanProgress& progress)
{
    ScanningFigures figures;
    // Summed ahead of the switch, so the found size does not depend on the module's state and
    // stays on screen once the module is complete.
    if (progress.cleanupProgress) {
        for (const ScanFinding& finding : progress.cleanupProgress->findings)
            figures.foundBytes = saturatingAdd(figures.foundBytes, finding.bytes);
    }
    switch (progress.cleanup.current()) {
    case SmartScanModuleState::Case::scanning: {
        // Missing progress and a missing fraction both end as nullopt here and get 0.05; a
        // reported 0 is a real value and stays 0.
        const std::optional<double> reported =
            progress.cleanupProgress ? progress.cleanupProgress->fraction : std::optional<double>();
        figures.fraction = clamped(reported.value_or(unreportedFraction));
        figures.location = progress.cleanup.text();
        break;
    }
    // An unavailable module fills the bar like a complete one, since neither has any scanning left
    // to wait for.
    case SmartScanModuleState::Case::complete:
    case SmartScanModuleState::Case::unavailable:
        figures.fraction = 1;
        figures.location = preparingLine();
        break;
    case SmartScanModuleState::Case::waiting:
        figures.fraction = 0;
        figures.location = preparingLine();
        break;
    }
    return figures;
}

CleaningFigures CleaningFigures::of(const SmartCleanProgress& progress, const QuickFixRun& fixes)
{
    // Returning here for an empty queue also keeps the division by `queued` below from dividing by
    // zero.
    if (!progress.isFixing || fixes.queued <= 0)
        return {progress.fraction, progress.step};
    const int queued = fixes.queued;
    // Held within the queue so the fixes' share cannot exceed what is left of the bar. std::clamp
    // needs its lower bound not above its upper one, which the check on `queued` has ensured.
    const int finished = std::clamp(fixes.finished, 0, queued);
    // With the run at 0.6 and 1 of 4 fixes finished this gives 0.6 + 0.4 * 1 / 4 = 0.7; with all 4
    // finished it reaches 1.
    const double fraction = progress.fraction + (1 - progress.fraction) * double(finished) / double(queued);
    const QString prefix =
        fixes.currentTitle.isEmpty() ? QStringLiteral("Quick fixes ") : fixes.currentTitle + QStringLiteral("\u2026 ");
    // Counts the fix being worked on, not those finished: 0 finished of 3 reads "(1 of 3)". The
    // minimum keeps 3 finished at "(3 of 3)" instead of "(4 of 3)".
    const QString counter = QStringLiteral("(%1 of %2)").arg(std::min(queued, finished + 1)).arg(queued);
    return {fraction, prefix + counter};
}

QString fixCountPhrase(qint64 count)
{
    return countedNoun(count, QStringLiteral("fix"), QStringLiteral("fixes"));
}

std::optional<QString> fixesPillText(bool fixesDone, int doneCount)
{
    if (!fixesDone || doneCount <= 0)
        return std::nullopt;
    return fixCountPhrase(doneCount);
}

StorageFooter StorageFooter::of(const std::optional<StorageCapacitySnapshot>& snapshot)
{
    if (!snapshot)
        return {dash(), dash(), dash(), 0};
    // More available than total would give a negative size, so the result stops at 0. A total of
    // 500 with 120 available gives 380 used and a fraction of 0.76.
    const qint64 used = std::max<qint64>(0, saturatingSubtract(snapshot->totalBytes, snapshot->availableBytes));
    const double fraction = snapshot->totalBytes < 1 ? 0 : clamped(double(used) / double(snapshot->totalBytes));
    return {formatByteCount(used), formatByteCount(snapshot->availableBytes), formatByteCount(snapshot->totalBytes),
            fraction};
}

QString allTidyMessage(const SmartScanReport& report)
{
    // The reason arrives as a pointer, null when there is none to give; the text is copied out, so
    // the caller does not depend on the report's lifetime.
    if (const QString* reason = report.cleanup.unavailableReason())
        return *reason;
    return QStringLiteral("Smart Scan didn\u2019t find anything worth cleaning right now.");
}

bool showsCheckups(const SmartScanCheckups& checkups)
{
    // No list of apps and an empty list count alike. The first test must stay in front, as the
    // second dereferences the optional list.
    return !checkups.healthIssues.isEmpty() || (checkups.appsWithUpdates && !checkups.appsWithUpdates->isEmpty());
}

QString approvedLine(const SmartScanPlan& plan)
{
    return formatByteCount(plan.selectedBytes()) + QStringLiteral(" was approved for cleanup.");
}

namespace {

// Counts fixes that failed or never ran. A skipped fix is left out, so it neither changes the done
// title nor adds to the detail line, though quickFixLines still lists it.
qsizetype unfinishedQuickFixes(const SmartOptimizationResult& result)
{
    return std::count_if(result.quickFixes.cbegin(), result.quickFixes.cend(), [](const auto& fix) {
        return fix.kind == SmartCleanFixOutcome::Kind::failed || fix.kind == SmartCleanFixOutcome::Kind::notRun;
    });
}

} // namespace

QString doneDetail(const SmartOptimizationResult& result)
{
    // A cleanup failure replaces the whole line, so none of the counts below appear beside it.
    if (result.cleanupFailure)
        return *result.cleanupFailure;
    // The parts below are appended in a fixed order and left out at a count of zero. With 2 items
    // gone and 1 fix failed the line ends "2 already gone · 1 fix didn’t work".
    QString line = QStringLiteral("freed and available right away");
    // Every ticked item is accounted for, also those nothing was done to.
    if (result.goneItemCount > 0)
        line += QStringLiteral(" \u00B7 ") + groupedCount(result.goneItemCount) + QStringLiteral(" already gone");
    // Finds the Trash step skipped stayed where they were: they count as not removed.
    const qint64 failed = saturatingAdd(result.failedItemCount(), result.trashSkippedItemCount);
    if (failed > 0)
        line += QStringLiteral(" \u00B7 ") + notRemovedPhrase(failed, result.failureReasons(), {});
    const qsizetype unfinished = unfinishedQuickFixes(result);
    if (unfinished > 0)
        line += QStringLiteral(" \u00B7 ") + fixCountPhrase(unfinished) + QStringLiteral(" didn\u2019t work");
    return line;
}

QString doneTitle(const SmartOptimizationResult& result)
{
    return unfinishedQuickFixes(result) > 0 ? QStringLiteral("Mostly tidy.") : QStringLiteral("All tidy.");
}

QList<QuickFixLine> quickFixLines(const SmartOptimizationResult& result)
{
    QList<QuickFixLine> lines;
    for (const SmartCleanFixOutcome& fix : result.quickFixes) {
        QuickFixLine line;
        line.title = fix.title;
        switch (fix.kind) {
        case SmartCleanFixOutcome::Kind::done:
            // A done fix's own text takes the place of the plain "Done", whereas the skipped and
            // failed cases put theirs after a prefix.
            line.status = fix.text.isEmpty() ? QStringLiteral("Done") : fix.text;
            line.symbolName = QStringLiteral("checkmark.circle");
            break;
        case SmartCleanFixOutcome::Kind::skipped:
            line.status = QStringLiteral("Skipped: ") + fix.text;
            line.symbolName = QStringLiteral("minus.circle");
            break;
        case SmartCleanFixOutcome::Kind::failed:
            line.status = QStringLiteral("Didn\u2019t work: ") + fix.text;
            line.symbolName = QStringLiteral("xmark.circle.fill");
            line.needsAttention = true;
            break;
        // Uses the same symbol as a skipped fix; the status and needsAttention tell the two apart.
        case SmartCleanFixOutcome::Kind::notRun:
            line.status = QStringLiteral("Didn\u2019t run");
            line.symbolName = QStringLiteral("minus.circle");
            line.needsAttention = true;
            break;
        }
        lines.append(line);
    }
    return lines;
}

QString stoppedMessage(bool hasPartialResult)
{
    return hasPartialResult ? QStringLiteral("Partial cleanup findings were not turned into an optimization plan.")
                            : QStringLiteral("No actionable report was created.");
}

} // namespace corvane::smartscan_screens
