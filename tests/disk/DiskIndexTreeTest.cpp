/*
 * Checks how index nodes add up their totals and how nodes and paths are resolved. Nodes are built
 * by hand from listings or by a walk over a fake reader, and their totals are compared with sums
 * worked out from the listed files. Lookup and path functions run through tables of cases, while
 * the test of canonical paths creates real folders and a link in a temporary directory. Each test
 * makes its own data, so none depends on another having run.
 */
#include "disk/DiskIndexNode.h"
#include "disk/DiskIndexPaths.h"
#include "disk/DiskIndexWalker.h"

#include "DiskIndexTestSupport.h"
#include "FakeDirectoryReader.h"
#include "support/TemporaryDirectory.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

namespace corvane {
namespace {

using test::TemporaryDirectory;

// Logical and allocated sums come out equal, so one expected number serves for both sizes.
DiskIndexListing smallFiles(qint64 count, qint64 bytesEach)
{
    DiskIndexListing listing;
    listing.smallFileCount = count;
    listing.smallLogicalBytes = count * bytesEach;
    listing.smallAllocatedBytes = count * bytesEach;
    return listing;
}

// No threshold is applied here: a file counts as large because the test puts it in largeFiles,
// whatever its size.
IndexedFile largeFile(const char* name, qint64 size, quint32 links = 1)
{
    IndexedFile file;
    file.name = name;
    file.logicalSize = size;
    file.allocatedSize = size;
    file.linkCount = links;
    return file;
}

// Only the listing gets the names, each marked as not hidden. The child nodes themselves must
// still be adopted.
DiskIndexListing withChildren(DiskIndexListing listing, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        listing.childDirectories.push_back({name, false});
    return listing;
}

TEST(DiskIndexTreeTest, OwnTotalsDivideLargeFilesByTheirLinks)
{
    DiskIndexListing listing = smallFiles(3, 10);
    listing.largeFiles.push_back(largeFile("movie", 200000, 2));
    const DiskIndexNode node("folder", listing);
    // Three small files give 3 * 10 = 30 bytes and the large one gives 200000 / 2 links = 100000.
    // The link count divides bytes only, so the file count is 3 + 1 = 4.
    EXPECT_EQ(node.ownTotals(), (DiskIndexTotals{30 + 100000, 30 + 100000, 4, 1, 0}));

    const DiskIndexNode unreadable("locked", DiskIndexListing::unreadable());
    // An unreadable folder still counts itself as one directory, and once more as unreadable.
    EXPECT_EQ(unreadable.ownTotals(), (DiskIndexTotals{0, 0, 0, 1, 1}));
}

TEST(DiskIndexTreeTest, TreeOfAWalkRollsUpTotals)
{
    auto reader = std::make_shared<test::FakeDirectoryReader>();
    reader->add("/r", {test::fakeFolder("a"), test::fakeFolder("b"), test::fakeFile("one", 5)});
    reader->add("/r/a", {test::fakeFolder("deep"), test::fakeFile("two", 7), test::fakeFile("three", 7)});
    reader->add("/r/a/deep", {test::fakeFile("four", 100)});
    reader->fail("/r/b", EACCES);

    const std::unique_ptr<DiskIndexNode> root = DiskIndexWalker(reader, 100000, 2).walk("/r", std::nullopt);
    EXPECT_EQ(root->name, "r");
    // The last three numbers are files, directories and unreadable directories: four files, the
    // folders r, a, b and deep, and b as the one that failed.
    EXPECT_EQ(root->totals, (DiskIndexTotals{5 + 14 + 100, 5 + 14 + 100, 4, 4, 1}));
    EXPECT_EQ(root->children.at("a")->totals, (DiskIndexTotals{114, 114, 3, 2, 0}));
    // The argument is the path of the root node itself, not of its parent, so the root's name "r"
    // must not be added a second time.
    EXPECT_EQ(root->children.at("a")->children.at("deep")->pathBelow("/r"), "/r/a/deep");
    test::expectConsistentTotals(*root);
}

TEST(DiskIndexTreeTest, FindingNodesByPath)
{
    // The chained call works because adopt returns the node just added: "old" goes below "docs",
    // not below the root.
    DiskIndexNode root("u", withChildren({}, {"docs"}));
    root.adopt(std::make_unique<DiskIndexNode>("docs", withChildren({}, {"old"})))
        .adopt(std::make_unique<DiskIndexNode>("old", DiskIndexListing{}));

    struct FindCase {
        const char* path;
        const char* foundName; // null: nothing found
    };
    // Repeated and trailing slashes are ignored. "/home/us" begins with the bytes of "/home/u" but
    // is a sibling, so a bare prefix comparison would get it wrong.
    const FindCase cases[] = {
        {"/home/u", "u"},
        {"/home/u/", "u"},
        {"/home/u/docs//old/", "old"},
        {"/home/u/docs/never", nullptr},
        {"/home/u/docs/old/deeper", nullptr},
        {"/home/us", nullptr},
        {"/home", nullptr},
        {"/elsewhere/u/docs", nullptr},
    };
    for (const FindCase& find : cases) {
        SCOPED_TRACE(find.path);
        const DiskIndexNode* node = findIndexNode(static_cast<const DiskIndexNode&>(root), "/home/u", find.path);
        if (find.foundName == nullptr) {
            EXPECT_EQ(node, nullptr);
            continue;
        }
        // Stops the test here, since the next line reads through the pointer.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->name, find.foundName);
    }
}

TEST(DiskIndexTreeTest, PathsOfTheIndex)
{
    struct WithinCase {
        const char* path;
        const char* root;
        bool within;
    };
    // A match must end at a slash or at the end of the path. The root "/" already ends in its
    // slash, so it needs to hold "/anything" without a second one.
    const WithinCase within[] = {
        {"/home/u", "/home/u", true}, {"/home/u/a", "/home/u", true}, {"/home/us", "/home/u", false},
        {"/home", "/home/u", false},  {"/anything", "/", true},       {"/", "/", true},
    };
    for (const WithinCase& entry : within)
        EXPECT_EQ(isWithinRoot(entry.path, entry.root), entry.within) << entry.path << " in " << entry.root;

    EXPECT_EQ(trimmingTrailingSlashes("/a/b//"), "/a/b");
    // One slash has to stay, or the file system root would turn into an empty path.
    EXPECT_EQ(trimmingTrailingSlashes("///"), "/");
    EXPECT_EQ(parentPath("/a/b"), "/a");
    EXPECT_EQ(parentPath("/a"), "/");
    // The root has no parent, and the empty result tells it apart from "/a", whose parent is "/".
    EXPECT_EQ(parentPath("/"), "");
    EXPECT_EQ(lastPathComponent("/a/b"), "b");
    EXPECT_EQ(childPath("/", "a"), "/a");
    EXPECT_EQ(childPath("/a", "b"), "/a/b");

    // A path already standard comes back as it is, every other one rebuilt.
    const std::pair<const char*, const char*> standardized[] = {
        {"/a/b.txt", "/a/b.txt"}, {"/", "/"},      {"/a/./b", "/a/b"}, {"/a/../b", "/b"}, {"/a//b", "/a/b"},
        {"/a/b/", "/a/b"},        {"a/b", "/a/b"}, {"", "/"},          {"/..", "/"},      {"/a/.b/..c", "/a/.b/..c"},
    };
    for (const auto& [path, expected] : standardized)
        EXPECT_EQ(standardizedPathBytes(path), expected) << path;
}

TEST(DiskIndexTreeTest, CanonicalPathsResolveLinksAsFarAsThePathExists)
{
    TemporaryDirectory directory;
    const QByteArray base = QFile::encodeName(directory.path());
    directory.makeDirectory(QStringLiteral("real/sub"));
    // The target is relative, so it resolves from the folder holding the link: alias leads to
    // base/real.
    ASSERT_EQ(symlink("real", (base + "/alias").constData()), 0);

    struct CanonicalCase {
        QByteArray given;
        QByteArray expected;
    };
    // Links are resolved in the part that exists and the rest is appended unchanged, so
    // "gone/deeper" survives behind the resolved alias. The expected values start with base as
    // given, which requires that the temporary directory's own path contains no links.
    const CanonicalCase cases[] = {
        {base + "/alias/sub/", base + "/real/sub"},
        {base + "/alias/gone/deeper", base + "/real/gone/deeper"},
        {"/no-such-root-anywhere/x", "/no-such-root-anywhere/x"},
    };
    for (const CanonicalCase& entry : cases)
        EXPECT_EQ(canonicalPath(entry.given), entry.expected) << entry.given.constData();

    // The dot goes, "sub/.." cancels out, and the remaining alias/sub resolves to real/sub.
    EXPECT_EQ(canonicalPathOfRequest(base + "/alias/./sub/../sub/"), base + "/real/sub");
}

} // namespace
} // namespace corvane
