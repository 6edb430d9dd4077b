#include "platform/fs/OpenWithoutAccessTime.h"

#include "ForkedChild.h"
#include "FsFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace corvane;

namespace {

constexpr time_t lastUsed = 1'577'880'000; // 2020-01-01 12:00 UTC
constexpr time_t installed = 1'559'390'400; // 2019-06-01 12:00 UTC

// Last used long ago, changed before that: any read would move the access time on a
// "relatime" mount, which updates it when it is older than a day.
void ageItem(const std::string& path)
{
    const struct timespec times[2] = {{lastUsed, 0}, {installed, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// Reads what the descriptor gives (a file's bytes or a folder's entries) and closes it.
void readAndClose(int descriptor, bool folder)
{
    ASSERT_GE(descriptor, 0) << std::strerror(errno);
    if (folder) {
        DIR* stream = fdopendir(descriptor);
        ASSERT_NE(stream, nullptr);
        while (readdir(stream) != nullptr) {}
        closedir(stream);
        return;
    }
    char buffer[256];
    while (read(descriptor, buffer, sizeof buffer) > 0) {}
    close(descriptor);
}

} // namespace

TEST(OpenWithoutAccessTime, ReadingAFileOrListingAFolderKeepsItsAccessTime)
{
    struct Case {
        const char* name;
        bool folder;
        int flags;
    };
    const Case cases[] = {
        {"a file", false, O_RDONLY | O_NONBLOCK | O_CLOEXEC},
        {"a folder", true, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC},
    };
    test::TemporaryDirectory directory;
    const std::string file = test::bytesPath(directory, "Sketchpad");
    test::writeBytes(file, 10'000);
    const std::string folder = test::bytesPath(directory, "MacOS");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);

    // Without the flag the same read moves the time; where it does not, this mount keeps no
    // access times and nothing here could fail.
    ageItem(file);
    readAndClose(open(file.c_str(), O_RDONLY | O_CLOEXEC), false);
    if (test::lstatOf(file).st_atime == lastUsed)
        GTEST_SKIP() << "the file system does not record reads in access times";

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& path = c.folder ? folder : file;
        ageItem(path);
        readAndClose(openWithoutAccessTime(path.c_str(), c.flags), c.folder);
        EXPECT_EQ(test::lstatOf(path).st_atime, lastUsed);

        ageItem(path);
        const int parent = open(test::bytesPath(directory).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(parent, 0);
        readAndClose(openAtWithoutAccessTime(parent, c.folder ? "MacOS" : "Sketchpad", c.flags), c.folder);
        close(parent);
        EXPECT_EQ(test::lstatOf(path).st_atime, lastUsed);
    }
}

TEST(OpenWithoutAccessTime, AnotherUsersFileIsStillOpenedWithoutTheFlag)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to hand a file to another user";
    test::TemporaryDirectory directory;
    // Reachable by the other user only through the open folder: the temporary folder is root's.
    const std::string shared = test::bytesPath(directory, "shared");
    ASSERT_EQ(mkdir(shared.c_str(), 0755), 0);
    ASSERT_EQ(chmod(shared.c_str(), 0755), 0);
    const std::string file = shared + "/Info.plist";
    test::writeBytes(file, 100);
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    const int folder = open(shared.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);

    const test::ChildOutcome outcome = test::runInChild([folder] {
        test::dropToNobody();
        // The kernel refuses O_NOATIME on a file the caller does not own.
        const int refused = openat(folder, "Info.plist", O_RDONLY | O_NOATIME | O_CLOEXEC);
        std::string report = refused < 0 && errno == EPERM ? "flag refused" : "flag allowed";
        const int descriptor = openAtWithoutAccessTime(folder, "Info.plist", O_RDONLY | O_CLOEXEC);
        report += descriptor >= 0 ? ", opened" : ", not opened: " + test::systemText(errno);
        return report;
    });
    close(folder);
    if (outcome.skipped)
        GTEST_SKIP() << outcome.text;
    ASSERT_FALSE(outcome.failed) << outcome.text;
    EXPECT_EQ(outcome.text, "flag refused, opened");
}
