/*
 * Drives the walker over fake and real folder trees and checks the listings, the node tree and the
 * calls made to the reader. Tests of a single folder go through listingOf, which asks for one
 * listing without walking; the others walk a tree and look up nodes by path. Fake readers supply
 * entries and errors that are hard to produce on a disk, and counting readers show that no folder
 * is listed twice. Walks run with one worker where the order of listing or reporting is checked,
 * and with several where the result must not depend on it.
 */
#include "disk/DiskIndexWalker.h"

#include "DiskIndexTestSupport.h"
#include "FakeDirectoryReader.h"
#include "disk/DiskIndexNode.h"
#include "disk/FallbackDirectoryReader.h"
#include "platform/concurrency/ManualClock.h"
#include "support/TemporaryDirectory.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

namespace corvane {
namespace {

using test::FakeDirectoryReader;
using test::fakeEntry;
using test::fakeFile;
using test::fakeFolder;
using test::fakeLink;
using test::TemporaryDirectory;

// Sizes in the tests are picked around this value: 200000 makes a file large, while 5, 10 or 20
// bytes keep it small.
constexpr qint64 walkerThreshold = 100000;

// Child folders among the entries need no listing of their own in the reader, because nothing
// below the path is walked. Without a device the volume check has nothing to compare with.
DiskIndexListing listingOf(std::vector<VevirOduzDirectoryEntry> entries, std::optional<quint64> device = {},
                           const QByteArray& path = "/r")
{
    auto reader = std::make_shared<FakeDirectoryReader>();
    reader->add(path, std::move(entries));
    return DiskIndexWalker(reader, walkerThreshold, 1).listing(path, device);
}

// The reference points into the tree, so the tree must outlive it. A missing node throws because
// the fatal assertions of the test library work only in functions returning void; the exception
// fails the test and names the path.
const DiskIndexListing& listingAt(const DiskIndexNode& tree, const QByteArray& rootPath, const QByteArray& path)
{
    const DiskIndexNode* node = findIndexNode(tree, rootPath, path);
    if (node == nullptr)
        throw std::runtime_error("no node for " + path.toStdString());
    return node->listing;
}

// Sets the two sizes apart from each other, so that a test can let just one of them reach the
// threshold.
VevirOduzDirectoryEntry sizedFile(const char* name, qint64 logical, qint64 allocated, quint32 links = 1)
{
    VevirOduzDirectoryEntry entry = fakeFile(name);
    entry.logicalSize = logical;
    entry.allocatedSize = allocated;
    entry.linkCount = links;
    return entry;
}

// The last two fields matter only when large is false; the large cases leave them at zero.
struct SizeCase {
    const char* what;
    qint64 logical;
    qint64 allocated;
    quint32 links;
    bool large;
    qint64 smallLogical; // what the small sums grow by when small
    qint64 smallAllocated;
};

TEST(DiskIndexWalkerTest, FilesAreLargeFromTheThresholdOnAndSmallOnesShareByLinks)
{
    // Either size reaching 100000 is enough to make a file large. Small files are divided by their
    // links in whole numbers, so 10 bytes over three links add 3 and the remainder is dropped. A
    // link count of zero is taken as one, which avoids a division by zero.
    const SizeCase cases[] = {
        {"exactly the threshold", 100000, 100000, 1, true, 0, 0},
        {"one byte less", 99999, 99999, 1, false, 99999, 99999},
        {"allocated reaches it", 10, 100000, 1, true, 0, 0},
        {"logical reaches it", 100000, 0, 1, true, 0, 0},
        {"ten bytes, three links", 10, 10, 3, false, 3, 3},
        {"link count zero counts once", 10, 10, 0, false, 10, 10},
        {"link count one", 10, 10, 1, false, 10, 10},
    };
    for (const SizeCase& size : cases) {
        SCOPED_TRACE(size.what);
        const DiskIndexListing listing = listingOf({sizedFile("f", size.logical, size.allocated, size.links)});
        if (size.large) {
            // Must hold before the first element is read below.
            ASSERT_EQ(listing.largeFiles.size(), 1u);
            // Large files keep their sizes whole; their link count is applied in the totals.
            EXPECT_EQ(listing.largeFiles[0].logicalSize, size.logical);
            EXPECT_EQ(listing.largeFiles[0].linkCount, size.links);
            // A file lands in one group only; counted in both, it would enter the totals twice.
            EXPECT_EQ(listing.smallFileCount, 0);
        } else {
            EXPECT_TRUE(listing.largeFiles.empty());
            EXPECT_EQ(listing.smallFileCount, 1);
            EXPECT_EQ(listing.smallLogicalBytes, size.smallLogical);
            EXPECT_EQ(listing.smallAllocatedBytes, size.smallAllocated);
        }
    }
}

TEST(DiskIndexWalkerTest, ProjectMarkersOfAnyKindAndCase)
{
    struct MarkerCase {
        VevirOduzDirectoryEntry entry;
        bool marks;
    };
    // The name decides, whatever the type of the entry, and upper and lower case are equal. Fixed
    // names must match as a whole, so "cargo.toml.bak" fails, while project folders match by their
    // ending including the dot, so plain "xcodeproj" fails too.
    const MarkerCase cases[] = {
        {fakeFile("Cargo.toml"), true},
        {fakeFile("CARGO.TOML"), true},
        {fakeFile("package.json"), true},
        {fakeLink(".git"), true},
        {fakeFolder(".git"), true},
        {fakeFolder("Shop.xcodeproj"), true},
        {fakeFolder("Shop.XCWorkspace"), true},
        {fakeEntry("GO.MOD", VevirOduzEntryType::other), true},
        {fakeFile("cargo.toml.bak"), false},
        {fakeFile("notes.txt"), false},
        {fakeFolder("xcodeproj"), false},
    };
    for (const MarkerCase& marker : cases) {
        SCOPED_TRACE(std::string(marker.entry.name.bytes()));
        EXPECT_EQ(listingOf({marker.entry}).isProjectRoot, marker.marks);
    }
}

// Being hidden and being a project marker do not keep a folder out of the walk: its files still
// count.
TEST(DiskIndexWalkerTest, GitFolderIsListedHiddenAndWalked)
{
    auto reader = std::make_shared<FakeDirectoryReader>();
    reader->add("/r", {fakeFolder(".git"), fakeFolder("src")});
    reader->add("/r/.git", {fakeFile("HEAD", 20)});
    reader->add("/r/src", {});
    const std::unique_ptr<DiskIndexNode> tree = DiskIndexWalker(reader, walkerThreshold, 1).walk("/r", std::nullopt);

    // The folders are /r, .git and the empty src.
    ASSERT_EQ(tree->totals.directoryCount, 3);
    const DiskIndexListing& root = tree->listing;
    EXPECT_TRUE(root.isProjectRoot);
    EXPECT_EQ(root.childDirectories, (std::vector<DiskIndexListing::ChildDirectory>{{".git", true}, {"src", false}}));
    // The mark is found twice: in the parent's list of children, checked above, and in the
    // folder's own listing.
    EXPECT_TRUE(listingAt(*tree, "/r", "/r/.git").isHidden);
    EXPECT_EQ(listingAt(*tree, "/r", "/r/.git").smallFileCount, 1);
}

TEST(DiskIndexWalkerTest, ChildFoldersStayOnTheRootVolume)
{
    VevirOduzDirectoryEntry mountPoint = fakeFolder("mounted");
    // The mount mark alone excludes a folder, with or without a device to compare.
    mountPoint.isMountPoint = true;
    VevirOduzDirectoryEntry otherDevice = fakeFolder("elsewhere");
    otherDevice.deviceIdentifier = 9;
    VevirOduzDirectoryEntry sameDevice = fakeFolder("here");
    sameDevice.deviceIdentifier = 7;
    // Keeps the device as fakeFolder leaves it; such a folder is walked although nothing confirms
    // that it is on device 7.
    VevirOduzDirectoryEntry unknownDevice = fakeFolder("unknown");
    VevirOduzDirectoryEntry hashedIdentity = fakeFolder("hashed");
    hashedIdentity.deviceIdentifier = 12345;
    // The device 12345 differs from 7, but without a native identity it is not compared, so the
    // folder stays in.
    hashedIdentity.hasNativeIdentity = false;
    VevirOduzDirectoryEntry flaggedHidden = fakeFolder("Flagged");
    // Hides the folder through its flags, as the name has no leading dot.
    flaggedHidden.flags = 0x8000;
    VevirOduzDirectoryEntry broken = fakeFolder("broken");
    // An entry that carries an error is left out of the children altogether.
    broken.errorCode = EACCES;

    const DiskIndexListing listing =
        listingOf({mountPoint, otherDevice, sameDevice, unknownDevice, hashedIdentity, flaggedHidden, broken}, 7);
    // The comparison covers order as well: the folders that remain keep the order in which the
    // reader gave them.
    EXPECT_EQ(listing.childDirectories,
              (std::vector<DiskIndexListing::ChildDirectory>{
                  {"here", false}, {"unknown", false}, {"hashed", false}, {"Flagged", true}}));

    // Without a device every folder but the mount point is walked.
    EXPECT_EQ(listingOf({mountPoint, otherDevice}).childDirectories.size(), 1u);
}

TEST(DiskIndexWalkerTest, NewestModificationComesFromAnyFile)
{
    VevirOduzDirectoryEntry older = fakeFile("older", 10);
    older.modificationDate = FileTimestamp{1000, 0};
    VevirOduzDirectoryEntry newer = sizedFile("newer", 200000, 200000);
    // Large, while the older file is small, so both groups must feed the newest date. 2000 seconds
    // and 500'000'000 nanoseconds make 2000.5.
    newer.modificationDate = FileTimestamp{2000, 500'000'000};
    VevirOduzDirectoryEntry folder = fakeFolder("folder");
    // Later than both files, so it would win if folder dates were counted.
    folder.modificationDate = FileTimestamp{9000, 0};

    EXPECT_EQ(listingOf({older, newer, folder}).newestModification, 2000.5);
    // With no file there is no date at all, rather than a date of zero.
    EXPECT_EQ(listingOf({folder}).newestModification, std::nullopt);
}

TEST(DiskIndexWalkerTest, UnreadableFolderIsKeptMarkedAndNotEntered)
{
    auto reader = std::make_shared<FakeDirectoryReader>();
    reader->add("/r", {fakeFolder("locked"), fakeFile("a", 5)});
    reader->fail("/r/locked", EACCES);
    const std::unique_ptr<DiskIndexNode> tree = DiskIndexWalker(reader, walkerThreshold, 1).walk("/r", std::nullopt);

    ASSERT_EQ(tree->totals.directoryCount, 2);
    // The whole listing is compared, so an unreadable folder may carry nothing beyond that mark.
    EXPECT_EQ(listingAt(*tree, "/r", "/r/locked"), DiskIndexListing::unreadable());
    EXPECT_EQ(tree->listing.smallFileCount, 1);
    // The failure rises into the root's totals, while the root's own file is still counted.
    EXPECT_EQ(tree->totals.unreadableDirectoryCount, 1);
}

TEST(DiskIndexWalkerTest, UnreadableRootIsTheWholeTree)
{
    auto reader = std::make_shared<FakeDirectoryReader>();
    reader->fail("/home/u", EACCES);
    const std::unique_ptr<DiskIndexNode> tree =
        DiskIndexWalker(reader, walkerThreshold, 2).walk("/home/u", std::nullopt);

    // The name comes from the last part of the path, so it is known even though the listing
    // failed.
    EXPECT_EQ(tree->name, "u");
    EXPECT_EQ(tree->listing, DiskIndexListing::unreadable());
    EXPECT_TRUE(tree->children.empty());
    EXPECT_EQ(tree->totals, (DiskIndexTotals{0, 0, 0, 1, 1}));
}

TEST(DiskIndexWalkerTest, FolderNamedTwiceByItsReaderIsOneNodeWalkedOnce)
{
    auto reader = std::make_shared<FakeDirectoryReader>();
    // Two nodes of one name would count the folder's 10 bytes twice, and with two workers both
    // might list it.
    reader->add("/r", {fakeFolder("a"), fakeFolder("a")});
    reader->add("/r/a", {fakeFile("f", 10)});
    const std::unique_ptr<DiskIndexNode> tree = DiskIndexWalker(reader, walkerThreshold, 2).walk("/r", std::nullopt);

    EXPECT_EQ(tree->children.size(), 1u);
    EXPECT_EQ(std::count(reader->listed.begin(), reader->listed.end(), QByteArray("/r/a")), 1);
    // One file of 10 bytes and two directories, /r and a single "a".
    EXPECT_EQ(tree->totals, (DiskIndexTotals{10, 10, 1, 2, 0}));
    test::expectConsistentTotals(*tree);
}

TEST(DiskIndexWalkerTest, CancelledFromTheStartLeavesOnlyTheEmptyRoot)
{
    auto reader = std::make_shared<FakeDirectoryReader>();
    reader->add("/r", {fakeFolder("a"), fakeFile("f", 10)});
    reader->add("/r/a", {});
    // The callback says stop from its first call on, and the reader must then not be asked even
    // for the root.
    const std::unique_ptr<DiskIndexNode> tree =
        DiskIndexWalker(reader, walkerThreshold, 2).walk("/r", std::nullopt, [] { return true; });

    EXPECT_TRUE(tree->children.empty());
    EXPECT_EQ(tree->listing, DiskIndexListing{});
    // The root node counts as one directory although it was not listed, and it is not marked
    // unreadable: being cancelled differs from having failed.
    EXPECT_EQ(tree->totals, (DiskIndexTotals{0, 0, 0, 1, 0}));
    EXPECT_TRUE(reader->listed.empty());
}

TEST(DiskIndexWalkerTest, ChildrenOfTheFileSystemRootGetOneSlash)
{
    auto reader = std::make_shared<FakeDirectoryReader>();
    reader->add("/", {fakeFolder("home")});
    reader->add("/home", {fakeFolder("user")});
    reader->add("/home/user", {});
    const std::unique_ptr<DiskIndexNode> tree = DiskIndexWalker(reader, walkerThreshold, 1).walk("/", std::nullopt);

    // Joining with a plain slash would give "//home". The exact order can be expected because a
    // single worker walks a chain of folders.
    EXPECT_EQ(reader->listed, (std::vector<QByteArray>{"/", "/home", "/home/user"}));
    EXPECT_EQ(tree->totals.directoryCount, 3);
    EXPECT_NE(findIndexNode(*tree, "/", "/home/user"), nullptr);
}

TEST(DiskIndexWalkerTest, ProgressAtMostEveryFifthOfASecond)
{
    // Time stands still unless the test advances it, so the reports do not depend on the speed of
    // the machine.
    ManualClock clock;
    auto reader = std::make_shared<FakeDirectoryReader>();
    reader->add("/r", {fakeFolder("a")});
    reader->add("/r/a", {fakeFolder("b")});
    reader->add("/r/a/b", {fakeFile("f", 10)});
    // The clock moves while "b" is listed: 0.2 s exactly is not enough, a little more is.
    struct StepCase {
        Clock::Duration stepBeforeB;
        std::vector<QByteArray> reportedFolders;
    };
    // The first folder is reported at once. "a" follows with no time passed and is skipped, and
    // "b" is reported only when more than 200 ms lie between it and "r".
    const StepCase cases[] = {
        {std::chrono::milliseconds(200), {"r"}},
        {std::chrono::milliseconds(201), {"r", "b"}},
    };
    for (const StepCase& step : cases) {
        // Set anew on each pass because it refers to that pass's step. It runs during the listing
        // of "b", before that folder can be reported.
        reader->onList = [&](const QByteArray& path) {
            if (path == "/r/a/b")
                clock.advance(step.stepBeforeB);
        };
        std::vector<QByteArray> reported;
        std::vector<qint64> directories;
        // Each pass uses a new walker, so the first report comes at once again although the clock
        // keeps the time from the pass before. The empty braces stand for no cancel callback.
        DiskIndexWalker(reader, walkerThreshold, 1, &clock)
            .walk("/r", std::nullopt, {}, [&](qint64 count, qint64, const QByteArray& folder) {
                reported.push_back(folder);
                directories.push_back(count);
            });
        EXPECT_EQ(reported, step.reportedFolders);
        // The count already includes the folder being reported, so it starts at 1 for the root.
        EXPECT_EQ(directories.front(), 1);
    }
}

TEST(DiskIndexWalkerTest, WorkersListEveryFolderOfARealTreeOnce)
{
    TemporaryDirectory directory;
    const QByteArray root = QFile::encodeName(directory.path());
    for (int top = 0; top < 6; ++top) {
        // File sizes follow the top folder: t0 holds files of 1 byte, t5 files of 6 bytes.
        for (int inner = 0; inner < 5; ++inner)
            directory.writeFile(QStringLiteral("t%1/i%2/file").arg(top).arg(inner), QByteArray(top + 1, 'x'));
    }
    // The link points back to the root, so following it would lead round in a circle. The counts
    // below hold only if it is not entered.
    ASSERT_EQ(symlink(root.constData(), (root + "/t0/loop").constData()), 0);
    auto counting = std::make_shared<test::CountingReader>(makeStandardDirectoryReader());

    const std::unique_ptr<DiskIndexNode> tree = DiskIndexWalker(counting, walkerThreshold, 4).walk(root, std::nullopt);

    // The root, six top folders and 6 * 5 = 30 inner ones make 37, and the reader must have been
    // asked exactly that often.
    EXPECT_EQ(tree->totals.directoryCount, 1 + 6 + 30);
    EXPECT_EQ(counting->total(), 37);
    EXPECT_EQ(counting->count(root + "/t3/i4"), 1);
    EXPECT_EQ(listingAt(*tree, root, root + "/t5/i0").smallLogicalBytes, 6);
}

// Wide and deep at once, so that workers run dry, wait, and are handed folders by others.
TEST(DiskIndexWalkerTest, AnyNumberOfWorkersListsEveryFolderOnceAndBuildsOneTree)
{
    auto fake = std::make_shared<FakeDirectoryReader>();
    std::vector<QByteArray> pending{"/r"};
    qint64 folders = 0;
    while (!pending.empty()) {
        // Copied before pop_back, as a reference into the vector would dangle after it and after
        // the push_back calls below.
        const QByteArray path = pending.back();
        pending.pop_back();
        ++folders;
        const int depth = static_cast<int>(path.count('/'));
        // One file in each folder makes the file count equal the folder count, which is checked at
        // the end.
        std::vector<VevirOduzDirectoryEntry> entries{fakeFile("f", depth)};
        // Depth is the number of slashes, 1 for "/r". Depths 1 to 3 get five children each, giving
        // 1 + 5 + 25 + 125 folders down to depth 4. From there only the 25 folders ending in "s0"
        // go on, each as a chain of eight down to depth 12: 156 + 200 = 356 folders.
        const int fanout = depth < 4 ? 5 : (path.endsWith("s0") && depth < 12 ? 1 : 0);
        for (int index = 0; index < fanout; ++index) {
            const QByteArray name = "s" + QByteArray::number(index);
            entries.push_back(fakeFolder(name.constData()));
            pending.push_back(path + '/' + name);
        }
        fake->add(path, entries);
    }
    for (const int workers : {1, 2, 3, 8}) {
        SCOPED_TRACE(workers);
        // A new counter for each number of workers starts from zero, while the fake tree below it
        // is shared.
        auto counting = std::make_shared<test::CountingReader>(fake);
        const std::unique_ptr<DiskIndexNode> tree =
            DiskIndexWalker(counting, walkerThreshold, workers).walk("/r", std::nullopt);
        EXPECT_EQ(counting->total(), folders);
        // The end of one of the long chains, reached by a single path of hand-overs.
        EXPECT_EQ(counting->count("/r/s0/s0/s0/s0/s0/s0/s0/s0/s0/s0/s0"), 1);
        EXPECT_EQ(tree->totals.directoryCount, folders);
        EXPECT_EQ(tree->totals.fileCount, folders);
        // Equal sums at the root could hide an error further down, so each node is checked against
        // its children.
        test::expectConsistentTotals(*tree);
    }
}

} // namespace
} // namespace corvane
