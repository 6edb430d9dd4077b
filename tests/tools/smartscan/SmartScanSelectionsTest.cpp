/*
 * Checks how the findings of a smart scan, the ticks on them and the parts unticked inside them
 * turn into the work lists and byte totals of a clean. fullReport() builds one report with ten
 * findings and the junk items, Trash finds and leftover behind some of them. planTicking() or
 * SmartScanPlan::openingReview() wraps a report in a plan, which the tests then change through
 * toggleFinding() and togglePart() or by writing its sets directly. Expected totals are worked out
 * by hand from the sizes given to the report, so a size changed there has to be carried into the
 * tests.
 */
#include "SmartScanFixtures.h"

#include "tools/smartscan/FindingSelectionReading.h"
#include "tools/smartscan/SelectionIdentifier.h"
#include "tools/smartscan/SmartOptimizationResult.h"
#include "tools/smartscan/SmartScanPlan.h"
#include "tools/smartscan/chatmedia/ChatMediaScanner.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using namespace smartscan_fixtures;
using C = JunkCleanupCategory;

const QString junkCaches = QStringLiteral("junk.applicationCaches");
const QString junkSystemLogs = QStringLiteral("junk.systemLogs");
const QString trashProject = QStringLiteral("trash.project.Code/app");
const QString heldEditor = QStringLiteral("held.org.example.Editor");
const QString telegramOld = QStringLiteral("chat.telegram.old");
const QString slack = QStringLiteral("chatapp.com.tinyspeck.slackmacgap");
const QString leftoverGone = QStringLiteral("leftover.com.gone.App");
const QString derivedData = QStringLiteral("developer.xcode.derived-data.v1");
// Starts like a junk category but names none, so the tests expect it among the developer files,
// next to derivedData.
const QString notACategory = QStringLiteral("junk.notACategory");
// Its finding in fullReport() carries a route to another tool, so toggleFinding() refuses it and
// no work list takes it in, even when its identifier is in the ticked set.
const QString archives = QStringLiteral("review.xcode-archives.v1");

// Application caches: group "caches:one" holds a (60) and b (40), group "caches:two" holds c (50).
JunkCleanupScanResult junkResult()
{
    // The three sizes add up to 150, the bytes fullReport() gives the junkCaches finding. Keep the
    // two equal, since the totals start from the finding's size and take the parts off it.
    const QList<JunkCleanupItem> caches{
        junkItem(QStringLiteral("a"), C::applicationCaches, 60, QStringLiteral("one")),
        junkItem(QStringLiteral("b"), C::applicationCaches, 40, QStringLiteral("one")),
        junkItem(QStringLiteral("c"), C::applicationCaches, 50, QStringLiteral("two")),
    };
    const QList<JunkCleanupItem> logs{junkItem(QStringLiteral("log"), C::systemLogs, 200, QStringLiteral("logs"))};
    return JunkCleanupScanResult(
        {JunkCleanupCategoryResult(C::applicationCaches, caches), JunkCleanupCategoryResult(C::systemLogs, logs)}, 4, 0,
        reportDate);
}

// Finds a group's id through an item it holds, so a test need not know how the id is built. An
// item that is in no group gives a null string.
QString groupId(const JunkCleanupScanResult& result, const QString& itemId)
{
    for (const JunkCleanupCategoryResult& category : result.categories) {
        for (const JunkCleanupGroup& group : category.groups) {
            for (const JunkCleanupItem& item : group.items) {
                if (item.id == itemId)
                    return group.id;
            }
        }
    }
    return {};
}

// The ten sizes all differ, so a wrong total hints at which finding was added or lost. The
// findings made without an explicit risk are the ones the opening review is expected to tick.
SmartScanReport fullReport()
{
    SmartScanReport report = reportWith({
        finding(junkCaches, 150),
        finding(junkSystemLogs, 200, CleanupRisk::moderate),
        finding(trashProject, 300),
        finding(heldEditor, 70, CleanupRisk::moderate),
        finding(telegramOld, 2'000'000),
        finding(slack, 1'500'000),
        finding(leftoverGone, 800, CleanupRisk::moderate),
        finding(derivedData, 1000),
        finding(notACategory, 5, CleanupRisk::moderate),
        finding(archives, 9000, CleanupRisk::low, AppRoute::developerCleanup),
    });
    report.junk = junkResult();
    // The first two finds add up to 300, the size of the trashProject finding. The third belongs
    // to a rule that has no finding in the report, so it must stay out of the selected finds even
    // with everything ticked.
    report.trashFinds = {
        trashFind(QStringLiteral("Code/app/build"), trashProject, 200),
        trashFind(QStringLiteral("Code/app/.build"), trashProject, 100),
        trashFind(QStringLiteral("Code/other/build"), QStringLiteral("trash.project.Code/other"), 999),
    };
    // Belongs to the leftoverGone finding: the bundle identifier is that finding's identifier
    // without "leftover.", and the items add up to its 800 bytes.
    AppLeftoverFinding leftover;
    leftover.bundleIdentifier = QStringLiteral("com.gone.App");
    leftover.displayName = QStringLiteral("Gone");
    leftover.items = {ownedItem(QStringLiteral("L1"), 500), ownedItem(QStringLiteral("L2"), 300)};
    report.leftovers = {leftover};
    return report;
}

// Fills the ticked set directly instead of going through toggleFinding(), so it can also hold
// identifiers that method refuses, such as archives. The work lists then have to do their own
// filtering.
SmartScanPlan planTicking(SmartScanReport report, const QStringList& identifiers)
{
    SmartScanPlan plan;
    plan.report = std::move(report);
    plan.selectedCleanupRuleIdentifiers = QSet<QString>(identifiers.cbegin(), identifiers.cend());
    return plan;
}

// Keeps the order of the list, so a comparison also checks that the finds come out in the order
// the report holds them.
QStringList findTexts(const QList<TrashFind>& finds)
{
    QStringList ids;
    for (const TrashFind& find : finds)
        ids.append(find.id);
    return ids;
}

const QStringList everything{junkCaches, junkSystemLogs, trashProject, heldEditor,   telegramOld,
                             slack,      leftoverGone,   derivedData,  notACategory, archives};

// The names after the prefix are compared with their case: "junk.ApplicationCaches" and
// "chat.telegram.OLD" miss their families by capitals alone. What no earlier test claims ends up
// in developerFiles.
TEST(SmartScanSelectionsTest, IdentifiersFallIntoTheFirstFamilyWhoseTestTheyPass)
{
    using F = SelectionIdentifierFamily;
    const std::pair<QString, F> cases[] = {
        {junkCaches, F::junkCategory},
        {QStringLiteral("junk.xcodeCaches"), F::junkCategory},
        {notACategory, F::developerFiles}, // "junk." and no category falls through
        {QStringLiteral("junk.ApplicationCaches"), F::developerFiles},
        {trashProject, F::trashFinds},
        {heldEditor, F::heldByOpenApp},
        {telegramOld, F::chatMedia},
        {QStringLiteral("chat.telegram.recent"), F::chatMedia},
        {QStringLiteral("chat.telegram.OLD"), F::developerFiles},
        {slack, F::chatAppCaches},
        {leftoverGone, F::appLeftovers},
        {derivedData, F::developerFiles},
    };
    for (const auto& [identifier, family] : cases)
        EXPECT_EQ(selectionIdentifierFamily(identifier), family) << identifier.toStdString();
}

// The chat app is returned as the list of chat apps spells it, not as the finding does:
// "held.us.ZOOM.xos" gives "us.zoom.xos", and a helper's identifier gives the app it belongs to. A
// finding with a route to a tool has no inside list, while the misspelt "chat.telegram.OLD" has
// one because it no longer counts as chat media.
TEST(SmartScanSelectionsTest, FindingsNameTheirChatAppAndWhetherTheyHaveAnInsideList)
{
    struct Case {
        QString identifier;
        std::optional<AppRoute> opens;
        std::optional<QString> chatApp;
        bool insideList;
    };
    const Case cases[] = {
        {QStringLiteral("chatapp.com.hnc.Discord"), std::nullopt, QStringLiteral("com.hnc.Discord"), false},
        {telegramOld, std::nullopt, QStringLiteral("ru.keepcoder.Telegram"), false},
        {QStringLiteral("held.com.tinyspeck.slackmacgap.helper"), std::nullopt,
         QStringLiteral("com.tinyspeck.slackmacgap"), false},
        {QStringLiteral("held.us.ZOOM.xos"), std::nullopt, QStringLiteral("us.zoom.xos"), false},
        {heldEditor, std::nullopt, std::nullopt, false}, // an open app that is no chat app
        {QStringLiteral("chat.telegram.OLD"), std::nullopt, std::nullopt, true},
        {junkCaches, std::nullopt, std::nullopt, true},
        {derivedData, AppRoute::developerCleanup, std::nullopt, false},
    };
    for (const Case& example : cases) {
        // Size and risk are the same in each case, so only the identifier and the route can change
        // the two answers.
        const ScanFinding made = finding(example.identifier, 1, CleanupRisk::low, example.opens);
        EXPECT_EQ(chatAppBundleIdentifier(made), example.chatApp) << example.identifier.toStdString();
        EXPECT_EQ(hasInsideList(made), example.insideList) << example.identifier.toStdString();
    }
}

// The match ignores case and works in both directions along the dotted name:
// "com.hnc.Discord.helper" lies below the app and "com.hnc" above it, and both give Discord. An
// empty owner must match nothing, although an empty string is a prefix of every identifier.
TEST(SmartScanSelectionsTest, ChatAppsAreMatchedAsTheJunkEngineMatchesOwners)
{
    const std::pair<std::optional<QString>, std::optional<QString>> cases[] = {
        {std::nullopt, std::nullopt},
        {QStringLiteral("com.hnc.discord"), QStringLiteral("com.hnc.Discord")},
        {QStringLiteral("com.hnc.Discord.helper"), QStringLiteral("com.hnc.Discord")},
        {QStringLiteral("net.whatsapp.WhatsApp"), QStringLiteral("net.whatsapp.WhatsApp")},
        {QStringLiteral("com.hnc"), QStringLiteral("com.hnc.Discord")}, // the chat app lies below the owner
        {QStringLiteral("com.microsoft.teams"), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& [owner, app] : cases)
        EXPECT_EQ(ChatMediaScanner::chatApp(owner), app) << owner.value_or(QStringLiteral("<none>")).toStdString();
    // An ASSERT, because the next line reads index 3 and must not run on a shorter list.
    ASSERT_EQ(ChatMediaScanner::chatApps().size(), 6u);
    EXPECT_EQ(ChatMediaScanner::chatApps()[3].name, QStringLiteral("Microsoft Teams"));
}

// Of the ten findings five are ticked. The moderate ones stay out for their risk, and archives,
// though low risk, stays out for its route.
TEST(SmartScanSelectionsTest, TheReviewOpensWithTheLowRiskFindingsThatOpenNoTool)
{
    const SmartScanPlan plan = SmartScanPlan::openingReview(fullReport());
    EXPECT_EQ(plan.selectedCleanupRuleIdentifiers,
              (QSet<QString>{junkCaches, trashProject, telegramOld, slack, derivedData}));
    EXPECT_TRUE(plan.untickedParts.isEmpty());
    EXPECT_EQ(plan.selectedBytes(), plan.report.defaultTickedBytes());
    // The sum is 3'501'450. If the route of archives were ignored, it would be 9000 higher.
    EXPECT_EQ(plan.report.defaultTickedBytes(), 150 + 300 + 2'000'000 + 1'500'000 + 1000);
    // Counts findings whether ticked or not, so the moderate ones and archives are included.
    EXPECT_EQ(plan.report.cleanupFindingCount(), 10);

    // Works on a copy, so the last comparison can show that a refused toggle leaves the plan
    // exactly as it was.
    SmartScanPlan ticked = plan;
    EXPECT_FALSE(ticked.toggleFinding(archives)) << "a finding another tool handles is never ticked";
    EXPECT_FALSE(ticked.toggleFinding(QStringLiteral("junk.trash"))) << "no such finding";
    EXPECT_EQ(ticked, plan);
}

// Ticks all ten findings and checks that each list picks out its own. archives is ticked as well
// but turns up in none of them.
TEST(SmartScanSelectionsTest, TheWorkListsOfEveryCleaningStep)
{
    SmartScanPlan plan = planTicking(fullReport(), everything);
    EXPECT_EQ(plan.selectedJunkCategories(), (QSet<C>{C::applicationCaches, C::systemLogs}));
    EXPECT_EQ(plan.selectedDeveloperRuleIdentifiers(), (QSet<QString>{derivedData, notACategory}));
    // Holds the bundle identifier without the "chatapp." prefix, unlike the developer rules above,
    // which keep the whole finding identifier.
    EXPECT_EQ(plan.selectedChatAppIdentifiers(), QSet<QString>{QStringLiteral("com.tinyspeck.slackmacgap")});
    ASSERT_EQ(plan.selectedHeldFindings().size(), 1);
    EXPECT_EQ(plan.selectedHeldFindings()[0].ruleIdentifier, heldEditor);
    EXPECT_EQ(plan.selectedChatMediaAges(), QSet<ChatMediaAge>{ChatMediaAge::old});
    // The find of 999 bytes is missing because no ticked finding has its rule.
    EXPECT_EQ(findTexts(plan.selectedTrashFinds()),
              (QStringList{QStringLiteral("Code/app/build"), QStringLiteral("Code/app/.build")}));
    ASSERT_EQ(plan.selectedLeftovers().size(), 1);
    EXPECT_EQ(plan.selectedLeftoverBytes(), 800);

    // A trash find unticked by its id stays out; the others of its rule stay in.
    plan.untickedParts[trashProject] = {{QStringLiteral("Code/app/build"), 200}};
    EXPECT_EQ(findTexts(plan.selectedTrashFinds()), QStringList{QStringLiteral("Code/app/.build")});

    // A ticked leftover finding with every item unticked moves nothing.
    plan.untickedParts[leftoverGone] = {{QStringLiteral("L1"), 500}, {QStringLiteral("L2"), 300}};
    // The finding is still ticked at this point: writing untickedParts directly skips the step in
    // which togglePart() unticks a finding that has no part left. The list has to drop the empty
    // leftover by itself.
    EXPECT_TRUE(plan.selectedLeftovers().isEmpty());
    EXPECT_EQ(plan.selectedLeftoverBytes(), 0);
    plan.untickedParts[leftoverGone] = {{QStringLiteral("L1"), 500}};
    ASSERT_EQ(plan.selectedLeftovers().size(), 1);
    // L2 alone remains, so the leftover is listed with one item and 300 of its 800 bytes.
    EXPECT_EQ(plan.selectedLeftovers()[0].items.size(), 1);
    EXPECT_EQ(plan.selectedLeftoverBytes(), 300);

    // Unticking a group leaves out all its items; only ticked junk findings count.
    const JunkCleanupScanResult junk = junkResult();
    // The key is the group's id, not an item's. It must expand to a and b, while c in the other
    // group stays in.
    plan.untickedParts[junkCaches] = {{groupId(junk, QStringLiteral("a")), 100}};
    EXPECT_EQ(plan.untickedJunkItemIdentifiers(), (QSet<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    // Removes the tick but leaves the entry in untickedParts, so an empty answer shows that the
    // tick is looked at and not just the entry.
    plan.selectedCleanupRuleIdentifiers.remove(junkCaches);
    EXPECT_TRUE(plan.untickedJunkItemIdentifiers().isEmpty());
}

// The report still has its junk result, Trash finds and leftovers, and every identifier is still
// ticked. All lists must be empty all the same, since a tick counts only through a finding of the
// completed cleanup result.
TEST(SmartScanSelectionsTest, WithoutACompletedCleanupResultNothingIsSelected)
{
    SmartScanReport report = fullReport();
    report.cleanup = SmartScanModuleResult<CleanupScanResult>::unavailable(QStringLiteral("The scan stopped."));
    SmartScanPlan plan = planTicking(report, everything);
    // Gives untickedJunkItemIdentifiers() something it could return, so that its empty answer
    // below is due to the missing cleanup result.
    plan.untickedParts[junkCaches] = {{QStringLiteral("a"), 60}};

    EXPECT_EQ(plan.report.cleanupFindingCount(), 0);
    EXPECT_EQ(plan.report.defaultTickedBytes(), 0);
    EXPECT_EQ(plan.selectedBytes(), 0);
    EXPECT_TRUE(plan.tickedFindings().isEmpty());
    EXPECT_TRUE(plan.selectedJunkCategories().isEmpty());
    EXPECT_TRUE(plan.untickedJunkItemIdentifiers().isEmpty());
    EXPECT_TRUE(plan.selectedDeveloperRuleIdentifiers().isEmpty());
    EXPECT_TRUE(plan.selectedChatAppIdentifiers().isEmpty());
    EXPECT_TRUE(plan.selectedHeldFindings().isEmpty());
    EXPECT_TRUE(plan.selectedChatMediaAges().isEmpty());
    EXPECT_TRUE(plan.selectedTrashFinds().isEmpty());
    EXPECT_TRUE(plan.selectedLeftovers().isEmpty());
    EXPECT_EQ(plan.selectedLeftoverBytes(), 0);
}

// Without the junk items a recorded key cannot be told to be a group or an item, so nothing is
// handed on to be left out.
TEST(SmartScanSelectionsTest, WithoutAJunkResultNoJunkItemIsLeftOut)
{
    SmartScanReport report = fullReport();
    report.junk = std::nullopt;
    SmartScanPlan plan = planTicking(report, everything);
    plan.untickedParts[junkCaches] = {{QStringLiteral("caches:one"), 100}, {QStringLiteral("a"), 60}};
    EXPECT_TRUE(plan.untickedJunkItemIdentifiers().isEmpty());
    // Without a junk result the recorded bytes are simply added up.
    EXPECT_EQ(plan.untickedBytes(junkCaches), 160);
}

// Toggling a part of an unticked finding ticks the finding and records every other part as
// unticked; if the key is not among the parts, nothing changes. On a ticked finding the toggle
// adds or removes the record of that one part. Once the records reach the number of parts, the
// finding is unticked and its entry dropped.
TEST(SmartScanSelectionsTest, TogglingOnePartOfAFinding)
{
    using Parts = SmartScanPlan::PartBytes;
    // The same two finds and sizes as in fullReport(), so together they make up the finding's 300
    // bytes.
    const Parts twoFinds{{QStringLiteral("Code/app/build"), 200}, {QStringLiteral("Code/app/.build"), 100}};
    struct Case {
        const char* what;
        bool tickedBefore;
        QString key;
        Parts parts;
        bool tickedAfter;
        Parts entryAfter; // empty: no entry
    };
    // In the last case one record stands against a count of zero parts, and 1 already reaches 0,
    // so the finding is unticked.
    const Case cases[] = {
        {"unticked, parts of only the toggled key",
         false,
         QStringLiteral("Code/app/build"),
         {{QStringLiteral("Code/app/build"), 200}},
         true,
         {}},
        {"unticked, ticked through one of two parts",
         false,
         QStringLiteral("Code/app/build"),
         twoFinds,
         true,
         {{QStringLiteral("Code/app/.build"), 100}}},
        {"unticked, a key that is no part",
         false,
         QStringLiteral("elsewhere"),
         {{QStringLiteral("Code/app/build"), 200}},
         false,
         {}},
        {"unticked, no parts", false, QStringLiteral("Code/app/build"), {}, false, {}},
        {"ticked, one of two parts",
         true,
         QStringLiteral("Code/app/build"),
         twoFinds,
         true,
         {{QStringLiteral("Code/app/build"), 200}}},
        {"ticked, no parts: recorded with 0, which already reaches the count",
         true,
         QStringLiteral("x"),
         {},
         false,
         {}},
    };
    for (const Case& example : cases) {
        SmartScanPlan plan =
            planTicking(fullReport(), example.tickedBefore ? QStringList{trashProject} : QStringList{});
        plan.togglePart(example.key, trashProject, example.parts);
        EXPECT_EQ(plan.selectedCleanupRuleIdentifiers.contains(trashProject), example.tickedAfter) << example.what;
        EXPECT_EQ(plan.untickedParts.value(trashProject), example.entryAfter) << example.what;
        // value() gives an empty map for a missing key and for an empty entry alike, so contains()
        // is needed to show that no empty entry stays behind.
        EXPECT_EQ(plan.untickedParts.contains(trashProject), !example.entryAfter.isEmpty()) << example.what;
    }

    // Twice the same key on a ticked finding: back where it started.
    const SmartScanPlan start = planTicking(fullReport(), {trashProject});
    SmartScanPlan twice = start;
    twice.togglePart(QStringLiteral("Code/app/build"), trashProject, twoFinds);
    twice.togglePart(QStringLiteral("Code/app/build"), trashProject, twoFinds);
    EXPECT_EQ(twice, start);

    // One by one, every part: the last unticks the finding, whose whole bytes leave the total.
    SmartScanPlan oneByOne = start;
    oneByOne.togglePart(QStringLiteral("Code/app/build"), trashProject, twoFinds);
    // The finding's 300 less the 200 recorded for the unticked part, which leaves the size of the
    // other find.
    EXPECT_EQ(oneByOne.selectedBytes(), 300 - 200);
    EXPECT_EQ(findTexts(oneByOne.selectedTrashFinds()), QStringList{QStringLiteral("Code/app/.build")});
    oneByOne.togglePart(QStringLiteral("Code/app/.build"), trashProject, twoFinds);
    EXPECT_FALSE(oneByOne.selectedCleanupRuleIdentifiers.contains(trashProject));
    EXPECT_TRUE(oneByOne.untickedParts.isEmpty());
    EXPECT_EQ(oneByOne.selectedBytes(), 0);

    // Ticking the whole finding forgets its unticked parts.
    SmartScanPlan whole = start;
    whole.togglePart(QStringLiteral("Code/app/build"), trashProject, twoFinds);
    // The finding is still ticked here with one part out, so this toggle unticks it, and the
    // recorded part goes with it.
    ASSERT_TRUE(whole.toggleFinding(trashProject));
    EXPECT_FALSE(whole.selectedCleanupRuleIdentifiers.contains(trashProject));
    EXPECT_FALSE(whole.untickedParts.contains(trashProject));
}

// A junk finding records groups and their items as parts alike: an item unticked on its own and
// then through its group is counted once, and a finding whose every item is unticked one way
// or the other is unticked.
TEST(SmartScanSelectionsTest, AJunkItemUntickedOnItsOwnAndThroughItsGroupCountsOnce)
{
    SmartScanReport report = reportWith({finding(junkCaches, 100)});
    const QList<JunkCleanupItem> items{junkItem(QStringLiteral("a"), C::applicationCaches, 60, QStringLiteral("one")),
                                       junkItem(QStringLiteral("b"), C::applicationCaches, 40, QStringLiteral("one"))};
    report.junk = JunkCleanupScanResult({JunkCleanupCategoryResult(C::applicationCaches, items)}, 2, 0, reportDate);
    const QString group = groupId(*report.junk, QStringLiteral("a"));
    // Group and items together come to 200, twice the finding's 100, because each item is also
    // inside the group. A plain sum of unticked parts would therefore take too much off.
    const SmartScanPlan::PartBytes parts{{group, 100}, {QStringLiteral("a"), 60}, {QStringLiteral("b"), 40}};

    SmartScanPlan plan = SmartScanPlan::openingReview(report);
    ASSERT_EQ(plan.selectedBytes(), 100);
    plan.togglePart(QStringLiteral("a"), junkCaches, parts);
    EXPECT_EQ(plan.selectedBytes(), 40);
    EXPECT_TRUE(plan.selectedCleanupRuleIdentifiers.contains(junkCaches));
    // Only two of the three parts are recorded now, a and the group, yet the group covers b as
    // well. The finding must be unticked because no item is left, not because the number of
    // records reached three.
    plan.togglePart(group, junkCaches, parts);
    EXPECT_EQ(plan.selectedBytes(), 0) << "dropped by 100, not 160";
    EXPECT_FALSE(plan.selectedCleanupRuleIdentifiers.contains(junkCaches));
    EXPECT_TRUE(plan.untickedParts.isEmpty());

    // Ticked again through one item: only that item is ticked, not left out through its group.
    plan.togglePart(QStringLiteral("b"), junkCaches, parts);
    EXPECT_TRUE(plan.selectedCleanupRuleIdentifiers.contains(junkCaches));
    // Had the group been recorded as unticked along with a, b would be left out through it. With a
    // alone out, 100 - 60 leaves 40.
    EXPECT_EQ(plan.untickedJunkItemIdentifiers(), QSet<QString>{QStringLiteral("a")});
    EXPECT_EQ(plan.selectedBytes(), 40);
}

TEST(SmartScanSelectionsTest, AnUntickedGroupCountsItsBytesOnceBesideTheOtherGroups)
{
    SmartScanPlan plan = SmartScanPlan::openingReview(fullReport());
    const JunkCleanupScanResult junk = junkResult();
    const QString one = groupId(junk, QStringLiteral("a"));
    const QString two = groupId(junk, QStringLiteral("c"));
    // Five parts for three items: each group's size is the sum of its items, 60 + 40 and 50.
    const SmartScanPlan::PartBytes parts{
        {one, 100}, {two, 50}, {QStringLiteral("a"), 60}, {QStringLiteral("b"), 40}, {QStringLiteral("c"), 50}};
    // Totals are compared with this starting value, so the other ticked findings do not matter to
    // the result.
    const qint64 before = plan.selectedBytes();
    plan.togglePart(QStringLiteral("a"), junkCaches, parts);
    plan.togglePart(one, junkCaches, parts);
    // The records hold 60 for a and 100 for its group, but a lies in the group, so 100 is right
    // and 160 would count a twice.
    EXPECT_EQ(plan.untickedBytes(junkCaches), 100);
    EXPECT_EQ(plan.selectedBytes(), before - 100);
    EXPECT_TRUE(plan.selectedCleanupRuleIdentifiers.contains(junkCaches)) << "group two is still ticked";
    EXPECT_EQ(plan.untickedJunkItemIdentifiers(), (QSet<QString>{QStringLiteral("a"), QStringLiteral("b")}));

    // Other families keep adding what was recorded.
    plan.untickedParts[trashProject] = {{QStringLiteral("Code/app/build"), 200},
                                        {QStringLiteral("Code/app/.build"), 100}};
    EXPECT_EQ(plan.untickedBytes(trashProject), 300);
    // A finding without an entry has nothing unticked and counts 0.
    EXPECT_EQ(plan.untickedBytes(QStringLiteral("trash.none")), 0);
}

TEST(SmartScanSelectionsTest, TheTotalsOfACleanAddEveryStep)
{
    CleanupExecutionResult verified;
    verified.receipt.verifiedReclaimedBytes = 1000;
    verified.receipt.failedItemCount = 2;
    JunkCleanupReceipt junk;
    // One outcome of each kind: only the deleted item brings bytes, 60, and only the failed one
    // counts as a failure. The skipped item adds to neither.
    junk.outcomes = {{QStringLiteral("a"), JunkCleanupOutcomeDisposition::deleted, 60, {}},
                     {QStringLiteral("b"), JunkCleanupOutcomeDisposition::failed, 0, {}},
                     {QStringLiteral("c"), JunkCleanupOutcomeDisposition::skipped, 0, {}}};
    struct Case {
        const char* what;
        std::optional<CleanupExecutionResult> cleanup;
        std::optional<JunkCleanupReceipt> junkReceipt;
        qint64 freed;
        qint64 failed;
    };
    // The sums name their terms in the order verified cleanup, junk receipt, Trash, folders. With
    // both receipts that is 1000 + 60 + 300 + 7 = 1367 bytes and 2 + 1 = 3 failures; a receipt
    // that is absent adds nothing.
    const Case cases[] = {
        {"no verified cleanup, no junk receipt", std::nullopt, std::nullopt, 300 + 7, 0},
        {"both", verified, junk, 1000 + 60 + 300 + 7, 2 + 1},
        {"junk only", std::nullopt, junk, 60 + 300 + 7, 1},
    };
    for (const Case& example : cases) {
        SmartOptimizationResult outcome;
        outcome.cleanup = example.cleanup;
        outcome.junkReceipt = example.junkReceipt;
        outcome.trashedBytes = 300;
        outcome.trashSkippedItemCount = 4; // skipped Trash finds are not failures
        outcome.folderFreedBytes = 7;
        EXPECT_EQ(outcome.freedBytes(), example.freed) << example.what;
        EXPECT_EQ(outcome.failedItemCount(), example.failed) << example.what;
    }

    SmartScanReport report = fullReport();
    // The figure comes from the performance assessment. Until one is completed the answer is no
    // value rather than 0, so an unknown amount cannot pass for a full disk.
    EXPECT_EQ(report.freeDiskBytesBefore(), std::nullopt);
    PerformanceAssessment assessment;
    assessment.baseline.availableDiskBytes = 12'345;
    report.performance = SmartScanModuleResult<PerformanceAssessment>::completed(assessment);
    EXPECT_EQ(report.freeDiskBytesBefore(), 12'345);
}

} // namespace
} // namespace corvane
