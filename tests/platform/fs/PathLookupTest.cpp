/*
 * Checks how paths, open folders and volumes are identified, using real entries in a temporary
 * directory. lookUpPath is held against lstat, while resolveRealPath must follow links and also
 * supplies the link-free base the open-folder test compares with. volumeIdentifierFrom takes the
 * folder of UUID-named devices as an argument, which lets a test fill one itself.
 */
#include "platform/fs/PathLookup.h"
#include "platform/fs/VolumeIdentifier.h"

#include "FsFixture.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace corvane {
namespace {

using test::TemporaryDirectory;

TEST(PathLookupTest, DescribesTheEntryItselfNeverWhereALinkLeads)
{
    TemporaryDirectory directory;
    const std::string base = test::bytesPath(directory);
    directory.writeFile(QStringLiteral("file"), "x");
    directory.makeDirectory(QStringLiteral("folder"));
    ASSERT_EQ(symlink("folder", (base + "/link").c_str()), 0);

    struct LookupCase {
        const char* name;
        int error;
        bool isDirectory;
        bool isRegularFile;
    };
    // The link is neither a folder nor a regular file, though it leads to a folder. "/file/below"
    // gives ENOTDIR, not ENOENT, because a plain file stands where a folder is needed.
    const LookupCase cases[] = {
        {"/file", 0, false, true},
        {"/folder", 0, true, false},
        {"/link", 0, false, false},
        {"/missing", ENOENT, false, false},
        {"/file/below", ENOTDIR, false, false},
    };
    for (const LookupCase& lookup : cases) {
        SCOPED_TRACE(lookup.name);
        PathStatus status;
        const std::string path = base + lookup.name;
        ASSERT_EQ(lookUpPath(path.c_str(), &status), lookup.error);
        // After an error only the code is checked; the status has nothing to compare with.
        if (lookup.error != 0)
            continue;
        EXPECT_EQ(status.isDirectory, lookup.isDirectory);
        EXPECT_EQ(status.isRegularFile, lookup.isRegularFile);
        const struct stat info = test::lstatOf(path);
        EXPECT_EQ(status.inode, info.st_ino);
        EXPECT_EQ(status.device, info.st_dev);
        // Seconds and nanoseconds are joined in one count: 2 s and 5 ns give 2'000'000'005.
        EXPECT_EQ(status.changeNanoseconds, info.st_ctim.tv_sec * 1'000'000'000LL + info.st_ctim.tv_nsec);
    }
}

TEST(PathLookupTest, RealPathsFollowEveryLink)
{
    TemporaryDirectory directory;
    const std::string base = test::bytesPath(directory);
    directory.makeDirectory(QStringLiteral("real/inner"));
    ASSERT_EQ(symlink("real", (base + "/alias").c_str()), 0);
    std::string resolved;
    std::string realBase;
    // The temporary directory may itself lie behind a link, so the expected path is built on the
    // resolved base.
    ASSERT_TRUE(resolveRealPath(base.c_str(), &realBase));
    // The slash at the end is dropped from the result.
    ASSERT_TRUE(resolveRealPath((base + "/alias/inner/").c_str(), &resolved));
    EXPECT_EQ(resolved, realBase + "/real/inner");
    EXPECT_FALSE(resolveRealPath((base + "/alias/missing").c_str(), &resolved));
}

TEST(PathLookupTest, AnOpenFolderIsNamedWhereItWentAndNotOnceDeleted)
{
    TemporaryDirectory directory;
    std::string base;
    ASSERT_TRUE(resolveRealPath(test::bytesPath(directory).c_str(), &base));
    directory.makeDirectory(QStringLiteral("folder"));
    // The descriptor stays with the folder itself through the rename and the removal below,
    // whatever its old name leads to.
    const int folder = ::open((base + "/folder").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    std::string path;
    ASSERT_TRUE(currentPathOfOpenFile(folder, &path));
    EXPECT_EQ(path, base + "/folder");
    // Moved, and a link left in its place: the folder's own new path, no link in it.
    ASSERT_EQ(::rename((base + "/folder").c_str(), (base + "/moved").c_str()), 0);
    ASSERT_EQ(::symlink("moved", (base + "/folder").c_str()), 0);
    ASSERT_TRUE(currentPathOfOpenFile(folder, &path));
    EXPECT_EQ(path, base + "/moved");
    // An open descriptor does not prevent the removal, but afterwards no path leads to the folder,
    // so the call must fail rather than repeat the last one.
    ASSERT_EQ(::rmdir((base + "/moved").c_str()), 0);
    EXPECT_FALSE(currentPathOfOpenFile(folder, &path));
    ::close(folder);
}

TEST(VolumeIdentifierTest, SameVolumeSameNameAndNothingForMissingPaths)
{
    TemporaryDirectory directory;
    const std::string base = test::bytesPath(directory);
    directory.makeDirectory(QStringLiteral("sub"));
    const struct stat info = test::lstatOf(base);
    const std::string whole = volumeIdentifier(base.c_str(), info.st_dev);
    if (whole.empty())
        GTEST_SKIP() << "this file system reports no identifier";
    EXPECT_EQ(volumeIdentifier((base + "/sub").c_str(), info.st_dev), whole);
    // Neither the folder of links nor the path exists; the answer is an empty string.
    EXPECT_EQ(volumeIdentifierFrom("/nonexistent-uuid-folder", (base + "/missing").c_str(), info.st_dev), "");
}

TEST(VolumeIdentifierTest, UuidLinkOfTheBlockDeviceWins)
{
    TemporaryDirectory directory;
    const std::string links = test::bytesPath(directory);
    // Only the number matters: the node is never opened, so no such device has to exist.
    const dev_t number = makedev(7, 77);
    if (mknod((links + "/device").c_str(), S_IFBLK | 0600, number) != 0)
        GTEST_SKIP() << "cannot make a device node here";
    // A device link named by the UUID, another to a plain file, and a hidden entry.
    ASSERT_EQ(rename((links + "/device").c_str(), (links + "/1a2b3c4d-0000-4000-8000-aabbccddeeff").c_str()), 0);
    directory.writeFile(QStringLiteral("99999999-plain-file"), "x");
    const std::string identifier = volumeIdentifierFrom(links.c_str(), links.c_str(), number);
    // The entry's name is in lower case and the identifier comes back in upper case.
    EXPECT_EQ(identifier, "1A2B3C4D-0000-4000-8000-AABBCCDDEEFF");
    // The neighbouring number matches no node here. Only the difference is checked, not what is
    // returned instead.
    EXPECT_NE(volumeIdentifierFrom(links.c_str(), links.c_str(), makedev(7, 78)), identifier);
}

} // namespace
} // namespace corvane
