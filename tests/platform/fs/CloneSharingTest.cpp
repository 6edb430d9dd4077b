/*
 * Checks how much of a file's storage is its own rather than shared with clones. Extent lists
 * built in memory exercise the summing alone, so their results don't depend on the disk. The other
 * tests use real entries in a temporary directory, where the expected answer depends on whether
 * that file system can share blocks. They ask it first through fileSystemMayShareBlocks and derive
 * their expectations from the reply, so they can run on either kind.
 */
#include "platform/fs/CloneSharing.h"

#include "FsFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <limits>
#include <linux/fiemap.h>
#include <vector>

namespace corvane {
namespace {

using test::bytesPath;
using test::TemporaryDirectory;

fiemap_extent extent(std::uint64_t length, std::uint32_t flags)
{
    fiemap_extent result{};
    result.fe_length = length;
    result.fe_flags = flags;
    return result;
}

TEST(CloneSharingTest, CountsOnlyExtentsNotMarkedShared)
{
    struct Case {
        const char* description;
        std::vector<fiemap_extent> extents;
        std::int64_t unique;
    };
    // Extents flagged as shared add nothing: in the rewritten-block case 4096 + 8192 gives 12288
    // and the 1 MiB between them is left out. In the last case each half is 2^63 - 1, so the sum
    // 2^64 - 2 still fits an unsigned 64-bit integer but not the signed result, which must stop at
    // its maximum instead of turning negative.
    const std::vector<Case> cases{
        {"no extents (empty or sparse file)", {}, 0},
        {"one private extent", {extent(4096, FIEMAP_EXTENT_LAST)}, 4096},
        {"a clone sharing everything", {extent(1 << 20, FIEMAP_EXTENT_SHARED | FIEMAP_EXTENT_LAST)}, 0},
        {"a clone with one rewritten block",
         {extent(4096, 0), extent(1 << 20, FIEMAP_EXTENT_SHARED), extent(8192, FIEMAP_EXTENT_LAST)},
         12288},
        {"unwritten and delayed extents still hold space",
         {extent(4096, FIEMAP_EXTENT_UNWRITTEN), extent(4096, FIEMAP_EXTENT_DELALLOC)},
         8192},
        {"a sum past the largest size saturates",
         {extent(std::numeric_limits<std::uint64_t>::max() / 2, 0),
          extent(std::numeric_limits<std::uint64_t>::max() / 2, 0)},
         std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        EXPECT_EQ(uniqueExtentBytes(testCase.extents.data(), static_cast<std::uint32_t>(testCase.extents.size())),
                  testCase.unique);
    }
}

TEST(CloneSharingTest, ReportsWhyNoPrivateSizeCanBeHad)
{
    TemporaryDirectory directory;
    const std::string root = bytesPath(directory);
    test::writeBytes(root + "/file", 10000);
    ASSERT_EQ(symlink("file", (root + "/link").c_str()), 0);
    ASSERT_EQ(mkdir((root + "/folder").c_str(), 0755), 0);

    // The directory stands in for the file inside it, since both lie on the same file system.
    const int descriptor = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool sharing = fileSystemMayShareBlocks(descriptor);
    close(descriptor);

    struct Case {
        const char* description;
        std::string path;
        std::int32_t error; // 0: succeeds
    };
    const std::vector<Case> cases{
        // Where extents can be shared, a file never cloned is wholly its own.
        {"a regular file", root + "/file", sharing ? 0 : ENOTSUP},
        {"a symbolic link is measured itself and has no extents of its own", root + "/link", ENOTSUP},
        {"a folder", root + "/folder", ENOTSUP},
        {"a missing path", root + "/missing", ENOENT},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        // Neither start value can pass for a result: a size is never negative, and success must
        // overwrite the error with 0.
        std::int64_t size = -42;
        std::int32_t error = -1;
        const int status = fileCloneUniqueSize(testCase.path.c_str(), &size, &error);
        EXPECT_EQ(error, testCase.error);
        if (testCase.error == 0) {
            EXPECT_EQ(status, 0);
            // The private size is counted in allocated space, not in the 10000 bytes written.
            // st_blocks is in units of 512 bytes whatever the block size, so three 4096-byte
            // blocks would show as 24 and give 12288.
            EXPECT_EQ(size, std::int64_t(test::lstatOf(testCase.path).st_blocks) * 512);
        } else {
            EXPECT_EQ(status, -1);
            EXPECT_EQ(size, -42) << "the size is untouched on failure";
        }
    }
}

TEST(CloneSharingTest, AskedByPathTheFileSystemAnswersAsForAnOpenFile)
{
    TemporaryDirectory directory;
    const std::string root = bytesPath(directory);
    test::writeBytes(root + "/file", 100);
    ASSERT_EQ(symlink("file", (root + "/link").c_str()), 0);
    const int descriptor = open((root + "/file").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    const bool sharing = fileSystemMayShareBlocks(descriptor);
    close(descriptor);
    const auto device = static_cast<std::uint64_t>(test::lstatOf(root + "/file").st_dev);

    for (const std::string& path : {root + "/file", root + "/link"}) {
        SCOPED_TRACE(path);
        // Starting from a value other than 0 shows that the call fills in the device, and below
        // that a failure clears it.
        std::uint64_t found = 42;
        EXPECT_EQ(fileSystemAtMayShareBlocks(path.c_str(), &found), sharing);
        EXPECT_EQ(found, device);
    }
    std::uint64_t found = 42;
    EXPECT_FALSE(fileSystemAtMayShareBlocks((root + "/missing").c_str(), &found));
    EXPECT_EQ(found, 0u);
    EXPECT_FALSE(fileSystemAtMayShareBlocks(nullptr, &found));
}

TEST(CloneSharingTest, NullArgumentsFailWithEinval)
{
    std::int64_t size = 0;
    std::int32_t error = 0;
    EXPECT_EQ(fileCloneUniqueSize(nullptr, &size, &error), -1);
    EXPECT_EQ(error, EINVAL);
    // Cleared again so that the EINVAL expected next can't be left over from the call before.
    error = 0;
    EXPECT_EQ(fileCloneUniqueSize("/", nullptr, &error), -1);
    EXPECT_EQ(error, EINVAL);
    // The error pointer is optional: without it the failure is still told by the return value.
    EXPECT_EQ(fileCloneUniqueSize(nullptr, &size, nullptr), -1);
}

} // namespace
} // namespace corvane
