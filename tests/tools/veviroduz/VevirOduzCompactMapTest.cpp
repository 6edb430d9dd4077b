/*
 * Tests how folder paths with sizes become a compact read-only map, and how that map answers
 * lookups. A builder hands out node indexes as paths are first seen, with the root at 0, and takes
 * measured totals, loose bytes and whole grafted maps. Its finish step then adds up the totals,
 * lays out the child runs and returns a handle. Many expectations depend on the order in which
 * nodes were made. The handle is also tested on hand-made records, including ones whose offsets
 * point outside its tables.
 */
#include "tools/veviroduz/FastVevirOduzDirectoryMap.h"
#include "tools/veviroduz/VevirOduzCompactMapBuilder.h"
#include "tools/veviroduz/VevirOduzMapHandle.h"

#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "storage/StorageDirectoryNode.h"

#include <gtest/gtest.h>

#include <limits>
#include <stop_token>

namespace corvane {
namespace {

// Records store unsigned 64-bit sizes, while views and the directory map report signed ones. Each
// side is therefore capped at its own limit.
constexpr quint64 largestBytes = std::numeric_limits<quint64>::max();
constexpr qint64 largestSignedBytes = std::numeric_limits<qint64>::max();

QStringList pathOf(const char* relative)
{
    return QString::fromUtf8(relative).split(QLatin1Char('/'));
}

// Throws for an index out of range, so a wrong index fails the test with its number instead of
// reading an empty optional.
VevirOduzCompactNodeRecord recordOf(const VevirOduzMapHandle& map, qint64 index)
{
    const std::optional<VevirOduzCompactNodeRecord> record = map.record(index);
    if (!record)
        throw std::runtime_error("no record " + std::to_string(index));
    return *record;
}

// Keeps the order in which the map returns the children; nothing is sorted here, so the order
// itself can be tested.
QStringList childNames(const VevirOduzMapHandle& map, quint32 node)
{
    QStringList names;
    for (const VevirOduzNodeView& child : map.children(VevirOduzNodeID{node}))
        names.append(child.displayName);
    return names;
}

TEST(VevirOduzCompactMapBuilder, PathsAreFoundOrMadeOnceAndEmptyComponentsSkipped)
{
    VevirOduzCompactMapBuilder builder(QStringLiteral("Disk"));
    // The root holds index 0, a becomes 1 and b becomes 2. The empty component between them makes
    // no node, so the count is 3.
    const qint64 b = builder.nodeIndex(QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")});
    EXPECT_EQ(b, 2);
    EXPECT_EQ(builder.nodeCount(), 3);
    EXPECT_EQ(builder.nodeIndex(QStringList{QStringLiteral("a"), QStringLiteral("b")}), b);
    EXPECT_EQ(builder.nodeIndex(QStringList{QStringLiteral("a")}), 1);
    // With no component left to follow, the path ends where it started, at the root.
    EXPECT_EQ(builder.nodeIndex(QStringList{}), 0);
    EXPECT_EQ(builder.nodeIndex(QStringList{QString(), QString()}), 0);
    EXPECT_EQ(builder.nodeIndex(QStringList{QStringLiteral(".cache")}), 3);
    EXPECT_EQ(builder.nodeCount(), 4);

    const VevirOduzMapHandle map = builder.finish(QUuid::createUuid());
    // Nodes made just by passing through a path get 0x02, the derived total. A name that starts
    // with a dot adds 0x10, which gives 0x12 for .cache below.
    EXPECT_EQ(recordOf(map, 1).flags.rawValue, 0x02);
    EXPECT_EQ(recordOf(map, 2).flags.rawValue, 0x02);
    EXPECT_EQ(recordOf(map, 2).parentIndex, 1u);
    EXPECT_EQ(recordOf(map, 3).flags.rawValue, 0x12);
    EXPECT_EQ(map.name(recordOf(map, 2)), QStringLiteral("b"));
}

TEST(VevirOduzCompactMapBuilder, NamesAreToldApartByteForByte)
{
    // "é" precomposed and decomposed: two folders on Linux, as the file system has them.
    VevirOduzCompactMapBuilder builder(QStringLiteral("Disk"));
    const qint64 composed = builder.nodeIndex(QStringList{QStringLiteral("caf\u00e9")});
    const qint64 decomposed = builder.nodeIndex(QStringList{QStringLiteral("cafe\u0301")});
    EXPECT_NE(composed, decomposed);
    const VevirOduzMapHandle map = builder.finish(QUuid::createUuid());
    // Looked up in the opposite order to their making, so each spelling must lead to its own node.
    // Normalising the text at any step would merge the two.
    EXPECT_EQ(map.nodeID(QStringLiteral("cafe\u0301")), VevirOduzNodeID{2});
    EXPECT_EQ(map.nodeID(QStringLiteral("caf\u00e9")), VevirOduzNodeID{1});
}

TEST(VevirOduzCompactMapBuilder, ARootAloneFinishesIntoOneDerivedRootNode)
{
    const QUuid scan = QUuid::createUuid();
    const VevirOduzMapHandle map = VevirOduzCompactMapBuilder(QStringLiteral("Macintosh HD")).finish(scan);
    EXPECT_EQ(map.scanIdentifier(), scan);
    EXPECT_EQ(map.nodeCount(), 1);
    EXPECT_EQ(map.edgeCount(), 0);
    EXPECT_EQ(map.namePool(), QByteArray("Macintosh HD"));
    const VevirOduzCompactNodeRecord root = recordOf(map, 0);
    EXPECT_EQ(root.parentIndex, VevirOduzCompactNodeRecord::noParent);
    EXPECT_EQ(root.childCount, 0u);
    // The root flag 0x20 plus 0x02 for a derived total, since nobody gave the root a size.
    EXPECT_EQ(root.flags.rawValue, 0x22);
    EXPECT_TRUE(map.children(VevirOduzNodeID{0}).isEmpty());

    const FastVevirOduzDirectoryMap directoryMap = FastVevirOduzDirectoryMap::from(map);
    // The root itself is not counted as a directory. A default handle, which holds no nodes, must
    // give the same zeros.
    EXPECT_EQ(directoryMap.directoryCount, 0);
    EXPECT_EQ(directoryMap.allocatedBytes, 0);
    EXPECT_EQ(FastVevirOduzDirectoryMap::from(VevirOduzMapHandle()).allocatedBytes, 0);
    EXPECT_EQ(FastVevirOduzDirectoryMap::from(VevirOduzMapHandle()).directoryCount, 0);
}

TEST(VevirOduzCompactMapBuilder, MeasuredTotalsStandAndDerivedOnesAddTheirChildren)
{
    // The children hold 30 and 50. A measured parent stays at 100 without adding them; a derived
    // one comes to 5 + 30 + 50 = 85.
    struct Case {
        const char* name;
        bool measured;
        quint64 expected;
    };
    for (const Case& c : {Case{"measured", true, 100}, Case{"derived", false, 85}}) {
        SCOPED_TRACE(c.name);
        VevirOduzCompactMapBuilder builder(QStringLiteral("Disk"));
        // Making this path also makes top, so top is node 1 and parent is node 2.
        const qint64 parent = builder.nodeIndex(pathOf("top/parent"));
        if (c.measured)
            builder.setMeasuredTotal(100, parent);
        else
            builder.addLooseBytes(5, parent);
        builder.setMeasuredTotal(30, builder.nodeIndex(pathOf("top/parent/x")));
        builder.setMeasuredTotal(50, builder.nodeIndex(pathOf("top/parent/y")));
        const VevirOduzMapHandle map = builder.finish(QUuid::createUuid());

        EXPECT_EQ(recordOf(map, parent).allocatedBytes, c.expected);
        EXPECT_EQ(recordOf(map, parent).descendantDirectoryCount, 2u);
        // Descendants are counted at all depths: parent has x and y, top adds parent to make 3,
        // and the root adds top to make 4. Neither top nor the root has bytes of its own, so both
        // carry the parent's total.
        EXPECT_EQ(recordOf(map, 1).descendantDirectoryCount, 3u);
        EXPECT_EQ(recordOf(map, 1).allocatedBytes, c.expected);
        EXPECT_EQ(recordOf(map, 0).allocatedBytes, c.expected);
        EXPECT_EQ(recordOf(map, 0).descendantDirectoryCount, 4u);
        EXPECT_EQ(FastVevirOduzDirectoryMap::from(map).directoryCount, 4);
        EXPECT_EQ(FastVevirOduzDirectoryMap::from(map).allocatedBytes, static_cast<qint64>(c.expected));
    }
}

TEST(VevirOduzCompactMapBuilder, SizesSaturateInsteadOfWrapping)
{
    VevirOduzCompactMapBuilder builder(QStringLiteral("Disk"));
    const qint64 parent = builder.nodeIndex(pathOf("parent"));
    // Two halves of 2^63 sum to 2^64, which would wrap to 0 in 64 bits. The derived total stops at
    // 2^64 - 1.
    builder.setMeasuredTotal(quint64{1} << 63, builder.nodeIndex(pathOf("parent/a")));
    builder.setMeasuredTotal(quint64{1} << 63, builder.nodeIndex(pathOf("parent/b")));
    const qint64 loose = builder.nodeIndex(pathOf("loose"));
    // Two additions give 2^64 - 2, which still fits. The third one is what passes the limit.
    builder.addLooseBytes(largestSignedBytes, loose);
    builder.addLooseBytes(largestSignedBytes, loose);
    builder.addLooseBytes(largestSignedBytes, loose);
    const qint64 negative = builder.nodeIndex(pathOf("negative"));
    builder.setMeasuredTotal(7, negative);
    builder.addLooseBytes(-40, negative);
    const VevirOduzMapHandle map = builder.finish(QUuid::createUuid());

    EXPECT_EQ(recordOf(map, parent).allocatedBytes, largestBytes);
    const std::optional<VevirOduzNodeView> view = map.view(VevirOduzNodeID{static_cast<quint32>(parent)});
    ASSERT_TRUE(view);
    // The record keeps the full unsigned value, and the cap to the signed limit happens when the
    // view is made.
    EXPECT_EQ(view->allocatedBytes, largestSignedBytes);
    EXPECT_EQ(recordOf(map, loose).allocatedBytes, largestBytes);
    EXPECT_EQ(recordOf(map, 0).allocatedBytes, largestBytes);
    // A negative amount adds nothing but still marks the total as derived.
    EXPECT_EQ(recordOf(map, negative).allocatedBytes, 7u);
    EXPECT_EQ(recordOf(map, negative).flags,
              VevirOduzNodeFlags({VevirOduzNodeFlags::measuredTotal, VevirOduzNodeFlags::derivedTotal}));
    EXPECT_EQ(FastVevirOduzDirectoryMap::from(map).allocatedBytes, largestSignedBytes);
}

TEST(VevirOduzCompactMapBuilder, LongNamesAreCutAtTheByteLimitAndInvalidBytesAreKept)
{
    // The last character takes two bytes in UTF-8, so the name is 65,536 bytes long and the limit
    // of 65,535 falls between those two bytes.
    const QString cutInsideCharacter = QString(65'534, QLatin1Char('a')) + QStringLiteral("\u00e9");
    const QString tooLong = QString(70'000, QLatin1Char('b'));
    // The length is given because the bytes are not text. Neither 0xFF nor 0xFE can occur in valid
    // UTF-8.
    const QByteArray invalid("x\xff\xfey", 4);
    VevirOduzCompactMapBuilder builder(QStringLiteral("Disk"));
    const qint64 cut = builder.nodeIndex(QStringList{cutInsideCharacter});
    const qint64 longer = builder.nodeIndex(QStringList{tooLong});
    // Needs a name of its own because the span below points at it, and it in turn points into
    // invalid. This overload takes path components as raw bytes.
    const QByteArrayView invalidComponent(invalid);
    const qint64 bad = builder.nodeIndex(std::span<const QByteArrayView>(&invalidComponent, 1));
    const VevirOduzMapHandle map = builder.finish(QUuid::createUuid());

    EXPECT_EQ(recordOf(map, cut).nameLength, 65'535);
    const QString cutName = map.name(recordOf(map, cut));
    // The cut is made by bytes and not by characters, so a lone lead byte is left. Going through
    // text and back must not replace it.
    EXPECT_EQ(pathBytes(cutName), QByteArray(65'534, 'a') + "\xC3") << "the first byte of the cut character";
    EXPECT_EQ(recordOf(map, longer).nameLength, 65'535);
    EXPECT_EQ(map.name(recordOf(map, longer)), QString(65'535, QLatin1Char('b')));
    EXPECT_EQ(pathBytes(map.name(recordOf(map, bad))), invalid);
    EXPECT_EQ(map.nodeID(map.name(recordOf(map, bad)))->rawValue, bad) << "found again by its name";
    // The pool holds the names as stored after cutting: Disk, two names at the limit and the four
    // raw bytes, 131,078 bytes in all.
    EXPECT_EQ(map.namePoolLength(), 4 + 65'535 + 65'535 + 4);
}

TEST(VevirOduzCompactMapBuilder, ChildrenKeepTheOrderTheyWereMadeIn)
{
    VevirOduzCompactMapBuilder builder(QStringLiteral("Disk"));
    // The indexes become b 1, a 2, inner 3, c 4 and deep 5. The child of b is made last, so finish
    // has to gather children by parent and cannot rely on neighbouring indexes.
    builder.nodeIndex(pathOf("b"));
    builder.nodeIndex(pathOf("a/inner"));
    builder.nodeIndex(pathOf("c"));
    builder.nodeIndex(pathOf("b/deep"));
    const VevirOduzMapHandle map = builder.finish(QUuid::createUuid());

    EXPECT_EQ(childNames(map, 0), (QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_EQ(childNames(map, 1), QStringList{QStringLiteral("deep")});
    EXPECT_EQ(childNames(map, 2), QStringList{QStringLiteral("inner")});
    // Each node except the root is the child of exactly one parent, hence one edge fewer than
    // nodes.
    EXPECT_EQ(map.edgeCount(), map.nodeCount() - 1);
    // The runs lie back to back in the order of their parents.
    qint64 expectedFirst = 0;
    for (qint64 index = 0; index < map.nodeCount(); ++index) {
        // For this tree the offsets are 0, 3, 4, 5, 5, 5. A node without children still carries
        // the running offset, with a count of 0.
        EXPECT_EQ(recordOf(map, index).firstChildOffset, expectedFirst);
        expectedFirst += recordOf(map, index).childCount;
    }
    EXPECT_NO_THROW(map.validateLayout());
}

TEST(VevirOduzMapHandle, RelativePathsIgnoreExtraSlashesButNotLetterCase)
{
    VevirOduzCompactMapBuilder builder(QStringLiteral("Disk"));
    const qint64 b = builder.nodeIndex(pathOf("a/b"));
    const VevirOduzMapHandle map = builder.finish(QUuid::createUuid());

    struct Case {
        const char* path;
        std::optional<quint32> node;
    };
    // Paths made of slashes alone name the root. The other rows show that repeated, leading and
    // trailing slashes drop out, while a wrong letter case or one component too many finds
    // nothing.
    const Case cases[] = {
        {"", 0},
        {"/", 0},
        {"//", 0},
        {"a/b", static_cast<quint32>(b)},
        {"/a//b/", static_cast<quint32>(b)},
        {"a", 1},
        {"A/b", std::nullopt},
        {"a/B", std::nullopt},
        {"a/b/c", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::optional<VevirOduzNodeID> found = map.nodeID(QString::fromUtf8(c.path));
        // Asserted first because the value is read through the optional just below.
        ASSERT_EQ(found.has_value(), c.node.has_value());
        if (c.node) {
            EXPECT_EQ(found->rawValue, *c.node);
        }
    }
}

TEST(VevirOduzMapHandle, ReadsOutOfRangeGiveNothing)
{
    // Node 1's name reaches past the pool; its child run past the table.
    std::vector<VevirOduzCompactNodeRecord> records(2);
    // A record's ranges are plain numbers that need not fit the tables they point into, so each
    // read has to check them.
    records[0] = {.parentIndex = VevirOduzCompactNodeRecord::noParent,
                  .firstChildOffset = 0,
                  .childCount = 1,
                  .nameOffset = 0,
                  .allocatedBytes = 9,
                  .nameLength = 4};
    // The name would span bytes 2 to 12 of a 4-byte pool, and the child run would start at entry 1
    // of a table that has just entry 0.
    records[1] = {.parentIndex = 0, .firstChildOffset = 1, .childCount = 5, .nameOffset = 2, .nameLength = 10};
    const VevirOduzMapHandle map =
        VevirOduzMapHandle::inMemory(QUuid::createUuid(), records, std::vector<quint32>{1}, QByteArray("Disk"));

    // Both ends are probed: -1, and the count itself, which is one past the last valid index.
    EXPECT_FALSE(map.record(-1));
    EXPECT_FALSE(map.record(map.nodeCount()));
    EXPECT_FALSE(map.childIndex(-1));
    EXPECT_FALSE(map.childIndex(map.edgeCount()));
    EXPECT_FALSE(map.view(VevirOduzNodeID{2}));
    EXPECT_EQ(map.name(recordOf(map, 1)), QString());
    EXPECT_EQ(map.name(recordOf(map, 0)), QStringLiteral("Disk"));
    EXPECT_TRUE(map.children(VevirOduzNodeID{1}).isEmpty());
    ASSERT_EQ(map.children(VevirOduzNodeID{0}).size(), 1);
    // A bad name range and a bad child run do not make the node itself unreadable; its view still
    // exists and knows its parent.
    const std::optional<VevirOduzNodeView> view = map.view(VevirOduzNodeID{1});
    ASSERT_TRUE(view);
    EXPECT_EQ(view->parentID, VevirOduzNodeID{0});
    // The noParent marker in the record becomes an empty optional in the view, never a node
    // number.
    EXPECT_EQ(map.view(VevirOduzNodeID{0})->parentID, std::nullopt);
    EXPECT_EQ(map.view(VevirOduzNodeID{0})->allocatedBytes, 9);
}

// A partition map as `finish` makes it: root P (measured 400) with a (measured 300) and a/b.
VevirOduzMapHandle partitionMap()
{
    VevirOduzCompactMapBuilder partition(QStringLiteral("P"));
    // Index 0 is the root, which exists as soon as the builder does.
    partition.setMeasuredTotal(400, 0);
    partition.setMeasuredTotal(300, partition.nodeIndex(pathOf("a")));
    // The leading dot puts 0x10 into this record's flags, which must come through the graft as
    // 0x11 together with the measured flag.
    partition.setMeasuredTotal(100, partition.nodeIndex(pathOf("a/.b")));
    return partition.finish(QUuid::createUuid());
}

TEST(VevirOduzCompactMapBuilder, GraftedPartitionsKeepTheirMeasuredTotals)
{
    VevirOduzCompactMapBuilder builder(QStringLiteral("Disk"));
    // Gives the later graft a node to collide with: a already exists here with 5 bytes when the
    // partition brings its own a.
    builder.setMeasuredTotal(5, builder.nodeIndex(pathOf("Users/me/a")));
    builder.nodeIndex(pathOf("Library"));
    // The partition's root lands on the existing me node and its name P is dropped. Paths below it
    // are matched by name, so a is reused and just .b is new.
    builder.graft(partitionMap(), pathOf("Users/me"));
    const VevirOduzMapHandle map = builder.finish(QUuid::createUuid());

    const std::optional<VevirOduzNodeID> me = map.nodeID(QStringLiteral("Users/me"));
    const std::optional<VevirOduzNodeID> a = map.nodeID(QStringLiteral("Users/me/a"));
    const std::optional<VevirOduzNodeID> b = map.nodeID(QStringLiteral("Users/me/a/.b"));
    ASSERT_TRUE(me && a && b);
    // Stays at the measured 400 even though its child accounts for 300.
    EXPECT_EQ(recordOf(map, me->rawValue).allocatedBytes, 400u);
    EXPECT_EQ(recordOf(map, me->rawValue).flags, VevirOduzNodeFlags::measuredTotal);
    // The shared node takes the partition's size.
    EXPECT_EQ(recordOf(map, a->rawValue).allocatedBytes, 300u);
    EXPECT_EQ(recordOf(map, a->rawValue).flags, VevirOduzNodeFlags::measuredTotal);
    EXPECT_EQ(recordOf(map, b->rawValue).flags.rawValue, 0x11);
    EXPECT_EQ(recordOf(map, me->rawValue).descendantDirectoryCount, 2u);
    // Users passes on the 400 of me, and Library adds nothing.
    EXPECT_EQ(recordOf(map, 0).allocatedBytes, 400u);
    // The root, Users, me, a, Library and .b.
    EXPECT_EQ(map.nodeCount(), 6);
}

TEST(VevirOduzCompactMapBuilder, GraftPointFlagsFollowWhereThePartitionGoes)
{
    struct Case {
        const char* path;
        quint16 flags;
    };
    // Below the root, the graft point takes the partition's measured flag 0x01 but not its root
    // flag. Grafted with no components, the partition lands on the real root, which keeps 0x20 and
    // ends at 0x21.
    for (const Case& c : {Case{"x/y", 0x01}, Case{"", 0x21}}) {
        SCOPED_TRACE(c.path);
        VevirOduzCompactMapBuilder builder(QStringLiteral("Disk"));
        const QStringList components = QString::fromUtf8(c.path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        builder.graft(partitionMap(), components);
        // Called after the graft, so it finds the existing node and makes none.
        const qint64 point = builder.nodeIndex(components);
        const VevirOduzMapHandle map = builder.finish(QUuid::createUuid());
        EXPECT_EQ(recordOf(map, point).flags.rawValue, c.flags);
    }
}

TEST(VevirOduzCompactMapBuilder, GraftSkipsRecordsWhoseParentDoesNotComeFirst)
{
    // Node 1 names itself as parent, node 2 names node 3, which comes later; node 3 is sound.
    const QByteArray pool("Pselfforwardok");
    // The child runs are left unset and the edge table is empty, so the graft has to work from the
    // parent indexes alone.
    std::vector<VevirOduzCompactNodeRecord> records(4);
    records[0] = {.parentIndex = VevirOduzCompactNodeRecord::noParent,
                  .nameOffset = 0,
                  .allocatedBytes = 10,
                  .nameLength = 1,
                  .flags = {VevirOduzNodeFlags::root, VevirOduzNodeFlags::measuredTotal}};
    records[1] = {.parentIndex = 1, .nameOffset = 1, .allocatedBytes = 1, .nameLength = 4};
    records[2] = {.parentIndex = 3, .nameOffset = 5, .allocatedBytes = 2, .nameLength = 7};
    records[3] = {.parentIndex = 0, .nameOffset = 12, .allocatedBytes = 3, .nameLength = 2};
    const VevirOduzMapHandle partition =
        VevirOduzMapHandle::inMemory(QUuid::createUuid(), records, std::vector<quint32>{}, pool);

    VevirOduzCompactMapBuilder builder(QStringLiteral("Disk"));
    builder.graft(partition, pathOf("p"));
    const VevirOduzMapHandle map = builder.finish(QUuid::createUuid());
    // Node 1 is the graft point p. A skipped record leaves no trace, so just the root, p and ok
    // remain.
    EXPECT_EQ(childNames(map, 1), QStringList{QStringLiteral("ok")});
    EXPECT_EQ(map.nodeCount(), 3);
}

TEST(VevirOduzCompactMapBuilder, ACancelledGraftStopsAtTheNextStride)
{
    VevirOduzCompactMapBuilder partition(QStringLiteral("P"));
    // Makes 5,001 nodes with the root, enough to pass the check at node 4,096.
    for (int index = 0; index < 5'000; ++index)
        partition.nodeIndex(QStringList{QString::number(index)});
    const VevirOduzMapHandle big = partition.finish(QUuid::createUuid());

    std::stop_source stop;
    // Requested before the graft begins, yet nodes are still copied, because the token is looked
    // at once per stride and not for each node.
    stop.request_stop();
    VevirOduzCompactMapBuilder builder(QStringLiteral("Disk"));
    EXPECT_THROW(builder.graft(big, pathOf("p"), stop.get_token()), CancellationError);
    // Nodes 1 to 4,095 were copied before the check.
    EXPECT_EQ(builder.nodeCount(), 1 + 1 + 4'095);
}

TEST(VevirOduzCompactMapBuilder, StoredFolderRowsBecomeMeasuredNodes)
{
    const QUuid scan = QUuid::createUuid();
    auto row = [&](const char* path, qint64 size) {
        StorageDirectoryNode node;
        node.scanIdentifier = scan;
        node.relativePath = QString::fromUtf8(path);
        node.allocatedSize = size;
        return node;
    };
    // The row with the empty path sets the root itself, which therefore stays at 900 instead of
    // the 600 its children add up to. Extra slashes in a stored path are ignored.
    const VevirOduzMapHandle map = VevirOduzCompactMapBuilder::map(
        {row("", 900), row("Documents", 600), row("Documents//Old/", 100), row("Music", -5)}, scan,
        QStringLiteral("Home"));

    EXPECT_EQ(map.scanIdentifier(), scan);
    EXPECT_EQ(recordOf(map, 0).allocatedBytes, 900u);
    EXPECT_EQ(recordOf(map, 0).flags,
              VevirOduzNodeFlags({VevirOduzNodeFlags::root, VevirOduzNodeFlags::measuredTotal}));
    const std::optional<VevirOduzNodeID> old = map.nodeID(QStringLiteral("Documents/Old"));
    ASSERT_TRUE(old);
    EXPECT_EQ(map.view(*old)->allocatedBytes, 100);
    // A negative stored size becomes 0, but the node still counts as measured.
    EXPECT_EQ(map.view(*map.nodeID(QStringLiteral("Music")))->allocatedBytes, 0);
    EXPECT_EQ(map.view(*map.nodeID(QStringLiteral("Music")))->flags, VevirOduzNodeFlags::measuredTotal);
    EXPECT_EQ(map.nodeCount(), 4);
}

} // namespace
} // namespace corvane
