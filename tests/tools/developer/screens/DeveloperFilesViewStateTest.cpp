/*
 * Tests the state behind the developer results page: which places are ticked, pinned, held by a
 * running app or marked to quit and clean, and the totals and texts drawn from that. The tests
 * hand findings over with setResult, set the running apps with run, which also refreshes the
 * state, and read the results back. The second fixture lists the apps through a callback that can
 * stop at a gate, so a look on a worker can be caught half way while the GUI thread changes the
 * apps. Its tests call settle before they check what a background look brought.
 */
#include "tools/developer/screens/DeveloperFilesViewState.h"
#include "DeveloperFindingFixtures.h"
#include "platform/concurrency/BackgroundPool.h"
#include "support/Gate.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>

#include <atomic>
#include <mutex>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using namespace test;
using Tick = DeveloperFilesViewState::TickState;
using DeveloperFilesViewStateTest = DeveloperFilesViewStateFixture;

TEST_F(DeveloperFilesViewStateTest, APlaceHeldByARunningServiceIsLeftOutAndListedFirst)
{
    // The two places hold 300 and 700 bytes. Once the simulator service runs, its 700 bytes move
    // from ticked to held, so the finding turns from On to Mixed although nobody unticked
    // anything.
    const ScanFinding caches = finding(DeveloperCleanupCategory::xcodeCache, {xcodeCache, simulatorCache});
    state.setResult({{caches}, {}});
    state.applyDefaultTicks();
    EXPECT_EQ(state.selectionState(caches), Tick::On);
    run({"com.apple.CoreSimulator.CoreSimulatorService"});

    EXPECT_EQ(state.selectionState(caches), Tick::Mixed);
    EXPECT_EQ(state.tickedBytes(caches), 300);
    EXPECT_EQ(state.heldBundleIdentifier(caches, &simulatorCache), "com.apple.CoreSimulator.CoreSimulatorService");
    EXPECT_FALSE(state.heldBundleIdentifier(caches, &xcodeCache));
    // The fixture's name lookup knows Slack and Discord by identifier and answers "Its app" for
    // others, hence this wording for the simulator service.
    EXPECT_EQ(state.findingSummary(caches, {DeveloperTool::xcode}), "Its app is open");
    const QList<DeveloperCleanupBreakdown> ordered = state.orderedPlaces(caches);
    ASSERT_EQ(ordered.size(), 2);
    EXPECT_EQ(ordered.first().relativePathPrefix, simulatorCache.relativePathPrefix);
    EXPECT_EQ(state.heldTotal(), 700);
    EXPECT_EQ(state.appsOpenBytes(), 700);
    EXPECT_EQ(state.yourCallBytes(), 0);

    // A pinned place is never held.
    state.togglePin(simulatorCache);
    EXPECT_FALSE(state.heldBundleIdentifier(caches, &simulatorCache));
    EXPECT_EQ(state.heldTotal(), 0);
    // Pinning moves the 700 bytes from the held total to the your-call total, so they are never
    // counted in both. The service still runs here; the pin alone lifts the hold.
    EXPECT_EQ(state.yourCallBytes(), 700);
    EXPECT_EQ(state.orderedPlaces(caches).first().relativePathPrefix, simulatorCache.relativePathPrefix); // larger
}

TEST_F(DeveloperFilesViewStateTest, NamesTheAppsHoldingPlacesByIdentifierOncePerRefresh)
{
    const ScanFinding appCaches =
        finding(DeveloperCleanupCategory::applicationCache, {slack, discord, spotify}, CleanupRisk::moderate);
    state.setResult({{appCaches}, {}});
    // The fixture's lookup compares identifiers case-sensitively, so the name Discord comes back
    // only if the state asks for "com.hnc.Discord", the place's own spelling, and not for the
    // upper-case one the running app reports.
    run({"com.tinyspeck.slackmacgap", "COM.HNC.DISCORD"});
    EXPECT_EQ(state.heldAppNames(appCaches), (QStringList{"Discord", "Slack"}));
    EXPECT_EQ(state.heldAppNames(appCaches), (QStringList{"Discord", "Slack"}));
    // Two held places and two calls of heldAppNames would make four lookups if the names were not
    // kept; two show that the second call reused them. The names come back as Discord, Slack, not
    // in the order of the places, and the summary below uses the first.
    EXPECT_EQ(named.size(), 2);
    EXPECT_EQ(state.findingSummary(appCaches, {DeveloperTool::appCache}), "Discord is open");
    EXPECT_EQ(state.runningApplications(QStringLiteral("com.hnc.Discord")).size(), 1);

    // A finding of no developer category is never held.
    ScanFinding other = appCaches;
    // The places and the running apps stay as they were and only the rule identifier changes, so
    // the empty result shows that the hold depends on the finding's rule as well as on the path.
    other.ruleIdentifier = QStringLiteral("junk.user-caches.v1");
    EXPECT_TRUE(state.heldAppNames(other).isEmpty());
}

// What holds each place is worked out once, whether it runs is asked anew with every listing.
TEST_F(DeveloperFilesViewStateTest, TheAppHoldingAPlaceFollowsTheRunningAppsAsTheyChange)
{
    const ScanFinding appCaches =
        finding(DeveloperCleanupCategory::applicationCache, {slack, discord, spotify}, CleanupRisk::moderate);
    state.setResult({{appCaches}, {}});
    // Gives one entry per place in the finding's own order, with "-" for a free place, so a
    // comparison also catches a hold that lands on the wrong place. It asks the state afresh at
    // each call and keeps nothing between runs.
    const auto holders = [&] {
        QStringList found;
        for (const DeveloperCleanupBreakdown& place : appCaches.breakdowns)
            found << state.heldBundleIdentifier(appCaches, &place).value_or(QStringLiteral("-"));
        return found;
    };
    EXPECT_EQ(holders(), (QStringList{"-", "-", "-"}));
    run({"COM.HNC.DISCORD"});
    EXPECT_EQ(holders(), (QStringList{"-", "com.hnc.Discord", "-"}));
    run({"com.tinyspeck.slackmacgap"});
    EXPECT_EQ(holders(), (QStringList{"com.tinyspeck.slackmacgap", "-", "-"}));
    // An empty list means that no app runs, and the hold has to go again without a new result
    // being set.
    run({});
    EXPECT_EQ(holders(), (QStringList{"-", "-", "-"}));
}

TEST_F(DeveloperFilesViewStateTest, FindsRunningAppsWhateverTheirCaseButNotBackgroundOnesOrItself)
{
    // The second identifier is the one the fixture gives the state as its own, so it must be left
    // out even though it is listed as a regular running app.
    run({"COM.Tinyspeck.SlackMacGap", "app.corvane.Corvane"});
    EXPECT_EQ(state.runningApplications(QStringLiteral("com.tinyspeck.slackmacgap")).size(), 1);
    EXPECT_TRUE(state.runningApplications(QStringLiteral("app.corvane.Corvane")).isEmpty());
    // The same app under the prohibited policy is not returned as one that could be asked to quit.
    // It can still hold its place, which the results list then shows with a lock.
    run({"com.tinyspeck.slackmacgap"}, RunningApplicationInstance::ActivationPolicy::prohibited);
    EXPECT_TRUE(state.runningApplications(QStringLiteral("com.tinyspeck.slackmacgap")).isEmpty());
}

TEST_F(DeveloperFilesViewStateTest, QuitAndCleanSelectsTheFindingWithOnlyThatPlaceThenOnlyUnmarksIt)
{
    const ScanFinding appCaches =
        finding(DeveloperCleanupCategory::applicationCache, {slack, discord, spotify}, CleanupRisk::moderate);
    state.setResult({{appCaches}, {}});
    run({"com.tinyspeck.slackmacgap", "com.hnc.Discord"});
    // The finding starts unselected, so marking slack also has to select it. The free place,
    // spotify, is excluded at the same time, or selecting the finding would tick its 30 bytes too.
    // Discord needs no exclusion because its running app already keeps it out.
    state.toggleQuitAndClean(slack, appCaches);
    EXPECT_TRUE(state.selectedRuleIdentifiers().contains(appCaches.ruleIdentifier));
    EXPECT_EQ(state.excludedPathPrefixes(), QSet<QString>{spotify.relativePathPrefix});
    EXPECT_EQ(state.quitPlaces(), QSet<QString>{slack.relativePathPrefix});
    EXPECT_EQ(state.quitPlacesBytes(), 50);
    EXPECT_EQ(state.tickedTotal(), 50);
    // Slack's 50 bytes are now ticked and no longer count as waiting for an open app, which leaves
    // discord's 40.
    EXPECT_EQ(state.appsOpenBytes(), 40);
    EXPECT_EQ(state.quitBundleIdentifiers(), QStringList{"com.tinyspeck.slackmacgap"});

    state.toggleQuitAndClean(slack, appCaches);
    EXPECT_TRUE(state.quitPlaces().isEmpty());
    // Taking the mark back does not undo the selection or the exclusion of spotify. The finding
    // stays selected with slack held again, so nothing in it is ticked until the user acts.
    EXPECT_TRUE(state.selectedRuleIdentifiers().contains(appCaches.ruleIdentifier));
    EXPECT_EQ(state.excludedPathPrefixes(), QSet<QString>{spotify.relativePathPrefix});
}

TEST_F(DeveloperFilesViewStateTest, AQuitPlaceOfADeselectedFindingCountsNowhere)
{
    const ScanFinding appCaches =
        finding(DeveloperCleanupCategory::applicationCache, {slack, spotify}, CleanupRisk::moderate);
    state.setResult({{appCaches}, {}});
    run({"com.tinyspeck.slackmacgap"});
    state.toggleQuitAndClean(slack, appCaches);
    ASSERT_EQ(state.tickedTotal(), 50);
    state.toggleFinding(appCaches); // slack ticked via quit, spotify excluded: mixed, so this selects again
    state.toggleFinding(appCaches); // now on: deselects
    EXPECT_FALSE(state.selectedRuleIdentifiers().contains(appCaches.ruleIdentifier));
    // The totals and the list of apps to quit must follow the selection. A mark that still counted
    // here would have Slack quit for a finding that is not being cleaned.
    EXPECT_EQ(state.quitPlacesBytes(), 0);
    EXPECT_EQ(state.tickedTotal(), 0);
    EXPECT_TRUE(state.quitBundleIdentifiers().isEmpty());
}

TEST_F(DeveloperFilesViewStateTest, AFindingWhoseOtherPlacesArePinnedOrHeldCanBeDeselectedFromItsRow)
{
    const ScanFinding caches = finding(DeveloperCleanupCategory::xcodeCache, {xcodeCache, simulatorCache});
    state.setResult({{caches}, {}});
    state.applyDefaultTicks();
    run({"com.apple.CoreSimulator.CoreSimulatorService"});
    ASSERT_EQ(state.selectionState(caches), Tick::Mixed);
    // Mixed has two causes, and a click treats them differently. Here the missing place is held
    // and nothing was left out by the user, so ticking again could add nothing and the click
    // deselects.
    state.toggleFinding(caches);
    EXPECT_EQ(state.selectionState(caches), Tick::Off);
    EXPECT_FALSE(state.selectedRuleIdentifiers().contains(caches.ruleIdentifier));

    // A mixed finding with a place the user left out is ticked whole again first.
    state.toggleFinding(caches);
    state.toggleCard({caches, std::nullopt, {xcodeCache}});
    // Its only free place left out: still selected, nothing ticked.
    EXPECT_EQ(state.selectionState(caches), Tick::Off);
    // This time the user's own exclusion of xcodeCache is what is missing, so the click clears it
    // and keeps the finding selected. The result is Mixed, not On, because the simulator's place
    // is still held.
    state.toggleFinding(caches);
    EXPECT_EQ(state.selectionState(caches), Tick::Mixed);
    EXPECT_TRUE(state.excludedPathPrefixes().isEmpty());

    // Every place pinned: selected, but nothing ticks; the next click deselects.
    state.togglePin(xcodeCache);
    state.togglePin(simulatorCache);
    EXPECT_EQ(state.selectionState(caches), Tick::Off);
    EXPECT_EQ(state.tickedBytes(caches), 0);
    // Off alone does not tell whether the finding is selected. With both places pinned and no
    // exclusion to clear, the click has to deselect; treating Off as unselected would leave the
    // rule selected for good.
    state.toggleFinding(caches);
    EXPECT_FALSE(state.selectedRuleIdentifiers().contains(caches.ruleIdentifier));
}

TEST_F(DeveloperFilesViewStateTest, CardsTickAndUntickTheirPlaces)
{
    const DeveloperCleanupBreakdown a = place("Library/Developer/Xcode/DerivedData/A", "A", 10);
    const DeveloperCleanupBreakdown b = place("Library/Developer/Xcode/DerivedData/B", "B", 20);
    const DeveloperCleanupBreakdown c = place("Library/Developer/Xcode/DerivedData/C", "C", 30);
    const ScanFinding derived = finding(DeveloperCleanupCategory::xcodeDerivedData, {a, b, c});
    state.setResult({{derived}, {}});
    // Two cards split one finding, so they share its rule identifier and differ only in the places
    // they carry. Ticks are kept as a selected finding minus excluded places, and a card's click
    // has to be turned into that form.
    const DeveloperResultCard first{derived, std::nullopt, {a, b}};
    const DeveloperResultCard second{derived, std::nullopt, {c}};
    state.toggleCard(first);
    EXPECT_TRUE(state.selectedRuleIdentifiers().contains(derived.ruleIdentifier));
    // Ticking the first card selects the whole finding, so c, which lies on the other card, has to
    // be excluded. That leaves 10 + 20 = 30 bytes ticked.
    EXPECT_EQ(state.excludedPathPrefixes(), QSet<QString>{c.relativePathPrefix});
    EXPECT_EQ(state.tickedBytes(derived), 30);
    state.toggleCard(second);
    EXPECT_TRUE(state.excludedPathPrefixes().isEmpty());
    state.toggleCard(first);
    state.toggleCard(second);
    // Once the last card is unticked the finding is deselected and its exclusions are dropped.
    // Left behind, they would keep places out the next time the finding is selected.
    EXPECT_FALSE(state.selectedRuleIdentifiers().contains(derived.ruleIdentifier));
    EXPECT_TRUE(state.excludedPathPrefixes().isEmpty());
    EXPECT_EQ(state.findingSummary(derived, {DeveloperTool::xcode}), "3 projects");
}

TEST_F(DeveloperFilesViewStateTest, OrdersRowsAndFallsBackToTheFirstOne)
{
    const ScanFinding first =
        finding(DeveloperCleanupCategory::packageDownloadCache, {place(".npm/_cacache", "npm Download Cache", 100)});
    const ScanFinding second =
        finding(DeveloperCleanupCategory::xcodeCache, {place("Library/Caches/com.apple.dt.Xcode", "Xcode Cache", 100)});
    ScanFinding maven = finding(DeveloperCleanupCategory::packageDownloadCache,
                                {place(".m2/repository", "Maven Repository", 500)}, CleanupRisk::moderate);
    // It shares its category with the first finding and so would get the same rule identifier; a
    // different one keeps the two apart in the selection and in the rows.
    maven.ruleIdentifier = QStringLiteral("general.other.v1");
    state.setResult({{first, second, maven}, {}});
    const QList<ScanFinding> low = state.rebuilds();
    ASSERT_EQ(low.size(), 2);
    EXPECT_EQ(low[0].ruleIdentifier, first.ruleIdentifier); // equal sizes keep the scan's order
    EXPECT_EQ(state.yourCall().size(), 1);

    // The focused row is remembered even when it cannot be shown. A rule that is not in the result
    // falls back to the first row, and the simulators row is shown only while its flag says that
    // it exists.
    state.setFocusedRow(DeveloperResultRow{DeveloperResultRow::Kind::finding, QStringLiteral("gone.rule.v1")});
    EXPECT_EQ(state.shownRow(false, false),
              (DeveloperResultRow{DeveloperResultRow::Kind::finding, first.ruleIdentifier}));
    state.setFocusedRow(DeveloperResultRow{DeveloperResultRow::Kind::simulators, {}});
    EXPECT_EQ(state.shownRow(false, true)->kind, DeveloperResultRow::Kind::simulators);
    EXPECT_EQ(state.shownRow(false, false)->kind, DeveloperResultRow::Kind::finding);
    // Three findings and the two rows that the flags add.
    EXPECT_EQ(state.rows(true, true).size(), 5);

    state.applyDefaultTicks();
    EXPECT_EQ(state.selectedRuleIdentifiers(), (QSet<QString>{first.ruleIdentifier, second.ruleIdentifier}));
    // The default ticks leave the Maven place out in advance, although its moderate finding is not
    // selected.
    EXPECT_EQ(state.excludedPathPrefixes(), QSet<QString>{QStringLiteral(".m2/repository")});
    state.toggleFinding(first);
    state.applyDefaultTicks(); // something is ticked: nothing changes
    EXPECT_EQ(state.selectedRuleIdentifiers(), QSet<QString>{second.ruleIdentifier});

    EXPECT_EQ(state.toolsSummary(), "from 3 tools on this Mac");
    EXPECT_EQ(DeveloperFilesViewState::notInspectedLine({"Library/Caches", ".cargo"}),
              "Not inspected: Library/Caches, .cargo");
    EXPECT_EQ(DeveloperFilesViewState::cleanBarSummary(0, 1), "Zero KB selected · 1 kind");
    // Sizes use decimal units: 2,000,000,000 bytes read as 2 GB, where units of 1024 would give
    // about 1.9.
    EXPECT_EQ(DeveloperFilesViewState::cleanButtonTitle(2'000'000'000), "Clean 2 GB");
}

// The page's periodic look at the running apps, with each listing able to wait at a gate.
class DeveloperRunningAppsLookTest : public DeveloperFilesViewStateFixture {
protected:
    // The looks out have ended and what they handed back has reached the state.
    static void settle()
    {
        // The order matters: a look posts its result to the GUI thread, so the pool has to finish
        // first. Sending the posted events earlier could miss a result that was still on its way.
        corvane::backgroundPool().waitForDone();
        QCoreApplication::sendPostedEvents();
    }

    void runOnly(const char* identifier)
    {
        // A worker may be copying the list at this moment, so it is replaced under the same mutex.
        const std::lock_guard guard(mutex);
        listed = {std::make_shared<FakeRunningApplication>(QStringLiteral("/Applications/X.app"),
                                                           QString::fromLatin1(identifier),
                                                           RunningApplicationInstance::ActivationPolicy::regular)};
    }

    Gate entered; // a held look has read the apps
    Gate gate; // before the state, so it outlives the looks
    std::mutex mutex;
    RunningApplicationInstances listed;
    std::atomic<int> listings = 0;
    std::atomic<bool> listedOnGuiThread = false;
    std::atomic<bool> holds = false;
    // The callbacks use the members above through this, so the state is declared last: it is built
    // after them and destroyed before them.
    DeveloperFilesViewState looked{pins,
                                   [this] {
                                       ++listings;
                                       listedOnGuiThread = QThread::currentThread() == qApp->thread();
                                       RunningApplicationInstances read;
                                       {
                                           // The lock ends before the wait at the gate. Held any
                                           // longer, it would block runOnly on the GUI thread,
                                           // which is also the thread that opens the gate, and
                                           // neither could go on.
                                           const std::lock_guard guard(mutex);
                                           read = listed;
                                       }
                                       // The wait comes after the copy, so a held look carries the
                                       // apps as they were before the test changed them.
                                       if (holds) {
                                           entered.open();
                                           gate.wait();
                                       }
                                       return read;
                                   },
                                   [](const QString&) { return QStringLiteral("Slack"); },
                                   QStringLiteral("app.corvane.Corvane")};
};

TEST_F(DeveloperRunningAppsLookTest, ListsOnAWorkerAndChangesTheStateOnlyBackOnTheGuiThread)
{
    runOnly("com.tinyspeck.slackmacgap");
    QSignalSpy changed(&looked, &DeveloperFilesViewState::changed);
    looked.refreshRunningApplicationsInBackground();
    // The worker may well be done by now, but its result has to wait for the event loop, so the
    // state cannot change in the middle of GUI code.
    EXPECT_TRUE(looked.runningBundleIdentifiers().isEmpty()) << "nothing is taken before the event loop runs";
    settle();
    EXPECT_EQ(listings, 1);
    EXPECT_FALSE(listedOnGuiThread);
    EXPECT_EQ(looked.runningBundleIdentifiers(), QSet<QString>{QStringLiteral("com.tinyspeck.slackmacgap")});
    EXPECT_EQ(changed.count(), 1);

    looked.refreshRunningApplicationsInBackground();
    settle();
    EXPECT_EQ(changed.count(), 1) << "the same apps again change nothing";
}

TEST_F(DeveloperRunningAppsLookTest, ALookOutStartsNoOtherAndGivesWayToAReadingMadeMeanwhile)
{
    runOnly("com.tinyspeck.slackmacgap");
    holds = true;
    looked.refreshRunningApplicationsInBackground();
    entered.wait();
    // The first look is known to be inside its listing, since entered has opened, so this request
    // must be dropped rather than queued.
    looked.refreshRunningApplicationsInBackground();
    // The page reads the apps at once meanwhile (it appears, or a clean quits some): Discord runs now.
    holds = false;
    runOnly("com.hnc.Discord");
    // The listing runs on this thread, which is why the hold was lifted first: it would otherwise
    // wait at the gate that this same thread opens further down.
    looked.refreshRunningApplications();
    EXPECT_EQ(looked.runningBundleIdentifiers(), QSet<QString>{QStringLiteral("com.hnc.Discord")});
    gate.open();
    settle();
    EXPECT_EQ(listings, 2) << "one look out, then the reading at once";
    EXPECT_EQ(looked.runningBundleIdentifiers(), QSet<QString>{QStringLiteral("com.hnc.Discord")})
        << "the look started before the reading is older than it";

    // The look that came back late had its result dropped, yet it must still count as ended.
    // Otherwise no background look would start again after one was overtaken.
    looked.refreshRunningApplicationsInBackground();
    settle();
    EXPECT_EQ(listings, 3) << "the look that came back lets the next one go out";
}

} // namespace
} // namespace corvane
