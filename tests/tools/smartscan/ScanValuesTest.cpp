/*
 * Checks how the smart scan's value types compare: findings, progress, results, module states and
 * whole-scan states. Two forms are used: a helper that copies a value, applies one change and
 * expects inequality, and tables of left and right values with the expected answer. Sample data
 * comes from the shared fixtures and the two builders below. A finding gets a new identity each
 * time it is built, so a test that needs equal findings has to build one and copy it. The tests
 * share no mutable state, so their order does not matter.
 */
#include "SmartScanFixtures.h"

#include "tools/smartscan/SmartOptimizationResult.h"
#include "tools/smartscan/SmartScanState.h"

#include <gtest/gtest.h>

#include <functional>

namespace corvane {
namespace {

using namespace smartscan_fixtures;

// One edit and the label printed when equality fails to notice it. The label is a bare pointer and
// has to outlive the table, which the string literals used here do.
template <typename Value>
struct Change {
    const char* what;
    // Edits the copy in place through the reference. Each lambda has a type of its own, and
    // std::function gives them a common one so they can sit in one vector.
    std::function<void(Value&)> apply;
};

// Each change alone makes a copy unequal to the original.
template <typename Value>
void expectEachChangeIsNoticed(const Value& original, const std::vector<Change<Value>>& changes)
{
    // Without this check an operator== that answers false to everything would satisfy the whole
    // loop below.
    EXPECT_TRUE(Value(original) == original);
    for (const Change<Value>& change : changes) {
        // A fresh copy for each row keeps the edits from adding up, so a failure points at the one
        // field its label names.
        Value changed = original;
        change.apply(changed);
        EXPECT_FALSE(changed == original) << change.what;
    }
}

// Filled by position, so the values have to follow the declaration order of the struct. The id is
// used twice and also ends the path: "A" gives a path ending in DerivedData/A. The date starts
// absent, which lets a test set one and expect a difference.
DeveloperCleanupBreakdown breakdown(const QString& id, qint64 bytes)
{
    return {id,
            id,
            QStringLiteral("Library/Developer/Xcode/DerivedData/") + id,
            bytes,
            3,
            std::nullopt,
            QStringLiteral("Rebuilds.")};
}

// The two rows add up to the finding's own size, 1024 + 3072 = 4096. They differ in id and bytes,
// so swapping them is a real change.
ScanFinding developerFinding()
{
    ScanFinding made = finding(QStringLiteral("developer.xcode.derived-data.v1"), 4096);
    made.breakdowns = {breakdown(QStringLiteral("A"), 1024), breakdown(QStringLiteral("B"), 3072)};
    return made;
}

TEST(ScanValuesTest, FindingEqualityTakesEveryFieldAndTheFreshIdentity)
{
    const ScanFinding original = developerFinding();
    // The rows that increment, append or flip work with whatever the fixture holds. Those that
    // assign, such as risk, category and opens, test something only while the fixture's value is a
    // different one. The breakdown rows use indexes 0 and 1, so the original needs at least two
    // breakdowns.
    expectEachChangeIsNoticed<ScanFinding>(
        original,
        {
            {"only the id", [](ScanFinding& f) { f.id = QUuid::createUuid(); }},
            {"name", [](ScanFinding& f) { f.name += QLatin1Char('!'); }},
            {"category", [](ScanFinding& f) { f.category = QStringLiteral("Xcode"); }},
            {"explanation", [](ScanFinding& f) { f.explanation = QStringLiteral("x"); }},
            {"possible effect", [](ScanFinding& f) { f.possibleEffect = QStringLiteral("x"); }},
            {"bytes", [](ScanFinding& f) { ++f.bytes; }},
            {"item count", [](ScanFinding& f) { ++f.itemCount; }},
            {"risk", [](ScanFinding& f) { f.risk = CleanupRisk::moderate; }},
            {"recoverable", [](ScanFinding& f) { f.isRecoverable = !f.isRecoverable; }},
            {"rule identifier", [](ScanFinding& f) { f.ruleIdentifier += QLatin1Char('x'); }},
            {"breakdown order", [](ScanFinding& f) { std::swap(f.breakdowns[0], f.breakdowns[1]); }},
            {"a breakdown's date", [](ScanFinding& f) { f.breakdowns[0].lastModifiedDate = reportDate; }},
            {"opens", [](ScanFinding& f) { f.opens = AppRoute::developerCleanup; }},
        });

    // Built twice from the same data: two identities.
    EXPECT_NE(developerFinding(), developerFinding());
}

TEST(ScanValuesTest, ProgressResultAndCleanupResultCompareInFull)
{
    const ScanProgress progress{0.5, QStringLiteral("Inspecting Projects"), {developerFinding()}, 12};
    expectEachChangeIsNoticed<ScanProgress>(
        progress,
        {
            {"fraction absent, not 0", [](ScanProgress& p) { p.fraction = std::nullopt; }},
            {"line", [](ScanProgress& p) { p.currentCategory.clear(); }},
            {"a new finding", [](ScanProgress& p) { p.findings.append(finding(QStringLiteral("junk.oldLogs"), 1)); }},
            {"count", [](ScanProgress& p) { ++p.scannedItemCount; }},
        });
    // The first row above compares 0.5 with an absent fraction. This pair compares absent with
    // 0.0, which an operator that read a missing fraction as zero would call equal.
    EXPECT_NE((ScanProgress{std::nullopt, {}, {}, 0}), (ScanProgress{0.0, {}, {}, 0}));

    // The two location lines have to differ: the first row below swaps them, and swapping equal
    // lines would leave the copy equal to the original.
    const CleanupScanResult result{ScanResult{{developerFinding()}, reportDate},
                                   {QStringLiteral("~/Projects could not be read"),
                                    QStringLiteral("The saved folder authorization should be refreshed")}};
    // The time and the findings lie inside the nested scan, so these rows also show that the outer
    // comparison reaches into it.
    expectEachChangeIsNoticed<CleanupScanResult>(
        result,
        {
            {"same lines in another order", [](CleanupScanResult& r) { r.inaccessibleLocations.swapItemsAt(0, 1); }},
            {"completion time", [](CleanupScanResult& r) { r.scan.completedAt = r.scan.completedAt.addSecs(1); }},
            {"no findings", [](CleanupScanResult& r) { r.scan.findings.clear(); }},
        });
}

TEST(ScanValuesTest, IssueIsAnErrorComparedByItsExactMessage)
{
    const ScanIssue issue(QStringLiteral("The selected folder is not currently available."));
    EXPECT_EQ(issue.description(), issue.message());
    // Compared as C strings, because EXPECT_EQ on two char pointers would compare addresses and
    // not text.
    EXPECT_STREQ(issue.what(), "The selected folder is not currently available.");
    EXPECT_EQ(issue, ScanIssue(QStringLiteral("The selected folder is not currently available.")));
    // Just the case of the first letter differs, so the comparison must not fold case.
    EXPECT_NE(issue, ScanIssue(QStringLiteral("the selected folder is not currently available.")));
}

TEST(ScanValuesTest, ModuleResultIsUnavailableOrCompletedNeverBoth)
{
    using Result = SmartScanModuleResult<CleanupScanResult>;
    // An empty value is still a finished result. The case is stored apart from the content, so a
    // module that found nothing is not mistaken for one that could not run.
    const Result empty = Result::completed({});
    const Result unavailable = Result::unavailable(QStringLiteral("Developer Files needs a folder."));
    EXPECT_TRUE(empty.isCompleted());
    // The accessors return a pointer that is null when the result is in the other case, so callers
    // have to test it before reading through it.
    EXPECT_EQ(empty.unavailableReason(), nullptr);
    ASSERT_NE(unavailable.unavailableReason(), nullptr);
    EXPECT_EQ(unavailable.completedValue(), nullptr);

    struct Pair {
        const char* what;
        Result left;
        Result right;
        bool equal;
    };
    // The third row builds its right side anew, so equality goes by the reason's text and not by
    // the instance. In the last row neither side carries any content, which leaves the case as the
    // one thing that can tell them apart.
    const Pair pairs[] = {
        {"unavailable against an empty completed result", unavailable, empty, false},
        {"another reason", unavailable, Result::unavailable(QStringLiteral("Other.")), false},
        {"same reason", unavailable, Result::unavailable(QStringLiteral("Developer Files needs a folder.")), true},
        {"an unavailable with an empty reason", Result::unavailable({}), empty, false},
    };
    for (const Pair& pair : pairs)
        EXPECT_EQ(pair.left == pair.right, pair.equal) << pair.what;
}

TEST(ScanValuesTest, ReportAndOutcomeNoticeEveryField)
{
    // Each list that a row below edits by index gets one element here; without it, trashFinds[0]
    // or leftovers[0].items[0] would be out of range.
    SmartScanReport report = reportWith({developerFinding()});
    report.trashFinds = {trashFind(QStringLiteral("Code/app/build"), QStringLiteral("trash.project.app"), 10)};
    AppLeftoverFinding leftover;
    leftover.bundleIdentifier = QStringLiteral("com.gone.App");
    leftover.items = {ownedItem(QStringLiteral("C1"), 10)};
    report.leftovers = {leftover};
    // Health issues come first, then the apps with updates. The second is an explicit empty list,
    // so the row that resets it compares absent with empty; had it started absent, that row would
    // change nothing.
    report.checkups = {{QStringLiteral("FileVault is off")}, QStringList{}};

    // QDateTime counts in milliseconds, so adding one is the smallest difference the generation
    // time can show.
    expectEachChangeIsNoticed<SmartScanReport>(
        report,
        {
            {"cleanup unavailable",
             [](SmartScanReport& r) { r.cleanup = SmartScanModuleResult<CleanupScanResult>::unavailable({}); }},
            {"performance reason",
             [](SmartScanReport& r) { r.performance = SmartScanModuleResult<PerformanceAssessment>::unavailable({}); }},
            {"only the generation time", [](SmartScanReport& r) { r.generatedAt = r.generatedAt.addMSecs(1); }},
            {"an empty junk result where there was none", [](SmartScanReport& r) { r.junk = JunkCleanupScanResult{}; }},
            {"a trash find's date", [](SmartScanReport& r) { r.trashFinds[0].modified = reportDate; }},
            {"a leftover item's evidence",
             [](SmartScanReport& r) {
                 // This item sits two lists down, so the row passes only if the report, the
                 // leftover and the item all compare their members. The evidence assigned has to
                 // differ from what ownedItem supplies.
                 r.leftovers[0].items[0].evidence =
                     ApplicationOwnershipEvidence::exactBundleIdentifier(ApplicationDataCategory::cache);
             }},
            {"a leftover item's link flag",
             [](SmartScanReport& r) { r.leftovers[0].items[0].candidate.containsSymbolicLink = true; }},
            {"updates absent rather than empty", [](SmartScanReport& r) { r.checkups.appsWithUpdates = std::nullopt; }},
            {"health issues", [](SmartScanReport& r) { r.checkups.healthIssues.clear(); }},
        });

    JunkCleanupReceipt receipt;
    receipt.outcomes = {{QStringLiteral("a"), JunkCleanupOutcomeDisposition::deleted, 60, QStringLiteral("Deleted.")}};
    // Filled by position, so a field inserted in the middle of the struct would shift the values
    // after it. The five optionals in a row start absent, and the rows below can therefore set one
    // and expect it to be noticed.
    const SmartOptimizationResult outcome{
        report, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, reportDate, receipt, 100, 2, 0,
        50};
    // The cleanup failure is set to a null string, which still differs from no failure: an
    // optional that holds a value never equals an empty one, whatever the value is.
    expectEachChangeIsNoticed<SmartOptimizationResult>(
        outcome,
        {
            {"only the skipped Trash items", [](SmartOptimizationResult& o) { o.trashSkippedItemCount = 1; }},
            {"why Trash items were skipped",
             [](SmartOptimizationResult& o) { o.trashFailureReasons = {QStringLiteral("Changed.")}; }},
            {"the report", [](SmartOptimizationResult& o) { o.report.generatedAt = QDateTime(); }},
            {"a cleanup failure", [](SmartOptimizationResult& o) { o.cleanupFailure = QString(); }},
            {"a verification snapshot",
             [](SmartOptimizationResult& o) { o.verificationSnapshot = PerformanceSnapshot{}; }},
            {"no junk receipt", [](SmartOptimizationResult& o) { o.junkReceipt = std::nullopt; }},
            {"folder bytes", [](SmartOptimizationResult& o) { ++o.folderFreedBytes; }},
        });
}

TEST(ScanValuesTest, PerformanceRecordsCompareNumbersNumerically)
{
    PerformanceSnapshot snapshot;
    snapshot.capturedAt = reportDate;
    // One application, so that the bundle row has an element 0 to edit.
    snapshot.applications = {
        {42, QStringLiteral("com.example.Busy"), QStringLiteral("Busy"), std::nullopt, 120.0, 1 << 20, 9.0}};
    expectEachChangeIsNoticed<PerformanceSnapshot>(
        snapshot,
        {
            {"only the capture time", [](PerformanceSnapshot& s) { s.capturedAt = s.capturedAt.addSecs(1); }},
            {"a NaN load",
             [](PerformanceSnapshot& s) { s.averageCPUPercent = std::numeric_limits<double>::quiet_NaN(); }},
            {"an app's bundle",
             [](PerformanceSnapshot& s) {
                 s.applications[0].applicationURL = QUrl::fromLocalFile(QStringLiteral("/Applications/Busy.app"));
             }},
            {"memory pressure", [](PerformanceSnapshot& s) { s.memoryPressure = MemoryPressureLevel::warning; }},
        });
    // NaN is unequal to itself, and the snapshot inherits that: even the same object differs from
    // itself. This rules out a shortcut by address or a bytewise comparison. Code that compares
    // snapshots to detect a change will see one each time while a NaN is present.
    PerformanceSnapshot withNaN = snapshot;
    withNaN.systemUptime = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(withNaN, withNaN);
    // Health levels are ordered as well as comparable, and good has to stay below limited.
    EXPECT_LT(PerformanceHealth::good, PerformanceHealth::limited);
}

TEST(ScanValuesTest, ModuleStatesAndProgressCompareCaseAndText)
{
    using M = SmartScanModuleState;
    struct Pair {
        const char* what;
        M left;
        M right;
        bool equal;
    };
    const QString line = QStringLiteral("Looking for safe cleanup opportunities…");
    // The first row gives both sides one text, so the case alone must separate them. A
    // default-constructed state is the waiting one, and it differs from an unavailable state even
    // when that has no text to show.
    const Pair pairs[] = {
        {"scanning and complete with one text", M::scanning(line), M::complete(line), false},
        {"scanning with the same text", M::scanning(line), M::scanning(line), true},
        {"unavailable with another text", M::unavailable(QStringLiteral("a")), M::unavailable(QStringLiteral("b")),
         false},
        {"waiting", M::waiting(), M(), true},
        {"waiting and an unavailable without text", M::waiting(), M::unavailable({}), false},
    };
    for (const Pair& pair : pairs)
        EXPECT_EQ(pair.left == pair.right, pair.equal) << pair.what;

    const SmartScanProgress progress{M::scanning(line),
                                     M::unavailable(QStringLiteral("Available separately in Performance")),
                                     ScanProgress{0.03, line, {}, 0},
                                     {QStringLiteral("System Junk"), QStringLiteral("Xcode")}};
    expectEachChangeIsNoticed<SmartScanProgress>(
        progress,
        {
            {"cleanup finished", [](SmartScanProgress& p) { p.cleanup = M::complete(QStringLiteral("Done")); }},
            {"no cleanup progress", [](SmartScanProgress& p) { p.cleanupProgress = std::nullopt; }},
            {"a finished category less",
             [](SmartScanProgress& p) { p.finishedCategories.remove(QStringLiteral("Xcode")); }},
        });
    // Finished categories compare without regard to order, unlike the inaccessible locations above
    // and the completed-limited lines below, where a different order makes the values unequal.
    SmartScanProgress reordered = progress;
    reordered.finishedCategories = {QStringLiteral("Xcode"), QStringLiteral("System Junk")};
    EXPECT_EQ(reordered, progress);
}

TEST(ScanValuesTest, StatesAreEqualOnlyInOneCaseWithEqualPayloads)
{
    using S = SmartScanState;
    const ScanProgress progress{std::nullopt, QStringLiteral("Inspecting Projects"), {}, 3};
    const SmartScanPlan plan = SmartScanPlan::openingReview(reportWith({finding(QStringLiteral("junk.oldLogs"), 10)}));
    // No findings but a real completion time. The cancelled and failed rows use it to tell an
    // empty result from no result.
    const ScanResult empty{{}, reportDate};
    struct Pair {
        const char* what;
        S left;
        S right;
        bool equal;
    };
    // Rows that put one payload in two cases catch an equality that looks at the payload alone,
    // for example scanning against paused. Rows that put two payloads in one case, such as the
    // failed ones, catch an equality that looks at the case alone.
    const Pair pairs[] = {
        {"idle", S::idle(), S(), true},
        {"idle and preparing", S::idle(), S::preparing(), false},
        {"scanning and paused with one progress", S::scanning(progress), S::paused(progress), false},
        {"scanning with one progress", S::scanning(progress), S::scanning(progress), true},
        {"reviewing and verifying with one plan", S::reviewing(plan), S::verifying(plan), false},
        {"reviewing one plan", S::reviewing(plan), S::reviewing(plan), true},
        {"cancelled without and with an empty result", S::cancelled(std::nullopt), S::cancelled(empty), false},
        {"failed messages differing in case",
         S::failed(ScanIssue(QStringLiteral("The selected folder could not be inspected.")), std::nullopt),
         S::failed(ScanIssue(QStringLiteral("The selected folder could not be Inspected.")), std::nullopt), false},
        {"failed with and without a partial result", S::failed(ScanIssue(QStringLiteral("x")), empty),
         S::failed(ScanIssue(QStringLiteral("x")), std::nullopt), false},
        {"completed and completed-limited without lines", S::completed(empty), S::completedLimited(empty, {}), false},
        {"completed-limited with lines in another order",
         S::completedLimited(empty, {QStringLiteral("a"), QStringLiteral("b")}),
         S::completedLimited(empty, {QStringLiteral("b"), QStringLiteral("a")}), false},
        {"scan complete with one report", S::scanComplete(plan.report), S::scanComplete(plan.report), true},
    };
    for (const Pair& pair : pairs)
        EXPECT_EQ(pair.left == pair.right, pair.equal) << pair.what;

    // A plan's tick change is a change of state.
    SmartScanPlan unticked = plan;
    // The test stops here if the toggle is refused, since the copy could then still equal the plan
    // and the next check would fail for a misleading reason.
    ASSERT_TRUE(unticked.toggleFinding(QStringLiteral("junk.oldLogs")));
    EXPECT_NE(S::reviewing(plan), S::reviewing(unticked));
    // Both results are dereferenced without a null check, which relies on each state being built
    // with that payload on the same line.
    EXPECT_EQ(*S::paused(progress).scanProgress(), progress);
    EXPECT_EQ(S::verifying(plan).plan()->selectedCleanupRuleIdentifiers, plan.selectedCleanupRuleIdentifiers);
}

} // namespace
} // namespace corvane
