/*
 * Lays out small projects in throwaway homes and checks how the scanner turns them into finds and
 * findings. The walk looks for a marker file, such as package.json, with an output folder beside
 * it; outputs that can be measured and reach the size floor become finds, and nested projects are
 * merged into one finding under the outermost. Sizes come from a SizeTable, so a folder holding
 * one byte can stand for many megabytes. The last suite takes a find from a finished scan, changes
 * the disk or the find, and asks projectChangeSentence() whether its marker still holds.
 */
#include "TrashFindsTestSupport.h"

#include "platform/fs/ItemAttributes.h"

#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace corvane {
namespace {

using test::HomeFixture;
using test::SizeTable;
using test::TrashFindsHome;

// A project folder below home with its marker files and output folders.
void addProject(const HomeFixture& home, const QString& root, const QStringList& markers, const QStringList& outputs)
{
    home.addDirectory(root);
    // An empty root means home itself. The prefix then stays empty too, so a marker becomes
    // "Cargo.toml" and not "/Cargo.toml"; for "Code/app" it becomes "Code/app/Cargo.toml".
    const QString prefix = root.isEmpty() ? QString() : root + QLatin1Char('/');
    for (const QString& marker : markers)
        home.addFile(prefix + marker, QByteArray("{}"));
    // The output folder is created by putting one file into it, so it is a real folder and not
    // empty.
    for (const QString& output : outputs)
        home.addFile(prefix + output + QStringLiteral("/content"), QByteArray("x"));
}

// The smallest project the walk reports: its find has the id root + "/node_modules".
void addNpmProject(const HomeFixture& home, const QString& root)
{
    addProject(home, root, {QStringLiteral("package.json")}, {QStringLiteral("node_modules")});
}

// Dates every direct entry of a project folder, which is all its last activity reads.
void dateEntries(const HomeFixture& home, const QString& root, const QDateTime& date)
{
    // Hidden entries such as .dart_tool must be dated too, or their fresh times would win. Leaving
    // out "." and ".." keeps the parent folder's date untouched. Call this after the project is
    // complete, since adding something to a subfolder later renews that folder's time.
    QDirIterator entries(home.path(root), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext())
        home.setModificationTime(entries.next(), date);
}

// One layout and the complete list of finds it must give. An empty list means that the walk must
// report nothing at all.
struct WalkCase {
    // Becomes part of the GoogleTest name, so it has to be unique within the suite and free of
    // spaces and punctuation.
    const char* name;
    std::function<void(const HomeFixture&)> build;
    QStringList found; // ids of the finds, in any order
};

// GoogleTest finds this overload through the argument's namespace and prints the name in place of
// a raw byte dump of the struct.
void PrintTo(const WalkCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProjectWalk : public testing::TestWithParam<WalkCase> {};

// The table is empty, so outputs get its default size. That size must reach the ten million byte
// floor checked further down, or the expected finds would be missing.
TEST_P(ProjectWalk, FindsOutputsOfProjectsItMayEnter)
{
    TrashFindsHome fixture;
    GetParam().build(fixture.home);
    const TrashFindsScanner::Output output = fixture.scanner(SizeTable{}).projectBuildFinds();
    EXPECT_EQ(test::sorted(test::idsOf(output.finds)), test::sorted(GetParam().found));
}

// nested(3) gives "level0/level1/level2". The cases use it for the depth limit: a project folder
// eight levels below home is still found, one at nine levels is not.
QString nested(int levels)
{
    QStringList parts;
    for (int level = 0; level < levels; ++level)
        parts.append(QStringLiteral("level%1").arg(level));
    return parts.join(QLatin1Char('/'));
}

// Paths in the cases are relative to home. Several cases pair a layout that must be skipped with a
// near miss that must be found, so a rule that grows too wide fails as well as one that is too
// narrow.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectWalk,
    testing::Values(
        WalkCase{"npmProject",
                 [](const HomeFixture& home) { addNpmProject(home, QStringLiteral("Code/app")); },
                 {QStringLiteral("Code/app/node_modules")}},
        WalkCase{"nodeModulesFileIsNoOutput",
                 [](const HomeFixture& home) {
                     home.addFile(QStringLiteral("Code/app/package.json"));
                     // The marker is there, but an output has to be a folder; a plain file of the
                     // right name does not count.
                     home.addFile(QStringLiteral("Code/app/node_modules"), QByteArray("a file"));
                 },
                 {}},
        WalkCase{"nodeModulesWithoutMarkerIsNeverEntered",
                 [](const HomeFixture& home) { addNpmProject(home, QStringLiteral("Code/app/node_modules/inner")); },
                 {}},
        WalkCase{"outputIsALink",
                 [](const HomeFixture& home) {
                     // The link leads to a real folder with content, so being a link is the only
                     // thing that rules this output out.
                     home.addFile(QStringLiteral("big/content"), QByteArray("x"));
                     home.addFile(QStringLiteral("Code/app/package.json"));
                     home.addSymlink(QStringLiteral("Code/app/node_modules"), home.path(QStringLiteral("big")));
                 },
                 {}},
        WalkCase{"projectBehindALink",
                 [](const HomeFixture& home) {
                     // The project is reported once, under its real path. Following Code/app would
                     // add a second find for the same folder.
                     addNpmProject(home, QStringLiteral("Elsewhere/app"));
                     home.addDirectory(QStringLiteral("Code"));
                     home.addSymlink(QStringLiteral("Code/app"), home.path(QStringLiteral("Elsewhere/app")));
                 },
                 {QStringLiteral("Elsewhere/app/node_modules")}},
        WalkCase{"flutterCheckoutStopsTheWalk",
                 [](const HomeFixture& home) {
                     // bin/flutter together with a packages folder marks a checkout of the SDK.
                     // The packages folder comes from the npm project two lines down; neither that
                     // project nor the checkout's own build folder may be reported.
                     home.addFile(QStringLiteral("sdk/flutter/bin/flutter"));
                     addProject(home, QStringLiteral("sdk/flutter"), {QStringLiteral("pubspec.yaml")},
                                {QStringLiteral("build")});
                     addNpmProject(home, QStringLiteral("sdk/flutter/packages/tool"));
                 },
                 {}},
        WalkCase{"dartCheckoutStopsTheWalk",
                 [](const HomeFixture& home) {
                     // bin/dart is a folder here, and the checkout is recognised all the same.
                     home.addDirectory(QStringLiteral("sdk/dart/bin/dart"));
                     home.addDirectory(QStringLiteral("sdk/dart/packages"));
                     addNpmProject(home, QStringLiteral("sdk/dart/tool"));
                 },
                 {}},
        WalkCase{"binWithoutPackagesIsAProject",
                 [](const HomeFixture& home) {
                     // The counterpart to the two checkouts: without a packages folder,
                     // bin/flutter alone does not stop the walk.
                     home.addFile(QStringLiteral("Code/tool/bin/flutter"));
                     addNpmProject(home, QStringLiteral("Code/tool"));
                 },
                 {QStringLiteral("Code/tool/node_modules")}},
        WalkCase{"depthEightIsFound",
                 [](const HomeFixture& home) { addNpmProject(home, nested(8)); },
                 {nested(8) + QStringLiteral("/node_modules")}},
        WalkCase{"depthNineIsNot", [](const HomeFixture& home) { addNpmProject(home, nested(9)); }, {}},
        WalkCase{"homeMediaAndLibraryFoldersAreLeftOut",
                 [](const HomeFixture& home) {
                     // These names are skipped directly below home only. The same name deeper
                     // down, as in Documents/Library, is entered.
                     for (const char* folder : {"Library", "Applications", "Pictures", "Music", "Movies", "Public"})
                         addNpmProject(home, QString::fromLatin1(folder) + QStringLiteral("/app"));
                     addNpmProject(home, QStringLiteral("Documents/Library/app"));
                 },
                 {QStringLiteral("Documents/Library/app/node_modules")}},
        WalkCase{"hiddenFolders",
                 [](const HomeFixture& home) {
                     // .claude and .worktrees in home are entered, while .cache and Code/.hidden
                     // are not. Code/droid/.gradle is found although hidden, because it is matched
                     // as a project's output and not entered as a folder.
                     addNpmProject(home, QStringLiteral(".claude/worktrees/x"));
                     addNpmProject(home, QStringLiteral(".worktrees/y"));
                     addNpmProject(home, QStringLiteral(".cache/x"));
                     addNpmProject(home, QStringLiteral("Code/.hidden/app"));
                     addProject(home, QStringLiteral("Code/droid"), {QStringLiteral("build.gradle")},
                                {QStringLiteral(".gradle")});
                 },
                 {QStringLiteral(".claude/worktrees/x/node_modules"), QStringLiteral(".worktrees/y/node_modules"),
                  QStringLiteral("Code/droid/.gradle")}},
        WalkCase{
            "unwalkedNamesAndPackages",
            [](const HomeFixture& home) {
                // DerivedData and Pods are skipped by name, the next three by their package
                // suffix, whatever its case. "notes.apps" merely starts like a package suffix and
                // "trailing." has nothing after the dot, so both are ordinary folders.
                addNpmProject(home, QStringLiteral("Code/DerivedData/app"));
                addNpmProject(home, QStringLiteral("Code/Pods/app"));
                addNpmProject(home, QStringLiteral("Code/Thing.app/app"));
                addNpmProject(home, QStringLiteral("Code/Kit.Framework/app"));
                addNpmProject(home, QStringLiteral("Code/Mac.xcodeproj/app"));
                addNpmProject(home, QStringLiteral("Code/notes.apps/app"));
                addNpmProject(home, QStringLiteral("Code/trailing./app"));
            },
            {QStringLiteral("Code/notes.apps/app/node_modules"), QStringLiteral("Code/trailing./app/node_modules")}},
        WalkCase{"projectsInsideProjects",
                 [](const HomeFixture& home) {
                     // Finding a project does not end the walk: it goes on into the project's
                     // other folders, where a nested project may use another marker and output.
                     addNpmProject(home, QStringLiteral("Code/mono"));
                     addNpmProject(home, QStringLiteral("Code/mono/packages/web"));
                     addProject(home, QStringLiteral("Code/mono/crates/core"), {QStringLiteral("Cargo.toml")},
                                {QStringLiteral("target")});
                 },
                 {QStringLiteral("Code/mono/node_modules"), QStringLiteral("Code/mono/packages/web/node_modules"),
                  QStringLiteral("Code/mono/crates/core/target")}},
        WalkCase{"cargoProjectInHome",
                 [](const HomeFixture& home) {
                     // Home itself is the project, so the id is just "target".
                     addProject(home, QString(), {QStringLiteral("Cargo.toml")}, {QStringLiteral("target")});
                 },
                 {QStringLiteral("target")}}),
    [](const testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// Calls the walk directly because projectBuildFinds() does not return the roots. A folder with a
// marker but no usable output must not be listed as a root either, since roots decide how nested
// projects are grouped.
TEST(ProjectWalk, NodeModulesFileMakesNoProjectRoot)
{
    TrashFindsHome fixture;
    fixture.home.addFile(QStringLiteral("Code/app/package.json"));
    fixture.home.addFile(QStringLiteral("Code/app/node_modules"), QByteArray("a file"));

    std::vector<TrashFindsScanner::ProjectOutput> outputs;
    std::vector<QByteArray> roots;
    // The path is passed as encoded bytes, followed by its depth below home, which is 0 for home
    // itself. The walk fills both vectors.
    fixture.scanner().findProjectOutputs(QFile::encodeName(fixture.home.homePath()), 0, outputs, roots);
    EXPECT_TRUE(outputs.empty());
    EXPECT_TRUE(roots.empty());
}

// Both markers could claim build. It must be listed once, under pubspec.yaml, while .gradle still
// goes to build.gradle.
TEST(ProjectWalk, EachOutputGoesToTheFirstMarkerThatClaimsIt)
{
    TrashFindsHome fixture;
    addProject(fixture.home, QStringLiteral("app"), {QStringLiteral("build.gradle"), QStringLiteral("pubspec.yaml")},
               {QStringLiteral("build"), QStringLiteral(".dart_tool"), QStringLiteral(".gradle")});

    std::vector<TrashFindsScanner::ProjectOutput> outputs;
    std::vector<QByteArray> roots;
    // Depth 1, as app lies directly below home.
    fixture.scanner().findProjectOutputs(QFile::encodeName(fixture.home.path(QStringLiteral("app"))), 1, outputs,
                                         roots);

    const QByteArray root = QFile::encodeName(fixture.home.path(QStringLiteral("app")));
    // Fields are project folder, output and claiming marker. Comparing vectors fixes the order
    // too: the outputs of pubspec.yaml come before those of build.gradle. Two markers in one
    // folder still make a single root.
    const std::vector<TrashFindsScanner::ProjectOutput> expected{
        {root, root + "/build", root + "/pubspec.yaml"},
        {root, root + "/.dart_tool", root + "/pubspec.yaml"},
        {root, root + "/.gradle", root + "/build.gradle"},
    };
    EXPECT_EQ(outputs, expected);
    EXPECT_EQ(roots, std::vector<QByteArray>{root});
}

TEST(ProjectBuildFinds, SizeFloorIsTenMillionBytes)
{
    // The floor is inclusive: 9,999,999 bytes give nothing and exactly 10,000,000 give one find.
    // Both lists are checked, so a project whose only output is too small leaves no empty row
    // behind.
    for (const auto& [bytes, finds] : {std::pair{9'999'999, 0}, std::pair{10'000'000, 1}}) {
        TrashFindsHome fixture;
        addNpmProject(fixture.home, QStringLiteral("Code/app"));
        SizeTable sizes;
        sizes.otherwise = bytes;
        const TrashFindsScanner::Output output = fixture.scanner(sizes).projectBuildFinds();
        EXPECT_EQ(output.finds.size(), finds) << bytes;
        EXPECT_EQ(output.findings.size(), finds) << bytes;
    }
}

// Neither a project's own folder nor Code/notes, which has no marker, may be sent for measuring.
TEST(ProjectBuildFinds, OnlyOutputsAreMeasured)
{
    TrashFindsHome fixture;
    addNpmProject(fixture.home, QStringLiteral("Code/app"));
    addProject(fixture.home, QStringLiteral("Code/rust"), {QStringLiteral("Cargo.toml")}, {QStringLiteral("target")});
    fixture.home.addFile(QStringLiteral("Code/notes/readme"));
    SizeTable sizes;
    fixture.scanner(sizes).projectBuildFinds();
    EXPECT_EQ(test::sorted(*sizes.asked),
              (QStringList{QStringLiteral("Code/app/node_modules"), QStringLiteral("Code/rust/target")}));
}

TEST(ProjectBuildFinds, FindCarriesWhatTheRemovalChecks)
{
    TrashFindsHome fixture;
    addNpmProject(fixture.home, QStringLiteral("Code/app"));
    SizeTable sizes;
    sizes.bytes.insert(QStringLiteral("Code/app/node_modules"), 12'345'678);
    const TrashFindsScanner::Output output = fixture.scanner(sizes).projectBuildFinds();
    ASSERT_EQ(output.finds.size(), 1);

    const QString folder = fixture.home.path(QStringLiteral("Code/app/node_modules"));
    ItemAttributes attributes;
    // Read from the disk independently of the scan, to give the expected time and identity.
    // Nothing touches the folder between the scan and this call.
    ASSERT_EQ(readItemAttributes(QFile::encodeName(folder).constData(), &attributes), 0);
    TrashFind expected;
    expected.id = QStringLiteral("Code/app/node_modules");
    expected.url = folder;
    expected.group = TrashFindGroup::projectBuild;
    // The prefix is followed by the project's path relative to home, not by the output's.
    expected.ruleIdentifier = QStringLiteral("trash.project.Code/app");
    expected.bytes = 12'345'678;
    // Project outputs carry no logical size, so this stays 0 although the table gives a size on
    // disk. Package installers fill both fields.
    expected.logicalSize = 0;
    expected.modified = FileTimestamp{attributes.modificationSeconds, attributes.modificationNanoseconds}.toDateTime();
    expected.isFolder = true;
    expected.volumeIdentifier = QString::fromStdString(attributes.identity.deviceText());
    expected.fileIdentifier = QString::fromStdString(attributes.identity.inodeText());
    // An absolute path to the file that claimed the output. projectChangeSentence() relies on it
    // after the scan.
    expected.projectMarker = fixture.home.path(QStringLiteral("Code/app/package.json"));
    EXPECT_EQ(output.finds.front(), expected);

    ASSERT_EQ(output.findings.size(), 1);
    const ScanFinding& finding = output.findings.front();
    // The row is named after the project's folder, not after node_modules, which only appears in
    // the explanation.
    EXPECT_EQ(finding.name, QStringLiteral("app"));
    EXPECT_EQ(finding.category, QStringLiteral("Project Builds"));
    EXPECT_EQ(
        finding.possibleEffect,
        QStringLiteral("Rebuilt by the project\u2019s own tools (flutter, npm, cargo, pod install) the next time you "
                       "build. Goes to the Trash."));
    EXPECT_EQ(finding.bytes, 12'345'678);
    // Counts output folders, not the files inside them.
    EXPECT_EQ(finding.itemCount, 1);
    EXPECT_EQ(finding.risk, CleanupRisk::moderate);
    EXPECT_TRUE(finding.isRecoverable);
    EXPECT_EQ(finding.ruleIdentifier, expected.ruleIdentifier);
    EXPECT_TRUE(finding.breakdowns.isEmpty());
    EXPECT_FALSE(finding.opens.has_value());
}

// With home as the project the relative path is empty, so the identifier ends right after its
// prefix. The name falls back to that of the home folder, which is "tester" in the fixture.
TEST(ProjectBuildFinds, ProjectInHomeHasTheBareRuleIdentifier)
{
    TrashFindsHome fixture;
    addProject(fixture.home, QString(), {QStringLiteral("Cargo.toml")}, {QStringLiteral("target")});
    const TrashFindsScanner::Output output = fixture.scanner(SizeTable{}).projectBuildFinds();
    ASSERT_EQ(output.finds.size(), 1);
    EXPECT_EQ(output.finds.front().ruleIdentifier, QStringLiteral("trash.project."));
    ASSERT_EQ(output.findings.size(), 1);
    EXPECT_EQ(output.findings.front().ruleIdentifier, QStringLiteral("trash.project."));
    EXPECT_EQ(output.findings.front().name, QStringLiteral("tester"));
}

// The ios and android folders are projects of their own, yet their outputs must carry the
// identifier of Code/app and add to its row. Code/other lies beside it and stays separate.
TEST(ProjectBuildFinds, NestedProjectsGroupUnderTheOutermost)
{
    TrashFindsHome fixture;
    const HomeFixture& home = fixture.home;
    addProject(home, QStringLiteral("Code/app"), {QStringLiteral("pubspec.yaml")},
               {QStringLiteral("build"), QStringLiteral(".dart_tool")});
    addProject(home, QStringLiteral("Code/app/ios"), {QStringLiteral("Podfile")}, {QStringLiteral("Pods")});
    addProject(home, QStringLiteral("Code/app/android"), {QStringLiteral("build.gradle")}, {QStringLiteral("build")});
    addNpmProject(home, QStringLiteral("Code/other"));
    // Comes after the nested projects are created, because adding them renews folder times in
    // Code/app. One and a half days count as one whole day, hence "yesterday".
    dateEntries(home, QStringLiteral("Code/app"), fixture.daysBefore(1.5));

    SizeTable sizes;
    // Distinct sizes make the order certain. Code/other has exactly 10,000,000 bytes, just enough
    // to be kept.
    sizes.bytes = {{QStringLiteral("Code/app/android/build"), 50'000'000},
                   {QStringLiteral("Code/app/build"), 40'000'000},
                   {QStringLiteral("Code/app/.dart_tool"), 30'000'000},
                   {QStringLiteral("Code/app/ios/Pods"), 20'000'000},
                   {QStringLiteral("Code/other/node_modules"), 10'000'000}};
    const TrashFindsScanner::Output output = fixture.scanner(sizes).projectBuildFinds();

    ASSERT_EQ(output.finds.size(), 5);
    for (const TrashFind& find : output.finds) {
        // The slash at the end limits the match to what lies inside Code/app; a sibling whose name
        // merely starts with "app" would not pass.
        const QString expected = find.id.startsWith(QLatin1String("Code/app/"))
            ? QStringLiteral("trash.project.Code/app")
            : QStringLiteral("trash.project.Code/other");
        EXPECT_EQ(find.ruleIdentifier, expected) << find.id.toStdString();
    }
    ASSERT_EQ(output.findings.size(), 2);
    const ScanFinding& app = output.findings.front(); // the larger first
    EXPECT_EQ(app.name, QStringLiteral("app"));
    EXPECT_EQ(app.ruleIdentifier, QStringLiteral("trash.project.Code/app"));
    // 50 + 40 + 30 + 20 million, the sum over the outer project and the two inside it.
    EXPECT_EQ(app.bytes, 140'000'000);
    EXPECT_EQ(app.itemCount, 4);
    // The three largest outputs are named by their path within Code/app, in order of size. The
    // fourth, ios/Pods with 20 million, is only counted.
    EXPECT_EQ(app.explanation,
              QStringLiteral("Worked on yesterday \u00B7 android/build \u00B7 build \u00B7 .dart_tool \u00B7 1 more"));
    EXPECT_EQ(output.findings.back().ruleIdentifier, QStringLiteral("trash.project.Code/other"));
}

// Three folders are listed without a remainder; with four and five the rest is given as a number.
TEST(ProjectBuildFinds, FolderListNamesTheThreeLargest)
{
    const std::vector<std::pair<int, QString>> cases{
        {3, QStringLiteral("node_modules \u00B7 p1/node_modules \u00B7 p2/node_modules")},
        {4, QStringLiteral("node_modules \u00B7 p1/node_modules \u00B7 p2/node_modules \u00B7 1 more")},
        {5, QStringLiteral("node_modules \u00B7 p1/node_modules \u00B7 p2/node_modules \u00B7 2 more")},
    };
    for (const auto& [count, list] : cases) {
        TrashFindsHome fixture;
        SizeTable sizes;
        addNpmProject(fixture.home, QStringLiteral("web"));
        sizes.bytes.insert(QStringLiteral("web/node_modules"), 90'000'000);
        for (int index = 1; index < count; ++index) {
            const QString project = QStringLiteral("web/packages/p%1").arg(index);
            addNpmProject(fixture.home, project);
            // Gives 80, 70, 60 and 50 million for p1 to p4, below the 90 million of web itself.
            // Sizes fall steadily and stay above the floor, so the order is fixed and no folder
            // drops out.
            sizes.bytes.insert(project + QStringLiteral("/node_modules"), 90'000'000 - index * 10'000'000);
        }
        const TrashFindsScanner::Output output = fixture.scanner(sizes).projectBuildFinds();
        ASSERT_EQ(output.findings.size(), 1) << count;
        // Only the end is compared: the entries are not dated in this test, so the age at the
        // start depends on when the files were written.
        EXPECT_TRUE(output.findings.front().explanation.endsWith(QStringLiteral(" \u00B7 ") + list))
            << output.findings.front().explanation.toStdString();
    }
}

// Goes through the whole scan, so it also covers the capital letter that the row gives to the
// lower-case phrase from projectAgePhrase(). An age of -3 days lies in the future and reads as
// today.
TEST(ProjectBuildFinds, ExplanationOpensWithTheProjectsAge)
{
    const std::vector<std::pair<double, QString>> cases{
        {-3, QStringLiteral("Worked on today")},
        {2, QStringLiteral("Worked on 2 days ago")},
        {45, QStringLiteral("Untouched for a month")},
        {61, QStringLiteral("Untouched for 2 months")},
    };
    for (const auto& [days, phrase] : cases) {
        TrashFindsHome fixture;
        addNpmProject(fixture.home, QStringLiteral("Code/app"));
        dateEntries(fixture.home, QStringLiteral("Code/app"), fixture.daysBefore(days));
        const TrashFindsScanner::Output output = fixture.scanner(SizeTable{}).projectBuildFinds();
        ASSERT_EQ(output.findings.size(), 1);
        EXPECT_EQ(output.findings.front().explanation, phrase + QStringLiteral(" \u00B7 node_modules")) << days;
    }
}

TEST(ProjectBuildFinds, AgePhrases)
{
    const QDateTime now = test::scanMoment();
    // Takes fractions of days; a negative number gives a moment after now.
    const auto before = [&](double days) {
        return std::optional<QDateTime>(now.addMSecs(-static_cast<qint64>(days * 86'400'000)));
    };
    // Days are cut, not rounded: 1.99 is still yesterday and 29.5 gives 29. From 30 days on,
    // months of 30 days are counted the same way, so 59.9 days are one month and 4000 days are
    // 133. Without a date there is a phrase of its own.
    const std::vector<std::pair<std::optional<QDateTime>, QString>> cases{
        {std::nullopt, QStringLiteral("not opened recently")},
        {before(-400), QStringLiteral("worked on today")},
        {before(0.99), QStringLiteral("worked on today")},
        {before(1), QStringLiteral("worked on yesterday")},
        {before(1.99), QStringLiteral("worked on yesterday")},
        {before(2), QStringLiteral("worked on 2 days ago")},
        {before(29.5), QStringLiteral("worked on 29 days ago")},
        {before(30), QStringLiteral("untouched for a month")},
        {before(59.9), QStringLiteral("untouched for a month")},
        {before(60), QStringLiteral("untouched for 2 months")},
        {before(75), QStringLiteral("untouched for 2 months")},
        {before(90), QStringLiteral("untouched for 3 months")},
        {before(4000), QStringLiteral("untouched for 133 months")},
    };
    for (const auto& [date, phrase] : cases)
        EXPECT_EQ(TrashFindsScanner::projectAgePhrase(date, now), phrase) << phrase.toStdString();
}

// One folder refuses to be listed and one output has no size. Each loses only its own project, and
// the scan still reports the third.
TEST(ProjectBuildFinds, WhatCannotBeReadOrMeasuredIsLeftOut)
{
    TrashFindsHome fixture;
    addNpmProject(fixture.home, QStringLiteral("Code/locked/app"));
    addNpmProject(fixture.home, QStringLiteral("Code/stopped"));
    addNpmProject(fixture.home, QStringLiteral("Code/fine"));
    SizeTable sizes;
    sizes.unmeasurable.insert(QStringLiteral("Code/stopped/node_modules"));
    TrashFindsScanner scanner = fixture.scanner(sizes);
    // Set after the scanner is made and before it runs. The refused folder is the parent of the
    // project, so the walk never gets as far as app; the path is encoded the same way as those the
    // walk uses.
    scanner.directoryReader = std::make_shared<test::RefusingDirectoryReader>(
        QSet<QByteArray>{QFile::encodeName(fixture.home.path(QStringLiteral("Code/locked")))});

    const TrashFindsScanner::Output output = scanner.projectBuildFinds();
    EXPECT_EQ(test::idsOf(output.finds), QStringList{QStringLiteral("Code/fine/node_modules")});
    EXPECT_EQ(output.findings.size(), 1);
}

// Stop is requested before the scan begins. The size table must stay unasked, which shows that no
// output was even measured.
TEST(ProjectBuildFinds, StoppedScanWalksNoFurther)
{
    TrashFindsHome fixture;
    addNpmProject(fixture.home, QStringLiteral("Code/app"));
    SizeTable sizes;
    TrashFindsScanner scanner = fixture.scanner(sizes);
    std::stop_source stop;
    stop.request_stop();
    scanner.stop = stop.get_token();

    const TrashFindsScanner::Output output = scanner.projectBuildFinds();
    EXPECT_TRUE(output.finds.isEmpty());
    EXPECT_TRUE(sizes.asked->isEmpty());
}

// A case may alter the disk, the find or both, which is why the change receives the two of them.
struct ChangeCase {
    const char* name;
    std::function<void(const HomeFixture&, TrashFind&)> change;
    // No value means that there is nothing to report. That also holds for a find without a project
    // marker, as installer finds are.
    std::optional<QString> sentence;
};

void PrintTo(const ChangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ProjectRevalidation : public testing::TestWithParam<ChangeCase> {};

TEST_P(ProjectRevalidation, MarkerMustStillStandBesideTheFolder)
{
    TrashFindsHome fixture;
    addNpmProject(fixture.home, QStringLiteral("Code/app"));
    // Has a marker but no output, so it adds no find. The cases need it as a link target and as a
    // marker in the wrong folder.
    fixture.home.addFile(QStringLiteral("Code/other/package.json"));
    const TrashFindsScanner::Output output = fixture.scanner(SizeTable{}).projectBuildFinds();
    ASSERT_EQ(output.finds.size(), 1);
    // A copy, because some cases edit the find. The scan has to come before the change, as the
    // check compares the find with the disk as it is now.
    TrashFind find = output.finds.front();

    GetParam().change(fixture.home, find);
    EXPECT_EQ(TrashFindsScanner::projectChangeSentence(find), GetParam().sentence);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectRevalidation,
    testing::Values(ChangeCase{"unchanged", [](const HomeFixture&, TrashFind&) {}, std::nullopt},
                    ChangeCase{"markerDeleted",
                               [](const HomeFixture& home, TrashFind&) {
                                   // A failed ASSERT leaves only this lambda; the test body
                                   // carries on and compares the sentence anyway.
                                   ASSERT_TRUE(QFile::remove(home.path(QStringLiteral("Code/app/package.json"))));
                               },
                               QStringLiteral("node_modules: its project changed; scan again")},
                    ChangeCase{"markerNowALink",
                               [](const HomeFixture& home, TrashFind&) {
                                   // The link leads to an existing package.json, so testing for
                                   // existence alone would accept it. A marker replaced by a link
                                   // counts as a changed project.
                                   ASSERT_TRUE(QFile::remove(home.path(QStringLiteral("Code/app/package.json"))));
                                   home.addSymlink(QStringLiteral("Code/app/package.json"),
                                                   home.path(QStringLiteral("Code/other/package.json")));
                               },
                               QStringLiteral("node_modules: its project changed; scan again")},
                    ChangeCase{"markerOfAnotherFolder",
                               [](const HomeFixture& home, TrashFind& find) {
                                   // This marker exists and is a plain file, but it does not lie
                                   // beside node_modules, and so it says nothing about that
                                   // folder.
                                   find.projectMarker = home.path(QStringLiteral("Code/other/package.json"));
                               },
                               QStringLiteral("node_modules: its project changed; scan again")},
                    ChangeCase{"noProjectMarker",
                               [](const HomeFixture&, TrashFind& find) { find.projectMarker.reset(); }, std::nullopt}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace corvane
