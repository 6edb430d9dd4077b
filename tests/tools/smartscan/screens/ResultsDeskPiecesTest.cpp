/*
 * Checks the pieces that turn findings, parts, checkups and fixes into what the results desk
 * shows: list order, ticks, sentences, section headers, pills and button titles. Most tests pass
 * plain values to a function and compare its whole answer, with a table of cases and a trace that
 * names the failing one. The tune-up tests at the end differ: they build a model over a fake
 * helper, change its ticks in place and read the row states back, so the order of their steps
 * counts.
 */
#include "../SmartScanFixtures.h"
#include "support/FakeMaintenanceHelperManager.h"
#include "tools/junk/JunkCleanupCategory.h"
#include "tools/scanning/ScanFinding.h"
#include "tools/smartscan/SelectionIdentifier.h"
#include "tools/smartscan/SmartScanCheckups.h"
#include "tools/smartscan/screens/CheckupPills.h"
#include "tools/smartscan/screens/DeskCleanBar.h"
#include "tools/smartscan/screens/DeskTuneUp.h"
#include "tools/smartscan/screens/FindingPanelTexts.h"
#include "tools/smartscan/screens/FolderPaneRows.h"
#include "tools/smartscan/screens/InsideList.h"
#include "tools/smartscan/screens/SmartScanResultFolder.h"

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;
using smartscan_fixtures::finding;

namespace {

// The name doubles as the id, so two parts with the same name also share an id; tests that need to
// tell them apart use the detail.
InsidePart part(const QString& name, qint64 bytes, const QString& detail = {},
                std::optional<QDateTime> modified = std::nullopt)
{
    InsidePart made;
    made.id = name;
    made.name = name;
    made.detail = detail;
    made.bytes = bytes;
    made.modified = modified;
    return made;
}

// Keeps the order of the list, so one comparison checks both which parts are shown and how they
// are sorted.
QStringList namesOf(const QList<InsidePart>& parts)
{
    QStringList names;
    for (const InsidePart& shown : parts)
        names.append(shown.name);
    return names;
}

// Fixed and in UTC, so neither the clock nor the time zone of the test machine can change an age
// order.
const QDateTime day = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);

} // namespace

// A query is trimmed first, then looked up in name and detail without regard to capitals but with
// regard to accents. One that trims to nothing counts as no search: every part is shown and there
// is no "no match" notice.
TEST(InsideListTest, SearchTrimsSpacesAndTabsButNotLineBreaks)
{
    // Already sorted by size, 30, 20, 10, so with the biggest-first order the expected names
    // simply follow this list.
    const QList<InsidePart> parts{part(QStringLiteral("Cache"), 30, QStringLiteral("~/Library/Caches")),
                                  part(QStringLiteral("Logs"), 20, QStringLiteral("~/Library/LOGS")),
                                  part(QStringLiteral("caf\u00E9 notes"), 10, QStringLiteral("Documents"))};
    struct Case {
        const char* name;
        QString query;
        QStringList shown;
        bool noMatch;
        QString trimmed;
    };
    const Case cases[] = {
        {"spaces of every kind only",
         QStringLiteral(" \t\u00A0\u2003\u3000 "),
         {"Cache", "Logs", "caf\u00E9 notes"},
         false,
         {}},
        {"one word with spaces around, other capitals",
         QStringLiteral("  cACHE\t"),
         {"Cache"},
         false,
         QStringLiteral("cACHE")},
        {"detail in capitals", QStringLiteral("logs"), {"Logs"}, false, QStringLiteral("logs")},
        {"an accent must match", QStringLiteral("cafe"), {}, true, QStringLiteral("cafe")},
        {"an accented letter never matches a plain one",
         QStringLiteral("\u00E9"),
         {"caf\u00E9 notes"},
         false,
         QStringLiteral("\u00E9")},
        {"line breaks stay", QStringLiteral("\nCache"), {}, true, QStringLiteral("\nCache")},
        {"nothing matches", QStringLiteral(" zebra "), {}, true, QStringLiteral("zebra")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const InsideListing listing = insideListing(parts, test.query, InsideOrder::biggest);
        EXPECT_EQ(namesOf(listing.shown), test.shown);
        EXPECT_EQ(listing.showsNoMatch, test.noMatch);
        // The listing hands back the trimmed query with its capitals untouched: "  cACHE" and a
        // tab becomes "cACHE".
        EXPECT_EQ(listing.query, test.trimmed);
    }
    // "Logs" drops out because neither its name nor its detail holds an e. The third part stays
    // for the plain e in "notes", not for its accented one.
    EXPECT_EQ(namesOf(insideListing(parts, QStringLiteral("e"), InsideOrder::biggest).shown),
              (QStringList{"Cache", "caf\u00E9 notes"}))
        << "a plain e matches only plain e's";
}

// Whether dates are on offer must not depend on the search, or a choice of order could vanish
// while someone types.
TEST(InsideListTest, DatesAreOfferedFromEveryPartNotTheFilteredOnes)
{
    // One dated part out of two is enough for partsCarryDates.
    const QList<InsidePart> dated{part(QStringLiteral("a"), 2, {}, day), part(QStringLiteral("b"), 1)};
    const InsideListing nothingLeft = insideListing(dated, QStringLiteral("zzz"), InsideOrder::oldest);
    EXPECT_TRUE(nothingLeft.shown.isEmpty());
    EXPECT_TRUE(nothingLeft.showsNoMatch);
    EXPECT_TRUE(nothingLeft.partsCarryDates);

    const QList<InsidePart> undated{part(QStringLiteral("a"), 2), part(QStringLiteral("b"), 1)};
    EXPECT_FALSE(insideListing(undated, {}, InsideOrder::biggest).partsCarryDates);
}

TEST(InsideListTest, OrdersAreStable)
{
    // Built biggest first, with two parts of the same name, two names that differ only in
    // capitals, and three parts without a date.
    const QList<InsidePart> parts{
        part(QStringLiteral("file10"), 60, QStringLiteral("first file10")),
        part(QStringLiteral("Undated"), 50),
        part(QStringLiteral("file2"), 40, {}, day.addDays(5)),
        part(QStringLiteral("FILE2"), 30, {}, day),
        part(QStringLiteral("file10"), 20, QStringLiteral("second file10"), day.addDays(1)),
        part(QStringLiteral("alpha"), 10),
    };
    // Numbers inside names compare by value, so file2 comes before file10, and capitals don't
    // split the list. FILE2 precedes file2 although it was built later, so these two are not
    // treated as equal names.
    const InsideListing byName = insideListing(parts, {}, InsideOrder::name);
    EXPECT_EQ(namesOf(byName.shown), (QStringList{"alpha", "FILE2", "file2", "file10", "file10", "Undated"}));
    // Index 3 is the first of the two file10 entries. The names can't tell them apart, so the
    // detail shows which one came first.
    EXPECT_EQ(byName.shown[3].detail, QStringLiteral("first file10")) << "equal names keep their built order";

    // Dated parts come first by age: day, day + 1, day + 5. Those without a date follow in the
    // order they were built.
    const InsideListing byAge = insideListing(parts, {}, InsideOrder::oldest);
    EXPECT_EQ(namesOf(byAge.shown), (QStringList{"FILE2", "file10", "file2", "file10", "Undated", "alpha"}));

    // The input is already in descending size, so the whole list must come back unchanged, every
    // compared field included.
    EXPECT_EQ(insideListing(parts, {}, InsideOrder::biggest).shown, parts);
}

TEST(InsideListTest, ListsAtMostTwoHundredPartsAndSumsTheRest)
{
    // Counts on both sides of the limit: 199 and 200 hide nothing, 201 hides one part and 450
    // hides 250.
    for (const qsizetype count : {qsizetype(199), qsizetype(200), qsizetype(201), qsizetype(450)}) {
        SCOPED_TRACE(count);
        QList<InsidePart> parts;
        // Sizes fall by one from 1000, so the parts past the limit are the smallest. With 201
        // parts the hidden one has 800 bytes.
        for (qsizetype index = 0; index < count; ++index)
            parts.append(part(QStringLiteral("part %1").arg(index), 1000 - index));
        const InsideListing listing = insideListing(parts, {}, InsideOrder::biggest);
        // The lower bound of 0 matters for 199, where the difference is -1.
        const qsizetype hidden = std::max<qsizetype>(0, count - 200);
        EXPECT_EQ(listing.shown.size(), count - hidden);
        EXPECT_EQ(listing.hiddenCount, hidden);
        qint64 hiddenBytes = 0;
        // Sums the tail straight from the input. It doesn't run for 200 parts or fewer, which
        // leaves the expected sum at 0.
        for (qsizetype index = 200; index < count; ++index)
            hiddenBytes += parts[index].bytes;
        EXPECT_EQ(listing.hiddenBytes, hiddenBytes);
    }
}

// Two things decide: the kind of finding, told by its identifier, and at least two parts. With a
// single part its tick would only repeat the finding's own.
TEST(InsideListTest, TicksPerPartOnlyForJunkTrashAndLeftoversOfTwoOrMore)
{
    struct Case {
        const char* identifier;
        qsizetype parts;
        bool perPart;
    };
    const QString junk = junkSelectionIdentifier(JunkCleanupCategory::applicationCaches);
    // "junk.bogus" has the junk prefix but is refused, so the prefix alone is not enough; the
    // identifiers made from a real category are checked below the table.
    const Case cases[] = {
        {"leftover.com.example.Gone", 3, true},   {"trash.installers", 2, true},
        {"trash.installers", 1, false},           {"junk.bogus", 3, false},
        {"developer.xcodeDerivedData", 3, false}, {"held.com.example.Editor", 3, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.identifier);
        EXPECT_EQ(insidePartTicksApply(QString::fromLatin1(test.identifier), test.parts), test.perPart);
    }
    // The limit itself: two parts get their own ticks, one doesn't.
    EXPECT_TRUE(insidePartTicksApply(junk, 2));
    EXPECT_FALSE(insidePartTicksApply(junk, 1));
}

// A part is on when its finding is ticked and the part is not listed as unticked under that
// finding. Parts are thus on by default, and only the exceptions are stored.
TEST(InsideListTest, PartTicksFollowTheFindingAndItsUntickedParts)
{
    const QString rule = QStringLiteral("leftover.com.example.Gone");
    // Maps a finding to its unticked parts, and each of those to its bytes.
    const QHash<QString, QHash<QString, qint64>> unticked{{rule, {{QStringLiteral("b"), 5}}}};
    EXPECT_TRUE(insidePartIsTicked(QStringLiteral("a"), rule, {rule}, unticked));
    EXPECT_FALSE(insidePartIsTicked(QStringLiteral("b"), rule, {rule}, unticked));
    // The same part as above, now without the exception, is on again.
    EXPECT_TRUE(insidePartIsTicked(QStringLiteral("b"), rule, {rule}, {}));
    // Here the set of ticked findings is empty, which turns parts off even though none is listed
    // as unticked.
    for (const char* id : {"a", "b", "c"})
        EXPECT_FALSE(insidePartIsTicked(QString::fromLatin1(id), rule, {}, {}))
            << "an unticked finding shows every part off";
}

// The two texts are joined by one space, with a full stop added only where the first lacks it. An
// empty half adds neither stop nor space, and two empty halves give an empty text.
TEST(FindingPanelTextsTest, ExplanationJoinsWithOneFullStop)
{
    struct Case {
        const char* name;
        QString explanation;
        QString effect;
        QString text;
    };
    const Case cases[] = {
        {"explanation ends in a full stop", QStringLiteral("Old builds."), QStringLiteral("They come back."),
         QStringLiteral("Old builds. They come back.")},
        {"no full stop", QStringLiteral("Old builds"), QStringLiteral("They come back."),
         QStringLiteral("Old builds. They come back.")},
        {"only the effect", {}, QStringLiteral("They come back."), QStringLiteral("They come back.")},
        {"only the explanation", QStringLiteral("Old builds."), {}, QStringLiteral("Old builds.")},
        {"both empty", {}, {}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Not a junk finding, so its own two texts are used; the junk case after the loop behaves
        // differently.
        ScanFinding made = finding(QStringLiteral("trash.builds"), 100);
        made.explanation = test.explanation;
        made.possibleEffect = test.effect;
        EXPECT_EQ(findingPanelExplanation(made), test.text);
    }

    // For a junk category the texts the finding carries are ignored, and the category's own
    // explanation and effect are shown instead.
    ScanFinding junk = finding(junkSelectionIdentifier(JunkCleanupCategory::applicationCaches), 100);
    junk.explanation = QStringLiteral("Whatever the scan said.");
    junk.possibleEffect = QStringLiteral("Something else.");
    EXPECT_EQ(findingPanelExplanation(junk),
              explanation(JunkCleanupCategory::applicationCaches) + u' '
                  + possibleEffect(JunkCleanupCategory::applicationCaches));
}

// The closing sentence follows the ticks. Where parts have their own, it invites unticking; where
// several parts share one tick, it says so; a junk finding with one part or none gets the note
// passed in.
TEST(FindingPanelTextsTest, ClosingSentenceAndItsDot)
{
    const QString note = QStringLiteral("Made again when they\u2019re needed.");
    const QString junk = junkSelectionIdentifier(JunkCleanupCategory::applicationCaches);
    struct Case {
        QString identifier;
        qsizetype parts;
        QString text;
    };
    const Case cases[] = {
        {QStringLiteral("developer.xcodeDerivedData"), 3, QStringLiteral("One tick covers everything listed here.")},
        {junk, 1, note},
        {junk, 0, note},
        {junk, 3, QStringLiteral("Untick anything you want to keep; the rest is cleaned.")},
        {QStringLiteral("leftover.com.example.Gone"), 2,
         QStringLiteral("Untick anything you want to keep; the rest is cleaned.")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.identifier.toStdString() + " " + std::to_string(test.parts));
        EXPECT_EQ(findingPanelClosingText(finding(test.identifier, 100), test.parts, note), test.text);
    }

    const ScanFinding low = finding(QStringLiteral("trash.builds"), 100);
    // The route marks a finding that is handled in its own tool; the ones built without a route
    // count as cleaned here.
    const ScanFinding moderateOwnTool =
        finding(QStringLiteral("trash.installers"), 10, CleanupRisk::moderate, AppRoute::appInstallers);
    const ScanFinding moderate = finding(QStringLiteral("trash.tools"), 10, CleanupRisk::moderate);
    // Green needs the flag to be true, some finding that is cleaned here and some finding of low
    // risk. The same low-risk finding therefore loses the green as soon as the flag is false.
    EXPECT_TRUE(findingPanelNoteIsGreen({low}, true));
    EXPECT_FALSE(findingPanelNoteIsGreen({low}, false));
    EXPECT_TRUE(
        findingPanelNoteIsGreen({moderate, finding(QStringLiteral("a"), 1, CleanupRisk::low, AppRoute::tuneUp)}, true))
        << "the finding cleaned here and the low-risk one need not be the same";
    // One finding is cleaned here, but both are of moderate risk, so the low-risk condition fails.
    EXPECT_FALSE(findingPanelNoteIsGreen({moderateOwnTool, moderate}, true));
}

// The rows come as ordinary findings first, then the open apps, then the chat apps, each group in
// the order of the input.
TEST(FolderPaneRowsTest, SectionsGatherOpenAppsAndChatApps)
{
    // Entries point back by position, so the order of this list matters. Finding 0 is held as well
    // as a chat app, which tests which of the two sections wins.
    const QList<ScanFinding> findings{
        finding(QStringLiteral("held.ru.keepcoder.Telegram"), 700, CleanupRisk::moderate),
        finding(junkSelectionIdentifier(JunkCleanupCategory::applicationCaches), 600),
        finding(QStringLiteral("held.com.example.Editor"), 500, CleanupRisk::moderate),
        finding(QStringLiteral("chatapp.com.tinyspeck.slackmacgap"), 400),
        finding(QStringLiteral("chat.telegram.old"), 300),
        finding(QStringLiteral("held.com.example.Player"), 200),
        finding(QStringLiteral("developer.npm"), 100),
    };
    const QList<FolderPaneEntry> entries = folderPaneEntries(findings);
    // A header carries its section and sum with index -1; a finding's row carries only its index.
    // The open apps are findings 2 and 5, 500 + 200 = 700. The chat apps are 0, 3 and 4, 700 + 400
    // + 300 = 1400, so finding 0 goes here and not to the open apps.
    const QList<FolderPaneEntry> expected{
        {std::nullopt, 0, 1}, {std::nullopt, 0, 6}, {FolderFindingSection::openNow, 700, -1},
        {std::nullopt, 0, 2}, {std::nullopt, 0, 5}, {FolderFindingSection::chatApps, 1400, -1},
        {std::nullopt, 0, 0}, {std::nullopt, 0, 3}, {std::nullopt, 0, 4},
    };
    EXPECT_EQ(entries, expected);

    // The indexes count within the list passed in: the former findings 1 and 6 are now 0 and 1.
    EXPECT_EQ(folderPaneEntries({findings[1], findings[6]}),
              (QList<FolderPaneEntry>{{std::nullopt, 0, 0}, {std::nullopt, 0, 1}}))
        << "only ordinary findings: no header";
    // A section gets its header even for a single finding and with no ordinary rows above it.
    EXPECT_EQ(folderPaneEntries({findings[2]}),
              (QList<FolderPaneEntry>{{FolderFindingSection::openNow, 500, -1}, {std::nullopt, 0, 0}}));
    EXPECT_TRUE(folderPaneEntries({}).isEmpty());
}

// For held and chatapp findings the owner is what follows the prefix. The recent chat finding has
// no bundle identifier in its own, so its owner is a set one, and other findings have none.
TEST(FolderPaneRowsTest, IconOwners)
{
    struct Case {
        const char* identifier;
        std::optional<QString> owner;
    };
    const Case cases[] = {
        {"held.com.example.Editor", QStringLiteral("com.example.Editor")},
        {"held.ru.keepcoder.Telegram", QStringLiteral("ru.keepcoder.Telegram")},
        {"chatapp.com.hnc.Discord", QStringLiteral("com.hnc.Discord")},
        {"chat.telegram.recent", QStringLiteral("ru.keepcoder.Telegram")},
        {"chat.telegram.older", std::nullopt},
        {"junk.applicationCaches", std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.identifier);
        EXPECT_EQ(findingIconOwner(finding(QString::fromLatin1(test.identifier), 100)), test.owner);
    }
}

// Low risk alone doesn't make the dot green: a folder whose only finding is handled in its own
// tool stays without it, and so does an empty folder.
TEST(FolderPaneRowsTest, TheFootnoteDotIsGreenForALowRiskFolderCleanedHere)
{
    const ScanFinding ownTool =
        finding(QStringLiteral("trash.installers"), 10, CleanupRisk::low, AppRoute::appInstallers);
    const ScanFinding low = finding(QStringLiteral("junk.logs"), 100);
    const ScanFinding moderate = finding(QStringLiteral("trash.tools"), 10, CleanupRisk::moderate);
    // Only the findings are filled in, so the answer can't come from the folder's other fields.
    const auto folder = [](QList<ScanFinding> findings) {
        SmartScanResultFolder made;
        made.findings = std::move(findings);
        return made;
    };
    EXPECT_FALSE(folderFootnoteIsGreen(folder({ownTool})))
        << "a low-risk finding chosen in its own tool takes the accent";
    // Adding one low-risk finding that is cleaned here is enough, even beside one with its own
    // tool.
    EXPECT_TRUE(folderFootnoteIsGreen(folder({ownTool, low})));
    EXPECT_FALSE(folderFootnoteIsGreen(folder({moderate})));
    EXPECT_FALSE(folderFootnoteIsGreen(folder({})));
}

// Ticked bytes decide first: with them the button cleans, and fixes merely add the tune-up to its
// title. Without bytes any fixes make it run those, and with neither there is no action.
TEST(DeskCleanBarTest, SummaryAndButton)
{
    struct Case {
        const char* name;
        qint64 ticked;
        qsizetype placesTicked;
        qsizetype places;
        qsizetype fixes;
        // The text after the byte count, hence the leading space; the count itself is in
        // tickedBytes.
        QString summaryRest;
        QString button;
        DeskCleanBar::Action action;
    };
    // "fix" changes with its number, while "places" stays plural even for 1 of 1. The fixes part
    // is left out of the summary when there are none.
    const Case cases[] = {
        {"nothing", 0, 0, 4, 0, QStringLiteral(" selected \u00B7 0 of 4 places"), QStringLiteral("Nothing selected"),
         DeskCleanBar::Action::none},
        {"only two fixes", 0, 0, 4, 2, QStringLiteral(" selected \u00B7 0 of 4 places \u00B7 2 fixes"),
         QStringLiteral("Run 2 fixes"), DeskCleanBar::Action::runFixes},
        {"only one fix", 0, 0, 4, 1, QStringLiteral(" selected \u00B7 0 of 4 places \u00B7 1 fix"),
         QStringLiteral("Run 1 fix"), DeskCleanBar::Action::runFixes},
        {"files and one fix", 2'000'000, 1, 1, 1, QStringLiteral(" selected \u00B7 1 of 1 places \u00B7 1 fix"),
         QStringLiteral("Clean 2 MB & tune up"), DeskCleanBar::Action::clean},
        {"files only", 1, 1, 3, 0, QStringLiteral(" selected \u00B7 1 of 3 places"), QStringLiteral("Clean 1 byte"),
         DeskCleanBar::Action::clean},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const DeskCleanBar bar = DeskCleanBar::of(test.ticked, test.placesTicked, test.places, test.fixes);
        EXPECT_EQ(bar.summaryRest, test.summaryRest);
        EXPECT_EQ(bar.buttonTitle, test.button);
        EXPECT_EQ(bar.action, test.action);
    }
    EXPECT_EQ(DeskCleanBar::of(0, 0, 0, 0).tickedBytes, QStringLiteral("Zero KB")) << "as every byte count reads";
}

// All health issues share one pill, which names the first and counts the others, so three issues
// read as the first "+ 2 more". A single app update is named; several are only counted.
TEST(CheckupPillsTest, PillsNameTheFirstIssueAndCountApps)
{
    struct Case {
        const char* name;
        SmartScanCheckups checkups;
        QList<CheckupPill> pills;
    };
    // Shared by two cases, which must give the same pill whether the update check has not run or
    // has found nothing.
    const CheckupPill firewall{CheckupPill::Kind::health, QStringLiteral("checkmark.shield"),
                               QStringLiteral("Firewall is off"), AppRoute::macHealth};
    const Case cases[] = {
        {"nothing", {}, {}},
        {"one issue, update check not run", {{QStringLiteral("Firewall is off")}, std::nullopt}, {firewall}},
        {"one issue, no updates", {{QStringLiteral("Firewall is off")}, QStringList{}}, {firewall}},
        {"three issues",
         {{QStringLiteral("Firewall is off"), QStringLiteral("FileVault is off"), QStringLiteral("No password")},
          std::nullopt},
         {{CheckupPill::Kind::health, QStringLiteral("checkmark.shield"), QStringLiteral("Firewall is off + 2 more"),
           AppRoute::macHealth}}},
        {"one app",
         {{}, QStringList{QStringLiteral("Vellum")}},
         {{CheckupPill::Kind::updates, QStringLiteral("arrow.triangle.2.circlepath"),
           QStringLiteral("Vellum has an update"), AppRoute::appUpdater}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(checkupPills(test.checkups), test.pills);
    }
    QStringList twelve;
    // Twelve names, so the text must switch from naming an app to the count.
    for (int index = 0; index < 12; ++index)
        twelve.append(QStringLiteral("App %1").arg(index));
    const QList<CheckupPill> both = checkupPills({{QStringLiteral("Firewall is off")}, twelve});
    // Stops here if a pill is missing, since the lines below index both. The health pill comes
    // before the updates one.
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[0].route, AppRoute::macHealth);
    EXPECT_EQ(both[1].text, QStringLiteral("12 app updates"));
    EXPECT_EQ(both[1].route, AppRoute::appUpdater);
}

namespace {

// Everything the model would read from the Mac is replaced: the helper's status is given and the
// memory reading is fixed. The phase can be set directly, so a running state needs no real run.
std::unique_ptr<TuneUpModel> tuneUpModel(MaintenanceHelperStatus helper,
                                         TuneUpModel::Phase phase = TuneUpModel::Phase::start)
{
    TuneUpModel::Environment environment;
    environment.helperManager = std::make_shared<test::FakeMaintenanceHelperManager>(helper);
    environment.readMemory = [] { return TuneUpMemoryReading{MemoryPressureLevel::normal, std::nullopt}; };
    return std::make_unique<TuneUpModel>(std::move(environment), phase);
}

// Compares before it toggles, because toggling a group that is already right would undo it. This
// makes the helper independent of the ticks a new model starts with.
void tickOnly(TuneUpModel& model, const QList<TuneUpGroup>& groups)
{
    for (const TuneUpGroup group : allTuneUpGroups()) {
        const bool wanted = groups.contains(group);
        const bool on = model.tickState(group) == TuneUpModel::TickState::on;
        // A group that can't be ticked stays off after this call; the password test below relies
        // on that when the helper is not enabled.
        if (wanted != on)
            model.toggleGroup(group);
    }
}

} // namespace

// The row's state looks only at the quick fixes, but switching it acts on the glitches group too.
// The steps build on each other: glitches alone, row on, row off, opening alone.
TEST(DeskTuneUpTest, RowTicksGlitchesAndOpeningWhileCountingQuickFixes)
{
    const std::unique_ptr<TuneUpModel> model = tuneUpModel(MaintenanceHelperStatus::notFound);
    tickOnly(*model, {TuneUpGroup::glitches});
    // Shows that the five glitch fixes really are ticked. Without this, the zero and the off state
    // below could just mean that nothing was ticked.
    ASSERT_EQ(model->runnableTicked().size(), 5);
    EXPECT_EQ(model->smartScanFixes().size(), 0);
    EXPECT_EQ(deskTuneUpRowState(*model), TuneUpModel::TickState::off);

    // Switching on adds the two quick fixes of the opening group, which turns the row from off to
    // on.
    toggleDeskTuneUpRow(*model);
    EXPECT_EQ(model->smartScanFixes().size(), 2);
    EXPECT_EQ(deskTuneUpRowState(*model), TuneUpModel::TickState::on);

    toggleDeskTuneUpRow(*model);
    EXPECT_TRUE(model->runnableTicked().isEmpty()) << "a row that is on unticks both groups";
    EXPECT_EQ(deskTuneUpRowState(*model), TuneUpModel::TickState::off);

    // All ticks are gone by now, so this leaves the opening group on without the glitches, and the
    // row shows the state between on and off.
    tickOnly(*model, {TuneUpGroup::opening});
    EXPECT_EQ(deskTuneUpRowState(*model), TuneUpModel::TickState::mixed);
}

TEST(DeskTuneUpTest, RowChangesNothingWhileARunGoesOn)
{
    // Starts in the running phase, with the helper enabled so that a missing helper can't be the
    // reason nothing changes.
    const std::unique_ptr<TuneUpModel> model =
        tuneUpModel(MaintenanceHelperStatus::enabled, TuneUpModel::Phase::running);
    // A copy taken before the call, so the comparison is with the old ticks and not with the live
    // set.
    const QSet<TuneUpFix> before = model->ticked();
    toggleDeskTuneUpRow(*model);
    EXPECT_EQ(model->ticked(), before);
}

// Both cases ask for the same ticks and differ only in the helper's status, so any difference in
// the password row comes from the helper.
TEST(DeskTuneUpTest, PasswordGroupWaitsForTheHelper)
{
    struct Case {
        const char* name;
        MaintenanceHelperStatus helper;
        QString passwordSubtitle;
        bool passwordAvailable;
        TuneUpModel::TickState passwordState;
        TuneUpModel::TickState openingState;
    };
    const Case cases[] = {
        {"helper not enabled", MaintenanceHelperStatus::requiresApproval,
         QStringLiteral("Turn on Corvane\u2019s helper on the Tune-up page to use these"), false,
         TuneUpModel::TickState::off, TuneUpModel::TickState::on},
        {"helper enabled", MaintenanceHelperStatus::enabled,
         QStringLiteral("Spotlight index, DNS cache, Time Machine snapshots"), true, TuneUpModel::TickState::on,
         TuneUpModel::TickState::on},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::unique_ptr<TuneUpModel> model = tuneUpModel(test.helper);
        // Tick everything that lets itself be ticked; the password fixes stay as they are
        // without the helper.
        tickOnly(*model, {TuneUpGroup::opening, TuneUpGroup::password});
        // The rows come in a fixed order, opening first and password second, and both are listed
        // even if one can't be used.
        const QList<DeskTuneUpGroupRow> rows = deskTuneUpGroupRows(*model);
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0].title, QStringLiteral("Opening things"));
        EXPECT_EQ(rows[0].subtitle, QStringLiteral("\u201COpen With\u201D list, Quick Look previews"));
        EXPECT_TRUE(rows[0].isAvailable);
        // The opening group doesn't depend on the helper: it is available and ticked in both
        // cases.
        EXPECT_EQ(rows[0].fixCount, QStringLiteral("2 fixes"));
        EXPECT_EQ(rows[0].state, test.openingState);
        EXPECT_EQ(rows[1].title, QStringLiteral("Needs your password"));
        // Without the helper the subtitle tells how to turn it on in place of listing the fixes.
        EXPECT_EQ(rows[1].subtitle, test.passwordSubtitle);
        EXPECT_EQ(rows[1].isAvailable, test.passwordAvailable);
        // The count stays at three in both cases; it tells what the group holds, not what can run
        // now.
        EXPECT_EQ(rows[1].fixCount, QStringLiteral("3 fixes"));
        EXPECT_EQ(rows[1].state, test.passwordState);
    }
}
