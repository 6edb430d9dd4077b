/*
 * Tests what the confirmation of a Smart Scan clean holds and how its dialog words it. A test
 * builds a plan from findings and a set of ticked rule identifiers, then passes it to
 * SmartCleanConfirmation::make with a count of quick fixes and a lookup of running applications.
 * The outcome is either empty or a set of byte sums, held apps, summary rows and a place count,
 * from which dialogContent() derives what the dialog shows. The tests touch no files, and which
 * applications run is decided by the Running helper.
 */
#include "tools/smartscan/screens/SmartCleanConfirmation.h"

#include "../SmartScanFixtures.h"
#include "tools/developercleanup/DeveloperCleanupAggregate.h"
#include "tools/developercleanup/DeveloperCleanupFindings.h"
#include "tools/smartscan/SmartScanPlan.h"
#include "ui/remove/FakeRunningApplication.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::smartscan_fixtures;

namespace {

const QString telegram = QStringLiteral("ru.keepcoder.Telegram");
const QString terminal = QStringLiteral("com.googlecode.iterm2");
const QString editor = QStringLiteral("com.example.editor");

// Makes a finding whose bytes belong to one application. Its rule identifier is the owner behind a
// "held." prefix, so held(editor, 60) is ticked with "held.com.example.editor".
ScanFinding held(const QString& owner, qint64 bytes, CleanupRisk risk = CleanupRisk::low)
{
    ScanFinding made = finding(QStringLiteral("held.") + owner, bytes, risk);
    // The name carries the bare owner. The tests expect heldOwners and the ids of the held apps in
    // that form, without the prefix.
    made.name = owner;
    return made;
}

// Ticks go by rule identifier, not by finding, so one entry selects each finding that shares the
// rule. A finding whose rule is left out stays in the report, unticked.
SmartScanPlan planOf(QList<ScanFinding> findings, const QSet<QString>& ticked)
{
    SmartScanPlan plan;
    plan.report = reportWith(std::move(findings));
    plan.selectedCleanupRuleIdentifiers = ticked;
    return plan;
}

// The running instances of the owners the test says run.
struct Running {
    QStringList owners;

    SmartCleanConfirmation::RunningApplicationsOf lookup() const
    {
        // The owners are copied into the function because it outlives its Running: the tests call
        // lookup() on a temporary, and the confirmation is still asked for running instances after
        // that temporary is gone.
        return [owners = owners](const QString& owner) {
            RunningApplicationInstances instances;
            // An owner that is not listed gets an empty list, which tells the confirmation that
            // the app is not running.
            if (owners.contains(owner))
                instances.append(test::fakeInstance(owner, false));
            return instances;
        };
    }
};

QStringList idsOf(const QList<LFHeldApp>& apps)
{
    QStringList ids;
    for (const LFHeldApp& app : apps)
        ids.append(app.id);
    return ids;
}

QStringList titlesOf(const QList<LFRemoveSummaryLine>& lines)
{
    QStringList titles;
    for (const LFRemoveSummaryLine& line : lines)
        titles.append(line.title);
    return titles;
}

// The report has a finding of 10 bytes but nothing is ticked, so make returns an empty optional.
// Three quick fixes do not open a confirmation by themselves.
TEST(SmartCleanConfirmationTest, NothingToCleanConfirmsNothingEvenWithQuickFixes)
{
    const SmartScanPlan plan = planOf({finding(QStringLiteral("junk.oldLogs"), 10)}, {});
    EXPECT_FALSE(SmartCleanConfirmation::make(plan, 3, Running{}.lookup()));
}

TEST(SmartCleanConfirmationTest, HeldAppsAreListedOnlyWhileRunningAndTickedOnesCountWhetherRunningOrNot)
{
    // The editor's finding is ticked but the editor has quit; the terminal runs but is not ticked.
    const SmartScanPlan plan = planOf({finding(QStringLiteral("junk.applicationCaches"), 100), held(editor, 60),
                                       held(terminal, 40, CleanupRisk::moderate)},
                                      {QStringLiteral("junk.applicationCaches"), QStringLiteral("held.") + editor});
    const std::optional<SmartCleanConfirmation> made =
        SmartCleanConfirmation::make(plan, 0, Running{{terminal}}.lookup());
    ASSERT_TRUE(made);
    // Only the tick counts here: the editor's 60 bytes are in although it has quit, and the
    // terminal's 40 are out although it runs.
    EXPECT_EQ(made->heldBytes, 60);
    EXPECT_EQ(made->heldOwners, QStringList{editor});
    EXPECT_EQ(made->openOwners, (QStringList{editor, terminal}));
    // The list of apps to quit goes the other way: the terminal is on it because it runs, and the
    // editor is missing because there is nothing left to quit.
    ASSERT_EQ(idsOf(made->heldApps), QStringList{terminal});
    EXPECT_FALSE(made->heldApps[0].isTicked);
    EXPECT_EQ(made->heldApps[0].note, LFHeldApp::untickedNote(terminal));
    // The comparison above would also hold if both notes were empty, so this makes sure that there
    // is a note at all.
    ASSERT_TRUE(made->heldApps[0].note);
    EXPECT_EQ(made->heldApps[0].runningApplications().size(), 1);
    EXPECT_EQ(made->placeCount, 1) << "the open app's cache lies in the System Junk folder with the other";

    const LFRemoveDialog::Content content = made->dialogContent();
    // 100 bytes of application caches and the editor's 60 make 160. The unticked terminal adds
    // nothing.
    EXPECT_EQ(made->totalBytes(), 160);
    EXPECT_EQ(content.title, QStringLiteral("Clean 160 bytes?"));
    EXPECT_EQ(content.confirmTitle, QStringLiteral("Clean 160 bytes"));
    EXPECT_EQ(content.bytes, 160) << "no held app starts ticked";
    EXPECT_EQ(content.detail, QStringLiteral("1 place"));
    EXPECT_EQ(content.defaultMethod, LFRemovalMethod::deletePermanently);
    EXPECT_EQ(content.choiceBytes, 0);
    EXPECT_EQ(content.choiceLabel, QStringLiteral("Project builds, installers, old versions and app leftovers"));
    EXPECT_EQ(content.illustration, LFRemoveIllustration::files({}));
}

TEST(SmartCleanConfirmationTest, TelegramMediaShowsAsARowOrAsTheAppToQuitNeverBoth)
{
    const ScanFinding media = finding(QStringLiteral("chat.telegram.old"), 300);
    // Each case gives the findings, which are all ticked, and the running owners, then the
    // expected apps to quit, the bytes on Telegram's entry and the summary rows.
    const struct {
        const char* name;
        QList<ScanFinding> findings;
        QStringList running;
        QStringList quitList;
        // Compared only when an app is listed, so the 0 of the first case is not checked.
        qint64 telegramBytes;
        QStringList rows;
    } cases[] = {
        {"not running", {media}, {}, {}, 0, {QStringLiteral("Chat media")}},
        {"running", {media}, {telegram}, {telegram}, 300, {}},
        {"a held finding of its own speaks for it", {media, held(telegram, 50)}, {telegram}, {telegram}, 50, {}},
    };
    for (const auto& testCase : cases) {
        QSet<QString> ticked;
        for (const ScanFinding& each : testCase.findings)
            ticked.insert(each.ruleIdentifier);
        const auto made =
            SmartCleanConfirmation::make(planOf(testCase.findings, ticked), 0, Running{testCase.running}.lookup());
        ASSERT_TRUE(made) << testCase.name;
        EXPECT_EQ(idsOf(made->heldApps), testCase.quitList) << testCase.name;
        // With Telegram not running the list is empty, and reading its first entry would be out of
        // range.
        if (!made->heldApps.isEmpty()) {
            EXPECT_EQ(made->heldApps[0].bytes, testCase.telegramBytes) << testCase.name;
            EXPECT_TRUE(made->heldApps[0].isTicked) << testCase.name;
        }
        EXPECT_EQ(titlesOf(made->summary), testCase.rows) << testCase.name;
        // The media's 300 bytes count as chat bytes in each case, even where Telegram's own entry
        // shows just the 50 of its held finding.
        EXPECT_EQ(made->chatBytes, 300) << testCase.name;
        // The dialog adds the ticked apps back, so its count starts at the total.
        const LFRemoveDialog::Content content = made->dialogContent();
        // In the second case the one held app has 300 bytes, so the dialog has to start 300 below
        // the total and reaches it once the ticked app is added.
        EXPECT_EQ(content.bytes + (made->heldApps.isEmpty() ? 0 : made->heldApps[0].bytes), made->totalBytes())
            << testCase.name;
    }
}

TEST(SmartCleanConfirmationTest, BytesRowsAndPlacesFollowTheTicks)
{
    ScanFinding firstDerived =
        findingIn(QStringLiteral("Xcode"), QStringLiteral("developer.xcode.derived-data.v1"), 500);
    firstDerived.breakdowns = {DeveloperCleanupBreakdown{
        QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("a/"), 500, 1, std::nullopt, {}}};
    // A second finding under the same rule, with its own size and breakdown. Changing the copied
    // list leaves the first finding's "a" as it was, since a QList detaches on write.
    ScanFinding laterDerived = firstDerived;
    laterDerived.bytes = 70;
    laterDerived.breakdowns[0].id = QStringLiteral("b");
    SmartScanPlan plan =
        planOf({finding(QStringLiteral("junk.applicationCaches"), 100),
                finding(QStringLiteral("chatapp.com.tinyspeck.slackmacgap"), 30), firstDerived, laterDerived,
                findingIn(QStringLiteral("Project Builds"), QStringLiteral("trash.project-builds"), 120)},
               {QStringLiteral("junk.applicationCaches"), QStringLiteral("chatapp.com.tinyspeck.slackmacgap"),
                QStringLiteral("developer.xcode.derived-data.v1"), QStringLiteral("trash.project-builds")});
    plan.report.trashFinds = {trashFind(QStringLiteral("a/build"), QStringLiteral("trash.project-builds"), 120)};
    // Takes 25 bytes back out of the ticked application caches, as if one part inside the finding
    // had been unticked.
    plan.untickedParts.insert(QStringLiteral("junk.applicationCaches"), {{QStringLiteral("part"), 25}});

    // Two rounds over the same plan, to see both the singular and the plural wording of the quick
    // fixes row.
    for (const qsizetype fixes : {1, 3}) {
        const auto made = SmartCleanConfirmation::make(plan, fixes, Running{}.lookup());
        ASSERT_TRUE(made);
        // 100 bytes of caches plus 30 of the chat app, less the 25 unticked, leaves 105.
        EXPECT_EQ(made->junkBytes, 105) << "parts unticked inside a junk finding stay";
        EXPECT_EQ(made->developerBytes, 570) << "both findings of the rule count";
        // Bytes add up across findings of one rule, 500 + 70 = 570, but breakdowns do not: the
        // list of the later finding replaces the earlier one, so "b" is the one entry left.
        ASSERT_EQ(made->developerBreakdowns.value(QStringLiteral("developer.xcode.derived-data.v1")).size(), 1);
        EXPECT_EQ(made->developerBreakdowns.value(QStringLiteral("developer.xcode.derived-data.v1"))[0].id,
                  QStringLiteral("b"));
        EXPECT_EQ(made->trashBytes, 120);
        EXPECT_EQ(made->placeCount, 3) << "System Junk with the chat app's cache, Xcode and Project Builds";
        EXPECT_EQ(made->developerRules, QSet<QString>{QStringLiteral("developer.xcode.derived-data.v1")});
        // Project builds get no row of their own. Their 120 bytes are reported through
        // choiceBytes, checked below.
        EXPECT_EQ(titlesOf(made->summary),
                  (QStringList{QStringLiteral("System junk"), QStringLiteral("Developer caches"),
                               QStringLiteral("Then quick fixes")}));
        EXPECT_EQ(made->summary.last().trailing, fixes == 1 ? QStringLiteral("1 fix") : QStringLiteral("3 fixes"));
        // Quick fixes are counted, not measured, so their row has trailing text and no byte
        // figure.
        EXPECT_EQ(made->summary.last().bytes, std::nullopt);
        EXPECT_EQ(made->dialogContent().choiceBytes, 120);
    }
}

// The developer engine's findings as its scan makes them: the caches macOS keeps (previews,
// help, icons) are summed up under their own row, never among the developer caches.
TEST(SmartCleanConfirmationTest, EachDeveloperFindingIsSummedUpUnderItsOwnKind)
{
    DeveloperCleanupTotals totals;
    // The first number of each aggregate is what the byte column below expects back: 799,000 for
    // the temporary resources and 5,000,000 for the package caches.
    totals[DeveloperCleanupCategory::knownTemporaryResource] = Aggregate{799'000, 3, {}};
    totals[DeveloperCleanupCategory::packageDownloadCache] = Aggregate{5'000'000, 40, {}};
    const QList<ScanFinding> findings = developerCleanupFindings(totals);
    ASSERT_EQ(findings.size(), 2);
    const QString temporary = ruleIdentifier(DeveloperCleanupCategory::knownTemporaryResource);
    const QString packages = ruleIdentifier(DeveloperCleanupCategory::packageDownloadCache);
    const struct {
        const char* name;
        QSet<QString> ticked;
        QStringList titles;
        // Optional to match the byte field of a summary line, which may be unset.
        QList<std::optional<qint64>> bytes;
        int places;
    } cases[] = {
        {"only the temporary resources", {temporary}, {"Temporary resources"}, {799'000}, 1},
        {"only package caches", {packages}, {"Developer caches"}, {5'000'000}, 1},
        {"both", {temporary, packages}, {"Developer caches", "Temporary resources"}, {5'000'000, 799'000}, 2},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const auto made = SmartCleanConfirmation::make(planOf(findings, testCase.ticked), 0, Running{}.lookup());
        ASSERT_TRUE(made);
        EXPECT_EQ(titlesOf(made->summary), testCase.titles);
        QList<std::optional<qint64>> bytes;
        for (const LFRemoveSummaryLine& line : made->summary)
            bytes.append(line.bytes);
        EXPECT_EQ(bytes, testCase.bytes);
        EXPECT_EQ(made->placeCount, testCase.places);
        // Splitting the caches into two rows changes only how they are shown. Both kinds stay in
        // developerRules, the set that the developer step cleans from.
        EXPECT_EQ(made->developerRules, testCase.ticked) << "every ticked rule is still cleaned";
        qint64 total = 0;
        for (const std::optional<qint64>& each : bytes)
            total += each.value_or(0);
        // These plans have no held app and no project builds, so the rows alone must account for
        // the whole total: 5,000,000 + 799,000 = 5,799,000 when both are ticked.
        EXPECT_EQ(made->totalBytes(), total);
    }
    const auto temporaryOnly = SmartCleanConfirmation::make(planOf(findings, {temporary}), 0, Running{}.lookup());
    ASSERT_TRUE(temporaryOnly);
    EXPECT_EQ(
        temporaryOnly->summary.first().detail,
        QStringLiteral("Help, icon and preview caches, deleted now. macOS makes them again when they are needed."));
}

// With nothing but project builds ticked, make still returns a confirmation. It has no summary
// rows, yet the builds count as one place in the dialog's detail.
TEST(SmartCleanConfirmationTest, OnlyTrashFindsMakeOnePlaceAndNoRows)
{
    SmartScanPlan plan =
        planOf({finding(QStringLiteral("trash.project-builds"), 120)}, {QStringLiteral("trash.project-builds")});
    plan.report.trashFinds = {trashFind(QStringLiteral("a/build"), QStringLiteral("trash.project-builds"), 120)};
    const auto made = SmartCleanConfirmation::make(plan, 0, Running{}.lookup());
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->summary.isEmpty());
    EXPECT_EQ(made->dialogContent().detail, QStringLiteral("1 place"));
}

} // namespace
