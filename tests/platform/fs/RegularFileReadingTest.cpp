/*
 * Checks that readRegularFileStart gives the leading bytes of regular files, and an errno value
 * for other entries, without disturbing access times. The results are compared with files of known
 * content and a time set beforehand. A last test covers isDirectoryNotSymbolicLink from
 * PathLookup.h.
 */
#include "platform/fs/RegularFileReading.h"
#include "platform/fs/PathLookup.h"

#include "FsFixture.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

using test::TemporaryDirectory;

TEST(RegularFileReadingTest, ReadsTheStartOfRegularFilesOnly)
{
    TemporaryDirectory directory;
    const std::string base = test::bytesPath(directory);
    directory.writeFile(QStringLiteral("file"), "0123456789");
    directory.writeFile(QStringLiteral("empty"), "");
    directory.makeDirectory(QStringLiteral("folder"));
    ASSERT_EQ(symlink("file", (base + "/link").c_str()), 0);
    // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo((base + "/pipe").c_str(), 0600), 0);

    struct Case {
        const char* name;
        std::size_t count;
        int error;
        const char* bytes;
    };
    // The count is an upper limit: of ten bytes, 4 gives "0123" and 100 gives all ten. An empty
    // file is a success with no bytes.
    const Case cases[] = {
        {"/file", 4, 0, "0123"},
        {"/file", 100, 0, "0123456789"},
        {"/empty", 100, 0, ""},
        {"/link", 100, ENOTSUP, nullptr}, // never followed
        {"/pipe", 100, ENOTSUP, nullptr}, // never opened, so never waited on
        {"/folder", 100, ENOTSUP, nullptr},
        {"/missing", 100, ENOENT, nullptr},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        // The marker tells two outcomes apart: the empty file must clear it, and a failed call
        // must leave it as it was.
        std::string bytes = "untouched";
        EXPECT_EQ(readRegularFileStart((base + example.name).c_str(), example.count, &bytes), example.error);
        EXPECT_EQ(bytes, example.bytes ? example.bytes : "untouched");
    }
    EXPECT_EQ(readRegularFileStart(nullptr, 1, nullptr), EINVAL);
}

TEST(RegularFileReadingTest, ReadingLeavesTheAccessTimeAlone)
{
    TemporaryDirectory directory;
    const std::string path = test::bytesPath(directory) + "/file";
    directory.writeFile(QStringLiteral("file"), "contents");
    // The access time is set older than the modification time. A "relatime" mount updates it on a
    // read in just that case, so an ordinary read would be noticed there.
    const struct timespec times[2] = {{1'000'000, 0}, {2'000'000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    std::string bytes;
    ASSERT_EQ(readRegularFileStart(path.c_str(), 64, &bytes), 0);
    EXPECT_EQ(test::lstatOf(path).st_atim.tv_sec, 1'000'000);
}

TEST(PathLookupTest, OnlyARealFolderIsAFolderNotALink)
{
    TemporaryDirectory directory;
    const std::string base = test::bytesPath(directory);
    directory.makeDirectory(QStringLiteral("folder"));
    directory.writeFile(QStringLiteral("file"), "x");
    ASSERT_EQ(symlink("folder", (base + "/link").c_str()), 0);
    // The answer is a plain yes or no: an entry that is missing counts as not a folder, the same
    // as a file or a link.
    EXPECT_TRUE(isDirectoryNotSymbolicLink((base + "/folder").c_str()));
    EXPECT_TRUE(isDirectoryNotSymbolicLink((base + "/link/").c_str())); // a trailing "/" asks for the folder behind it
    EXPECT_FALSE(isDirectoryNotSymbolicLink((base + "/link").c_str()));
    EXPECT_FALSE(isDirectoryNotSymbolicLink((base + "/file").c_str()));
    EXPECT_FALSE(isDirectoryNotSymbolicLink((base + "/missing").c_str()));
}

} // namespace
} // namespace corvane
