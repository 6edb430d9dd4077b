/*
 * Checks how scan finds are removed: a temporary home is filled, scanned for real, and its finds
 * are handed to removeFinds, whose result is compared with what is left on disk. Finds carry what
 * the scan saw, so the tests take them first and change the disk or the copied find afterwards;
 * the removal then has to notice the difference. A refused find shows up as a skip with a reason,
 * and a removal refused as a whole gives no result. One test swaps in a service with fake acts,
 * and the last one builds finds by hand to check their conversion into items.
 */
#include "TrashFindsTestSupport.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "cleanup/removal/RemovalTarget.h"
#include "cleanup/removal/UserSelectedFileItem.h"
#include "cleanup/removal/UserSelectedFileTrashResult.h"
#include "cleanup/removal/UserSelectedFileTrashService.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <sys/stat.h>

namespace corvane {
namespace {

using test::HomeFixture;
using test::TrashFindsHome;

// lstat does not follow links, so a link counts as existing even when its target is gone.
bool exists(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// A home with a project build, a downloaded file and a package, found by a real scan.
struct RemovalHome {
    // Members are initialised in this order, and both home and scopedHome read fixture, so fixture
    // has to stay first.
    TrashFindsHome fixture;
    const HomeFixture& home = fixture.home;
    test::ScopedHome scopedHome{fixture.home.homePath()};

    RemovalHome()
    {
        home.addFile(QStringLiteral("Code/app/package.json"));
        // The scanner of this home measures the disk, so the file asks for real allocation.
        home.addFile(QStringLiteral("Code/app/node_modules/lib/index.js"), 12'000'000, HomeFixture::Allocation::Real);
        home.addFile(QStringLiteral("Downloads/Tool.dmg"), QByteArray(5000, 'x'));
        // The age counts back from the fixed scan moment, which is also the scanner's clock. The
        // date is set after the write, because writing would change it again.
        home.setModificationTime(QStringLiteral("Downloads/Tool.dmg"), fixture.daysBefore(3));
        // The file inside makes Bundle.pkg a folder, so the home has folder finds as well as a
        // file find.
        home.addFile(QStringLiteral("Downloads/Bundle.pkg/Contents/Archive.pax"), QByteArray(9000, 'x'));
    }

    QList<TrashFind> scanned() const
    {
        const TrashFindsScanner::Output output = fixture.scanner().scan();
        return output.finds;
    }

    // Returns a reference into the given list. Callers that pass a temporary list copy the find
    // within the same statement, before the list is destroyed.
    static const TrashFind& withId(const QList<TrashFind>& finds, const char* id)
    {
        const auto found = std::find_if(finds.begin(), finds.end(),
                                        [&](const TrashFind& find) { return find.id == QLatin1String(id); });
        // ASSERT macros need a function returning void, so a missing find throws; gtest reports
        // the exception as a failure of the test.
        if (found == finds.end())
            throw std::runtime_error(std::string("no find ") + id);
        return *found;
    }
};

TEST(TrashFindRemoval, NoFindsGiveNoResult)
{
    // An empty list gives no result at all, which differs from a result whose counts are zero.
    EXPECT_EQ(TrashFindsScanner::removeFinds({}, LFRemovalMethod::moveToTrash), std::nullopt);
    EXPECT_EQ(TrashFindsScanner::removeFinds({}, LFRemovalMethod::deletePermanently), std::nullopt);
}

TEST(TrashFindRemoval, FindsOfEveryKindGoToTheTrashAfterTheirChecks)
{
    RemovalHome fixture;
    const QList<TrashFind> finds = fixture.scanned();
    // Ids are paths relative to home. They are sorted because the scan lists finds by kind, not by
    // path.
    ASSERT_EQ(test::sorted(test::idsOf(finds)),
              (QStringList{QStringLiteral("Code/app/node_modules"), QStringLiteral("Downloads/Bundle.pkg"),
                           QStringLiteral("Downloads/Tool.dmg")}));

    const std::optional<UserSelectedFileTrashResult> result =
        TrashFindsScanner::removeFinds(finds, LFRemovalMethod::moveToTrash);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->failures.isEmpty()) << result->failures.join(u'\n').toStdString();
    const QStringList ids = test::idsOf(finds);
    // Moved items are named by the ids of their finds and compared as a set, so the order of the
    // moves doesn't matter.
    EXPECT_EQ(result->movedItemIdentifiers, QSet<QString>(ids.begin(), ids.end()));
    EXPECT_EQ(result->skippedItemCount, 0);
    // The files folder of the home's Trash, where each item keeps its last path component as its
    // name.
    const QString trash = fixture.home.path(QStringLiteral(".local/share/Trash/files/"));
    for (const char* name : {"node_modules", "Bundle.pkg", "Tool.dmg"})
        EXPECT_TRUE(exists(trash + QLatin1String(name))) << name;
    EXPECT_FALSE(exists(fixture.home.path(QStringLiteral("Code/app/node_modules"))));
    // Removing the build output leaves the project file beside it alone.
    EXPECT_TRUE(exists(fixture.home.path(QStringLiteral("Code/app/package.json"))));
}

TEST(TrashFindRemoval, DeletingForGoodLeavesNothingInTheTrash)
{
    RemovalHome fixture;
    const QList<TrashFind> finds = fixture.scanned();
    const std::optional<UserSelectedFileTrashResult> result =
        TrashFindsScanner::removeFinds(finds, LFRemovalMethod::deletePermanently);
    ASSERT_TRUE(result);
    // The failures are printed with the count, so a number below 3 comes with its reasons.
    EXPECT_EQ(result->movedItemIdentifiers.size(), 3) << result->failures.join(u'\n').toStdString();
    EXPECT_EQ(result->leftInTrashCount, 0);
    EXPECT_FALSE(exists(fixture.home.path(QStringLiteral("Downloads/Tool.dmg"))));
    // The file is gone from its place and absent from the Trash, so it was not just moved there.
    EXPECT_FALSE(exists(fixture.home.path(QStringLiteral(".local/share/Trash/files/Tool.dmg"))));
}

TEST(TrashFindRemoval, AFileReplacedByAnotherOfTheSameNameStays)
{
    RemovalHome fixture;
    const QList<TrashFind> finds{RemovalHome::withId(fixture.scanned(), "Downloads/Tool.dmg")};
    // The same name, length and date, but another file: written beside it and moved over it.
    const QString tool = fixture.home.path(QStringLiteral("Downloads/Tool.dmg"));
    // Both files exist at once, so the new one can't get the old one's inode number, which could
    // happen if the old one were deleted first.
    fixture.home.addFile(QStringLiteral("Downloads/new.tmp"), QByteArray(5000, 'y'));
    // A rename keeps the modification time, so the date can be set before the move.
    fixture.home.setModificationTime(QStringLiteral("Downloads/new.tmp"), fixture.fixture.daysBefore(3));
    ASSERT_EQ(std::rename(QFile::encodeName(fixture.home.path(QStringLiteral("Downloads/new.tmp"))).constData(),
                          QFile::encodeName(tool).constData()),
              0);

    const std::optional<UserSelectedFileTrashResult> result =
        TrashFindsScanner::removeFinds(finds, LFRemovalMethod::deletePermanently);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->movedItemIdentifiers.isEmpty());
    EXPECT_EQ(result->skippedItemCount, 1);
    EXPECT_EQ(result->failures,
              QStringList{QStringLiteral("Tool.dmg: file identity changed after the scan; rescan first")});
    // Reading back the 'y' bytes shows that the replacement itself was kept, not just some file of
    // that name.
    QFile kept(tool);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray(5000, 'y'));
}

TEST(TrashFindRemoval, ChangedProjectsAreCountedWithTheServicesSkips)
{
    RemovalHome fixture;
    const QList<TrashFind> scanned = fixture.scanned();
    // Copied while package.json still exists; the find itself does not change when the project
    // does.
    const TrashFind project = RemovalHome::withId(scanned, "Code/app/node_modules");
    TrashFind grown = RemovalHome::withId(scanned, "Downloads/Bundle.pkg");
    grown.bytes += 4096; // as if the package had grown since the scan
    const TrashFind tool = RemovalHome::withId(scanned, "Downloads/Tool.dmg");
    // This file is what makes Code/app a project, so without it node_modules no longer passes as
    // build output.
    ASSERT_TRUE(QFile::remove(fixture.home.path(QStringLiteral("Code/app/package.json"))));

    const std::optional<UserSelectedFileTrashResult> alone =
        TrashFindsScanner::removeFinds({project}, LFRemovalMethod::moveToTrash);
    ASSERT_TRUE(alone);
    // The whole result is compared, so the refusal may raise one count and no other. Unlike an
    // empty list, a list whose finds are all refused still gives a result.
    EXPECT_EQ(
        *alone,
        (UserSelectedFileTrashResult{{}, 0, 1, 0, {QStringLiteral("node_modules: its project changed; scan again")}}));

    const std::optional<UserSelectedFileTrashResult> mixed =
        TrashFindsScanner::removeFinds({project, grown, tool}, LFRemovalMethod::moveToTrash);
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->movedItemIdentifiers, QSet<QString>{QStringLiteral("Downloads/Tool.dmg")});
    // One skip for the changed project and one for the package's size make 2.
    EXPECT_EQ(mixed->skippedItemCount, 2);
    // The project's message comes last although its find was given first.
    EXPECT_EQ(mixed->failures,
              (QStringList{QStringLiteral("Bundle.pkg: folder size changed after the scan; rescan first"),
                           QStringLiteral("node_modules: its project changed; scan again")}));
    EXPECT_TRUE(exists(fixture.home.path(QStringLiteral("Code/app/node_modules"))));
    EXPECT_TRUE(exists(fixture.home.path(QStringLiteral("Downloads/Bundle.pkg"))));
}

TEST(TrashFindRemoval, TheGivenServiceActsUnderTheGivenRootAndAWholeFailureGivesNoResult)
{
    RemovalHome fixture;
    const TrashFind tool = RemovalHome::withId(fixture.scanned(), "Downloads/Tool.dmg");
    const AuthorizedScanRoot root =
        makeBuiltInScanRoot(homeRootID, homeRootDisplayName(), fixture.home.homePath(), test::scanMoment());
    QStringList acted;
    // Both acts only record their call, through a reference to acted, which therefore has to be
    // declared before the service.
    UserSelectedFileTrashService service(
        [&](const RemovalTarget& target) -> std::optional<QString> {
            acted.append(QStringLiteral("trash ") + target.path);
            return std::nullopt;
        },
        [&](const RemovalTarget& target) { acted.append(QStringLiteral("delete ") + target.path); }, true);

    // The fake act leaves the file where it is, which the service reports.
    const std::optional<UserSelectedFileTrashResult> result =
        TrashFindsScanner::removeFinds({tool}, LFRemovalMethod::moveToTrash, root, service);
    ASSERT_TRUE(result);
    // A single entry means that the trash act ran once and the delete act did not run.
    EXPECT_EQ(acted, QStringList{QStringLiteral("trash ") + tool.url});
    EXPECT_EQ(result->failures, QStringList{QStringLiteral("Tool.dmg: still in place after moving to the Trash")});

    // A find that does not lie where its path below home says is refused before anything is done.
    TrashFind elsewhere = tool;
    // Only the id changes: it now means Desktop/Tool.dmg below home, while url still points into
    // Downloads.
    elsewhere.id = QStringLiteral("Desktop/Tool.dmg");
    // Cleared so that the last check speaks of the second call alone.
    acted.clear();
    EXPECT_EQ(TrashFindsScanner::removeFinds({elsewhere}, LFRemovalMethod::deletePermanently, root, service),
              std::nullopt);
    EXPECT_TRUE(acted.isEmpty());
}

TEST(TrashFindRemoval, ItemsCarryWhatTheScanSaw)
{
    TrashFind folder;
    folder.id = QStringLiteral("Code/app/node_modules");
    folder.url = QStringLiteral("/home/me/Code/app/node_modules");
    folder.bytes = 12'345'678;
    // 1,700,000,000,123 ms split into 1,700,000,000 seconds and 123 ms, which are the 123,000,000
    // nanoseconds expected of the file's timestamp below.
    folder.modified = QDateTime::fromMSecsSinceEpoch(1'700'000'000'123, QTimeZone::utc());
    folder.isFolder = true;
    folder.volumeIdentifier = QStringLiteral("2049");
    folder.fileIdentifier = QStringLiteral("77");
    // The copy keeps bytes at 12,345,678, so the expectations can tell whether a file's item uses
    // that or its logicalSize of 1000.
    TrashFind file = folder;
    file.id = QStringLiteral("Downloads/a.dmg");
    file.url = QStringLiteral("/home/me/Downloads/a.dmg");
    file.isFolder = false;
    file.logicalSize = 1000;

    QStringList failures;
    const std::optional<UserSelectedFileItem> folderItem =
        TrashFindsScanner::userSelectedItem(folder, failures, homeRootID);
    const std::optional<UserSelectedFileItem> fileItem =
        TrashFindsScanner::userSelectedItem(file, failures, homeRootID);
    ASSERT_TRUE(folderItem && fileItem);
    EXPECT_TRUE(failures.isEmpty());

    EXPECT_EQ(folderItem->id, folder.id);
    EXPECT_EQ(folderItem->relativePath, folder.id);
    EXPECT_EQ(folderItem->url, QUrl::fromLocalFile(folder.url));
    EXPECT_EQ(folderItem->authorizedRootIdentifier, homeRootID);
    EXPECT_EQ(folderItem->displayName, QStringLiteral("node_modules"));
    EXPECT_EQ(folderItem->expectedBytes, 12'345'678);
    // A folder is held to its measured bytes and its identifiers. Its date is left out although
    // the find has one.
    EXPECT_EQ(folderItem->expected,
              (UserSelectedFileExpectation{12'345'678, std::nullopt, QStringLiteral("2049"), QStringLiteral("77")}));
    EXPECT_FALSE(folderItem->permanentDeleteCheck);

    // A file has no expected bytes here; its length of 1000, its date and its identifiers are
    // expected instead.
    EXPECT_EQ(fileItem->expectedBytes, std::nullopt);
    EXPECT_EQ(fileItem->expected,
              (UserSelectedFileExpectation{1000, FileTimestamp{1'700'000'000, 123'000'000}, QStringLiteral("2049"),
                                           QStringLiteral("77")}));
    EXPECT_EQ(fileItem->displayName, QStringLiteral("a.dmg"));
}

} // namespace
} // namespace corvane
