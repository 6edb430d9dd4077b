/*
 * Tests the list object that turns the results state into two item models, one for the findings
 * and one for the places of the finding shown. The fixture joins a list to the shared state under
 * a fixed time; tests then change either the state or the list and read the model roles back.
 * Clicks made through the list end up in the state, and changes in the state show in the rows, so
 * the tests move freely between the two. Several also count signals or clock calls, to check how
 * much is worked out again.
 */
#include "tools/developer/screens/DeveloperResultsList.h"
#include "DeveloperFindingFixtures.h"
#include "platform/foundation/RelativeDateTimePhrase.h"
#include "support/TestConstants.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane {
namespace {

using namespace test;
using Control = DeveloperResultsList::PlaceControl;
using PlaceRole = DeveloperResultsList::PlaceRole;
using RowRole = DeveloperResultsList::RowRole;

class DeveloperResultsListTest : public DeveloperFilesViewStateFixture {
protected:
    // The base sets the locale first, and the clock is replaced before the state is attached, so
    // no text is worked out in another language or against the real time.
    void SetUp() override
    {
        DeveloperFilesViewStateFixture::SetUp();
        list.setNow([] { return now; });
        list.setState(&state);
    }

    QVariant placeValue(int row, PlaceRole role) const
    {
        return list.places()->data(list.places()->index(row, 0), int(role));
    }
    QVariant row(int at, RowRole role) const { return list.rows()->data(list.rows()->index(at, 0), int(role)); }
    // Finds a row by its prefix because places are sorted, held ones first, and a row number can
    // change with any pin or running app. Gives -1 for a place that is not shown, so a row has to
    // be looked up again after such a change.
    int placeRowOf(const DeveloperCleanupBreakdown& wanted) const
    {
        for (int at = 0; at < list.places()->rowCount(); ++at) {
            if (placeValue(at, PlaceRole::prefix).toString() == wanted.relativePathPrefix)
                return at;
        }
        return -1;
    }

    // Static, so the clock callback can use it without capturing the fixture.
    static inline const QDateTime now{QDate(2026, 3, 20), QTime(12, 0), Qt::UTC};
    DeveloperResultsList list;
    // The testers check the models' rules at each signal and end the run at the first breach, so
    // every test here also covers the row inserts, removals and changes it causes. They are
    // declared after the list and so go before it does.
    QAbstractItemModelTester rowsTester{list.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester placesTester{list.places(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(DeveloperResultsListTest, AHeldPlaceOffersToQuitItsAppOnlyWhereThatCanHappen)
{
    const ScanFinding appCaches =
        finding(DeveloperCleanupCategory::applicationCache, {slack, discord, spotify}, CleanupRisk::moderate);
    state.setResult({{appCaches}, {}});

    // A held place gets a quit box only if this edition may quit apps and the app is one that can
    // be asked to. If either fails it gets a lock, and the hint then says what unlocks it; beside
    // a quit box the hint is empty.
    struct Case {
        const char* label;
        DistributionEdition edition;
        RunningApplicationInstance::ActivationPolicy policy;
        Control control;
        QString hint;
    };
    const QString hint = QStringLiteral("Quit Slack, then it unlocks here");
    const Case cases[] = {
        {"direct, running",
         DistributionEdition::direct,
         RunningApplicationInstance::ActivationPolicy::regular,
         Control::QuitBox,
         {}},
        {"App Store", DistributionEdition::appStore, RunningApplicationInstance::ActivationPolicy::regular,
         Control::Lock, hint},
        {"background only", DistributionEdition::direct, RunningApplicationInstance::ActivationPolicy::prohibited,
         Control::Lock, hint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        state.setEdition(c.edition);
        run({"com.tinyspeck.slackmacgap", "com.hnc.Discord"}, c.policy);
        ASSERT_EQ(list.places()->rowCount(), 3);
        // Slack and discord are both held in every case, even when they run only in the
        // background, so they share rows 0 and 1 and spotify is left with row 2.
        const int at = placeRowOf(slack);
        EXPECT_LT(at, 2); // held places first
        EXPECT_EQ(placeValue(at, PlaceRole::control).toInt(), int(c.control));
        EXPECT_TRUE(placeValue(at, PlaceRole::held).toBool());
        EXPECT_EQ(placeValue(at, PlaceRole::appName).toString(), "Slack");
        EXPECT_EQ(placeValue(at, PlaceRole::hint).toString(), c.hint);
        const int free = placeRowOf(spotify);
        EXPECT_EQ(free, 2);
        EXPECT_EQ(placeValue(free, PlaceRole::control).toInt(), int(Control::Checkbox));
        EXPECT_FALSE(placeValue(free, PlaceRole::held).toBool());
    }

    // The quit box ticks the place to quit and clean; its note becomes the quits tag.
    state.setEdition(DistributionEdition::direct);
    // The last case left the apps running as background ones, which cannot be quit, so they are
    // started again as regular apps before the quit box is used.
    run({"com.tinyspeck.slackmacgap", "com.hnc.Discord"});
    list.toggleQuitAndClean(slack.relativePathPrefix);
    const int at = placeRowOf(slack);
    EXPECT_TRUE(placeValue(at, PlaceRole::checked).toBool());
    EXPECT_TRUE(placeValue(at, PlaceRole::quits).toBool());
    EXPECT_EQ(placeValue(at, PlaceRole::controlName).toString(), "Quit Slack and clean Slack Cache");
    // Only slack's 50 bytes count: discord is still held, and spotify was left out when the mark
    // selected the finding.
    EXPECT_EQ(list.tickedBytes(), 50);
    // A locked place cannot be ticked through its row.
    state.setEdition(DistributionEdition::appStore);
    // Discord's row shows a lock in this edition. A click that got through would add its 40 bytes
    // and bring the total to 90.
    list.togglePlace(discord.relativePathPrefix);
    EXPECT_EQ(list.tickedBytes(), 50);
}

// Another finding's places, more or fewer, take the rows shown without a reset, so the list
// keeps the rows it made; each row then reads as the new place's.
TEST_F(DeveloperResultsListTest, AnotherFindingsPlacesRefillTheRowsShown)
{
    const ScanFinding appCaches =
        finding(DeveloperCleanupCategory::applicationCache, {slack, discord, spotify}, CleanupRisk::moderate);
    const ScanFinding xcodeCaches = finding(DeveloperCleanupCategory::xcodeCache, {xcodeCache, simulatorCache});
    state.setResult({{appCaches, xcodeCaches}, {}});
    // The spy starts after the result is set, so it sees only what changing the focused finding
    // does to the model.
    QSignalSpy resets(list.places(), &QAbstractItemModel::modelReset);
    const auto shownPrefixes = [this] {
        QStringList prefixes;
        for (int at = 0; at < list.places()->rowCount(); ++at)
            prefixes << placeValue(at, PlaceRole::prefix).toString();
        return prefixes;
    };
    const auto prefixesOf = [](const QList<DeveloperCleanupBreakdown>& places) {
        QStringList prefixes;
        for (const DeveloperCleanupBreakdown& place : places)
            prefixes << place.relativePathPrefix;
        return prefixes;
    };
    // The places go from two to three and back to two, so rows have to be added and removed as
    // well as refilled.
    const struct {
        const ScanFinding* finding;
        QList<DeveloperCleanupBreakdown> places;
    } picks[] = {{&xcodeCaches, {xcodeCache, simulatorCache}},
                 {&appCaches, {slack, discord, spotify}},
                 {&xcodeCaches, {xcodeCache, simulatorCache}}};
    for (const auto& pick : picks) {
        list.focusRow(DeveloperResultsList::RowKind::Finding, pick.finding->ruleIdentifier);
        QStringList expected = prefixesOf(pick.places);
        QStringList shown = shownPrefixes();
        // Both sides are sorted because the list orders places by size, with simulatorCache before
        // xcodeCache, while the picks name them in the order they were made. The check is about
        // which places are shown.
        std::sort(expected.begin(), expected.end());
        std::sort(shown.begin(), shown.end());
        EXPECT_EQ(shown, expected) << pick.finding->ruleIdentifier.toStdString();
    }
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(DeveloperResultsListTest, APinnedPlaceIsNeverShownHeldAndItsBoxIsOff)
{
    const ScanFinding caches = finding(DeveloperCleanupCategory::xcodeCache, {xcodeCache, simulatorCache});
    state.setResult({{caches}, {}});
    state.applyDefaultTicks();
    run({"com.apple.CoreSimulator.CoreSimulatorService"});
    list.togglePin(simulatorCache.relativePathPrefix);
    // The service still runs, so only the pin explains the plain checkbox. The place counts as
    // pinned, not as held, and its box stays unticked although the finding is selected.
    const int at = placeRowOf(simulatorCache);
    EXPECT_TRUE(placeValue(at, PlaceRole::pinned).toBool());
    EXPECT_FALSE(placeValue(at, PlaceRole::held).toBool());
    EXPECT_EQ(placeValue(at, PlaceRole::control).toInt(), int(Control::Checkbox));
    EXPECT_FALSE(placeValue(at, PlaceRole::checked).toBool());
    // Its click changes nothing; unpinned it is ticked again, held once more.
    list.togglePlace(simulatorCache.relativePathPrefix);
    // An exclusion recorded by this click would stay hidden under the pin and leave the place out
    // once it is unpinned.
    EXPECT_TRUE(state.excludedPathPrefixes().isEmpty());
    list.togglePin(simulatorCache.relativePathPrefix);
    EXPECT_TRUE(placeValue(placeRowOf(simulatorCache), PlaceRole::held).toBool());
    // Unticking the free place from its row leaves it out.
    list.togglePlace(xcodeCache.relativePathPrefix);
    EXPECT_FALSE(placeValue(placeRowOf(xcodeCache), PlaceRole::checked).toBool());
    // Nothing is left to count: the 300 bytes are excluded and the simulator's 700 are held again.
    EXPECT_EQ(list.tickedBytes(), 0);
}

TEST_F(DeveloperResultsListTest, ListsTheFindingsUnderTheirHeadingsAndShowsTheFocusedOne)
{
    DeveloperCleanupBreakdown project = test::place("Library/Developer/Xcode/DerivedData/App-abc", "App", 400, 1200);
    project.lastModifiedDate = now.addDays(-21);
    const ScanFinding derived = finding(DeveloperCleanupCategory::xcodeDerivedData, {project});
    const ScanFinding archives =
        finding(DeveloperCleanupCategory::xcodeArchive,
                {test::place("Library/Developer/Xcode/Archives", "Archives", 900)}, CleanupRisk::moderate);
    // This finding has no places to add up, so its bytes and item count are set by hand. It
    // matches the archives at 900 bytes, and the two keep the order of the scan.
    ScanFinding trash = finding(DeveloperCleanupCategory::trash, {}, CleanupRisk::moderate);
    trash.bytes = 900;
    trash.itemCount = 1;
    state.setResult({{derived, archives, trash}, {}}, {"Library/Mail", ".cargo"});
    state.applyDefaultTicks();

    ASSERT_EQ(list.rows()->rowCount(), 3);
    const QStringList rules{row(0, RowRole::ruleIdentifier).toString(), row(1, RowRole::ruleIdentifier).toString(),
                            row(2, RowRole::ruleIdentifier).toString()};
    EXPECT_EQ(rules, (QStringList{derived.ruleIdentifier, archives.ruleIdentifier, trash.ruleIdentifier}));
    // A heading belongs to the first row of its section. The trash row is the second one under
    // "Your call", so its title is empty.
    EXPECT_EQ(row(0, RowRole::sectionTitle).toString(), "Rebuilds itself");
    EXPECT_EQ(row(1, RowRole::sectionTitle).toString(), "Your call");
    EXPECT_EQ(row(2, RowRole::sectionTitle).toString(), "");
    EXPECT_EQ(row(0, RowRole::subtitle).toString(), "1 project");
    EXPECT_EQ(row(2, RowRole::subtitle).toString(), "1 item");
    EXPECT_TRUE(row(0, RowRole::isShown).toBool());
    EXPECT_EQ(row(0, RowRole::tickState).toInt(), int(DeveloperFilesViewState::TickState::On));

    // Counts the finding that rebuilds itself, 400 bytes, and leaves out the two of 900 that need
    // a decision.
    EXPECT_EQ(list.oneClickNote(), "400 bytes in one click");
    EXPECT_EQ(list.notInspectedLine(), "Not inspected: Library/Mail, .cargo");
    EXPECT_EQ(list.shownKind(), DeveloperResultsList::RowKind::Finding);
    EXPECT_EQ(list.shownTotalText(), "of 400 bytes ticked");
    EXPECT_TRUE(list.shownRebuilds());
    // Modified 21 days before the fixed time, which makes three weeks; the count is grouped as the
    // English locale does it.
    EXPECT_EQ(placeValue(0, PlaceRole::detailText).toString(), "1,200 items \u00B7 last used 3 weeks ago");
    EXPECT_TRUE(placeValue(0, PlaceRole::usesFolderIcon).toBool());

    // A finding without places shows its one-location line.
    list.focusRow(DeveloperResultsList::RowKind::Finding, trash.ruleIdentifier);
    EXPECT_TRUE(row(2, RowRole::isShown).toBool());
    EXPECT_FALSE(list.shownHasPlaces());
    EXPECT_EQ(list.places()->rowCount(), 0);
    EXPECT_EQ(list.onePlaceLine(), "1 item in one location.");
    // With no places there is nothing to tick one by one, so selecting the finding counts its own
    // 900 bytes.
    list.toggleFinding(trash.ruleIdentifier);
    EXPECT_EQ(list.shownTickedText(), "900 bytes");

    // A focused finding a new scan no longer has gives way to the first row.
    state.setResult({{derived}, {}});
    // The trash finding had the focus and is gone, so the first row takes over. The paths not
    // inspected belong to one result and go with it, since this one names none.
    EXPECT_EQ(list.shownRuleIdentifier(), derived.ruleIdentifier);
    EXPECT_TRUE(list.notInspectedLine().isEmpty());
    state.setResult({{}, {}});
    // An empty result leaves no row to fall back to, so the shown kind becomes None and the
    // one-click note is empty rather than reading zero.
    EXPECT_FALSE(list.hasRows());
    EXPECT_EQ(list.shownKind(), DeveloperResultsList::RowKind::None);
    EXPECT_EQ(list.toolsSummary(), "from 0 tools on this Mac");
    EXPECT_TRUE(list.oneClickNote().isEmpty());
}

// The rows of thousands of places are made again at every tick and pin; what does not follow
// them (the dates' phrases, the sizes) is worked out once per result and finding shown.
TEST_F(DeveloperResultsListTest, TicksAndPinsWorkThePlacesTextsOutOnlyOncePerResultAndFindingShown)
{
    int phrased = 0;
    QDateTime clock = now;
    // The clock doubles as a counter: the list asks for the time once whenever it works the texts
    // out, not once per place, so the number of calls is the number of times that happened.
    list.setNow([&] {
        ++phrased;
        return clock;
    });
    DeveloperCleanupBreakdown project = test::place("Library/Developer/Xcode/DerivedData/App-abc", "App", 400, 12);
    project.lastModifiedDate = now.addDays(-21);
    DeveloperCleanupBreakdown other = test::place("Library/Developer/Xcode/DerivedData/Tool-abc", "Tool", 300, 5);
    other.lastModifiedDate = now.addDays(-2);
    const ScanFinding derived = finding(DeveloperCleanupCategory::xcodeDerivedData, {project, other});
    DeveloperCleanupBreakdown archive = test::place("Library/Developer/Xcode/Archives/A", "A", 900, 3);
    archive.lastModifiedDate = now.addDays(-1);
    const ScanFinding archives = finding(DeveloperCleanupCategory::xcodeArchive, {archive}, CleanupRisk::moderate);
    state.setResult({{derived, archives}, {}});
    state.applyDefaultTicks();
    list.togglePlace(project.relativePathPrefix);
    list.togglePin(other.relativePathPrefix);
    list.togglePin(other.relativePathPrefix);
    list.toggleFinding(derived.ruleIdentifier);
    state.clearSelection();
    // One call covers the new result and all the ticks and pins after it, though two places were
    // phrased. The derived data is shown first because it rebuilds itself.
    EXPECT_EQ(phrased, 1);
    EXPECT_EQ(placeValue(placeRowOf(project), PlaceRole::detailText).toString(),
              "12 items \u00B7 last used 3 weeks ago");
    EXPECT_EQ(placeValue(placeRowOf(other), PlaceRole::sizeText).toString(), "300 bytes");

    // Another finding shown, and a new result, are phrased as of then.
    clock = now.addDays(7);
    // The texts are made against the clock as it stands now. The archive was used a day before the
    // old time, so it is 8 days old and reads "last week".
    list.focusRow(DeveloperResultsList::RowKind::Finding, archives.ruleIdentifier);
    EXPECT_EQ(phrased, 2);
    EXPECT_EQ(placeValue(0, PlaceRole::detailText).toString(), "3 items \u00B7 last used last week");
    list.focusRow(DeveloperResultsList::RowKind::Finding, derived.ruleIdentifier);
    EXPECT_EQ(placeValue(placeRowOf(other), PlaceRole::detailText).toString(), "5 items \u00B7 last used last week");
    state.setResult({{derived}, {}});
    // Calls three and four: going back to the first finding phrases it again, and so does a new
    // result, even one that holds the same finding. Texts kept across either would show ages from
    // the earlier time.
    EXPECT_EQ(phrased, 4);
    EXPECT_EQ(list.places()->rowCount(), 2);
}

// Over thousands of places the results show at once: the rows a pane shows have their dates,
// the others follow from a worker, into the place rows only.
TEST_F(DeveloperResultsListTest, ALongFindingPhrasesTheRowsInViewAtOnceAndTheRestSoonAfterInThePlaceRowsAlone)
{
    QList<DeveloperCleanupBreakdown> places;
    for (int index = 0; index < 300; ++index) {
        DeveloperCleanupBreakdown place = test::place("", "", 1000 + index, 1 + index);
        // Each place needs its own prefix, since rows are found by it. The sizes differ as well,
        // from 1000 to 1299 bytes, which gives the rows one definite order.
        place.relativePathPrefix = place.id =
            QStringLiteral("Library/Developer/Xcode/DerivedData/App%1-abc").arg(index);
        place.displayName = QStringLiteral("App%1").arg(index);
        place.lastModifiedDate = now.addDays(-(index % 500));
        places.append(place);
    }
    const ScanFinding derived = finding(DeveloperCleanupCategory::xcodeDerivedData, places);
    state.setResult({{derived}, {}});
    // All 300 rows exist at once; just the dates in their texts come later, so the row count
    // cannot tell whether the worker is done.
    ASSERT_EQ(list.places()->rowCount(), int(places.size()));
    // Counts the rows whose text already has its date. It reads through the model, so it sees a
    // phrase only once that has reached the GUI thread.
    const auto phrased = [this] {
        int count = 0;
        for (int at = 0; at < list.places()->rowCount(); ++at)
            count += placeValue(at, PlaceRole::detailText).toString().contains(QStringLiteral("last used")) ? 1 : 0;
        return count;
    };
    EXPECT_GE(phrased(), 20) << "more than a pane shows";
    EXPECT_LT(phrased(), 100);
    // The phrases come to the place rows alone: the findings' rows and the list's figures stay.
    QSignalSpy listChanged(&list, &DeveloperResultsList::changed);
    QSignalSpy findingRowsReset(list.rows(), &QAbstractItemModel::modelReset);
    QSignalSpy findingRowsChanged(list.rows(), &QAbstractItemModel::dataChanged);
    // The wait keeps the event loop running, which the worker's phrases need to be delivered.
    EXPECT_TRUE(QTest::qWaitFor([&] { return phrased() == int(places.size()); }, waitMs));
    EXPECT_EQ(listChanged.count(), 0);
    EXPECT_EQ(findingRowsReset.count() + findingRowsChanged.count(), 0);
    for (const DeveloperCleanupBreakdown& place : places) {
        // Whether a row was phrased at once or by the worker, it must read the same as the
        // function gives for that place at the fixed time. A mix-up of rows would show here, as
        // every place has its own item count.
        EXPECT_EQ(placeValue(placeRowOf(place), PlaceRole::detailText).toString(), placeDetailLine(place, now))
            << place.displayName.toStdString();
    }

    // A worker's phrases for a result no longer shown change nothing.
    state.setResult({{derived}, {}});
    // The event loop does not run between the two results, so phrases for the first can arrive
    // only when the second is already shown. They were made for 300 rows and must not touch the 50
    // there are now.
    state.setResult({{finding(DeveloperCleanupCategory::xcodeDerivedData, places.mid(0, 50))}, {}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return phrased() == 50; }, waitMs));
    EXPECT_EQ(list.places()->rowCount(), 50);
}

TEST(DeveloperPlaceDetails, TellsWhenAPlaceWasLastUsed)
{
    // This test uses no fixture, so it has to set the locale itself.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDateTime now(QDate(2026, 3, 20), QTime(12, 0), Qt::UTC);
    // The cases sit at or near the steps between units. Less than a minute is "now", and so is a
    // date two minutes ahead, which a clock that was set back can produce. Six days are still
    // counted in days and seven become "last week". Larger units are rounded down: 200 days are 6
    // months, not 7, and 1100 days are 3 years.
    const std::pair<QDateTime, const char*> cases[] = {
        {now.addSecs(-30), "now"},          {now.addSecs(120), "now"},
        {now.addSecs(-60), "1 minute ago"}, {now.addSecs(-5 * 3600), "5 hours ago"},
        {now.addDays(-1), "yesterday"},     {now.addDays(-6), "6 days ago"},
        {now.addDays(-7), "last week"},     {now.addDays(-21), "3 weeks ago"},
        {now.addDays(-45), "last month"},   {now.addDays(-200), "6 months ago"},
        {now.addDays(-400), "last year"},   {now.addDays(-1100), "3 years ago"},
    };
    for (const auto& [date, phrase] : cases)
        EXPECT_EQ(relativeDateTimePhrase(date, now), QString::fromUtf8(phrase))
            << date.toString(Qt::ISODate).toStdString();

    DeveloperCleanupBreakdown one = test::place(".npm/_cacache", "npm", 10, 1);
    // Without a date the line ends after the count, with no separator left hanging, and a single
    // item takes the singular.
    EXPECT_EQ(placeDetailLine(one, now), "1 item");
    one.lastModifiedDate = now.addDays(-1);
    EXPECT_EQ(placeDetailLine(one, now), "1 item \u00B7 last used yesterday");
}

} // namespace
} // namespace corvane
