/*
 * Checks the figures and lines that Smart Scan's screens show while it scans, while it cleans and
 * once it is done. Each test builds progress, plan or result values by hand and compares what the
 * screen functions derive from them, so no scan or clean is run. The place tests cover which
 * places get one of eight cells and in what order; the others cover bar fractions, storage figures
 * and wording. Much of this concerns the edges: no reading, zero totals, fractions out of range
 * and empty lists.
 */
#include "tools/smartscan/screens/SmartCleanProgress.h"
#include "tools/smartscan/screens/SmartScanPlace.h"
#include "tools/smartscan/screens/SmartScanScreenFigures.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "status/StorageCapacitySnapshot.h"
#include "tools/junk/JunkCleanupReceipt.h"
#include "tools/smartscan/SmartOptimizationResult.h"
#include "tools/smartscan/SmartScanPlan.h"
#include "tools/smartscan/SmartScanProgress.h"
#include "tools/smartscan/SmartScanReport.h"

#include <gtest/gtest.h>

#include <limits>

using namespace corvane;
using namespace corvane::smartscan_screens;

namespace {

using Status = SmartScanPlace::Status;

ScanFinding found(const QString& place, qint64 bytes)
{
    ScanFinding finding;
    finding.category = place;
    finding.bytes = bytes;
    finding.ruleIdentifier = place;
    return finding;
}

// Collects the ids, which can be compared with fixedOrder() and developerTitles() directly.
QStringList titlesOf(const QList<SmartScanPlace>& places)
{
    QStringList titles;
    for (const SmartScanPlace& place : places)
        titles.append(place.id);
    return titles;
}

// A cleanup module in the middle of its scan, with only the fraction left to the caller. The
// single finding of 7 bytes is what the found total in the bar test refers to.
SmartScanProgress scanningWith(std::optional<double> fraction)
{
    SmartScanProgress progress;
    progress.cleanup = SmartScanModuleState::scanning(QStringLiteral("Library/Caches"));
    progress.cleanupProgress = ScanProgress{fraction, QStringLiteral("Library/Caches"), {found("Xcode", 7)}, 0};
    return progress;
}

TEST(SmartScanPlaceTest, TheFixedPlacesComeFirstAndFurtherOnesFollowInTheOrderOfTheirFindings)
{
    // The arguments are the findings so far, the places already done and the places to hide. Chat
    // Media comes ninth after the eight fixed places and isn't done, so no finished empty place
    // can make room for it and it falls off the end, despite having more bytes than the others.
    const QList<SmartScanPlace> places = SmartScanPlace::places(
        {found("Chat Media", 10), found("System Junk", 5), found("Chat Media", 20), found("Installers", 4)},
        {QStringLiteral("Installers")}, {});
    ASSERT_EQ(places.size(), 8) << "nine places, the ninth not done, keep the first eight";
    EXPECT_EQ(titlesOf(places), SmartScanPlace::fixedOrder());
    EXPECT_EQ(places[0].status, Status::looking);
    // System Junk has bytes but isn't in the done list, so it is still looking. Installers, at
    // index 6, is in that list, and App Leftovers, at index 7, has neither findings nor an entry
    // there, so it waits.
    EXPECT_EQ(places[0].bytes, 5);
    EXPECT_EQ(places[6].status, Status::done);
    EXPECT_EQ(places[7].status, Status::waiting);
    EXPECT_EQ(places[2].color, LFFolderColor::green);

    // Hidden developer places add nothing and take no cell; a further place takes the cycle's
    // colour of its position.
    const QList<SmartScanPlace> hidden =
        SmartScanPlace::places({found("Xcode", 100), found("Chat Media", 10)}, {}, SmartScanPlace::developerTitles());
    EXPECT_EQ(titlesOf(hidden),
              (QStringList{"System Junk", "Temporary Resources", "Installers", "App Leftovers", "Chat Media"}));
    // Positions are counted after hiding: four fixed places remain, so Chat Media is at index 4.
    // Counted among all nine places it would be at index 8, which wraps round to blue. Xcode's 100
    // bytes leave no trace.
    EXPECT_EQ(hidden.last().color, LFFolderColor::coral) << "entry 4 of the cycle";
    EXPECT_EQ(hidden.last().bytes, 10);
}

TEST(SmartScanPlaceTest, OverEightPlacesFinishedEmptyOnesGoFirstFromTheEnd)
{
    // Ten places: the eighth (App Leftovers) and the tenth are done with nothing.
    const QList<SmartScanPlace> places = SmartScanPlace::places(
        {found("Ninth", 4), found("Tenth", 0)}, {QStringLiteral("App Leftovers"), QStringLiteral("Tenth")}, {});
    // Two of the ten have to go. Tenth goes first, then App Leftovers, both done with 0 bytes,
    // which leaves exactly eight with Ninth in the last cell. Simply cutting after the eighth
    // would have dropped Ninth, which did find something.
    EXPECT_EQ(titlesOf(places).last(), QStringLiteral("Ninth"));
    EXPECT_FALSE(titlesOf(places).contains(QStringLiteral("Tenth")));
    EXPECT_FALSE(titlesOf(places).contains(QStringLiteral("App Leftovers")));
    EXPECT_EQ(places.size(), 8);
}

TEST(SmartScanPlaceTest, EachStatusHasItsLine)
{
    // Zero bytes read differently by status: a place still looking has no amount to show yet,
    // while a finished one states its zero as a result. The zero is written by the formatter
    // itself, so the test doesn't depend on how it words it. Units are decimal: 2,000,000 bytes
    // are 2 MB.
    const struct {
        Status status;
        qint64 bytes;
        QString detail;
    } cases[] = {
        {Status::looking, 2'000'000, QStringLiteral("2 MB so far")},
        {Status::looking, 0, QStringLiteral("Looking\u2026")},
        {Status::done, 0, formatByteCount(0)},
        {Status::done, 2'000'000, QStringLiteral("2 MB")},
        {Status::waiting, 0, QStringLiteral("Waiting")},
    };
    for (const auto& example : cases) {
        const SmartScanPlace place{QStringLiteral("Xcode"), LFFolderColor::green, example.bytes, example.status};
        EXPECT_EQ(place.detail(), example.detail);
    }
}

TEST(SmartScanScreenFiguresTest, TheScanningBarStaysWithinItsEndsAndFillsWhenTheCleanupModuleIsDone)
{
    // An unknown fraction gets a small visible start of 0.05, while known ones are held between 0
    // and 1. NaN needs care of its own: it compares false with both ends, so a clamp made of
    // comparisons alone would let it through to the bar.
    const struct {
        const char* name;
        SmartScanProgress progress;
        double fraction;
        QString location;
    } cases[] = {
        {"no fraction", scanningWith(std::nullopt), 0.05, QStringLiteral("Library/Caches")},
        {"above one", scanningWith(1.4), 1, QStringLiteral("Library/Caches")},
        {"below zero", scanningWith(-0.2), 0, QStringLiteral("Library/Caches")},
        {"not a number", scanningWith(std::numeric_limits<double>::quiet_NaN()), 0, QStringLiteral("Library/Caches")},
        {"preparing", SmartScanProgress{}, 0, QStringLiteral("Preparing your report\u2026")},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const ScanningFigures figures = ScanningFigures::of(example.progress);
        EXPECT_DOUBLE_EQ(figures.fraction, example.fraction);
        EXPECT_EQ(figures.location, example.location);
    }
    // The progress still says 0.4, but the module's state wins and fills the bar. There is no
    // location left to name, so the preparing line returns, and the 7 bytes found are kept.
    SmartScanProgress done = scanningWith(0.4);
    done.cleanup = SmartScanModuleState::complete(QStringLiteral("Done"));
    EXPECT_EQ(ScanningFigures::of(done), (ScanningFigures{1, QStringLiteral("Preparing your report\u2026"), 7}));
}

TEST(SmartScanScreenFiguresTest, TheQuickFixesFillWhatTheCleanLeftOfTheBar)
{
    const SmartCleanProgress fixing{1'000, 500, QStringLiteral("Removing caches"), 0.6, true};
    EXPECT_EQ(CleaningFigures::of(fixing, {}), (CleaningFigures{0.6, QStringLiteral("Removing caches")}))
        << "no queue: the run's own step and bar";
    // One of four fixes is done, so a quarter of the remaining 0.4 is added: 0.6 + 0.4 × 1/4 =
    // 0.7. The line names the fix now running, hence 2 of 4, one more than the number done.
    const CleaningFigures second = CleaningFigures::of(fixing, {4, 1, QStringLiteral("Rebuild Spotlight")});
    EXPECT_DOUBLE_EQ(second.fraction, 0.7);
    EXPECT_EQ(second.line, QStringLiteral("Rebuild Spotlight\u2026 (2 of 4)"));
    // With all four done, 0.6 + 0.4 × 4/4 = 1. No fix is running, so the general wording is used
    // and the count stays at 4 instead of going on to 5.
    const CleaningFigures allDone = CleaningFigures::of(fixing, {4, 4, {}});
    EXPECT_DOUBLE_EQ(allDone.fraction, 1);
    EXPECT_EQ(allDone.line, QStringLiteral("Quick fixes (4 of 4)"));
    // A queue may already be known while the clean itself is still going; until isFixing is set,
    // the line stays with the clean's own step.
    SmartCleanProgress notFixing = fixing;
    notFixing.isFixing = false;
    EXPECT_EQ(CleaningFigures::of(notFixing, {4, 1, {}}).line, QStringLiteral("Removing caches"));
}

TEST(SmartScanScreenFiguresTest, ThePillCountsFixesDoneOnlyOnceTheFixesAreDone)
{
    EXPECT_EQ(fixesPillText(true, 0), std::nullopt) << "every fix skipped or failed";
    EXPECT_EQ(fixesPillText(false, 3), std::nullopt) << "still running";
    EXPECT_EQ(fixesPillText(true, 1), QStringLiteral("1 fix"));
    EXPECT_EQ(fixesPillText(true, 2), QStringLiteral("2 fixes"));
}

TEST(SmartScanScreenFiguresTest, TheStorageFooterWritesDashesWithoutAReadingAndNeverANegativeUse)
{
    const QString dash = QStringLiteral("\u2014");
    EXPECT_EQ(StorageFooter::of(std::nullopt), (StorageFooter{dash, dash, dash, 0}));
    // More available than total would make the used space 500 - 600 = -100 bytes, so it is held at
    // 0.
    StorageCapacitySnapshot roomy;
    roomy.availableBytes = 600;
    roomy.totalBytes = 500;
    EXPECT_EQ(StorageFooter::of(roomy).used, formatByteCount(0));
    EXPECT_EQ(StorageFooter::of(roomy).usedFraction, 0);
    // A total of 0 must not be divided by: the fraction has to be 0 and not NaN. Unlike a missing
    // reading, this one shows real zeros in place of dashes.
    StorageCapacitySnapshot empty;
    EXPECT_EQ(StorageFooter::of(empty).usedFraction, 0);
    EXPECT_EQ(StorageFooter::of(empty).total, formatByteCount(0));
    // 1 TB less 250 GB leaves 750 GB used, and 750 / 1000 gives the fraction 0.75.
    StorageCapacitySnapshot half;
    half.availableBytes = 250'000'000'000;
    half.totalBytes = 1'000'000'000'000;
    EXPECT_EQ(StorageFooter::of(half),
              (StorageFooter{QStringLiteral("750 GB"), QStringLiteral("250 GB"), QStringLiteral("1 TB"), 0.75}));
}

TEST(SmartScanScreenFiguresTest, TheEndScreensLines)
{
    SmartScanReport tidy;
    tidy.cleanup = SmartScanModuleResult<CleanupScanResult>::completed({});
    EXPECT_EQ(allTidyMessage(tidy), QStringLiteral("Smart Scan didn\u2019t find anything worth cleaning right now."));
    // When the cleanup module couldn't run, its reason takes the place of the tidy message, which
    // would otherwise claim a clean disk that nobody looked at.
    tidy.cleanup = SmartScanModuleResult<CleanupScanResult>::unavailable(QStringLiteral("Disk gone"));
    EXPECT_EQ(allTidyMessage(tidy), QStringLiteral("Disk gone"));

    EXPECT_FALSE(showsCheckups({}));
    // An empty list counts the same as no list at all: either way there is nothing to show. In the
    // next two checks one entry in either part is enough.
    EXPECT_FALSE(showsCheckups({{}, QStringList{}}));
    EXPECT_TRUE(showsCheckups({{}, QStringList{QStringLiteral("Editor")}}));
    EXPECT_TRUE(showsCheckups({{QStringLiteral("Firewall is off")}, std::nullopt}));

    SmartScanPlan nothingTicked;
    nothingTicked.report = tidy;
    EXPECT_EQ(approvedLine(nothingTicked), formatByteCount(0) + QStringLiteral(" was approved for cleanup."));

    EXPECT_EQ(stoppedMessage(true),
              QStringLiteral("Partial cleanup findings were not turned into an optimization plan."));
    EXPECT_EQ(stoppedMessage(false), QStringLiteral("No actionable report was created."));
}

TEST(SmartScanScreenFiguresTest, TheDoneLineCountsTheTrashStepsSkipsWithTheFailuresAndSaysWhy)
{
    SmartOptimizationResult result;
    EXPECT_EQ(doneDetail(result), QStringLiteral("freed and available right away"));
    JunkCleanupReceipt receipt;
    receipt.outcomes.append(JunkCleanupOutcome{QStringLiteral("a"), JunkCleanupOutcomeDisposition::failed, 0, {}});
    result.junkReceipt = receipt;
    // The one failed outcome and the two items skipped on the way to the Trash add up to the 3 in
    // the line. No reason is known yet, so the line ends after the count.
    result.trashSkippedItemCount = 2;
    EXPECT_EQ(doneDetail(result), QStringLiteral("freed and available right away \u00B7 3 couldn\u2019t be removed"));
    // Why, once however many steps and items gave it.
    const QString refusal = QStringLiteral("Nothing was removed: the recovery database could not be opened.");
    // The same text now arrives three times, once from the outcome and twice from the Trash step,
    // and must appear once after the count, which stays at 3.
    result.junkReceipt->outcomes.first().message = refusal;
    result.trashFailureReasons = {refusal, refusal};
    EXPECT_EQ(doneDetail(result),
              QStringLiteral("freed and available right away \u00B7 3 couldn\u2019t be removed: ") + refusal);
    // A failure of the whole cleanup replaces the line entirely, although the counts and reasons
    // from above are still set.
    result.cleanupFailure = QStringLiteral("The cleanup could not start.");
    EXPECT_EQ(doneDetail(result), QStringLiteral("The cleanup could not start."));
}

// Every planned fix has its line; the failed and the unrun count as not working, the skipped not,
// and with one that didn't work the title no longer says all is tidy.
TEST(SmartScanScreenFiguresTest, EachPlannedQuickFixHasItsLineAndTheDoneLineCountsThoseThatDidntWork)
{
    using Kind = SmartCleanFixOutcome::Kind;
    // Lines keep the planned order. A failed or skipped fix puts a prefix before its message, and
    // a finished one without a message says Done. Skipped and unrun share an icon, so only the
    // last flag, which marks what didn't work, separates them: in the third case it is set on two
    // of three lines, matching the 2 fixes in the detail.
    const struct {
        const char* name;
        QList<SmartCleanFixOutcome> fixes;
        const char* title;
        const char* detail;
        QList<QuickFixLine> lines;
    } cases[] = {
        {"none planned", {}, "All tidy.", "freed and available right away", {}},
        {"one done, one failed",
         {{"Rebuild", Kind::failed, "update-desktop-database stopped with status 1."},
          {"Reset", Kind::done, "Previews rebuild as you browse"}},
         "Mostly tidy.",
         "freed and available right away \u00B7 1 fix didn\u2019t work",
         {{"Rebuild", "Didn\u2019t work: update-desktop-database stopped with status 1.", "xmark.circle.fill", true},
          {"Reset", "Previews rebuild as you browse", "checkmark.circle", false}}},
        {"skipped and unrun",
         {{"Dock", Kind::skipped, "It wasn\u2019t running"},
          {"DNS", Kind::notRun, ""},
          {"Spotlight", Kind::notRun, ""}},
         "Mostly tidy.",
         "freed and available right away \u00B7 2 fixes didn\u2019t work",
         {{"Dock", "Skipped: It wasn\u2019t running", "minus.circle", false},
          {"DNS", "Didn\u2019t run", "minus.circle", true},
          {"Spotlight", "Didn\u2019t run", "minus.circle", true}}},
        {"done without a line",
         {{"Reset", Kind::done, ""}},
         "All tidy.",
         "freed and available right away",
         {{"Reset", "Done", "checkmark.circle", false}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        SmartOptimizationResult result;
        // Only the fixes are set, with no receipt and no failure, so whatever follows the standard
        // detail text comes from them.
        result.quickFixes = testCase.fixes;
        // The expected texts are narrow literals with characters outside ASCII, so they are
        // decoded as UTF-8 before comparing.
        EXPECT_EQ(doneTitle(result), QString::fromUtf8(testCase.title));
        EXPECT_EQ(doneDetail(result), QString::fromUtf8(testCase.detail));
        EXPECT_EQ(quickFixLines(result), testCase.lines);
    }
}

} // namespace
