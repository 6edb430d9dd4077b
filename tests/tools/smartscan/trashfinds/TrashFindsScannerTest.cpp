/*
 * Checks the scanning half of the same tool: the stored names of the find groups, the path
 * arithmetic behind the ids, and whole scans of a planted home. A scan yields finds and findings,
 * tied together by their rule identifier, and the tests check the order of both and that each
 * finding sums up its finds. Where sizes decide the outcome, a table replaces the measuring and
 * remembers which paths were asked for.
 */
#include "TrashFindsTestSupport.h"

#include "platform/foundation/PathText.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

using test::HomeFixture;
using test::SizeTable;
using test::TrashFindsHome;

TEST(TrashFindGroup, StoredValuesMatchExactly)
{
    // Listed in the order of allTrashFindGroups, since the loop pairs the two by index.
    const QStringList stored{QStringLiteral("projectBuild"),    QStringLiteral("installer"),
                             QStringLiteral("editorExtension"), QStringLiteral("deviceSupport"),
                             QStringLiteral("androidNDK"),      QStringLiteral("toolLeftover")};
    // Stops the test before the loop would read past the shorter list; a group added without its
    // stored name fails here.
    ASSERT_EQ(static_cast<qsizetype>(allTrashFindGroups.size()), stored.size());
    for (std::size_t index = 0; index < allTrashFindGroups.size(); ++index) {
        EXPECT_EQ(toString(allTrashFindGroups[index]), stored[static_cast<qsizetype>(index)]);
        EXPECT_EQ(trashFindGroupFromString(stored[static_cast<qsizetype>(index)]), allTrashFindGroups[index]);
    }
    // Near misses in case, a trailing blank and the empty text: reading a stored value neither
    // trims nor folds case.
    for (const char* other : {"Installer", "installer ", "", "projectbuild", "androidNdk"})
        EXPECT_EQ(trashFindGroupFromString(QString::fromLatin1(other)), std::nullopt) << other;
}

TEST(TrashFindsScanner, RelativePathsOnlyInsideTheFolder)
{
    // Each row holds a path, a folder and the relative path expected. No value means outside the
    // folder, while an empty text means the folder itself. Paths are cleaned first, so
    // "/Users/me/./Code/../Code/x" in "/Users//me" gives "Code/x". Whole components are compared,
    // so "/Users/meadow" is not inside "/Users/me".
    const std::vector<std::tuple<QString, QString, std::optional<QString>>> cases{
        {QStringLiteral("/Users/me/Code/app/ios/build"), QStringLiteral("/Users/me"),
         QStringLiteral("Code/app/ios/build")},
        {QStringLiteral("/Users/me/Code/"), QStringLiteral("/Users/me/"), QStringLiteral("Code")},
        {QStringLiteral("/Users/me"), QStringLiteral("/Users/me"), QString()},
        {QStringLiteral("/Users/me/./Code/../Code/x"), QStringLiteral("/Users//me"), QStringLiteral("Code/x")},
        {QStringLiteral("/Users/meadow/Code"), QStringLiteral("/Users/me"), std::nullopt},
        {QStringLiteral("/Users/Me/Code"), QStringLiteral("/Users/me"), std::nullopt},
        {QStringLiteral("/Users/me/../other/Code"), QStringLiteral("/Users/me"), std::nullopt},
        {QStringLiteral("/Users"), QStringLiteral("/Users/me"), std::nullopt},
        {QStringLiteral("Users/me/Code"), QStringLiteral("/Users/me"), std::nullopt},
        {QStringLiteral("/etc/hosts"), QStringLiteral("/"), QStringLiteral("etc/hosts")},
    };
    for (const auto& [path, folder, relative] : cases)
        EXPECT_EQ(TrashFindsScanner::relativePath(path, folder), relative)
            << path.toStdString() << " in " << folder.toStdString();
}

TEST(TrashFindsScanner, EmptyHomeFindsNothing)
{
    TrashFindsHome fixture;
    const TrashFindsScanner::Output output = fixture.scanner().scan();
    EXPECT_TRUE(output.finds.isEmpty());
    EXPECT_TRUE(output.findings.isEmpty());

    // A home that doesn't exist gives no finds, and the scan doesn't throw.
    TrashFindsScanner missing = fixture.scanner();
    missing.home = fixture.home.path(QStringLiteral("not-there"));
    EXPECT_TRUE(missing.scan().finds.isEmpty());
}

TEST(TrashFindsScanner, ScanRunsTheFindersInOrderAndEachFindingCoversItsFinds)
{
    TrashFindsHome fixture;
    const HomeFixture& home = fixture.home;
    home.addFile(QStringLiteral(".cache/codex-runtimes/codex-runtime-install-1/x"));
    // Set after the file is added, because creating an entry in a folder updates the folder's own
    // date.
    home.setModificationTime(QStringLiteral(".cache/codex-runtimes/codex-runtime-install-1"), fixture.daysBefore(3));
    home.addFile(QStringLiteral("Library/Android/sdk/ndk/25.2.9519653/x"));
    home.addFile(QStringLiteral("Library/Android/sdk/ndk/26.1.10909125/x"));
    home.addFile(QStringLiteral("Library/Developer/Xcode/iOS DeviceSupport/16.0 (20A362)/x"));
    home.addFile(QStringLiteral("Library/Developer/Xcode/iOS DeviceSupport/17.0 (21A329)/x"));
    home.addFile(QStringLiteral(".cursor/extensions/old-1.0/x"));
    // The extension's folder is named in this list, which sits beside it in the extensions folder.
    home.addFile(QStringLiteral(".cursor/extensions/.obsolete"), R"({"old-1.0": true})");
    for (const char* project : {"Code/a", "Code/b"}) {
        home.addFile(QString::fromLatin1(project) + QStringLiteral("/package.json"));
        home.addFile(QString::fromLatin1(project) + QStringLiteral("/node_modules/x"));
    }
    home.addFile(QStringLiteral("Downloads/Tool.dmg"), QByteArray(5000, 'x'));
    SizeTable sizes;
    // Code/a is not in the table and gets the default of 20,000,000 bytes. Code/b with 30,000,000
    // therefore comes first in the findings, against the order of their names.
    sizes.bytes.insert(QStringLiteral("Code/b/node_modules"), 30'000'000);

    const TrashFindsScanner::Output output = fixture.scanner(sizes).scan();
    QStringList rules;
    for (const ScanFinding& finding : output.findings)
        rules.append(finding.ruleIdentifier);
    EXPECT_EQ(rules,
              (QStringList{QStringLiteral("trash.project.Code/b"), QStringLiteral("trash.project.Code/a"),
                           QStringLiteral("trash.installer.Downloads/Tool.dmg"),
                           QStringLiteral("trash.editor-extensions"), QStringLiteral("trash.device-support"),
                           QStringLiteral("trash.android-ndk"), QStringLiteral("trash.tool-leftovers")}));

    // Neighbouring finds of one group are folded into one entry. A group split in two, such as
    // installer, projectBuild, installer, would appear twice and fail the comparison.
    QList<TrashFindGroup> groups;
    for (const TrashFind& find : output.finds) {
        if (groups.isEmpty() || groups.back() != find.group)
            groups.append(find.group);
    }
    EXPECT_EQ(groups,
              (QList<TrashFindGroup>{TrashFindGroup::projectBuild, TrashFindGroup::installer,
                                     TrashFindGroup::editorExtension, TrashFindGroup::deviceSupport,
                                     TrashFindGroup::androidNDK, TrashFindGroup::toolLeftover}));
    // Counts and bytes are added up again from the finds, so the check holds whatever number of
    // finds a rule gives.
    for (const ScanFinding& finding : output.findings) {
        qint64 count = 0;
        qint64 bytes = 0;
        for (const TrashFind& find : output.finds) {
            if (find.ruleIdentifier == finding.ruleIdentifier) {
                ++count;
                bytes += find.bytes;
            }
        }
        EXPECT_EQ(finding.itemCount, count) << finding.ruleIdentifier.toStdString();
        EXPECT_EQ(finding.bytes, bytes) << finding.ruleIdentifier.toStdString();
        EXPECT_TRUE(finding.isRecoverable);
    }
}

TEST(TrashFindsScanner, NameThatIsNotUtf8IsOfferedByItsBytes)
{
    TrashFindsHome fixture;
    // The byte 0xff occurs in no valid UTF-8 text, so the path is built from bytes and the folders
    // are made with system calls.
    const QByteArray project = QFile::encodeName(fixture.home.path(QStringLiteral("Code"))) + "/app\xff";
    // mkdir creates one level at a time, so the parent has to exist first.
    fixture.home.addDirectory(QStringLiteral("Code"));
    ASSERT_EQ(::mkdir(project.constData(), 0700), 0);
    ASSERT_EQ(::mkdir((project + "/node_modules").constData(), 0700), 0);
    // A failed open gives -1, and closing -1 fails too, so this one check covers both calls.
    ASSERT_EQ(::close(::open((project + "/package.json").constData(), O_CREAT | O_WRONLY, 0600)), 0);

    // The scanner works on a copy of the table, but the list of asked paths is shared, so it can
    // be read here afterwards.
    SizeTable sizes;
    const TrashFindsScanner::Output output = fixture.scanner(sizes).projectBuildFinds();
    EXPECT_EQ(sizes.asked->size(), 1) << "the walk keeps names as bytes and finds the output";
    ASSERT_EQ(output.finds.size(), 1);
    // Turning url back into bytes has to give the exact name on disk; a replacement character in
    // its place would name no file.
    EXPECT_EQ(pathBytes(output.finds.constFirst().url), project + "/node_modules");
    EXPECT_EQ(output.findings.size(), 1);
}

} // namespace
} // namespace corvane
