/*
 * Compares what two permission questions answer, one for folders and one for single entries, with
 * what the kernel's rules for write and sticky bits imply. A fixture builds one tree of folders
 * with different modes, and all answers are joined into one string, so a forked child that has
 * given up its rights can hand them back for a single comparison. Both tests need the superuser
 * and are skipped otherwise.
 */
#include "platform/fs/RemovalPermission.h"

#include "ForkedChild.h"
#include "FsFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

void check(int status, const char* what)
{
    if (status != 0)
        throw std::runtime_error(std::string("fixture: ") + what);
}

struct Fixture {
    test::TemporaryDirectory directory;
    // Must stay declared after the directory: members are initialised in declaration order, and
    // this one reads the directory's path.
    std::string root = test::bytesPath(directory);

    std::string path(const char* relative) const { return root + "/" + relative; }

    Fixture()
    {
        check(chmod(root.c_str(), 0755), "chmod"); // the unprivileged child must reach the folders
        // In a sticky folder with write access for all, an entry can be removed by its owner, the
        // folder's owner or the superuser. Mode 0755 leaves writing to the owner alone.
        for (const auto& [folder, mode] : {std::pair{"open", 0777}, {"sticky", 01777}, {"closed", 0755}}) {
            check(mkdir(path(folder).c_str(), 0700), "mkdir");
            // mkdir filters its mode through the umask, which would strip write bits from 0777, so
            // chmod sets the exact mode afterwards.
            check(chmod(path(folder).c_str(), static_cast<mode_t>(mode)), "chmod");
        }
        for (const char* file : {"open/file", "sticky/rootfile", "sticky/theirs", "closed/file"})
            test::writeBytes(path(file), 10);
        // The entry answer for this file is "yes" in the child because the child's user owns it,
        // while rootfile beside it keeps the superuser as owner.
        if (geteuid() == 0)
            check(chown(path("sticky/theirs").c_str(), 65534, 65534), "chown");
        check(symlink("nowhere", path("open/dangling").c_str()), "symlink");
        check(symlink(path("open").c_str(), path("open-link").c_str()), "symlink");
    }
};

// One line per path: the folder answer for folders, the entry answer for the rest.
std::string answers(const Fixture& fixture)
{
    std::string text;
    // The order of both lists is the order of the lines in the expected text, so a new path has to
    // be added in both places.
    for (const char* folder : {"open", "open-link", "sticky", "closed", "missing"})
        text += std::string(folder) + (folderPermitsRemovingEntries(fixture.path(folder).c_str()) ? " yes\n" : " no\n");
    for (const char* entry :
         {"open/file", "open/dangling", "sticky/rootfile", "sticky/theirs", "closed/file", "open/missing"})
        text += std::string(entry) + (userMayRemoveEntry(fixture.path(entry).c_str()) ? " yes\n" : " no\n");
    return text;
}

TEST(RemovalPermissionTest, FolderAndEntryAnswersForAnUnprivilegedUser)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "the fixture gives files to another user, which needs the superuser";
    const Fixture fixture;
    const test::ChildOutcome outcome = test::runInChild([&] {
        test::dropToNobody();
        return answers(fixture);
    });
    if (outcome.skipped)
        GTEST_SKIP() << outcome.text;
    ASSERT_FALSE(outcome.failed) << outcome.text;
    EXPECT_EQ(outcome.text,
              "open yes\n"
              "open-link yes\n"
              "sticky no\n" // only each entry's owner may remove it
              "closed no\n"
              "missing no\n"
              "open/file yes\n"
              "open/dangling yes\n" // the link itself, not what it names
              "sticky/rootfile no\n"
              "sticky/theirs yes\n"
              "closed/file no\n"
              "open/missing no\n");
}

TEST(RemovalPermissionTest, SuperuserMayRemoveInAStickyFolderYetTheFolderIsStillTestedPerEntry)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs the superuser";
    const Fixture fixture;
    // The folder question covers whatever the folder holds, so the sticky bit gives "no" even
    // here, while the entry question below takes the superuser's rights into account.
    EXPECT_FALSE(folderPermitsRemovingEntries(fixture.path("sticky").c_str()));
    EXPECT_TRUE(userMayRemoveEntry(fixture.path("sticky/rootfile").c_str()));
    EXPECT_FALSE(userMayRemoveEntry("/"));
}

} // namespace
} // namespace corvane
