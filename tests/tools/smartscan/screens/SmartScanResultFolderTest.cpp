/*
 * Checks how scan findings become result folders and what each folder says about itself.
 * SmartScanResultFolder::folders groups findings by category, sorts and colours the folders;
 * SmartScanFolderSections then splits them into Rebuilds and the user's own things and picks the
 * focused one. Summaries, explanations and clean notes are derived from a folder's title and
 * findings, so those tests build folders directly and skip the grouping. The tables run each case
 * under its name, which a failure then prints.
 */
#include "tools/smartscan/screens/SmartScanResultFolder.h"

#include "tools/smartscan/SmartScanFixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::smartscan_fixtures;

namespace {

// The name is used as id and display name alike, so a summary in the tables can be read straight
// from the names given here.
DeveloperCleanupBreakdown breakdown(const QString& name, qint64 bytes)
{
    DeveloperCleanupBreakdown made;
    made.id = name;
    made.displayName = name;
    made.bytes = bytes;
    return made;
}

// Keeps the order of the folders, so comparing the result checks the sorting as well as the
// grouping.
QStringList titlesOf(const QList<SmartScanResultFolder>& folders)
{
    QStringList titles;
    for (const SmartScanResultFolder& folder : folders)
        titles.append(folder.title);
    return titles;
}

// Like titlesOf, but for the findings in one folder; the rule identifier tells findings of equal
// size apart.
QStringList rulesOf(const QList<ScanFinding>& findings)
{
    QStringList rules;
    for (const ScanFinding& made : findings)
        rules.append(made.ruleIdentifier);
    return rules;
}

// Bypasses folders(), so the findings stay in the order given and nothing is sorted beforehand. A
// summary that names the largest first must therefore sort for itself. The colour plays no part in
// the tests that use this.
SmartScanResultFolder folderOf(const QString& title, const QList<ScanFinding>& findings)
{
    return {title, title, LFFolderColor::graphite, findings};
}

TEST(SmartScanResultFolderTest, NoFindingsMakeNoFoldersAndFocusNothing)
{
    const QList<SmartScanResultFolder> folders = SmartScanResultFolder::folders({});
    EXPECT_TRUE(folders.isEmpty());
    // With both sections empty there is nothing to fall back on, so even a known title used as id
    // gives no folder.
    const SmartScanFolderSections sections = SmartScanFolderSections::of(folders);
    EXPECT_FALSE(sections.focused(std::nullopt).has_value());
    EXPECT_FALSE(sections.focused(QStringLiteral("System Junk")).has_value());
}

TEST(SmartScanResultFolderTest, FoldersGroupByCategoryAndSortByTheThreeKeys)
{
    // The keys apply in turn: System Junk first, then folders with only low-risk findings, then
    // the larger total. In the first case 10 bytes beat 9,000, and in the second 1 GB beats 5 GB
    // because of one moderate finding. In the third, Xcode's 10 + 25 = 35 beats 30, although its
    // largest single finding, 25, is smaller: the sum counts. The last case needs a stable sort,
    // as B, A and C tie on everything.
    const struct {
        const char* name;
        QList<ScanFinding> findings;
        QStringList titles;
    } cases[] = {
        {"System Junk leads even when it needs a look and another folder is larger",
         {findingIn("Xcode", "xcode.a", 9'000), findingIn("System Junk", "junk.oldLogs", 10, CleanupRisk::moderate)},
         {"System Junk", "Xcode"}},
        {"an all-low folder of 1 GB before a 5 GB folder holding a moderate finding",
         {findingIn("Project Builds", "trash.builds", 4'000'000'000),
          findingIn("Project Builds", "trash.other", 1'000'000'000, CleanupRisk::moderate),
          findingIn("Package Managers", "dev.npm", 1'000'000'000)},
         {"Package Managers", "Project Builds"}},
        {"larger first among equals on the first two keys",
         {findingIn("Xcode", "xcode.a", 10), findingIn("Installers", "trash.installers", 30),
          findingIn("Xcode", "xcode.b", 25)},
         {"Xcode", "Installers"}},
        {"ties on every key keep the order of their first finding",
         {findingIn("B", "b", 5), findingIn("A", "a", 5), findingIn("C", "c", 5)},
         {"B", "A", "C"}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(titlesOf(SmartScanResultFolder::folders(example.findings)), example.titles);
    }
}

TEST(SmartScanResultFolderTest, FindingsInsideAFolderAreLargestFirstAndEqualSizesKeepReportOrder)
{
    // The 9 moves ahead of the first 5, and the three fives keep their order, which an unstable
    // sort would not promise. The total is 5 + 9 + 5 + 5 = 24.
    const QList<SmartScanResultFolder> folders =
        SmartScanResultFolder::folders({findingIn("Xcode", "first", 5), findingIn("Xcode", "big", 9),
                                        findingIn("Xcode", "second", 5), findingIn("Xcode", "third", 5)});
    ASSERT_EQ(folders.size(), 1);
    EXPECT_EQ(folders.first().id, QStringLiteral("Xcode"));
    EXPECT_EQ(rulesOf(folders.first().findings), (QStringList{"big", "first", "second", "third"}));
    EXPECT_EQ(folders.first().totalBytes(), 24);
}

TEST(SmartScanResultFolderTest, ColoursFollowTitlesThenPositions)
{
    // Nine folders without a colour of their own, decreasing sizes, and a fixed-colour one in
    // fourth place: it keeps its colour and still uses up its position.
    QList<ScanFinding> findings;
    for (int index = 0; index < 9; ++index) {
        // Indexes 0 to 2 give 1000, 990 and 980; from index 3 on the size skips a step and runs
        // from 960 down to 910. The gap at 970 is left for Installers.
        const qint64 bytes = 1000 - (index >= 3 ? index + 1 : index) * 10;
        findings.append(findingIn(QStringLiteral("Place %1").arg(index), QStringLiteral("rule%1").arg(index), bytes));
    }
    // At 970 bytes this sorts into position 3, although it is appended last: its place comes from
    // its size and not from the input order.
    findings.append(findingIn("Installers", "trash.installers", 1000 - 3 * 10));
    const QList<SmartScanResultFolder> folders = SmartScanResultFolder::folders(findings);
    ASSERT_EQ(folders.size(), 10);
    // The cycle has eight entries, so positions 8 and 9 start again with blue and orange. Pink
    // appears twice: at position 3 as the colour of Installers itself, at position 7 from the
    // cycle. Coral at position 4 shows that the fixed-colour folder used up its turn.
    const QList<LFFolderColor> expected{
        LFFolderColor::blue,  LFFolderColor::orange, LFFolderColor::purple,   LFFolderColor::pink,
        LFFolderColor::coral, LFFolderColor::green,  LFFolderColor::graphite, LFFolderColor::pink,
        LFFolderColor::blue,  LFFolderColor::orange,
    };
    for (qsizetype index = 0; index < folders.size(); ++index) {
        SCOPED_TRACE(folders[index].title.toStdString());
        EXPECT_EQ(folders[index].color, expected[index]);
    }
    EXPECT_EQ(folders[3].title, QStringLiteral("Installers"));

    // The same rule without any folders: 8 wraps round to entry 0 and 9 to entry 1. System Junk at
    // position 5 gives teal, where the cycle would give green.
    EXPECT_EQ(SmartScanResultFolder::colorFor(QStringLiteral("Elsewhere"), 0), LFFolderColor::blue);
    EXPECT_EQ(SmartScanResultFolder::colorFor(QStringLiteral("Elsewhere"), 8), LFFolderColor::blue);
    EXPECT_EQ(SmartScanResultFolder::colorFor(QStringLiteral("Elsewhere"), 9), LFFolderColor::orange);
    EXPECT_EQ(SmartScanResultFolder::colorFor(QStringLiteral("System Junk"), 5), LFFolderColor::teal);
    EXPECT_EQ(SmartScanResultFolder::colorFor(QStringLiteral("system junk"), 0), LFFolderColor::blue)
        << "titles compare exactly";
}

TEST(SmartScanResultFolderTest, SectionsAndFocus)
{
    const QList<ScanFinding> findings{
        findingIn("System Junk", "junk.a", 50),
        // Low risk but every finding opens a tool.
        findingIn("Installers", "trash.installers", 40, CleanupRisk::low, AppRoute::appInstallers),
        // Opens no tool, but none is low risk.
        findingIn("App Leftovers", "leftover.gone", 30, CleanupRisk::moderate),
        // The two conditions met by two different findings.
        findingIn("Xcode", "xcode.a", 20, CleanupRisk::moderate),
        findingIn("Xcode", "xcode.b", 10, CleanupRisk::low, AppRoute::developerCleanup),
    };
    // A folder belongs to Rebuilds when it has a low-risk finding and also a finding that opens no
    // tool; the two need not be the same finding. Xcode gets in that way: xcode.a opens no tool
    // but is moderate, xcode.b is low risk but opens one. Installers and App Leftovers each meet
    // just one of the conditions.
    const SmartScanFolderSections sections = SmartScanFolderSections::of(SmartScanResultFolder::folders(findings));
    EXPECT_EQ(titlesOf(sections.rebuilds), (QStringList{"System Junk", "Xcode"}));
    EXPECT_EQ(titlesOf(sections.yourThings), (QStringList{"Installers", "App Leftovers"}));

    // Two different reasons give no folder or a default one. A missing or outdated id falls back
    // to the first folder, so the focus survives a new report. The tune-up id is a valid choice
    // that simply isn't a result folder, and falling back there would focus the wrong thing.
    const struct {
        const char* name;
        std::optional<QString> focusedID;
        std::optional<QString> focused;
    } cases[] = {
        {"none focuses the first of Rebuilds itself", std::nullopt, QStringLiteral("System Junk")},
        {"a folder's id focuses it", QStringLiteral("App Leftovers"), QStringLiteral("App Leftovers")},
        {"an id the report no longer has falls back", QStringLiteral("Project Builds"), QStringLiteral("System Junk")},
        {"the tune-up folder focuses no folder", SmartScanResultFolder::tuneUpFolderID(), std::nullopt},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const std::optional<SmartScanResultFolder> focused = sections.focused(example.focusedID);
        // The folder is reduced to its id so that it can be compared; the explicit optional gives
        // both branches of the conditional one common type with nullopt.
        EXPECT_EQ(focused ? std::optional<QString>(focused->id) : std::nullopt, example.focused);
    }

    // When Rebuilds is empty the fallback moves on to the other section, so an unknown id still
    // gives its first folder, Installers.
    const SmartScanFolderSections onlyYours{{}, sections.yourThings};
    EXPECT_EQ(onlyYours.focused(QStringLiteral("gone"))->id, QStringLiteral("Installers"));
}

TEST(SmartScanResultFolderTest, Summaries)
{
    ScanFinding oneBreakdown = findingIn("Package Managers", "dev.npm", 10);
    oneBreakdown.name = QStringLiteral("npm cache");
    oneBreakdown.breakdowns = {breakdown("only", 10)};
    ScanFinding fiveBreakdowns = oneBreakdown;
    // Deliberately out of order: the sizes 30, 50, 10, 40, 20 must come out as A, B, C, with E and
    // D left as the 2 more. The copy also keeps the name npm cache, which must no longer appear
    // once there are several breakdowns.
    fiveBreakdowns.breakdowns = {breakdown("C", 30), breakdown("A", 50), breakdown("E", 10), breakdown("B", 40),
                                 breakdown("D", 20)};
    ScanFinding twoBreakdowns = oneBreakdown;
    twoBreakdowns.breakdowns = {breakdown("small", 1), breakdown("large", 2)};
    ScanFinding installer = findingIn("Installers", "trash.installers", 10);
    installer.name = QStringLiteral("Inkwell.dmg");
    ScanFinding big = findingIn("Other", "big", 30);
    big.name = QStringLiteral("Big");
    ScanFinding mid = findingIn("Other", "mid", 20);
    mid.name = QStringLiteral("Mid");
    ScanFinding small = findingIn("Other", "small", 10);
    small.name = QStringLiteral("Small");

    // The title picks the wording first: Installers and Project Builds count their findings,
    // except that a single installer is named. Otherwise names are listed largest first, up to
    // three for the breakdowns of a single finding but up to two for several findings. So small,
    // big, mid gives Big, Mid and 1 more. The same installer given twice counts as 2, as findings
    // aren't merged here. An empty Project Builds still counts, where an empty ordinary folder
    // stays silent.
    const struct {
        const char* name;
        SmartScanResultFolder folder;
        QString summary;
    } cases[] = {
        {"one finding with one breakdown shows the finding's name", folderOf("Package Managers", {oneBreakdown}),
         "npm cache"},
        {"five breakdowns: the three largest and 2 more", folderOf("Package Managers", {fiveBreakdowns}),
         "A, B, C and 2 more"},
        {"two breakdowns largest first", folderOf("Package Managers", {twoBreakdowns}), "large, small"},
        {"an Installers folder of one finding names it", folderOf("Installers", {installer}), "Inkwell.dmg"},
        {"Installers of two count them", folderOf("Installers", {installer, installer}), "2 installers"},
        {"Project Builds of three count them", folderOf("Project Builds", {big, mid, small}), "3 projects"},
        {"an empty Project Builds counts 0", folderOf("Project Builds", {}), "0 projects"},
        {"any other title names the two largest", folderOf("Other", {small, big, mid}), "Big, Mid and 1 more"},
        {"two findings are both named", folderOf("Other", {small, big}), "Big, Small"},
        {"an empty folder says nothing", folderOf("Other", {}), ""},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(example.folder.summary(), example.summary);
    }
}

TEST(SmartScanResultFolderTest, ExplanationsAndCleanNotes)
{
    ScanFinding explained = findingIn("Other", "other", 10, CleanupRisk::moderate);
    explained.explanation = QStringLiteral("What the first finding says.");
    // A title with a text of its own wins over the finding's explanation. Other titles borrow that
    // of the first finding, and without findings the text is empty.
    EXPECT_EQ(folderOf("Xcode", {explained}).explanation(),
              QStringLiteral("Build data, archives and device symbols from Xcode."));
    EXPECT_EQ(folderOf("Other", {explained}).explanation(), QStringLiteral("What the first finding says."));
    EXPECT_EQ(folderOf("Other", {}).explanation(), QString());

    const QString openTool = QStringLiteral("Nothing here is ticked for you; open the tool to choose files.");
    const QString held =
        QStringLiteral("Tick an open app and it\u2019s asked to quit when you clean, then opens again.");
    const QString yourChoice =
        QStringLiteral("Not ticked for you. When you clean, you choose: Trash or delete for good.");
    const QString trash =
        QStringLiteral("Caches are made again when needed; old versions and leftovers you tick go to the Trash.");
    const QString chat = QStringLiteral(
        "Made again when they\u2019re needed. Chat apps download their media again when you open the chat.");
    const QString plain = QStringLiteral("Made again when they\u2019re needed.");
    // The first note that fits wins, in this order: all open a tool, an open app is held, nothing
    // is low risk, Trash, chat, plain. The risk decides as well as the rule: trash.builds gives
    // the choice note when moderate and the Trash note when low. The last flag is true in the
    // cases with a moderate or high finding and false in the others.
    const struct {
        const char* name;
        QList<ScanFinding> findings;
        QString note;
        bool needsLook;
    } cases[] = {
        {"all chosen in their own tool, whatever the risk",
         {findingIn("F", "a", 1, CleanupRisk::high, AppRoute::appInstallers),
          findingIn("F", "b", 1, CleanupRisk::low, AppRoute::appInstallers)},
         openTool,
         true},
        {"an open app comes before trash and caches",
         {findingIn("F", "held.app.editor", 1, CleanupRisk::moderate), findingIn("F", "trash.builds", 1),
          findingIn("F", "junk.applicationCaches", 1)},
         held,
         true},
        {"nothing low risk", {findingIn("F", "trash.builds", 1, CleanupRisk::moderate)}, yourChoice, true},
        {"trash finds",
         {findingIn("F", "trash.builds", 1), findingIn("F", "chatapp.com.tinyspeck.slackmacgap", 1)},
         trash,
         false},
        {"chat-app caches", {findingIn("F", "chatapp.com.tinyspeck.slackmacgap", 1)}, chat, false},
        {"old chat media", {findingIn("F", "chat.telegram.old", 1)}, chat, false},
        {"a low-risk cache beside a moderate finding",
         {findingIn("F", "junk.applicationCaches", 2), findingIn("F", "dev.rule", 1, CleanupRisk::moderate)},
         plain,
         true},
        {"an empty folder", {}, yourChoice, false},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        // The title is the same throughout, so differences in the notes come from the findings
        // alone. The empty folder is the case to watch: a test that all findings open a tool holds
        // for an empty list too, yet the expected note is the one for nothing low risk.
        const SmartScanResultFolder folder = folderOf("F", example.findings);
        EXPECT_EQ(folder.cleanNote(), example.note);
        EXPECT_EQ(folder.needsLook(), example.needsLook);
    }
}

} // namespace
