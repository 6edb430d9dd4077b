// What a removal of many ticked items keeps track of: which paths lie inside which, the ticks
// sorted for the page, the sizes that come off every listing, and the map's own sizes of what
// went, each answered without a search of the whole set per item.

#include "SpaceMapTestItems.h"

#include "tools/veviroduz/VevirOduzCompactMapBuilder.h"
#include "tools/veviroduz/VevirOduzMapHandle.h"
#include "tools/veviroduz/view/SpaceMapLaterRemovals.h"
#include "tools/veviroduz/view/SpaceMapPathSet.h"
#include "tools/veviroduz/view/SpaceMapSelection.h"
#include "tools/veviroduz/view/SpaceMapTrashRequests.h"
#include "tools/veviroduz/view/VevirOduzLoweredMap.h"
#include "tools/veviroduz/view/VevirOduzRemovedSizes.h"
#include "tools/veviroduz/view/VevirOduzShownMap.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace corvane {
namespace {

using test::spaceMapFile;
using test::spaceMapItem;

// Takes the item by value, so the caller's own item keeps its risk and the changed copy is what
// gets ticked.
VevirOduzItem tickable(VevirOduzItem item)
{
    item.risk = CleanupRisk::moderate;
    return item;
}

// Keeps the order of the items, so a comparison with its result checks the sorting as well as
// which paths are there.
QStringList pathsOf(const QList<VevirOduzItem>& items)
{
    QStringList paths;
    for (const VevirOduzItem& item : items)
        paths.append(item.relativePath);
    return paths;
}

TEST(SpaceMapRemovalBookkeepingTest, APathLiesInsideOnlyTheFoldersAboveIt)
{
    // One entry at depth two, one at depth three and one at the top level, so that folders above
    // are looked for at several depths.
    const SpaceMapPathSet set(
        QSet<QString>{QStringLiteral("home/a"), QStringLiteral("home/b/c"), QStringLiteral("top")});
    // The two answers differ only for a path that is itself in the set: folderAbove leaves the
    // path out, pathOrFolderAbove counts it. Whenever the first is true, the second must be too.
    struct Case {
        const char* path;
        bool folderAbove;
        bool pathOrFolderAbove;
    };
    for (const Case& c : {
             // Being in the set is not the same as lying inside it: "home/a" has only "home" above
             // it, which is no entry. The same goes the other way for "home/b" and "home", which
             // hold entries but are not entries themselves, so both answers are false.
             Case{"home/a", false, true},
             Case{"home/a/x", true, true},
             Case{"home/a/x/y/z", true, true},
             // A name that only begins like a folder of the set lies beside it.
             Case{"home/ab", false, false},
             Case{"home/ab/x", false, false},
             Case{"home/b", false, false},
             Case{"home/b/c/d", true, true},
             Case{"home/b/cd", false, false},
             Case{"top", false, true},
             Case{"top/x", true, true},
             Case{"home", false, false},
             Case{"", false, false},
         }) {
        const QString path = QString::fromLatin1(c.path);
        EXPECT_EQ(set.holdsFolderAbove(path), c.folderAbove) << c.path;
        EXPECT_EQ(set.holdsPathOrFolderAbove(path), c.pathOrFolderAbove) << c.path;
    }
    // A default-made set must answer no instead of needing a first entry.
    EXPECT_FALSE(SpaceMapPathSet().holdsPathOrFolderAbove(QStringLiteral("home/a")));
}

TEST(SpaceMapRemovalBookkeepingTest, WhatLiesInsideATickedFolderGoesWithItAndNotOnItsOwn)
{
    // "home/a/b/c" is ticked without its direct parent "home/a/b", so the ticked folder has to be
    // found two levels up, not just one.
    const QList<VevirOduzItem> ticked{
        spaceMapItem(QStringLiteral("home/a"), 10),
        spaceMapFile(QStringLiteral("home/a/f.txt"), 1),
        spaceMapItem(QStringLiteral("home/a/b/c"), 2),
        spaceMapItem(QStringLiteral("home/ab"), 3),
        // A file named like a folder's path swallows nothing.
        spaceMapFile(QStringLiteral("home/x"), 4),
        spaceMapFile(QStringLiteral("home/x/y"), 5),
    };
    // Two of the six ticks drop out, both covered by the folder "home/a". The other four come back
    // in the order they were ticked.
    EXPECT_EQ(pathsOf(spaceMapItemsToRemove(ticked)),
              (QStringList{QStringLiteral("home/a"), QStringLiteral("home/ab"), QStringLiteral("home/x"),
                           QStringLiteral("home/x/y")}));
}

// What a listing loses, worked out the plain way: every removed path at or inside the item.
qint64 removedAtOrInside(const QHash<QString, qint64>& removed, const QString& path)
{
    // Walks the whole set for one item, which is slow but simple enough to serve as an independent
    // check on the faster answer under test.
    qint64 bytes = 0;
    for (auto entry = removed.cbegin(); entry != removed.cend(); ++entry) {
        // The slash is what keeps "home/cd" from counting as inside "home/c"; a bare prefix test
        // would take it in.
        if (entry.key() == path || entry.key().startsWith(path + QLatin1Char('/')))
            bytes += entry.value();
    }
    return bytes;
}

TEST(SpaceMapRemovalBookkeepingTest, EachRowLosesWhatWentAtOrInsideItAndNothingCountsTwice)
{
    QHash<QString, qint64> removed;
    // The same hash is passed to both calls, since the second has to merge with what the first
    // left there.
    vevirOduzNoteRemoved(removed, {{QStringLiteral("home/a/b/old"), 7}, {QStringLiteral("home/c/d"), 5}});
    // The folder that held "old" goes later with the map's whole size, which already holds it;
    // an item given inside another of the same removal counts within it.
    vevirOduzNoteRemoved(
        removed,
        {{QStringLiteral("home/a/b"), 40}, {QStringLiteral("home/a/b/new"), 3}, {QStringLiteral("home/cd"), 11}});
    // "home/a/b" stands at 40, not 47 or 50: the 7 noted earlier for "old" is dropped when its
    // folder goes, and the 3 of "new" is never added. "home/c/d" has nothing to do with the second
    // removal and stays.
    EXPECT_EQ(removed,
              (QHash<QString, qint64>{
                  {QStringLiteral("home/a/b"), 40}, {QStringLiteral("home/c/d"), 5}, {QStringLiteral("home/cd"), 11}}));

    // Rows above, at and beside the removed paths, plus one unrelated to them. "home/c/d2" begins
    // like the removed "home/c/d" and must still keep its 9 bytes.
    const std::array rows{
        spaceMapItem(QStringLiteral("home/a"), 100),   spaceMapItem(QStringLiteral("home/a/b"), 40),
        spaceMapItem(QStringLiteral("home/c"), 20),    spaceMapItem(QStringLiteral("home/cd"), 30),
        spaceMapItem(QStringLiteral("home/c/d2"), 9),  spaceMapItem(QStringLiteral("home"), 200),
        spaceMapItem(QStringLiteral("elsewhere"), 50),
    };
    const QList<VevirOduzItem> shown =
        vevirOduzItemsLessRemoved(QList<VevirOduzItem>(rows.begin(), rows.end()), removed);
    // A row whose size falls to zero is still listed: "home/a/b" loses all of its 40 bytes and
    // must not vanish from the result.
    ASSERT_EQ(shown.size(), qsizetype(rows.size()));
    for (const VevirOduzItem& row : rows) {
        // Looked up by id because the result is sorted anew, so positions no longer match those in
        // rows.
        const auto found =
            std::find_if(shown.cbegin(), shown.cend(), [&row](const VevirOduzItem& item) { return item.id == row.id; });
        ASSERT_NE(found, shown.cend()) << qPrintable(row.id);
        // The floor of zero matches the rule that a row never shows a negative size. Traced for
        // "home": 200 - (40 + 5 + 11) = 144; for "home/a": 100 - 40 = 60; for "home/c": 20 - 5 =
        // 15.
        EXPECT_EQ(found->allocatedSize, std::max<qint64>(row.allocatedSize - removedAtOrInside(removed, row.id), 0))
            << qPrintable(row.id);
    }
    // Largest first again.
    EXPECT_EQ(pathsOf(shown).first(3),
              (QStringList{QStringLiteral("home"), QStringLiteral("home/a"), QStringLiteral("elsewhere")}));
    // Sums per folder, which spare a search of the set for each row. A removed path adds its bytes
    // to itself and to the folders above it, so "home" gets 40 + 5 + 11 = 56, while the disk's
    // root gets no entry.
    EXPECT_EQ(vevirOduzRemovedWithin(removed),
              (QHash<QString, qint64>{{QStringLiteral("home"), 56},
                                      {QStringLiteral("home/a"), 40},
                                      {QStringLiteral("home/a/b"), 40},
                                      {QStringLiteral("home/c"), 5},
                                      {QStringLiteral("home/c/d"), 5},
                                      {QStringLiteral("home/cd"), 11}}));
}

// A folder whose removed items are already off the disk lists nothing that shrank: its
// thousands of items are handed back as they came, never copied to change nothing.
TEST(SpaceMapRemovalBookkeepingTest, AListingWithNothingRemovedInsideItIsHandedBackUncopied)
{
    QHash<QString, qint64> removed;
    // The removed files are siblings of the rows listed below, neither the rows themselves nor
    // anything inside them.
    vevirOduzNoteRemoved(removed, {{QStringLiteral("home/Big/f1"), 7}, {QStringLiteral("home/Big/f3"), 5}});
    const QList<VevirOduzItem> listing{spaceMapItem(QStringLiteral("home/Big/f2"), 30),
                                       spaceMapItem(QStringLiteral("home/Big/f4"), 20)};
    const QList<VevirOduzItem> shown = vevirOduzItemsLessRemoved(listing, removed);
    // Equal data pointers prove that both lists share one buffer. constData is used because it
    // does not detach a shared list, which data() on a non-const list would.
    EXPECT_EQ(shown.constData(), listing.constData());

    // The folder above them shrinks, and is copied to say so.
    const QList<VevirOduzItem> above{spaceMapItem(QStringLiteral("home/Big"), 100),
                                     spaceMapItem(QStringLiteral("home/Small"), 90)};
    // "home/Big" comes to 100 - 7 - 5 = 88, just below the 90 of "home/Small", so the two rows
    // must also swap places.
    const QList<VevirOduzItem> shrunk = vevirOduzItemsLessRemoved(above, removed);
    EXPECT_NE(shrunk.constData(), above.constData());
    EXPECT_EQ(pathsOf(shrunk), (QStringList{QStringLiteral("home/Small"), QStringLiteral("home/Big")}));
    EXPECT_EQ(shrunk.constLast().allocatedSize, 88);
}

TEST(SpaceMapRemovalBookkeepingTest, TheTicksAreSortedOncePerChangeAndAgainAfterEach)
{
    SpaceMapSelection selection;
    selection.tick(tickable(spaceMapItem(QStringLiteral("home/small"), 10)));
    selection.tick(tickable(spaceMapItem(QStringLiteral("home/big"), 30)));
    selection.tick(tickable(spaceMapItem(QStringLiteral("home/tie"), 10)));
    // This copy holds on to the list's shared storage, which lets the later call be compared with
    // it.
    const QList<VevirOduzItem> first = selection.items();
    // The two items of 10 bytes come out as "small", then "tie", which is the order of their paths
    // and also the order they were ticked in.
    EXPECT_EQ(pathsOf(first),
              (QStringList{QStringLiteral("home/big"), QStringLiteral("home/small"), QStringLiteral("home/tie")}));
    // The page asks again and again between changes: the same sorted list is handed out.
    EXPECT_TRUE(selection.items().isSharedWith(first));
    EXPECT_EQ(selection.totalBytes(), 50);

    // Ticking a path that is already ticked replaces its item instead of adding a second one. The
    // new 50 bytes move it from behind "home/big" to the front, which a list kept from before the
    // tick would not show.
    selection.tick(tickable(spaceMapItem(QStringLiteral("home/small"), 50)));
    EXPECT_EQ(pathsOf(selection.items()),
              (QStringList{QStringLiteral("home/small"), QStringLiteral("home/big"), QStringLiteral("home/tie")}));
    // An id that was never ticked, here "none", is passed over without disturbing the others.
    selection.untick(QSet<QString>{QStringLiteral("home/small"), QStringLiteral("home/tie"), QStringLiteral("none")});
    EXPECT_EQ(pathsOf(selection.items()), QStringList{QStringLiteral("home/big")});
    EXPECT_EQ(selection.ids(), QStringList{QStringLiteral("home/big")});
    EXPECT_FALSE(selection.contains(QStringLiteral("home/tie")));
    selection.untick(QStringLiteral("home/big"));
    EXPECT_TRUE(selection.items().isEmpty());
    // The last read gave an empty list, so this tick and the clear after it both happen between
    // two reads.
    selection.tick(tickable(spaceMapItem(QStringLiteral("home/again"), 1)));
    selection.clear();
    EXPECT_TRUE(selection.items().isEmpty());
}

TEST(SpaceMapRemovalBookkeepingTest, ChildrenByNameFindWhatTheirPathsFindByteForByte)
{
    VevirOduzCompactMapBuilder builder(QStringLiteral("Data"));
    // The length is given because these are raw bytes: a lone 0xE9 is not valid UTF-8. The array
    // must outlive oddPath, whose view points into it.
    const QByteArray notUtf8("caf\xe9", 4);
    const std::array<QByteArrayView, 3> oddPath{QByteArrayView("home"), QByteArrayView("big"), QByteArrayView(notUtf8)};
    builder.setMeasuredTotal(9, builder.nodeIndex(oddPath));
    // The last name is the same word in valid UTF-8, with é as the two bytes C3 A9. It must stay a
    // different child from the one ending in the single byte E9.
    for (const char* name : {"a", "b", "caf\xc3\xa9"})
        builder.setMeasuredTotal(
            4, builder.nodeIndex(QStringList{QStringLiteral("home"), QStringLiteral("big"), QString::fromUtf8(name)}));
    const VevirOduzMapHandle map = builder.finish(QUuid::createUuid());

    const std::optional<VevirOduzNodeID> big = map.nodeID(u"home/big");
    ASSERT_TRUE(big);
    const QHash<QByteArray, VevirOduzNodeID> named = map.childrenByName(*big);
    // Four children: "a", "b" and both spellings of the accented name. Keys decoded to text could
    // not keep the invalid name's bytes.
    EXPECT_EQ(named.size(), 4);
    for (const VevirOduzNodeView& child : map.children(*big)) {
        // The name is read from the record as bytes, since a trip through QString would replace
        // the invalid byte and the lookup would miss.
        const std::optional<VevirOduzCompactNodeRecord> record = map.record(child.id.rawValue);
        ASSERT_TRUE(record);
        const QByteArray name = map.nameBytes(*record).toByteArray();
        // Printed as hex so that a failure shows the exact bytes even where they are not readable
        // text.
        ASSERT_TRUE(named.contains(name)) << name.toHex().constData();
        EXPECT_EQ(named.value(name), child.id) << name.toHex().constData();
    }
    // An id far past the map's few nodes gives an empty hash.
    EXPECT_TRUE(map.childrenByName(VevirOduzNodeID{9999}).isEmpty());
}

TEST(SpaceMapRemovalBookkeepingTest, WhatWentIsNotedWithTheMapsSizeWhereverItLay)
{
    VevirOduzCompactMapBuilder builder(QStringLiteral("Data"));
    // Sizes run from 1000 for "f0" to 1049 for "f49", so the bytes taken off tell which children
    // were found.
    for (int child = 0; child < 50; ++child)
        builder.setMeasuredTotal(1000 + child,
                                 builder.nodeIndex(QStringList{QStringLiteral("home"), QStringLiteral("big"),
                                                               QStringLiteral("f%1").arg(child)}));
    builder.setMeasuredTotal(500, builder.nodeIndex(QStringList{QStringLiteral("home"), QStringLiteral("other")}));
    VevirOduzShownMap shown;
    shown.set(builder.finish(QUuid::createUuid()));
    const std::optional<VevirOduzNodeID> big = shown.handle()->nodeID(u"home/big");
    const std::optional<VevirOduzNodeID> home = shown.handle()->nodeID(u"home");
    ASSERT_TRUE(big && home);
    // Read before the removal, so the check below rests on the difference and not on the folder's
    // full total.
    const qint64 bigBefore = shown.folderBytes(*big, QStringLiteral("home/big"));

    // The rows showed other sizes than the map; a file the map does not know goes with its own.
    shown.noteRemoved({spaceMapItem(QStringLiteral("home/big/f3"), 1), spaceMapItem(QStringLiteral("home/big/f40"), 1),
                       spaceMapItem(QStringLiteral("home/other"), 1),
                       spaceMapFile(QStringLiteral("home/big/x.txt"), 25)});
    // "f3" and "f40" count with the map's 1003 and 1040, not the 1 byte their rows gave. "x.txt"
    // has no node, so its own 25 is used: 2068 in all.
    EXPECT_EQ(bigBefore - shown.folderBytes(*big, QStringLiteral("home/big")), 1003 + 1040 + 25);
    // The 60000 is the row's own size and need not match the map; the same 2068 bytes come off it,
    // leaving 57932.
    EXPECT_EQ(shown.lessRemoved({spaceMapItem(QStringLiteral("home/big"), 60000)}).constFirst().allocatedSize,
              60000 - 1003 - 1040 - 25);
    // "home" also holds "home/other", whose 500 bytes in the map come off here but not from
    // "home/big".
    EXPECT_EQ(shown.lessRemoved({spaceMapItem(QStringLiteral("home"), 90000)}).constFirst().allocatedSize,
              90000 - 1003 - 1040 - 25 - 500);
}

TEST(SpaceMapRemovalBookkeepingTest, TheSavedMapLosesWhatWentFromEveryFolderAtOrAboveIt)
{
    // Root 1000: home 900 (Movies 500 with Old 200 and Old/Deep 150, Music 300), tmp 100.
    VevirOduzCompactMapBuilder builder(QStringLiteral("Data"));
    // The root is never given a total; its 1000 comes from "home" with 900 and "tmp" with 100.
    const auto folder = [&](const QString& path, quint64 bytes) {
        builder.setMeasuredTotal(bytes, builder.nodeIndex(path.split(QLatin1Char('/'))));
    };
    folder(QStringLiteral("home"), 900);
    folder(QStringLiteral("home/Movies"), 500);
    folder(QStringLiteral("home/Movies/Old"), 200);
    folder(QStringLiteral("home/Movies/Old/Deep"), 150);
    folder(QStringLiteral("home/Music"), 300);
    folder(QStringLiteral("tmp"), 100);
    const VevirOduzMapHandle map = builder.finish(QUuid::createUuid());
    // Dereferences the id unchecked, so the path must exist in the map. The root's empty path is
    // handled apart, through record 0.
    const auto bytesAt = [](const VevirOduzMapHandle& of, const QString& path) {
        return of.record(of.nodeID(path)->rawValue)->allocatedBytes;
    };

    // "film.mov" has no node, so its 120 bytes come off the nearest folders the map knows: Movies
    // 500 to 380, home 900 to 780, root 1000 to 880. In the third case Music stops at 0 although
    // 500 went from its 300, yet home and the root still lose the full 500.
    const struct {
        const char* name;
        QHash<QString, qint64> removed;
        QList<std::pair<QString, quint64>> expected;
    } cases[] = {
        {"a file inside a folder",
         {{QStringLiteral("home/Movies/film.mov"), 120}},
         {{QString(), 880},
          {QStringLiteral("home"), 780},
          {QStringLiteral("home/Movies"), 380},
          {QStringLiteral("home/Movies/Old"), 200},
          {QStringLiteral("tmp"), 100}}},
        {"a whole folder, with what lies inside it",
         {{QStringLiteral("home/Movies/Old"), 200}},
         {{QString(), 800},
          {QStringLiteral("home/Movies"), 300},
          {QStringLiteral("home/Movies/Old"), 0},
          {QStringLiteral("home/Movies/Old/Deep"), 0},
          {QStringLiteral("home/Music"), 300}}},
        {"more than a folder held",
         {{QStringLiteral("home/Music/a"), 250}, {QStringLiteral("home/Music/b"), 250}},
         {{QStringLiteral("home/Music"), 0}, {QStringLiteral("home"), 400}, {QString(), 500}}},
        {"nothing", {}, {{QString(), 1000}, {QStringLiteral("home/Movies/Old/Deep"), 150}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same map. The last one, with nothing removed, still finds 1000
        // at the root, so the earlier cases left the source map as it was.
        const VevirOduzMapHandle lowered = vevirOduzMapLessRemoved(map, c.removed);
        // Just the sizes may differ: the scan's identity, the nodes, their names and the order of
        // children stay, so a node's index means the same folder in both maps. Folders that fell
        // to 0 keep their nodes too.
        EXPECT_EQ(lowered.scanIdentifier(), map.scanIdentifier());
        ASSERT_EQ(lowered.nodeCount(), map.nodeCount());
        EXPECT_EQ(lowered.namePool(), map.namePool());
        for (qint64 slot = 0; slot < map.edgeCount(); ++slot)
            EXPECT_EQ(lowered.childIndex(slot), map.childIndex(slot));
        for (const auto& [path, bytes] : c.expected)
            EXPECT_EQ(path.isEmpty() ? lowered.record(0)->allocatedBytes : bytesAt(lowered, path), bytes)
                << path.toStdString();
    }
}

TEST(SpaceMapRemovalBookkeepingTest, EachRemovalHeardOfHasADateOfItsOwnThatAMarkTellsApart)
{
    const QDateTime noon = QDateTime(QDate(2026, 12, 30), QTime(12, 0), QTimeZone::utc());
    SpaceMapLaterRemovals later;
    // The clock gives one instant three times, then an earlier one.
    for (const QString& name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
        later.note(noon, RemovedPaths(QStringList{QStringLiteral("/disk/") + name}));
    // The clock has gone back five seconds, but the date noted must still come after that of "c".
    later.note(noon.addSecs(-5), RemovedPaths(QStringList{QStringLiteral("/disk/d")}));
    // A removal without paths leaves no entry, hence four below and not five.
    later.note(noon, RemovedPaths());
    // Stops the test here on a wrong count, because the lines below index into the list.
    ASSERT_EQ(later.removals().size(), 4);
    // Strictly greater, not equal: two removals with one date could not be told apart by a mark
    // set between them.
    for (qsizetype index = 1; index < later.removals().size(); ++index)
        EXPECT_GT(later.removals().at(index).at, later.removals().at(index - 1).at) << index;

    const QDateTime second = later.removals().at(1).at;
    // "d" counts as well, though the clock read before noon when it was noted, because the date it
    // was given is what is compared.
    EXPECT_EQ(later.since(noon).paths().size(), 4);
    // The mark is the date of "b" and is itself left out, so just what was noted after it comes
    // back.
    EXPECT_EQ(later.since(noon, second).paths(), (QSet<QString>{QStringLiteral("/disk/c"), QStringLiteral("/disk/d")}));
    // Both limits apply. "c" and "d" are past the mark but were dated less than a second after
    // noon, so the start time rules them out.
    EXPECT_EQ(later.since(noon.addSecs(1), second).paths(), QSet<QString>{});
    // With the newest date as the mark nothing is left, even when the start time is a null date.
    EXPECT_EQ(later.since(QDateTime(), later.removals().last().at).paths(), QSet<QString>{});
}

} // namespace
} // namespace corvane
