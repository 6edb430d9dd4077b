/*
 * Builds throwaway home folders, runs installerFinds() over them and compares its two results:
 * finds, which record path, identity and sizes, and findings, the rows shown to the user. A test
 * lays out the disk first and scans afterwards, because the scan reads what is there at that
 * moment. Package folder sizes come from a SizeTable, plain file sizes from the disk. The last two
 * tests check the later steps: installerFiles(), which counts copies, and addedPhrase(), which
 * words a file's age.
 */
#include "TrashFindsTestSupport.h"

#include "tools/smartscan/trashfinds/InstalledAppMatcher.h"
#include "tools/smartscan/trashfinds/InstallerFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace corvane {
namespace {

using test::HomeFixture;
using test::SizeTable;
using test::TrashFindsHome;

// Long enough that length and disk usage differ: 5000 bytes fill ten 512-byte units only in part,
// so logicalSize and bytes cannot be mixed up unnoticed.
const QByteArray someBytes(5000, 'x');

TEST(InstallerFinds, SearchesThreeFoldersToTheirDepthsAndStopsWhereItShould)
{
    TrashFindsHome fixture;
    const HomeFixture& home = fixture.home;
    // Ids are paths relative to home. Setup.PKG shows that the suffix ignores case; the a/b/c and
    // a/b entries sit at the deepest level still searched, three folders below Downloads and two
    // below Desktop.
    const QStringList found{
        QStringLiteral("Desktop/Archive.xip"),      QStringLiteral("Downloads/Setup.PKG"),
        QStringLiteral("Downloads/a/b/c/deep.dmg"), QStringLiteral("Desktop/a/b/two.iso"),
        QStringLiteral("Documents/disk.mpkg"),      QStringLiteral("Downloads/Bundle.pkg"),
    };
    for (const QString& file : found) {
        // Bundle.pkg has to be a folder. It comes into being through its inner.dmg in the next
        // list; a plain file of that name would stand in its way.
        if (!file.endsWith(QLatin1String("Bundle.pkg")))
            home.addFile(file, someBytes);
    }
    // Hidden and package folders, one level too deep, repositories and projects, the inside of a
    // package installer, a folder outside the three places, and a foreign suffix.
    const QStringList notFound{
        QStringLiteral("Downloads/.stash/a.dmg"),
        QStringLiteral("Downloads/Foo.app/a.dmg"),
        QStringLiteral("Downloads/Photos.photoslibrary/a.dmg"),
        QStringLiteral("Downloads/Tunes.MusicLibrary/a.dmg"),
        QStringLiteral("Downloads/a/b/c/d/deeper.dmg"),
        QStringLiteral("Desktop/a/b/c/three.dmg"),
        QStringLiteral("Documents/repo/in-repo.dmg"),
        QStringLiteral("Documents/web/in-project.dmg"),
        QStringLiteral("Documents/ios/in-xcode-project.dmg"),
        QStringLiteral("Documents/flutter/in-flutter-project.dmg"),
        QStringLiteral("Downloads/Bundle.pkg/Contents/inner.dmg"),
        QStringLiteral("Movies/elsewhere.dmg"),
        QStringLiteral("Downloads/notes.txt"),
    };
    for (const QString& file : notFound)
        home.addFile(file, someBytes);
    // These markers turn the four Documents folders into a repository and three projects; without
    // them the images inside would be expected finds.
    home.addDirectory(QStringLiteral("Documents/repo/.git"));
    home.addFile(QStringLiteral("Documents/web/package.json"));
    home.addDirectory(QStringLiteral("Documents/ios/App.xcodeproj"));
    home.addFile(QStringLiteral("Documents/flutter/pubspec.yaml"));
    // None of these three may add a find. Following linked-folder would bring up
    // Movies/elsewhere.dmg under a Downloads path.
    home.addFile(QStringLiteral("Downloads/empty.dmg"));
    home.addSymlink(QStringLiteral("Downloads/link.dmg"), home.path(QStringLiteral("Desktop/Archive.xip")));
    home.addSymlink(QStringLiteral("Downloads/linked-folder"), home.path(QStringLiteral("Movies")));

    SizeTable sizes;
    sizes.bytes.insert(QStringLiteral("Downloads/Bundle.pkg"), 123'456);
    const TrashFindsScanner::Output output = fixture.scanner(sizes).installerFinds();
    // Sorted on both sides, so this test says nothing about order. Comparing the complete lists
    // also catches an unwanted extra find.
    EXPECT_EQ(test::sorted(test::idsOf(output.finds)), test::sorted(found));
    EXPECT_EQ(*sizes.asked, QStringList{QStringLiteral("Downloads/Bundle.pkg")}) << "only a package folder is measured";
    ASSERT_EQ(output.findings.size(), output.finds.size());

    for (const TrashFind& find : output.finds) {
        EXPECT_EQ(find.group, TrashFindGroup::installer);
        EXPECT_EQ(find.ruleIdentifier, QStringLiteral("trash.installer.") + find.id);
        EXPECT_EQ(find.url, home.path(find.id));
        EXPECT_EQ(find.projectMarker, std::nullopt);
        // lstat describes the entry itself and not a link's target. Device and inode are compared
        // as decimal text.
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(find.url).constData(), &info), 0);
        EXPECT_EQ(find.volumeIdentifier, QString::number(info.st_dev));
        EXPECT_EQ(find.fileIdentifier, QString::number(info.st_ino));
        if (find.id == QLatin1String("Downloads/Bundle.pkg")) {
            EXPECT_TRUE(find.isFolder);
            EXPECT_EQ(find.bytes, 123'456);
            EXPECT_EQ(find.logicalSize, 123'456);
        } else {
            EXPECT_FALSE(find.isFolder);
            // st_blocks counts 512-byte units, so bytes is the space taken on disk while
            // logicalSize is the file's length. For the package folder both fields come from the
            // table.
            EXPECT_EQ(find.bytes, info.st_blocks * 512);
            EXPECT_EQ(find.logicalSize, someBytes.size());
        }
    }
}

// The marker lies in the searched place itself here, not in a folder below it, and must silence
// the whole place.
TEST(InstallerFinds, APlaceThatIsARepositoryYieldsNothing)
{
    TrashFindsHome fixture;
    fixture.home.addFile(QStringLiteral("Downloads/Tool.dmg"), someBytes);
    fixture.home.addDirectory(QStringLiteral("Downloads/.git"));
    fixture.home.addFile(QStringLiteral("Desktop/Tool.dmg"), someBytes);
    fixture.home.addFile(QStringLiteral("Desktop/Cargo.toml"));
    const TrashFindsScanner::Output output = fixture.scanner().installerFinds();
    EXPECT_TRUE(output.finds.isEmpty());
    EXPECT_TRUE(output.findings.isEmpty());

    // Documents carries no marker, so only the failed measurement can keep this package out.
    SizeTable nothing;
    nothing.unmeasurable.insert(QStringLiteral("Documents/Empty.pkg"));
    fixture.home.addDirectory(QStringLiteral("Documents/Empty.pkg"));
    EXPECT_TRUE(fixture.scanner(nothing).installerFinds().finds.isEmpty()) << "a package that cannot be measured";
}

TEST(InstallerFinds, OneFindingPerInstallerSaysWhereWhenAndWhetherItsAppIsInstalled)
{
    TrashFindsHome fixture;
    const HomeFixture& home = fixture.home;
    home.addFile(QStringLiteral("Desktop/Old/Thing.dmg"), someBytes);
    // 45 days reads as "a month old" below, and 3.5 days as "3 days ago": part days are dropped.
    home.setModificationTime(QStringLiteral("Desktop/Old/Thing.dmg"), fixture.daysBefore(45));
    home.addFile(QStringLiteral("Downloads/Slack-4.41.dmg"), QByteArray(50'000, 'x'));
    home.setModificationTime(QStringLiteral("Downloads/Slack-4.41.dmg"), fixture.daysBefore(3.5));
    home.addDirectory(home.applicationsPath() + QStringLiteral("/Slack.app"));

    const TrashFindsScanner::Output output = fixture.scanner().installerFinds();
    ASSERT_EQ(output.finds.size(), 2);
    // Downloads comes before Desktop although the Desktop file was created first.
    EXPECT_EQ(output.finds[0].id, QStringLiteral("Downloads/Slack-4.41.dmg")) << "finds keep the order of the places";
    ASSERT_EQ(output.findings.size(), 2);

    const ScanFinding& slack = output.findings[0];
    EXPECT_EQ(slack.name, QStringLiteral("Slack-4.41.dmg"));
    EXPECT_EQ(slack.category, QStringLiteral("Installers"));
    // Place, age and installed app are joined by middle dots. The app part is left out when no app
    // matches, as in the second row.
    EXPECT_EQ(slack.explanation, QStringLiteral("In Downloads \u00B7 added 3 days ago \u00B7 Slack is installed"));
    EXPECT_EQ(slack.possibleEffect,
              QStringLiteral("Once the app is installed the installer isn\u2019t needed. It goes to the Trash."));
    EXPECT_EQ(slack.bytes, output.finds[0].bytes);
    EXPECT_EQ(slack.itemCount, 1);
    EXPECT_EQ(slack.risk, CleanupRisk::moderate);
    EXPECT_TRUE(slack.isRecoverable);
    EXPECT_EQ(slack.ruleIdentifier, QStringLiteral("trash.installer.Downloads/Slack-4.41.dmg"));
    EXPECT_TRUE(slack.breakdowns.isEmpty());
    EXPECT_EQ(slack.opens, std::nullopt);
    EXPECT_EQ(output.findings[1].explanation, QStringLiteral("In Desktop/Old \u00B7 a month old"));

    // The matcher given to the scanner is the one asked; without Slack the finding stays.
    TrashFindsScanner given = fixture.scanner();
    // Slack.app still lies on disk, so the Slack row losing its last part shows that the given
    // matcher replaces the lookup.
    given.installedApps = std::make_shared<const InstalledAppMatcher>(QStringList{QStringLiteral("Thing")});
    const TrashFindsScanner::Output withGiven = given.installerFinds();
    ASSERT_EQ(withGiven.findings.size(), 2);
    EXPECT_EQ(withGiven.findings[0].explanation, QStringLiteral("In Downloads \u00B7 added 3 days ago"));
    EXPECT_EQ(withGiven.findings[1].explanation,
              QStringLiteral("In Desktop/Old \u00B7 a month old \u00B7 Thing is installed"));
}

TEST(InstallerFinds, SameNamedCopiesInDifferentFoldersAreOwnRows)
{
    TrashFindsHome fixture;
    fixture.home.addFile(QStringLiteral("Downloads/Tool.dmg"), someBytes);
    fixture.home.addFile(QStringLiteral("Desktop/Tool (1).dmg"), someBytes);
    fixture.home.addFile(QStringLiteral("Documents/other.DMG"), QByteArray(50'000, 'x'));
    fixture.home.addFile(QStringLiteral("Documents/Old/OTHER.dmg"), QByteArray(50'000, 'x'));
    const TrashFindsScanner scanner = fixture.scanner();

    // Four files must give four entries. Tool.dmg and "Tool (1).dmg" have equal sizes but count
    // one copy each; other.DMG and OTHER.dmg differ only in case, so both report two.
    const QList<InstallerFile> files = installerFiles(scanner.installerFinds().finds, InstalledAppMatcher());
    QHash<QString, int> copies;
    QHash<QString, QString> folders;
    for (const InstallerFile& file : files) {
        copies.insert(file.id(), file.copies);
        folders.insert(file.id(), file.folder(scanner.home));
    }
    EXPECT_EQ(copies,
              (QHash<QString, int>{{QStringLiteral("Downloads/Tool.dmg"), 1},
                                   {QStringLiteral("Desktop/Tool (1).dmg"), 1},
                                   {QStringLiteral("Documents/other.DMG"), 2},
                                   {QStringLiteral("Documents/Old/OTHER.dmg"), 2}}));
    EXPECT_EQ(folders.value(QStringLiteral("Desktop/Tool (1).dmg")), QStringLiteral("Desktop"));
    EXPECT_EQ(folders.value(QStringLiteral("Documents/Old/OTHER.dmg")), QStringLiteral("Documents/Old"));
}

TEST(InstallerFinds, AddedPhrasesCountWholeDays)
{
    const QDateTime now = test::scanMoment();
    // Takes fractions of hours; 20 hours become 72,000,000 ms.
    const auto hoursBefore = [&](double hours) {
        return std::optional<QDateTime>(now.addMSecs(-static_cast<qint64>(hours * 3'600'000)));
    };
    // Age is cut to whole days, then from 30 days on to months of 30 days: 36 hours give one day,
    // 75 days give 2 months, 4000 days give 133. A future date counts as today.
    const std::pair<std::optional<QDateTime>, const char*> cases[] = {
        {now.addDays(5), "added today"},
        {hoursBefore(20), "added today"},
        {hoursBefore(36), "added yesterday"},
        {hoursBefore(2 * 24), "added 2 days ago"},
        {hoursBefore(29 * 24 + 23), "added 29 days ago"},
        {hoursBefore(30 * 24), "a month old"},
        {hoursBefore(59 * 24), "a month old"},
        {hoursBefore(60 * 24), "2 months old"},
        {hoursBefore(75 * 24), "2 months old"},
        {hoursBefore(90 * 24), "3 months old"},
        {hoursBefore(4000 * 24), "133 months old"},
        {std::nullopt, "date unknown"},
    };
    for (const auto& [date, phrase] : cases)
        EXPECT_EQ(TrashFindsScanner::addedPhrase(date, now), QString::fromLatin1(phrase)) << phrase;
}

} // namespace
} // namespace corvane
