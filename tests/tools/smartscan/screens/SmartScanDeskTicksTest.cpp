/*
 * Checks how a scan report plus a set of ticked findings becomes what the desk shows: tick states,
 * ticked bytes, the parts inside a finding, and the texts and rows of the folder list. Reports are
 * built from fixtures, handed to SmartScanDeskTicks together with the selection, the unticked
 * parts and a home path, and the answers are compared with literal values. Later tests feed the
 * same ticks object into the folder rows and into InsidePartsMemo, so they rely on the tick and
 * part rules tested before them. Sizes are small and mostly distinct, which lets a wrong sum or
 * order point to the finding or part that caused it.
 */
#include "tools/smartscan/screens/SmartScanDeskTicks.h"

#include "tools/smartscan/FindingSelectionReading.h"
#include "tools/smartscan/SmartScanFixtures.h"
#include "tools/smartscan/screens/InsidePartsMemo.h"
#include "tools/smartscan/screens/SmartScanDeskFigures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::smartscan_fixtures;

namespace {

using PartBytes = SmartScanDeskTicks::PartBytes;
// Part details shorten paths below this folder to "~", so the expected texts depend on this value
// and on the fixture paths that lie under it.
const QString home = QStringLiteral("/home/user");

// Keeps the order of the parts, so a comparison with the result checks the sorting as well as
// which parts are present.
QStringList idsOf(const QList<InsidePart>& parts)
{
    QStringList ids;
    for (const InsidePart& part : parts)
        ids.append(part.id);
    return ids;
}

// The category is fixed to browserCaches, so these items can become parts of the finding
// "junk.browserCaches" and not of other junk findings.
JunkCleanupItem ownedJunkItem(const QString& id, qint64 bytes, const QString& group, const QString& owner)
{
    JunkCleanupItem item = junkItem(id, JunkCleanupCategory::browserCaches, bytes, group);
    item.ownerBundleIdentifier = owner;
    return item;
}

// The keys of `unticked` are finding identifiers, and each value maps the parts unticked inside
// that finding to their bytes. Leaving it out means every ticked finding counts in full.
SmartScanDeskTicks ticksOf(const SmartScanReport& report, QSet<QString> selected,
                           QHash<QString, PartBytes> unticked = {})
{
    return SmartScanDeskTicks(report, std::move(selected), std::move(unticked), home);
}

TEST(SmartScanDeskTicksTest, FindingClassesAndTickability)
{
    // The class alone does not settle whether a finding can be ticked: a chat app that is open and
    // a chat app's caches are both chatApp, but the first is not tickable and the second is. The
    // last chat row shows that the "chat.telegram." prefix is not enough to make a finding
    // chatApp, since "older" stays ordinary.
    const struct {
        const char* name;
        ScanFinding finding;
        SmartScanFindingClass findingClass;
        bool tickable;
        bool opensInside;
    } cases[] = {
        {"own tool", finding("trash.installers", 1, CleanupRisk::low, AppRoute::appInstallers),
         SmartScanFindingClass::ownTool, false, false},
        {"open app", finding("held.app.editor", 1), SmartScanFindingClass::heldApp, false, false},
        {"open chat app", finding("held.ru.keepcoder.Telegram", 1), SmartScanFindingClass::chatApp, false, false},
        {"chat-app caches", finding("chatapp.com.tinyspeck.slackmacgap", 1), SmartScanFindingClass::chatApp, true,
         false},
        {"chat media", finding("chat.telegram.recent", 1), SmartScanFindingClass::chatApp, true, false},
        {"a near chat-media identifier", finding("chat.telegram.older", 1), SmartScanFindingClass::ordinary, true,
         true},
        {"junk", finding("junk.oldLogs", 1), SmartScanFindingClass::ordinary, true, true},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(SmartScanDeskTicks::findingClass(example.finding), example.findingClass);
        EXPECT_EQ(SmartScanDeskTicks::isTickable(example.finding), example.tickable);
        // Being tickable does not imply an inside list: the two tickable chatApp rows have none,
        // and in this table the ordinary findings are the ones that open.
        EXPECT_EQ(hasInsideList(example.finding), example.opensInside);
    }
}

TEST(SmartScanDeskTicksTest, FolderAndFindingTickStatesWithTheirBytes)
{
    const ScanFinding caches = finding("junk.applicationCaches", 100);
    const ScanFinding logs = finding("junk.oldLogs", 50);
    const ScanFinding held = finding("held.app.editor", 70);
    const ScanFinding ownTool = finding("trash.installers", 30, CleanupRisk::low, AppRoute::appInstallers);
    // The report also holds the own-tool finding, which the folder below leaves out, so its 30
    // bytes must not turn up in any folder sum.
    const SmartScanReport report = reportWith({caches, logs, held, ownTool});
    const QList<ScanFinding> folder{caches, logs, held};

    const struct {
        const char* name;
        // May name findings that a folder tick does not cover, such as the open app. Their bytes
        // still count as ticked, although they have no influence on the folder's state.
        QSet<QString> selected;
        // An entry with no parts in it differs from no entry: it subtracts nothing and leaves the
        // finding on, yet it is enough to make the folder mixed.
        QHash<QString, PartBytes> unticked;
        DeskTickState folderState;
        DeskTickState cachesState;
        // Sums the ticked findings of the folder less the parts unticked inside them. In the last
        // case caches give 100 - 40 = 60, logs 50 and the open app 70, so 180 in all. With only
        // the open app ticked the sum is 70 while the folder state is off.
        qint64 folderTicked;
    } cases[] = {
        {"nothing ticked", {}, {}, DeskTickState::off, DeskTickState::off, 0},
        {"only the open app: a folder tick never covers it",
         {"held.app.editor"},
         {},
         DeskTickState::off,
         DeskTickState::off,
         70},
        {"one of two", {"junk.applicationCaches"}, {}, DeskTickState::mixed, DeskTickState::on, 100},
        {"both, nothing unticked inside",
         {"junk.applicationCaches", "junk.oldLogs"},
         {},
         DeskTickState::on,
         DeskTickState::on,
         150},
        {"both with an empty entry: the folder is mixed, the finding on",
         {"junk.applicationCaches", "junk.oldLogs"},
         {{"junk.applicationCaches", {}}},
         DeskTickState::mixed,
         DeskTickState::on,
         150},
        {"a part unticked inside",
         {"junk.applicationCaches", "junk.oldLogs", "held.app.editor"},
         {{"junk.applicationCaches", {{"part", 40}}}},
         DeskTickState::mixed,
         DeskTickState::mixed,
         60 + 50 + 70},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const SmartScanDeskTicks ticks = ticksOf(report, example.selected, example.unticked);
        EXPECT_EQ(ticks.folderTickState(folder), example.folderState);
        EXPECT_EQ(ticks.findingTickState(caches), example.cachesState);
        EXPECT_EQ(ticks.folderTickedBytes(folder), example.folderTicked);
    }

    // Folders without tickable findings stay off whatever is selected.
    const SmartScanDeskTicks everything = ticksOf(report, {"held.app.editor", "trash.installers"});
    // With no tickable finding in the folder there is nothing to compare with the selection. A
    // plain "are all of them ticked" test would be true for an empty set and show the folder as
    // on, so this case has to come out off.
    EXPECT_EQ(everything.folderTickState({held}), DeskTickState::off);
    EXPECT_EQ(everything.folderTickState({ownTool}), DeskTickState::off);
    EXPECT_TRUE(SmartScanDeskTicks::tickableIdentifiers({held, ownTool}).isEmpty());
}

TEST(SmartScanDeskTicksTest, UntickingTheLastPartUntickesTheFindingAndItsBytes)
{
    ScanFinding developer = finding("dev.npm", 30);
    // The part sizes 10 and 20 add up to the finding's 30 bytes, so unticking both takes the
    // ticked total exactly to zero.
    developer.breakdowns = {DeveloperCleanupBreakdown{"a", "A", "a", 10, 1, std::nullopt, {}},
                            DeveloperCleanupBreakdown{"b", "B", "b", 20, 2, std::nullopt, {}}};
    SmartScanPlan plan = SmartScanPlan::openingReview(reportWith({developer}));
    // Builds a new ticks object from the plan's current fields at each call. The plan is captured
    // by reference, so every check below sees the state after the latest toggle.
    const auto ticksOfPlan = [&plan] {
        return SmartScanDeskTicks(plan.report, plan.selectedCleanupRuleIdentifiers, plan.untickedParts, home);
    };
    // Read before the first toggle, so the map holds all parts of the finding. Both toggles get
    // this same full map, which gives the plan the bytes of the part and the complete set against
    // which the last unticked part can be recognised.
    const PartBytes parts = SmartScanDeskTicks::partBytes(ticksOfPlan().insideParts(developer));
    EXPECT_EQ(parts, (PartBytes{{"a", 10}, {"b", 20}}));

    // The finding stays selected with one part taken out: 30 - 10 = 20 bytes remain ticked.
    plan.togglePart(QStringLiteral("a"), developer.ruleIdentifier, parts);
    EXPECT_EQ(ticksOfPlan().findingTickState(developer), DeskTickState::mixed);
    EXPECT_EQ(ticksOfPlan().totalTickedBytes(), 20);

    // No ticked part is left, so the finding itself drops out of the selection and its entry in
    // the unticked parts goes too. A leftover entry would otherwise describe parts of a finding
    // that is no longer ticked.
    plan.togglePart(QStringLiteral("b"), developer.ruleIdentifier, parts);
    EXPECT_EQ(ticksOfPlan().findingTickState(developer), DeskTickState::off);
    EXPECT_EQ(ticksOfPlan().totalTickedBytes(), 0);
    EXPECT_FALSE(ticksOfPlan().untickedParts().contains(developer.ruleIdentifier));
}

TEST(SmartScanDeskTicksTest, JunkPartsKeepTheGroupsOfNoChatApp)
{
    const QString telegram = QStringLiteral("ru.keepcoder.Telegram");
    const ScanFinding browser = finding("junk.browserCaches", 1);

    // Groups are filtered before the shape of the list is chosen. When one group survives, its
    // cleanable items are listed singly, largest first, instead of as one group part; that is why
    // the first case expects "large" (50) and "small" (5). The excluded items are the biggest
    // ones, so any that slipped through would show up at the front.
    const struct {
        const char* name;
        QList<JunkCleanupItem> items;
        QStringList ids;
    } cases[] = {
        {"three groups, one a chat app's and one with nothing cleanable: the third's items",
         {ownedJunkItem("tg", 900, "telegram", telegram),
          [] {
              JunkCleanupItem blocked = junkItem("blocked", JunkCleanupCategory::browserCaches, 800, "locked");
              // A block reason makes an item not cleanable. It is the sole item of "locked", so
              // the whole group disappears, and it does not count as a second group beside "web".
              blocked.cleanupBlockReason = QStringLiteral("In use");
              return blocked;
          }(),
          junkItem("small", JunkCleanupCategory::browserCaches, 5, "web"),
          junkItem("large", JunkCleanupCategory::browserCaches, 50, "web")},
         {"large", "small"}},
        {"only a chat app's group: no parts", {ownedJunkItem("tg", 900, "telegram", telegram)}, {}},
        {"a group without an owner takes its first cleanable item's",
         {[] {
              // Comes first in "mixed" but is blocked, so the owner is taken from the next item,
              // which belongs to the chat app. The whole group is then dropped and "web" remains
              // as the single group.
              JunkCleanupItem blocked = junkItem("blocked", JunkCleanupCategory::browserCaches, 80, "mixed");
              blocked.cleanupBlockReason = QStringLiteral("In use");
              return blocked;
          }(),
          ownedJunkItem("tg", 60, "mixed", telegram), junkItem("web", JunkCleanupCategory::browserCaches, 5, "web")},
         {"web"}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        SmartScanReport report = reportWith({browser});
        report.junk = junkResultOf(example.items);
        // The parts come from the junk result in the report; the finding's own size of 1 byte
        // plays no role. The empty selection shows that parts can be read for a finding that is
        // not ticked.
        EXPECT_EQ(idsOf(ticksOf(report, {}).insideParts(browser)), example.ids);
    }
}

TEST(SmartScanDeskTicksTest, JunkGroupPartsCarryTheirOneUrlCountAndNewestDate)
{
    // Two groups survive here, so each becomes one part, in contrast to a single group whose items
    // are listed one by one.
    QList<JunkCleanupItem> items{junkItem("one", JunkCleanupCategory::applicationCaches, 30, "alone"),
                                 junkItem("two-a", JunkCleanupCategory::applicationCaches, 20, "pair"),
                                 junkItem("two-b", JunkCleanupCategory::applicationCaches, 25, "pair")};
    items[0].fileCount = 1;
    items[0].ownerBundleIdentifier = QStringLiteral("app.editor");
    items[1].fileCount = 3;
    items[1].modificationDate = FileTimestamp{2000, 0};
    items[2].fileCount = 4;
    items[2].modificationDate = FileTimestamp{1000, 0};
    // The pair counts 20 + 5 = 25 bytes and therefore sorts after "alone" with 30. Using the full
    // size of this item would give 45 and reverse the order.
    items[2].privateBytes = 5; // the size a part counts when known
    const ScanFinding caches = finding("junk.applicationCaches", 55);
    SmartScanReport report = reportWith({caches});
    report.junk = junkResultOf(items);

    const QList<InsidePart> parts = ticksOf(report, {}).insideParts(caches);
    ASSERT_EQ(parts.size(), 2);
    // A group part is identified by its category and group name joined by a colon, not by the
    // identifier of an item in it.
    EXPECT_EQ(parts[0].id, QStringLiteral("applicationCaches:alone"));
    EXPECT_EQ(parts[0].bytes, 30);
    EXPECT_EQ(parts[0].url, items[0].url) << "one cleanable item: its url";
    EXPECT_EQ(parts[0].detail, QStringLiteral("1 item"));
    EXPECT_EQ(parts[0].icon, InsidePart::Icon::app(QStringLiteral("app.editor")));
    EXPECT_EQ(parts[1].bytes, 25);
    EXPECT_FALSE(parts[1].url.has_value()) << "two cleanable items: none";
    // The count adds up the files of the group's items, 3 + 4, rather than counting the two items
    // themselves.
    EXPECT_EQ(parts[1].detail, QStringLiteral("7 items"));
    // Neither item of the pair has been given an owner here, so there is no app to take an icon
    // from and the folder icon is used.
    EXPECT_EQ(parts[1].icon, InsidePart::Icon::folder());
    // The newest of the two dates, 2000 against 1000, stands for the group.
    EXPECT_EQ(parts[1].modified, FileTimestamp({2000, 0}).toDateTime());
}

TEST(SmartScanDeskTicksTest, PartsByTheFirstRuleThatApplies)
{
    const QString inHome = home + QStringLiteral("/Projects/site/node_modules");
    // Has the same 40 bytes as the next find, so the two test that ties keep the order they have
    // in the report. As a file rather than a folder, it gets its icon from the extension of its
    // path.
    TrashFind outside = trashFind("outside", "junk.bogus", 40);
    outside.url = QStringLiteral("/srv/builds/output.dmg");
    outside.isFolder = false;
    // Beside the home folder, not inside it, though its path starts with the same letters.
    TrashFind beside = trashFind("beside", "junk.bogus", 40);
    beside.url = QStringLiteral("/home/username/app.pkg");
    beside.isFolder = false;
    TrashFind inside = trashFind("inside", "junk.bogus", 90);
    inside.url = inHome;
    // Belongs to another rule, so it must stay out of the parts of "junk.bogus" although it sits
    // between matching finds in the list.
    TrashFind other = trashFind("other", "trash.projects", 5);

    OwnedApplicationItem support = ownedItem("support", 10);
    support.candidate.url = home + QStringLiteral("/Library/Application Support/Gone");
    OwnedApplicationItem preferences = ownedItem("prefs", 20);
    preferences.category = ApplicationDataCategory::preferences;
    preferences.candidate.url = home + QStringLiteral("/Library/Preferences/app.gone.plist");
    AppLeftoverFinding leftover;
    // A leftover finding is matched to this entry by its identifier, "leftover." followed by the
    // bundle identifier.
    leftover.bundleIdentifier = QStringLiteral("app.gone");
    leftover.items = {support, preferences};

    ScanFinding developer = finding("dev.npm", 10);
    // The fourth value is the size in bytes and the fifth the item count. The smallest is listed
    // first and two share the size 3, so the expected order needs a descending sort that is
    // stable.
    developer.breakdowns = {DeveloperCleanupBreakdown{"none", "Empty", "e", 1, 0, std::nullopt, {}},
                            DeveloperCleanupBreakdown{"one", "Single", "s", 3, 1, std::nullopt, {}},
                            DeveloperCleanupBreakdown{"tie", "Tie", "t", 3, 2, std::nullopt, {}}};
    ScanFinding bogus = finding("junk.bogus", 170);
    bogus.breakdowns = developer.breakdowns; // trash finds come first

    SmartScanReport report = reportWith({bogus, developer});
    report.trashFinds = {outside, beside, other, inside};
    report.leftovers = {leftover};
    const SmartScanDeskTicks ticks = ticksOf(report, {});

    const QList<InsidePart> trashParts = ticks.insideParts(bogus);
    // Sorted by size: 90, then the two finds of 40 in report order. None of the breakdown
    // identifiers appear, because matching trash finds take precedence and the two sources are not
    // mixed.
    ASSERT_EQ(idsOf(trashParts), (QStringList{"inside", "outside", "beside"}));
    EXPECT_EQ(trashParts[0].name, QStringLiteral("node_modules"));
    // The detail is the folder that contains the find, not the find itself, whose last path
    // component already serves as the name.
    EXPECT_EQ(trashParts[0].detail, QStringLiteral("~/Projects/site"));
    EXPECT_EQ(trashParts[0].icon, InsidePart::Icon::folder());
    EXPECT_EQ(trashParts[1].detail, QStringLiteral("/srv/builds"));
    EXPECT_EQ(trashParts[1].icon, InsidePart::Icon::file(QStringLiteral("dmg")));
    // The home prefix has to end at a path separator. A bare text comparison with "/home/user"
    // would match here too and turn this into "~name".
    EXPECT_EQ(trashParts[2].detail, QStringLiteral("/home/username"));

    // This finding is not in the report's own list of findings; its parts are looked up through
    // its identifier in the leftovers.
    const QList<InsidePart> leftoverParts = ticks.insideParts(finding("leftover.app.gone", 30));
    ASSERT_EQ(idsOf(leftoverParts), (QStringList{"prefs", "support"}));
    EXPECT_EQ(leftoverParts[0].name, QStringLiteral("app.gone.plist"));
    // Leftover parts put the data category before the containing folder, separated by a middle
    // dot.
    EXPECT_EQ(leftoverParts[0].detail, QStringLiteral("Preferences \u00B7 ~/Library/Preferences"));
    EXPECT_EQ(leftoverParts[0].icon, InsidePart::Icon::file(QStringLiteral("plist")));
    EXPECT_EQ(leftoverParts[1].icon, InsidePart::Icon::folder());
    EXPECT_EQ(leftoverParts[1].url, support.candidate.url);

    const QList<InsidePart> breakdownParts = ticks.insideParts(developer);
    EXPECT_EQ(idsOf(breakdownParts), (QStringList{"one", "tie", "none"})) << "equal sizes keep their order";
    EXPECT_EQ(breakdownParts[0].detail, QStringLiteral("1 item"));
    EXPECT_EQ(breakdownParts[1].detail, QStringLiteral("2 items"));
    EXPECT_EQ(breakdownParts[2].detail, QStringLiteral("0 items"));
    EXPECT_FALSE(breakdownParts[0].url.has_value());

    // No leftover entry carries this bundle identifier and the finding has no breakdowns, so the
    // result is an empty list.
    EXPECT_TRUE(ticks.insideParts(finding("leftover.app.unknown", 1)).isEmpty());
}

TEST(SmartScanDeskTicksTest, TheFinishedReportIsShownWithItsLowRiskFindingsTicked)
{
    const SmartScanReport report =
        reportWith({finding("junk.oldLogs", 10), finding("dev.rule", 5, CleanupRisk::moderate)});
    // Starts from a scan state instead of a report and selection. The selection then follows from
    // risk: the low-risk finding of 10 bytes is ticked, the moderate one of 5 counts in the total
    // alone.
    const SmartScanDeskTicks ticks = SmartScanDeskTicks::of(SmartScanState::scanComplete(report), home);
    EXPECT_EQ(ticks.selected(), (QSet<QString>{"junk.oldLogs"}));
    EXPECT_EQ(ticks.totalBytes(), 15);
    EXPECT_EQ(ticks.totalTickedBytes(), 10);
    // An idle state has no report, and the ticks object must still be usable, with totals of zero.
    EXPECT_EQ(SmartScanDeskTicks::of(SmartScanState::idle(), home).totalBytes(), 0);
}

TEST(SmartScanDeskTicksTest, DeskFigures)
{
    using namespace smartscan_desk;
    EXPECT_EQ(subtitle(0), QStringLiteral("Finished \u00B7 0 places on your Mac"));
    EXPECT_EQ(subtitle(1), QStringLiteral("Finished \u00B7 1 place on your Mac"));
    // Zero gives an empty text here, whereas the subtitle spells out "0 places".
    EXPECT_EQ(quickFixPhrase(0), QString());
    EXPECT_EQ(quickFixPhrase(1), QStringLiteral("1 quick fix"));
    EXPECT_EQ(quickFixPhrase(3), QStringLiteral("3 quick fixes"));
    EXPECT_EQ(notInspectedText({}), QString());
    EXPECT_EQ(notInspectedText({"A", "B"}), QStringLiteral("Not inspected: A, B"));
    EXPECT_EQ(byteText(0), QStringLiteral("Zero KB"));

    const struct {
        qint64 ticked;
        qint64 total;
        double width;
    } bars[] = {
        {0, 0, 0}, {0, 100, 0}, {1, 1'000'000'000'000, 4}, {50, 100, 250}, {200, 100, 500}, {1, 0, 500},
    };
    for (const auto& bar : bars) {
        SCOPED_TRACE(std::to_string(bar.ticked) + " of " + std::to_string(bar.total));
        EXPECT_DOUBLE_EQ(tickedCapsuleWidth(500, bar.ticked, bar.total), bar.width);
    }
}

TEST(SmartScanDeskTicksTest, FolderRowsShowTheTickedShareOrTheTotal)
{
    const ScanFinding caches = finding("junk.applicationCaches", 1'500'000'000);
    const ScanFinding logs = finding("junk.oldLogs", 500'000'000);
    const ScanFinding installer = finding("trash.installers", 700, CleanupRisk::low, AppRoute::appInstallers);
    const ScanFinding held = finding("held.app.editor", 80'000'000);
    const SmartScanReport report = reportWith({caches, logs, installer, held});
    // The own-tool finding and the open app are selected on purpose, to show that their rows do
    // not look ticked even then.
    const SmartScanDeskTicks ticks = ticksOf(report, {"junk.applicationCaches", "trash.installers", "held.app.editor"});
    const SmartScanResultFolder junk{"System Junk", "System Junk", LFFolderColor::teal, {caches, logs}};
    const SmartScanResultFolder installers{"Installers", "Installers", LFFolderColor::pink, {installer}};
    const SmartScanResultFolder openApps{"Open", "Open", LFFolderColor::blue, {held}};

    const smartscan_desk::FolderRow mixed = smartscan_desk::FolderRow::of(junk, ticks, true);
    EXPECT_EQ(mixed.tickState, DeskTickState::mixed);
    EXPECT_TRUE(mixed.isTicked);
    EXPECT_EQ(mixed.sizeText, QStringLiteral("1.5 GB"));
    // Units are decimal: 1,500,000,000 bytes read as 1.5 GB. The "of" text appears because the
    // ticked share is smaller than the total of 2 GB.
    EXPECT_EQ(mixed.ofTotalText, QStringLiteral("of 2 GB"));
    EXPECT_EQ(mixed.accessibleName, QStringLiteral("System Junk, 2 GB"));
    // The label names what the next click does, so a mixed folder still offers "Tick"; "Untick"
    // appears once the folder is fully on.
    EXPECT_EQ(mixed.checkboxLabel, QStringLiteral("Tick System Junk"));

    const smartscan_desk::FolderRow ownTool = smartscan_desk::FolderRow::of(installers, ticks, false);
    EXPECT_TRUE(ownTool.isChosenInOwnTool);
    EXPECT_FALSE(ownTool.isTicked) << "faint whatever is selected";
    // The row shows the folder's total, with no ticked share beside it.
    EXPECT_EQ(ownTool.sizeText, QStringLiteral("700 bytes"));
    EXPECT_TRUE(ownTool.ofTotalText.isEmpty());

    const smartscan_desk::FolderRow heldOnly = smartscan_desk::FolderRow::of(openApps, ticks, false);
    EXPECT_FALSE(heldOnly.isChosenInOwnTool);
    EXPECT_EQ(heldOnly.tickState, DeskTickState::off) << "a ticked open app leaves its folder's tick off";
    EXPECT_FALSE(heldOnly.isTicked);

    const smartscan_desk::FolderRow whole =
        smartscan_desk::FolderRow::of(junk, ticksOf(report, {"junk.applicationCaches", "junk.oldLogs"}), false);
    EXPECT_EQ(whole.tickState, DeskTickState::on);
    EXPECT_EQ(whole.sizeText, QStringLiteral("2 GB"));
    // Ticked and total bytes are equal, so the size stands alone.
    EXPECT_TRUE(whole.ofTotalText.isEmpty());
    EXPECT_EQ(whole.checkboxLabel, QStringLiteral("Untick System Junk"));
}

TEST(SmartScanDeskTicksTest, TheFolderListRunsRebuildsTheTuneUpRowThenYourThingsEachUnderItsCaption)
{
    using Kind = smartscan_desk::FolderRow::Kind;
    const ScanFinding caches = finding("junk.applicationCaches", 100);
    const ScanFinding installer = finding("trash.installers", 50, CleanupRisk::moderate);
    const ScanFinding builds = finding("trash.builds", 20, CleanupRisk::moderate);
    const SmartScanReport report = reportWith({caches, installer, builds});
    const SmartScanDeskTicks ticks = ticksOf(report, {"junk.applicationCaches"});
    SmartScanFolderSections sections;
    sections.rebuilds = {{"System Junk", "System Junk", LFFolderColor::teal, {caches}}};
    sections.yourThings = {{"Installers", "Installers", LFFolderColor::pink, {installer}},
                           {"Project Builds", "Project Builds", LFFolderColor::amber, {builds}}};
    // Leaves the rebuilds section empty, so its caption has to land on the tune-up row or, without
    // that, on a placeholder row.
    const SmartScanFolderSections onlyYourThings{{}, sections.yourThings};
    const QString tuneUp = SmartScanResultFolder::tuneUpFolderID();
    const QString rebuilds = QStringLiteral("Rebuilds itself");
    const QString yours = QStringLiteral("Your things");

    const struct {
        const char* name;
        SmartScanFolderSections sections;
        bool showsTuneUpRow;
        QList<Kind> kinds;
        QStringList ids;
        // A caption belongs to the first row of its section, and the rows after it carry an empty
        // one. The rebuilds caption is present in every case, while an empty "your things" section
        // adds neither row nor caption, as the last case shows.
        QStringList captions;
    } cases[] = {
        {"every part",
         sections,
         true,
         {Kind::folder, Kind::tuneUp, Kind::folder, Kind::folder},
         {"System Junk", tuneUp, "Installers", "Project Builds"},
         {rebuilds, "", yours, ""}},
        {"no tune-up",
         sections,
         false,
         {Kind::folder, Kind::folder, Kind::folder},
         {"System Junk", "Installers", "Project Builds"},
         {rebuilds, yours, ""}},
        {"only the tune-up rebuilds",
         onlyYourThings,
         true,
         {Kind::tuneUp, Kind::folder, Kind::folder},
         {tuneUp, "Installers", "Project Builds"},
         {rebuilds, yours, ""}},
        {"nothing rebuilds",
         onlyYourThings,
         false,
         {Kind::emptySection, Kind::folder, Kind::folder},
         {"", "Installers", "Project Builds"},
         {rebuilds, yours, ""}},
        {"nothing found", {}, false, {Kind::emptySection}, {""}, {rebuilds}},
    };
    for (const auto& list : cases) {
        SCOPED_TRACE(list.name);
        const QList<smartscan_desk::FolderRow> rows =
            smartscan_desk::folderListRows(list.sections, ticks, QStringLiteral("Installers"), list.showsTuneUpRow);
        QList<Kind> kinds;
        QStringList ids;
        QStringList captions;
        // As many distinct keys as rows means none collide, even where a row such as the
        // empty-section placeholder has an empty identifier.
        QSet<QString> keys;
        for (const smartscan_desk::FolderRow& row : rows) {
            kinds.append(row.kind);
            ids.append(row.id);
            captions.append(row.caption);
            keys.insert(smartscan_desk::FolderRow::keyOf(row));
            EXPECT_EQ(row.isFocused, row.id == QStringLiteral("Installers"));
            EXPECT_EQ(row.isYourThing,
                      row.id == QStringLiteral("Installers") || row.id == QStringLiteral("Project Builds"));
        }
        EXPECT_EQ(kinds, list.kinds);
        EXPECT_EQ(ids, list.ids);
        EXPECT_EQ(captions, list.captions);
        EXPECT_EQ(keys.size(), rows.size()) << "every row has its own key";
    }
    // With no focused folder given the list still builds, and its first row takes its state from
    // the selection: the folder's one finding is ticked, so it is on.
    EXPECT_EQ(smartscan_desk::folderListRows(sections, ticks, std::nullopt, false).constFirst().tickState,
              DeskTickState::on);
}

// The desk keeps an opened finding's parts between draws; a report changed on a copy, another
// finding or another home must never show the parts of before.
TEST(SmartScanDeskTicksTest, KeptPartsAreReadAgainWhenWhatTheyAreReadFromChanges)
{
    const QString rule = QStringLiteral("trash.projects");
    const ScanFinding builds = finding(rule, 30);
    AppLeftoverFinding leftover;
    leftover.bundleIdentifier = QStringLiteral("app.gone");
    leftover.items = {ownedItem("support", 10)};
    SmartScanReport report = reportWith({builds, finding("junk.oldLogs", 3)});
    report.junk = junkResultOf({junkItem("log-a", JunkCleanupCategory::oldLogs, 2, "a"),
                                junkItem("log-b", JunkCleanupCategory::oldLogs, 1, "a")});
    report.trashFinds = {trashFind("one/build", rule, 20), trashFind("two/build", rule, 10)};
    report.leftovers = {leftover};

    // One memo serves every check below, so each lookup meets whatever the previous one left
    // behind. Separate memos would start empty and could not return stale parts.
    InsidePartsMemo memo;
    const SmartScanDeskTicks ticks = ticksOf(report, {rule});
    const QList<InsidePart> kept = memo.parts(ticks, builds);
    // Qt lists share their storage when copied, so this proves the kept list itself came back. A
    // list read again could have equal contents but would not share storage with it.
    EXPECT_TRUE(memo.parts(ticksOf(report, {}), builds).isSharedWith(kept)) << "ticks leave the parts as they were";
    EXPECT_EQ(memo.partBytes(ticks, builds), (PartBytes{{"one/build", 20}, {"two/build", 10}}));

    // Changing a copy leaves the first report as it was, so both versions can be used against the
    // same memo.
    SmartScanReport fewerFinds = report;
    fewerFinds.trashFinds.removeFirst();
    SmartScanReport fewerItems = report;
    fewerItems.junk = junkResultOf({junkItem("log-a", JunkCleanupCategory::oldLogs, 2, "a")});
    SmartScanReport noJunk = report;
    noJunk.junk.reset();
    SmartScanReport otherLeftovers = report;
    otherLeftovers.leftovers.first().items.append(ownedItem("caches", 5));
    // The order of the rows matters, because neighbours often differ in a single input. The
    // "another home" row repeats the report and the finding of the row before it, so the home path
    // alone must cause the new reading: the same folder is no longer below home and is shown in
    // full.
    const struct {
        const char* name;
        SmartScanDeskTicks ticks;
        ScanFinding finding;
        QStringList ids;
        QString firstDetail;
    } cases[] = {
        {"a trash find gone", ticksOf(fewerFinds, {}), builds, {"two/build"}, QStringLiteral("~/two")},
        {"another finding",
         ticks,
         finding("leftover.app.gone", 10),
         {"support"},
         QStringLiteral("Application Support \u00B7 ~/Library/Application Support")},
        {"a leftover item more",
         ticksOf(otherLeftovers, {}),
         finding("leftover.app.gone", 15),
         {"support", "caches"},
         QStringLiteral("Application Support \u00B7 ~/Library/Application Support")},
        {"another home",
         SmartScanDeskTicks(otherLeftovers, {}, {}, QStringLiteral("/elsewhere")),
         finding("leftover.app.gone", 15),
         {"support", "caches"},
         QStringLiteral("Application Support \u00B7 /home/user/Library/Application Support")},
        {"the junk items of the category",
         ticks,
         finding("junk.oldLogs", 3),
         {"log-a", "log-b"},
         QStringLiteral("/home/user/Library/Caches/a/log-a")},
        {"a junk item gone",
         ticksOf(fewerItems, {}),
         finding("junk.oldLogs", 3),
         {"log-a"},
         QStringLiteral("/home/user/Library/Caches/a/log-a")},
        {"no junk result", ticksOf(noJunk, {}), finding("junk.oldLogs", 3), {}, QString()},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const QList<InsidePart> parts = memo.parts(example.ticks, example.finding);
        EXPECT_EQ(idsOf(parts), example.ids);
        // An empty list has no first element to read, so the case without a junk result compares
        // an empty text instead.
        EXPECT_EQ(parts.isEmpty() ? QString() : parts.first().detail, example.firstDetail);
        // The sizes asked from the memo must match the parts it has just returned, so the two
        // lookups cannot drift apart after a change.
        EXPECT_EQ(memo.partBytes(example.ticks, example.finding), SmartScanDeskTicks::partBytes(parts));
    }
}

} // namespace
