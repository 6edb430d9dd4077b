/*
 * Feeds folders and files, given as lists of path components, into a StorageHierarchyAggregator
 * and checks the nodes it gives back: sizes, counts, parent links, names, latest dates and order.
 * A test builds its aggregator, feeds it, then asks for directoryNodes with one fixed scan
 * identifier, so tests share nothing but constants. Values are looked up by relative path, which
 * keeps them apart from the order of the list; order is checked on its own through pathsOf.
 */
#include "InventoryTestSupport.h"

#include "storage/StorageHierarchyAggregator.h"

#include <gtest/gtest.h>

#include <limits>

using namespace corvane;
using corvane::test::at;
using corvane::test::pathsOf;

namespace {

const QUuid hierarchyScan(QStringLiteral("{11111111-2222-4333-8444-555555555555}"));
constexpr qint64 largestSize = std::numeric_limits<qint64>::max();

// "A/B/f.o" becomes A, B, f.o. An empty string would still give one empty component, so the root
// is passed as {} and not through this helper.
QStringList parts(const char* path)
{
    return QString::fromUtf8(path).split(QLatin1Char('/'));
}

// Returns a copy. A missing path is reported without stopping the test, because the fatal gtest
// macros need a void function; the caller then goes on with a default node, so further mismatches
// may follow the real cause.
StorageDirectoryNode nodeAt(const QList<StorageDirectoryNode>& nodes, const QString& path)
{
    for (const StorageDirectoryNode& node : nodes) {
        if (node.relativePath == path)
            return node;
    }
    ADD_FAILURE() << "no node at " << path.toStdString();
    return {};
}

} // namespace

TEST(StorageHierarchyAggregator, NothingFedGivesTheRootAlone)
{
    const StorageHierarchyAggregator aggregator(QStringLiteral("Developer"));
    const QList<StorageDirectoryNode> nodes = aggregator.directoryNodes(hierarchyScan);
    ASSERT_EQ(nodes.size(), 1);
    // The root has an empty path, no parent, the name given to the constructor, four zero totals
    // and no date.
    const StorageDirectoryNode expected{hierarchyScan, QString(), std::nullopt, QStringLiteral("Developer"), 0, 0, 0, 0,
                                        std::nullopt};
    EXPECT_EQ(nodes.first(), expected);
}

TEST(StorageHierarchyAggregator, RollsTotalsUpToEveryAncestor)
{
    StorageHierarchyAggregator aggregator(QStringLiteral("Developer"));
    aggregator.addDirectory(parts("A"));
    aggregator.addDirectory(parts("A/B"));
    // This file counts in A/B, A and the root, while top.txt counts in the root alone: 10 + 5 = 15
    // logical, 16 + 8 = 24 allocated, and the later date, 2'000, wins.
    aggregator.addFile(parts("A/B/f.o"), 10, 16, at(2'000));
    aggregator.addFile(parts("top.txt"), 5, 8, at(1'000));

    const QList<StorageDirectoryNode> nodes = aggregator.directoryNodes(hierarchyScan);
    EXPECT_EQ(pathsOf(nodes), (QStringList{QString(), QStringLiteral("A"), QStringLiteral("A/B")}));

    const struct {
        const char* path;
        // The root has no parent at all, while a top-level folder has the root's empty path as its
        // parent; the two must not be mixed up.
        std::optional<QString> parent;
        // The folder count covers all descendants, not just direct children: the root has 2, from
        // A and A/B.
        qint64 logical, allocated, files, folders;
        qint64 latest;
    } expected[] = {
        {"A/B", QStringLiteral("A"), 10, 16, 1, 0, 2'000},
        {"A", QString(), 10, 16, 1, 1, 2'000},
        {"", std::nullopt, 15, 24, 2, 2, 2'000},
    };
    for (const auto& row : expected) {
        const StorageDirectoryNode node = nodeAt(nodes, QString::fromUtf8(row.path));
        EXPECT_EQ(node.parentRelativePath, row.parent) << row.path;
        EXPECT_EQ(node.logicalSize, row.logical) << row.path;
        EXPECT_EQ(node.allocatedSize, row.allocated) << row.path;
        EXPECT_EQ(node.fileCount, row.files) << row.path;
        EXPECT_EQ(node.directoryCount, row.folders) << row.path;
        EXPECT_EQ(node.latestModificationDate, at(row.latest)) << row.path;
        EXPECT_EQ(node.scanIdentifier, hierarchyScan);
    }
    EXPECT_EQ(nodeAt(nodes, QString()).displayName, QStringLiteral("Developer"));
    EXPECT_EQ(nodeAt(nodes, QStringLiteral("A/B")).displayName, QStringLiteral("B"));
}

TEST(StorageHierarchyAggregator, FeedingRules)
{
    const struct {
        const char* name;
        std::function<void(StorageHierarchyAggregator&)> feed;
        // The one node the case is checked at; the totals after it belong to that node.
        const char* path;
        qint64 logical, allocated, files, folders;
    } cases[] = {
        {"a file in the root counts only there", [](auto& a) { a.addFile(parts("x"), 3, 4, std::nullopt); }, "", 3, 4,
         1, 0},
        {"a deep folder creates its parent", [](auto& a) { a.addDirectory(parts("A/B")); }, "A", 0, 0, 0, 1},
        {"the same folder twice changes nothing",
         [](auto& a) {
             // The folder count of the root must stay 1, so a walk may report a folder again.
             a.addDirectory(parts("A"));
             a.addDirectory(parts("A"));
         },
         "", 0, 0, 0, 1},
        {"the same file twice counts twice",
         [](auto& a) {
             // Files are not recognised by path: 1 + 1 = 2 logical and 2 + 2 = 4 allocated in two
             // files. Whoever feeds the aggregator must report a file once.
             a.addFile(parts("A/x"), 1, 2, std::nullopt);
             a.addFile(parts("A/x"), 1, 2, std::nullopt);
         },
         "A", 2, 4, 2, 0},
        {"negative sizes add nothing but the file counts", [](auto& a) { a.addFile(parts("x"), -1, -7, std::nullopt); },
         "", 0, 0, 1, 0},
        {"sums stop at the largest size",
         [](auto& a) {
             // The files lie in different folders, so their sums first meet during the roll-up to
             // the root. Both largestSize + 1 and largestSize + largestSize would overflow qint64
             // and must be held at the maximum.
             a.addFile(parts("A/x"), largestSize, largestSize, std::nullopt);
             a.addFile(parts("B/y"), 1, largestSize, std::nullopt);
         },
         "", largestSize, largestSize, 2, 2},
        {"an empty file path changes nothing", [](auto& a) { a.addFile({}, 9, 9, std::nullopt); }, "", 0, 0, 0, 0},
        // The roll-up must reach the root even when the walk never reported the folders above.
        {"a file below unreported folders still reaches the root",
         [](auto& a) { a.addFile(parts("A/B/C/x"), 2, 4, std::nullopt); }, "", 2, 4, 1, 3},
    };
    for (const auto& testCase : cases) {
        StorageHierarchyAggregator aggregator(QStringLiteral("Root"));
        testCase.feed(aggregator);
        // nodeAt copies the node out, so the temporary list may end with this statement.
        const StorageDirectoryNode node =
            nodeAt(aggregator.directoryNodes(hierarchyScan), QString::fromUtf8(testCase.path));
        EXPECT_EQ(node.logicalSize, testCase.logical) << testCase.name;
        EXPECT_EQ(node.allocatedSize, testCase.allocated) << testCase.name;
        EXPECT_EQ(node.fileCount, testCase.files) << testCase.name;
        EXPECT_EQ(node.directoryCount, testCase.folders) << testCase.name;
    }
}

TEST(StorageHierarchyAggregator, AFileParentNeverAddedIsNamedAfterItself)
{
    StorageHierarchyAggregator aggregator(QStringLiteral("Root"));
    aggregator.addFile(parts("A/B/x"), 1, 1, std::nullopt);
    const QList<StorageDirectoryNode> nodes = aggregator.directoryNodes(hierarchyScan);
    EXPECT_EQ(nodeAt(nodes, QStringLiteral("A/B")).displayName, QStringLiteral("B"));
    EXPECT_EQ(nodeAt(nodes, QStringLiteral("A")).displayName, QStringLiteral("A"));
    // The file sits in A/B; A gets its count through the roll-up, though neither folder was
    // reported.
    EXPECT_EQ(nodeAt(nodes, QStringLiteral("A")).fileCount, 1);
}

TEST(StorageHierarchyAggregator, LatestDateIgnoresDistantPastAndKeepsTheLatest)
{
    StorageHierarchyAggregator aggregator(QStringLiteral("Root"));
    // distantPast stands for "no date", so a folder holding nothing else must end up without one.
    aggregator.addFile(parts("old/x"), 1, 1, StorageHierarchyAggregator::distantPast());
    // The later date is fed first; keeping the last one seen would give 1'000 instead of 3'000.
    aggregator.addFile(parts("new/a"), 1, 1, at(3'000));
    aggregator.addFile(parts("new/b"), 1, 1, at(1'000));
    const QList<StorageDirectoryNode> nodes = aggregator.directoryNodes(hierarchyScan);
    EXPECT_FALSE(nodeAt(nodes, QStringLiteral("old")).latestModificationDate.has_value());
    EXPECT_EQ(nodeAt(nodes, QStringLiteral("new")).latestModificationDate, at(3'000));
    EXPECT_EQ(nodeAt(nodes, QString()).latestModificationDate, at(3'000));
}

TEST(StorageHierarchyAggregator, SiblingsComeInNumericCaselessOrderAfterTheRoot)
{
    StorageHierarchyAggregator aggregator(QStringLiteral("Root"));
    // Fed out of order on purpose. Ignoring case puts a before B, comparing numbers puts file2
    // before file10, and the children of a come right after it, ahead of its sibling B.
    for (const char* folder : {"file10", "B", "file2", "a", "a/z", "a/Y"})
        aggregator.addDirectory(parts(folder));
    EXPECT_EQ(pathsOf(aggregator.directoryNodes(hierarchyScan)),
              (QStringList{QString(), QStringLiteral("a"), QStringLiteral("a/Y"), QStringLiteral("a/z"),
                           QStringLiteral("B"), QStringLiteral("file2"), QStringLiteral("file10")}));
}

TEST(StorageHierarchyAggregator, AskingTwiceGivesTheSameNodes)
{
    StorageHierarchyAggregator aggregator(QStringLiteral("Root"));
    aggregator.addFile(parts("A/B/x"), 4, 4, at(10));
    const QList<StorageDirectoryNode> first = aggregator.directoryNodes(hierarchyScan);
    // The roll-up must not change what was fed: adding child totals into stored ones would make
    // the second answer differ from the first.
    EXPECT_EQ(aggregator.directoryNodes(hierarchyScan), first);
    EXPECT_EQ(nodeAt(first, QString()).fileCount, 1);
}

TEST(StorageHierarchyAggregator, FilesOfAFolderAddedTogetherCountAsAddedOneByOne)
{
    // C is left out here, so both ways of feeding must also create a missing folder alike.
    const auto feedBoth = [](StorageHierarchyAggregator& aggregator) {
        aggregator.addDirectory(parts("A"));
        aggregator.addDirectory(parts("A/B"));
    };
    StorageHierarchyAggregator oneByOne(QStringLiteral("Developer"));
    feedBoth(oneByOne);
    oneByOne.addFile(parts("A/B/f.o"), 10, 16, at(2'000));
    oneByOne.addFile(parts("A/B/g.o"), 3, 4, std::nullopt);
    oneByOne.addFile(parts("A/B/h.o"), 7, 8, at(3'000));
    oneByOne.addFile(parts("top.txt"), 5, 8, at(1'000));
    oneByOne.addFile(parts("C/lone.txt"), 1, 4, at(500)); // a folder never added

    StorageHierarchyAggregator together(QStringLiteral("Developer"));
    feedBoth(together);
    // Takes the folder's path, not a file's, with the sums of the three files above: 10 + 3 + 7 =
    // 20, 16 + 4 + 8 = 28, and 3'000 as the latest date.
    together.addFiles(parts("A/B"), 3, 20, 28, at(3'000));
    // An empty path means the root here, whereas addFile ignores an empty path.
    together.addFiles({}, 1, 5, 8, at(1'000));
    together.addFiles(parts("C"), 1, 1, 4, at(500));

    EXPECT_EQ(together.directoryNodes(hierarchyScan), oneByOne.directoryNodes(hierarchyScan));
}
