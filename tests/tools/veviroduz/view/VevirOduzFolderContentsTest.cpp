/*
 * Tests the two ways a folder's contents are produced and the cache that holds them.
 * mapFolderContents lists sub-folders from a finished map and also returns their map nodes by
 * relative path. liveItems takes those nodes along with a directory reader, lists what is on the
 * disk now and prefers the map's sizes to the reader's. A scripted reader stands for the disk, so
 * listings and failures are fixed and nothing under /fixture has to exist. The last tests check
 * which listings VevirOduzDirectoryCache keeps when it is full and after a removal.
 */
#include "tools/veviroduz/view/VevirOduzFolderContents.h"

#include "disk/VevirOduzDirectoryReaderError.h"
#include "platform/concurrency/BackgroundPool.h"
#include "support/ScriptedDirectoryReader.h"
#include "tools/veviroduz/VevirOduzCompactMapBuilder.h"
#include "tools/veviroduz/VevirOduzMapHandle.h"
#include "tools/veviroduz/view/VevirOduzDirectoryCache.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cerrno>

using namespace corvane;
using namespace corvane::test;

namespace {

const QUrl fixtureRoot = QUrl::fromLocalFile(QStringLiteral("/fixture"));
// Lies below fixtureRoot, and the tests depend on that: the home is recognised by its full path,
// which lets /fixture/home/u show although it is a mount point.
const QString fixtureHome = QStringLiteral("/fixture/home/u");

QStringList namesOf(const QList<VevirOduzItem>& items)
{
    QStringList names;
    for (const VevirOduzItem& item : items)
        names.append(item.displayName);
    return names;
}

// Sets both sizes to the same value, so these tests do not tell which of the two an item takes
// from its entry. The date is fixed to let a test compare it exactly.
VevirOduzDirectoryEntry entry(const char* name, VevirOduzEntryType type, qint64 size = 0, bool mountPoint = false)
{
    VevirOduzDirectoryEntry listed;
    listed.name = EntryName(name);
    listed.type = type;
    listed.logicalSize = size;
    listed.allocatedSize = size;
    listed.isMountPoint = mountPoint;
    listed.modificationDate = FileTimestamp{1'700'000'000, 0};
    return listed;
}

// The root holds "home" (2,000 bytes, with the user's home below it), "usr" (1,000 bytes, one
// sub-folder) and two folders of 7 bytes whose names sort by number.
VevirOduzMapHandle fixtureMap()
{
    VevirOduzCompactMapBuilder builder(QStringLiteral("Data"));
    // The total is set on the deepest folder only. The tests read 2,000 for "home" itself, so a
    // folder's total includes what lies below it.
    builder.setMeasuredTotal(2000, builder.nodeIndex(QStringList{QStringLiteral("home"), QStringLiteral("u")}));
    builder.setMeasuredTotal(1000, builder.nodeIndex(QStringList{QStringLiteral("usr"), QStringLiteral("lib")}));
    builder.setMeasuredTotal(7, builder.nodeIndex(QStringList{QStringLiteral("Folder 10")}));
    builder.setMeasuredTotal(7, builder.nodeIndex(QStringList{QStringLiteral("Folder 2")}));
    return builder.finish(QUuid::createUuid());
}

TEST(VevirOduzFolderContentsTest, MapContentsListTheSubfoldersLargestFirstThenByName)
{
    const VevirOduzMapHandle map = fixtureMap();
    // The empty node ID together with an empty path asks for the top folder.
    const VevirOduzMapFolderContents root = mapFolderContents(map, {}, QString(), fixtureRoot, fixtureHome);
    // The two folders of 7 bytes tie, and their names then compare by number: 2 comes before 10,
    // where plain text order would put "Folder 10" first.
    EXPECT_EQ(namesOf(root.items), (QStringList{"home", "usr", "Folder 2", "Folder 10"}));
    const VevirOduzItem& usr = root.items.at(1);
    EXPECT_EQ(usr.relativePath, QStringLiteral("usr"));
    EXPECT_EQ(usr.url, QUrl::fromLocalFile(QStringLiteral("/fixture/usr/")));
    EXPECT_EQ(usr.kind, VevirOduzItemKind::directory);
    EXPECT_EQ(usr.allocatedSize, 1000);
    EXPECT_EQ(usr.logicalSize, 1000);
    EXPECT_EQ(usr.descendantDirectoryCount, 1);
    EXPECT_EQ(usr.risk, CleanupRisk::protected_);
    // The nodes are keyed by the same relative path the items carry. liveItems needs this to find
    // a listed folder in the map.
    EXPECT_EQ(root.mapNodes.size(), 4);
    EXPECT_EQ(root.mapNodes.value(QStringLiteral("usr")).allocatedBytes, 1000);

    // One level down the paths carry the parent's.
    const std::optional<VevirOduzNodeID> home = map.nodeID(u"home");
    ASSERT_TRUE(home);
    const VevirOduzMapFolderContents below =
        mapFolderContents(map, *home, QStringLiteral("home"), fixtureRoot, fixtureHome);
    // Must stop the test on a wrong count, because first() may not be called on an empty list.
    ASSERT_EQ(below.items.size(), 1);
    EXPECT_EQ(below.items.first().id, QStringLiteral("home/u"));
    EXPECT_TRUE(below.mapNodes.contains(QStringLiteral("home/u")));

    // A node the map lacks has nothing.
    const VevirOduzMapFolderContents missing =
        mapFolderContents(map, VevirOduzNodeID{99}, QStringLiteral("x"), fixtureRoot, fixtureHome);
    EXPECT_TRUE(missing.items.isEmpty());
    EXPECT_TRUE(missing.mapNodes.isEmpty());
}

TEST(VevirOduzFolderContentsTest, LiveListingLeavesOutWhatTheMapLeavesOutAndSizesFromTheMap)
{
    const VevirOduzMapHandle map = fixtureMap();
    const VevirOduzMapFolderContents root = mapFolderContents(map, {}, QString(), fixtureRoot, fixtureHome);
    ScriptedDirectoryReader reader;
    // Of these twelve entries seven remain. The sizes are chosen to show which source wins: "home"
    // is listed with 0 bytes and would sink to the end, but the map's 2,000 puts it first, and
    // "usr" counts with the map's 1,000 instead of 4,096. "new" is unknown to the map and keeps
    // its own 100, which ties with "same.txt" and so tests that folders come before files.
    reader.listings.insert("/fixture",
                           {
                               entry(".", VevirOduzEntryType::directory),
                               entry("..", VevirOduzEntryType::directory),
                               entry("home", VevirOduzEntryType::directory, 0, true),
                               entry("proc", VevirOduzEntryType::directory, 0, true),
                               entry("Volumes", VevirOduzEntryType::directory),
                               entry(".fseventsd", VevirOduzEntryType::directory),
                               entry("usr", VevirOduzEntryType::directory, 4096),
                               entry("File 10", VevirOduzEntryType::file, 7),
                               entry("same.txt", VevirOduzEntryType::file, 100),
                               entry("new", VevirOduzEntryType::directory, 100),
                               entry("File 2", VevirOduzEntryType::file, 7),
                               entry("link", VevirOduzEntryType::symbolicLink, 7),
                           });

    const QList<VevirOduzItem> items = liveItems(fixtureRoot, QString(), root.mapNodes, reader, fixtureHome);
    // The users folder shows though it is a mount point; another mount point and the excluded
    // names do not. Equal sizes put the folder first, then names in number order.
    EXPECT_EQ(namesOf(items), (QStringList{"home", "usr", "new", "same.txt", "File 2", "File 10", "link"}));

    const VevirOduzItem& home = items.at(0);
    EXPECT_EQ(home.allocatedSize, 2000); // the map's, not the entry's
    EXPECT_EQ(home.descendantDirectoryCount, 1);
    EXPECT_EQ(home.url, QUrl::fromLocalFile(QStringLiteral("/fixture/home/")));
    const VevirOduzItem& added = items.at(2);
    EXPECT_EQ(added.allocatedSize, 100); // not in the map: the entry's own
    EXPECT_EQ(added.descendantDirectoryCount, 0);
    const VevirOduzItem& file = items.at(4);
    EXPECT_EQ(file.kind, VevirOduzItemKind::file);
    EXPECT_EQ(file.url, QUrl::fromLocalFile(QStringLiteral("/fixture/File 2")));
    // A file counts as one file, itself, while a symbolic link counts as none.
    EXPECT_EQ(file.descendantFileCount, 1);
    EXPECT_EQ(file.modificationDate, (FileTimestamp{1'700'000'000, 0}));
    EXPECT_EQ(items.at(6).kind, VevirOduzItemKind::symbolicLink);
    EXPECT_EQ(items.at(6).descendantFileCount, 0);
}

// The same names are treated differently by depth: "Volumes" is left out directly below the root
// but listed here. "u" and "other" are both mount points, and only "u" matches the home's path.
// With no map nodes given both remaining folders have 0 bytes, so the name decides, without regard
// to case: by character code "Volumes" would come before "u".
TEST(VevirOduzFolderContentsTest, BelowTheTopOnlyTheHomeMayBeAMountPointAndExcludedNamesShow)
{
    ScriptedDirectoryReader reader;
    reader.listings.insert("/fixture/home",
                           {
                               entry("u", VevirOduzEntryType::directory, 0, true),
                               entry("other", VevirOduzEntryType::directory, 0, true),
                               entry("Volumes", VevirOduzEntryType::directory),
                           });
    reader.listings.insert("/fixture/home/u", {entry("notes.txt", VevirOduzEntryType::file, 5)});

    EXPECT_EQ(namesOf(liveItems(fixtureRoot, QStringLiteral("home"), {}, reader, fixtureHome)),
              (QStringList{"u", "Volumes"}));
    // The home's own files are the user's to tick.
    const QList<VevirOduzItem> personal = liveItems(fixtureRoot, QStringLiteral("home/u"), {}, reader, fixtureHome);
    ASSERT_EQ(personal.size(), 1);
    EXPECT_EQ(personal.first().relativePath, QStringLiteral("home/u/notes.txt"));
    // The contrast is "usr" in the map test, which is protected: the risk depends on where an item
    // lies.
    EXPECT_EQ(personal.first().risk, CleanupRisk::moderate);
}

// A failed listing must reach the caller as an error and not as an empty list, which would look
// like an empty folder. An exception of another type is not caught here and fails the test too.
TEST(VevirOduzFolderContentsTest, AFolderThatCannotBeListedThrowsTheReadersError)
{
    ScriptedDirectoryReader reader;
    reader.failures.insert("/fixture/gone", ENOENT);
    try {
        (void)liveItems(fixtureRoot, QStringLiteral("gone"), {}, reader, fixtureHome);
        FAIL() << "listed a folder that is gone";
    } catch (const VevirOduzDirectoryReaderError& error) {
        // Only the start is compared, which holds the full path; the reason after the colon is
        // left open.
        EXPECT_TRUE(error.description().startsWith(QStringLiteral("/fixture/gone could not be inspected: ")))
            << error.description().toStdString();
    }
}

TEST(VevirOduzFolderContentsTest, FolderPathsJoinTheRootAndTheRelativePath)
{
    // The result has no slash at its end, except for the root "/" itself, and doubled slashes
    // become one: "/fixture" with "a//b/" gives "/fixture/a/b".
    const struct {
        QString root;
        QString relative;
        QString expected;
    } cases[] = {
        {"/", "", "/"},
        {"/", "Users/guest", "/Users/guest"},
        {"/fixture/", "", "/fixture"},
        {"/fixture", "a//b/", "/fixture/a/b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vevirOduzFolderPath(QUrl::fromLocalFile(c.root), c.relative), c.expected) << c.root.toStdString();
}

// Eviction goes by the order of storing and not of reading. After the loop the order is 0 to 63.
// Storing 1 again moves it behind 63 without adding an entry, storing 64 pushes out 0, and storing
// 65 pushes out 2, now the oldest.
TEST(VevirOduzFolderContentsTest, TheCacheKeepsTheSixtyFourFoldersStoredLast)
{
    VevirOduzDirectoryCache cache;
    const QList<VevirOduzItem> items{VevirOduzItem{.id = QStringLiteral("x")}};
    for (int folder = 0; folder < 64; ++folder)
        cache.store(items, QString::number(folder));
    // Reading is no use: folder 0 stays the oldest. Storing again is: folder 1 moves to the end.
    EXPECT_TRUE(cache.items(QStringLiteral("0")));
    cache.store(items, QStringLiteral("1"));
    cache.store(items, QStringLiteral("64"));
    EXPECT_FALSE(cache.items(QStringLiteral("0")));
    EXPECT_EQ(cache.items(QStringLiteral("1")), items);
    // 2 to 63 are 62 folders, and 1 and 64 make it 64.
    EXPECT_EQ(cache.order().size(), 64);
    EXPECT_EQ(cache.order().first(), QStringLiteral("2"));
    EXPECT_EQ(cache.order().last(), QStringLiteral("64"));
    cache.store(items, QStringLiteral("65"));
    EXPECT_FALSE(cache.items(QStringLiteral("2")));
    EXPECT_TRUE(cache.items(QStringLiteral("1")));
}

// A dropped listing is read again; the others and the order stay, and dropping a folder not
// held does nothing. The dropped listing is freed on the pool, which the test waits for.
TEST(VevirOduzFolderContentsTest, TheCacheDropsAFoldersListingAndKeepsTheRest)
{
    VevirOduzDirectoryCache cache;
    QList<VevirOduzItem> big;
    for (int index = 0; index < 2'000; ++index)
        big.append(VevirOduzItem{.id = QString::number(index)});
    const QList<VevirOduzItem> small{VevirOduzItem{.id = QStringLiteral("x")}};
    cache.store(big, QStringLiteral("big"));
    cache.store(small, QStringLiteral("small"));
    // Lists share their data until changed, so while this copy lived, dropping the cached one
    // would free nothing. Clearing it leaves the cache as the last holder.
    big.clear();

    cache.remove(QStringLiteral("big"));
    cache.remove(QStringLiteral("never stored"));
    EXPECT_FALSE(cache.items(QStringLiteral("big")));
    EXPECT_EQ(cache.items(QStringLiteral("small")), small);
    // The removed folder keeps its place in the order, so a name found there does not prove that a
    // listing is held; items() tells that.
    EXPECT_EQ(cache.order(), QStringList({QStringLiteral("big"), QStringLiteral("small")}));
    corvane::backgroundPool().waitForDone();
}

} // namespace
