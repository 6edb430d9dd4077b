#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace corvane {

struct SmartCleanProgress;
struct SmartOptimizationResult;
struct SmartScanCheckups;
struct SmartScanPlan;
struct SmartScanProgress;
struct SmartScanReport;
struct StorageCapacitySnapshot;

// The figures and lines of the Smart Scan page's screens, each a plain function of what the
// screen shows.
namespace smartscan_screens {

// The scanning screen's bar, line and found size.
struct ScanningFigures {
    double fraction = 0; // 0 to 1
    QString location;
    qint64 foundBytes = 0;

    static QString preparingLine(); // "Preparing your report…"
    // A progress whose cleanup module is waiting, as `preparing` shows, gives the empty bar.
    static ScanningFigures of(const SmartScanProgress& progress);

    bool operator==(const ScanningFigures&) const = default;
};

// How far the tune-up quick fixes of a clean have come.
struct QuickFixRun {
    int queued = 0;
    int finished = 0; // with a result, whatever it is
    QString currentTitle; // empty between two fixes

    bool operator==(const QuickFixRun&) const = default;
};

// The cleaning hero's bar and line: the run's own while no fix is counted; while fixing with
// fixes queued, the fixes fill what the run left of the bar, one share each.
struct CleaningFigures {
    double fraction = 0;
    QString line;

    static CleaningFigures of(const SmartCleanProgress& progress, const QuickFixRun& fixes);

    bool operator==(const CleaningFigures&) const = default;
};

// "1 fix", "0 fixes", "3 fixes": plain digits, "es" unless the count is 1.
QString fixCountPhrase(qint64 count);

// The fixes pill's text, "1 fix" or "N fixes"; none unless the fixes are done and one of them
// did its work.
std::optional<QString> fixesPillText(bool fixesDone, int doneCount);

// The start screen's storage footer: each value written, "—" without a reading.
struct StorageFooter {
    QString used;
    QString free;
    QString total;
    double usedFraction = 0; // 0 without a reading or for a volume of no size

    static StorageFooter of(const std::optional<StorageCapacitySnapshot>& snapshot);

    bool operator==(const StorageFooter&) const = default;
};

// The all-tidy screen: the unavailable cleanup module's reason, or the usual sentence.
QString allTidyMessage(const SmartScanReport& report);
// Whether the all-tidy screen shows "ALSO WORTH A LOOK".
bool showsCheckups(const SmartScanCheckups& checkups);
// The verifying screen's "<size> was approved for cleanup."
QString approvedLine(const SmartScanPlan& plan);
// The done screen's line: the cleanup's failure alone, or what was freed and, when some
// items stayed, how many couldn't be removed, the Trash step's skipped finds counted too, and,
// when some planned quick fixes failed or never ran, how many didn't work.
QString doneDetail(const SmartOptimizationResult& result);
// The done screen's title: "All tidy.", or "Mostly tidy." when a planned quick fix failed or
// never ran, so the title does not say all went well over the line that says some did not.
QString doneTitle(const SmartOptimizationResult& result);

// One line of the done screen's list of the quick fixes the clean planned.
struct QuickFixLine {
    QString title;
    QString status; // what it did, "Skipped: …", "Didn’t work: …" or "Didn’t run"
    QString symbolName;
    bool needsAttention = false; // it failed or never ran

    bool operator==(const QuickFixLine&) const = default;
};
// Every planned fix, in the planned order.
QList<QuickFixLine> quickFixLines(const SmartOptimizationResult& result);
// The stopped screen's message, with or without a partial result.
QString stoppedMessage(bool hasPartialResult);

} // namespace smartscan_screens
} // namespace corvane
