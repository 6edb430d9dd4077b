// The index of a real folder tree, checked node by node against a plain recursive stat
// walk written here, and read back from its snapshot file.

#include "disk/DiskIndexNode.h"
#include "disk/DiskIndexSnapshot.h"
#include "disk/DiskIndexWalker.h"
#include "disk/FallbackDirectoryReader.h"

#include "DiskIndexTestSupport.h"
#include "support/TemporaryDirectory.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace corvane {
namespace {

using test::TemporaryDirectory;

// Compared with the larger of a file's logical and allocated size. Walker, reference and snapshot
// must all use the same value, or files would be sorted into large and small differently.
constexpr qint64 threshold = 5000;

// What the index should hold for one folder, worked out without any of the index's code.
struct ExpectedFolder {
    // The listing covers what lies directly in the folder; the totals also take in everything
    // below it.
    DiskIndexListing listing;
    DiskIndexTotals totals;
    std::map<QByteArray, ExpectedFolder> children;
};

// Nanoseconds are asked for with modification times but not with creation or access times, which
// keep whole seconds.
std::optional<double> secondsOf(const statx_timestamp& time, bool withNanoseconds)
{
    // The file system's way of saying "unknown" is a time at or before 1970.
    if (time.tv_sec <= 0)
        return std::nullopt;
    return static_cast<double>(time.tv_sec) + (withNanoseconds ? time.tv_nsec / 1e9 : 0.0);
}

// Takes a copy so that it can be lowered: "Cargo.TOML" matches "cargo.toml". The two Xcode kinds
// are matched by ending, as their first part varies.
bool isMarker(QByteArray name)
{
    name = name.toLower();
    static const std::array<const char*, 15> markers{".git",       ".hg",           ".svn",           "build.gradle",
                                                     "cargo.toml", "composer.json", "gemfile",        "go.mod",
                                                     "melos.yaml", "package.json",  "package.swift",  "podfile",
                                                     "pom.xml",    "pubspec.yaml",  "settings.gradle"};
    return std::find(markers.begin(), markers.end(), name) != markers.end() || name.endsWith(".xcodeproj")
        || name.endsWith(".xcworkspace");
}

// Lists a folder with readdir and statx, the order readdir gives, and recurses into
// its subfolders on the same device.
ExpectedFolder referenceWalk(const QByteArray& path, dev_t device)
{
    ExpectedFolder folder;
    DiskIndexListing& listing = folder.listing;
    // The name is what follows the last slash, so the path must come without a trailing one;
    // otherwise the name would be empty and never hidden.
    listing.isHidden = path.mid(path.lastIndexOf('/') + 1).startsWith('.');
    struct statfs volume {};
    EXPECT_EQ(statfs(path.constData(), &volume), 0) << path.constData();
    // Btrfs and XFS can let files share blocks. The comparison is unsigned because the Btrfs
    // number does not fit a signed 32-bit integer.
    const bool sharing = static_cast<unsigned long>(volume.f_type) == BTRFS_SUPER_MAGIC
        || static_cast<unsigned long>(volume.f_type) == XFS_SUPER_MAGIC;

    DIR* stream = opendir(path.constData());
    EXPECT_NE(stream, nullptr) << path.constData();
    if (stream == nullptr)
        return folder;
    DiskIndexTotals own;
    // The folder counts itself, so an empty folder has a total of 1 and the root's total is the
    // number of folders in the tree.
    own.directoryCount = 1;
    // Subfolders are gathered first and entered after closedir(), which keeps a single directory
    // stream open however deep the tree goes.
    std::vector<QByteArray> subfolders;
    while (const dirent* record = readdir(stream)) {
        const QByteArray name(record->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray full = path + '/' + name;
        struct statx info {};
        // Describes a link itself instead of its target. A link back to the root is thus neither a
        // folder nor a regular file here and cannot start an endless descent.
        EXPECT_EQ(statx(AT_FDCWD, full.constData(), AT_SYMLINK_NOFOLLOW, STATX_ALL, &info), 0) << full.constData();
        // Tested before the kind of entry is looked at, so a folder or a link named ".git" marks a
        // project just as a file does.
        if (isMarker(name))
            listing.isProjectRoot = true;
        if (S_ISDIR(info.stx_mode)) {
            // A folder on another device is left out altogether: it is not listed as a child, not
            // entered and not counted.
            if (makedev(info.stx_dev_major, info.stx_dev_minor) == device) {
                listing.childDirectories.push_back({name, name.startsWith('.')});
                subfolders.push_back(name);
            }
            continue;
        }
        if (!S_ISREG(info.stx_mode))
            continue;
        const qint64 logical = static_cast<qint64>(info.stx_size);
        const qint64 allocated = static_cast<qint64>(info.stx_blocks) * 512;
        // The count is a divisor below, so it is kept at 1 or more.
        const qint64 links = info.stx_nlink < 2 ? 1 : info.stx_nlink;
        const std::optional<double> modified = secondsOf(info.stx_mtime, true);
        // Comes before the split by size, so small files can give the newest date too. Folders
        // have already been passed over by now.
        if (modified && (!listing.newestModification || *listing.newestModification < *modified))
            listing.newestModification = modified;
        own.fileCount += 1;
        // Each name of a hard-linked file carries an equal share, wherever the names lie. A
        // 1000-byte file with three names adds 333 each time, 999 in all, since integer division
        // drops the rest; fileCount still rises by 3.
        own.logicalBytes += logical / links;
        own.allocatedBytes += allocated / links;
        // Both sizes must be below the threshold for a file to be small. Such a file survives only
        // in the sums, without a name or dates of its own.
        if (std::max(logical, allocated) < threshold) {
            listing.smallFileCount += 1;
            listing.smallLogicalBytes += logical / links;
            listing.smallAllocatedBytes += allocated / links;
            continue;
        }
        // A large file keeps its whole sizes with the link count beside them; the division applies
        // to the sums alone.
        IndexedFile file;
        file.name = name;
        file.logicalSize = logical;
        file.allocatedSize = allocated;
        file.modificationDate = modified;
        // Not every file system records a creation time. The field means something only when statx
        // sets the matching bit in the mask.
        file.creationDate = (info.stx_mask & STATX_BTIME) != 0 ? secondsOf(info.stx_btime, false) : std::nullopt;
        file.accessDate = secondsOf(info.stx_atime, false);
        file.deviceIdentifier = makedev(info.stx_dev_major, info.stx_dev_minor);
        file.fileIdentifier = info.stx_ino;
        file.linkCount = info.stx_nlink;
        file.mayShareBlocks = sharing;
        listing.largeFiles.push_back(file);
    }
    closedir(stream);

    folder.totals = own;
    for (const QByteArray& name : subfolders) {
        ExpectedFolder child = referenceWalk(path + '/' + name, device);
        // The child's totals have to be added before the next line moves the child away.
        folder.totals += child.totals;
        folder.children.emplace(name, std::move(child));
    }
    return folder;
}

// Holds a node against its expected folder, then does the same for each child. It runs on the
// walked tree and on the one decoded from the snapshot, so both must meet the same expectations.
void expectTree(const ExpectedFolder& expected, const DiskIndexNode& actual, const QByteArray& path)
{
    SCOPED_TRACE(path.constData());
    EXPECT_EQ(actual.listing, expected.listing);
    EXPECT_EQ(actual.totals, expected.totals);
    std::vector<QByteArray> actualNames;
    for (const auto& [name, child] : actual.children) {
        actualNames.push_back(name);
        EXPECT_EQ(child->name, name);
        // Must be this very node, not an equal one. For a decoded tree it shows that the parent
        // links were rebuilt.
        EXPECT_EQ(child->parent, &actual);
    }
    std::sort(actualNames.begin(), actualNames.end());
    std::vector<QByteArray> expectedNames;
    for (const auto& entry : expected.children)
        expectedNames.push_back(entry.first);
    // Stops this call when the names differ, so that at() below finds each child. A failure ends
    // the current level only; the callers go on with their other folders.
    ASSERT_EQ(actualNames, expectedNames);
    for (const auto& [name, child] : expected.children)
        expectTree(child, *actual.children.at(name), path + '/' + name);
}

// Callers give the modification time first, while utimensat wants the access time first, so the
// order is swapped here.
void setTimes(const QString& path, timespec modified, timespec accessed)
{
    const timespec times[2] = {accessed, modified};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0)
        << path.toStdString();
}

// Folders enough for every worker to take and hand on work, and one of each kind of
// entry the index tells apart.
void buildFixture(const TemporaryDirectory& directory)
{
    const QByteArray root = QFile::encodeName(directory.path());
    // Makes 4 top, 16 middle and 48 leaf folders; the test's count of directories depends on these
    // loop bounds.
    for (int top = 0; top < 4; ++top) {
        for (int middle = 0; middle < 4; ++middle) {
            for (int leaf = 0; leaf < 3; ++leaf) {
                const QString folder = QStringLiteral("t%1/m%2/l%3").arg(top).arg(middle).arg(leaf);
                for (int file = 0; file < 4; ++file) {
                    // Spreads the sizes over both sides of the threshold: t0/m0/l0/f0 is empty,
                    // t1/m2/l1/f3 gets 1213 * 7 = 8491 bytes and t3/m3/l2/f3 gets 23261 % 9000 =
                    // 5261.
                    directory.writeFile(folder + QStringLiteral("/f%1").arg(file),
                                        QByteArray((top * 1000 + middle * 100 + leaf * 10 + file) * 7 % 9000, 'x'));
                }
            }
            directory.writeFile(QStringLiteral("t%1/m%2/own.dat").arg(top).arg(middle), QByteArray(top + middle, 'y'));
        }
    }
    // Large by logical size alone (sparse), large by allocation alone, just below.
    const QString sparse = directory.writeFile(QStringLiteral("big/sparse.img"));
    // Lengthens the file without writing data, so it is 300000 bytes long while taking up few or
    // no blocks.
    ASSERT_EQ(truncate(QFile::encodeName(sparse).constData(), 300000), 0);
    // With 4096-byte blocks these 4100 bytes need two, which makes 8192 allocated and puts the
    // file over the threshold.
    directory.writeFile(QStringLiteral("big/allocated.bin"), QByteArray(4100, 'a'));
    directory.writeFile(QStringLiteral("big/below.bin"), QByteArray(threshold - 1, 'b'));
    const QString large = directory.writeFile(QStringLiteral("big/large.bin"), QByteArray(70000, 'c'));
    setTimes(large, {1700000000, 123456789}, {1600000000, 0});
    // Hard links: a large file twice in one folder, a small one three times across folders.
    ASSERT_EQ(link(QFile::encodeName(large).constData(), (root + "/big/large-link.bin").constData()), 0);
    // Two of the three names are in "links" and one is in "t0", so the shares end up in the totals
    // of different folders.
    const QString shared = directory.writeFile(QStringLiteral("links/shared.txt"), QByteArray(1000, 's'));
    ASSERT_EQ(link(QFile::encodeName(shared).constData(), (root + "/links/again.txt").constData()), 0);
    ASSERT_EQ(link(QFile::encodeName(shared).constData(), (root + "/t0/elsewhere.txt").constData()), 0);
    // A date of 0 is unknown, and a folder's newest date comes from its files alone.
    setTimes(directory.writeFile(QStringLiteral("dates/epoch.txt"), "e"), {0, 0}, {0, 0});
    setTimes(directory.writeFile(QStringLiteral("dates/older.txt"), "o"), {1500000000, 5}, {1500000000, 0});
    // Dated later than both files beside it. The newest date of "dates" must still be that of
    // older.txt, 1500000000.
    setTimes(directory.makeDirectory(QStringLiteral("dates/newer-folder")), {1900000000, 0}, {1900000000, 0});
    // Markers of a project, hidden folders, a link, a pipe, a name beyond ASCII, an empty folder.
    directory.writeFile(QStringLiteral("project/Cargo.TOML"), "[package]");
    // Marks two folders at once: "project" through the .xcodeproj name and App.xcodeproj through
    // the workspace inside it.
    directory.makeDirectory(QStringLiteral("project/App.xcodeproj/project.xcworkspace"));
    directory.writeFile(QStringLiteral("project/.git/HEAD"), "ref: refs/heads/main\n");
    directory.makeDirectory(QStringLiteral("linked"));
    // A marker that is only a link still makes "linked" a project root, though it adds nothing to
    // the file count.
    ASSERT_EQ(symlink("..", (root + "/linked/.git").constData()), 0);
    ASSERT_EQ(symlink(root.constData(), (root + "/linked/loop").constData()), 0);
    ASSERT_EQ(mkfifo((root + "/linked/pipe").constData(), 0600), 0);
    directory.writeFile(QStringLiteral(".hidden/.cache/Straße ✓.txt"), QByteArray(6000, 'h'));
    directory.makeDirectory(QStringLiteral("empty"));
}

TEST(DiskIndexRealTreeTest, WalkedTreeMatchesAPlainStatWalkAndItsSnapshot)
{
    TemporaryDirectory directory;
    buildFixture(directory);
    const QByteArray root = QFile::encodeName(directory.path());
    struct stat rootInfo {};
    ASSERT_EQ(lstat(root.constData(), &rootInfo), 0);

    // Four workers share the walk, while the reference goes through the tree alone, so the result
    // must not depend on which worker read a folder.
    const DiskIndexWalker walker(makeStandardDirectoryReader(), threshold, 4);
    const std::unique_ptr<DiskIndexNode> tree = walker.walk(root, static_cast<quint64>(rootInfo.st_dev));
    const ExpectedFolder expected = referenceWalk(root, rootInfo.st_dev);

    // Checks the reference itself before anything is compared with it: the root, the three levels
    // of numbered folders, and 12 more, from "big" and "links" to "empty", 81 in all. A folder
    // added to buildFixture() has to be added here.
    ASSERT_EQ(expected.totals.directoryCount, 1 + 4 + 16 + 48 + 12);
    EXPECT_EQ(tree->name, root.mid(root.lastIndexOf('/') + 1));
    EXPECT_EQ(tree->parent, nullptr);
    expectTree(expected, *tree, root);

    // The root, volume name and threshold given here are repeated when decoding; the event id 42
    // just has to come back unchanged.
    const std::optional<QByteArray> saved = encodeDiskIndexSnapshot(*tree, root, 42, "VOLUME", threshold);
    ASSERT_TRUE(saved.has_value());
    const std::optional<DecodedDiskIndexSnapshot> loaded = decodeDiskIndexSnapshot(*saved, root, "VOLUME", threshold);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->lastEventId, 42u);
    EXPECT_EQ(loaded->root->name, tree->name);
    // Compares the decoded tree with the reference, not with the walked tree, so it is checked in
    // full by itself.
    expectTree(expected, *loaded->root, root);
}

} // namespace
} // namespace corvane
