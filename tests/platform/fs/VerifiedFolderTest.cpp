/*
 * Checks that a folder is opened below a root only if the root still has the approved identity and
 * no link lies on the way below it. The same table of cases runs through both ways of resolving,
 * the kernel's single step and the walk by component, so that the two cannot drift apart. The
 * descriptor obtained this way then serves to remove entries by name. A last test covers the
 * status record that reveals changes to a file which its contents do not show.
 */
#include "SafeRemovalTestSupport.h"

#include "platform/fs/EntryStatus.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/VerifiedFolder.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace corvane {
namespace {

using Kind = VerifiedFolderError::Kind;

// The empty name asks about the opened folder itself, not an entry in it. If reading fails, the
// default identity returned does not match a real folder, so the comparison fails.
FileIdentity openedIdentity(const UniqueDescriptor& folder)
{
    ItemAttributes attributes;
    return readItemAttributesAt(folder.get(), "", &attributes) == 0 ? attributes.identity : FileIdentity{};
}

// Both ways of resolving below the root refuse the same things; only the name in the message
// differs, the whole relative path for the kernel's one step and the failing component otherwise.
TEST(VerifiedFolder, OpensOnlyTheApprovedFolderAndNothingThroughALink)
{
    test::RemovalTree tree;
    tree.folder("real/root/a/b");
    tree.folder("elsewhere/b");
    tree.link("above", "real");
    // From real/root/a, three steps up reach the tree's root, so the link leads to the existing
    // folder "elsewhere", and "a/link/b" would resolve to elsewhere/b. The refusal therefore
    // cannot come from a missing target.
    tree.link("real/root/a/link", "../../../elsewhere");
    tree.link("rootlink", "real/root");
    const FileIdentity root = tree.identity("real/root");

    // Rows with a folder in "opened" ignore the kind and both message paths, because the loop
    // moves on after comparing identities.
    struct Case {
        const char* name;
        std::string rootPath;
        FileIdentity rootIdentity;
        std::string relative;
        std::string opened; // the folder expected open, or empty for a failure
        Kind kind;
        std::string kernelPath;
        std::string componentPath;
    };
    // A link above the root is accepted, because the identity of the folder reached is compared; a
    // link as the root's last component is refused. The row with another folder passes the
    // identity of real/root for "elsewhere", which opens normally and is then rejected as changed.
    const Case cases[] = {
        {"the root itself", tree.path("real/root"), root, "", "real/root", Kind::openFailed, "", ""},
        {"a folder below", tree.path("real/root"), root, "a/b", "real/root/a/b", Kind::openFailed, "", ""},
        {"a link above the root", tree.path("above/root"), root, "a/b", "real/root/a/b", Kind::openFailed, "", ""},
        {"the root is a link", tree.path("rootlink"), root, "a", "", Kind::openFailed, tree.path("rootlink"),
         tree.path("rootlink")},
        {"the root is missing", tree.path("real/gone"), root, "a", "", Kind::openFailed, tree.path("real/gone"),
         tree.path("real/gone")},
        {"another folder at the root's path", tree.path("elsewhere"), root, "b", "", Kind::rootChanged, "", ""},
        {"a link below the root", tree.path("real/root"), root, "a/link/b", "", Kind::openFailed, "a/link/b", "link"},
    };
    for (const Case& test : cases) {
        for (const BeneathResolution resolution : {BeneathResolution::kernel, BeneathResolution::eachComponent}) {
            const bool kernel = resolution == BeneathResolution::kernel;
            SCOPED_TRACE(std::string(test.name) + (kernel ? " (kernel)" : " (each component)"));
            VerifiedFolderError error;
            const UniqueDescriptor folder =
                openVerifiedFolder(test.rootPath, test.rootIdentity, test.relative, &error, resolution);
            if (!test.opened.empty()) {
                ASSERT_TRUE(folder.isOpen()) << error.code;
                EXPECT_EQ(openedIdentity(folder), tree.identity(test.opened));
                continue;
            }
            EXPECT_FALSE(folder.isOpen());
            EXPECT_EQ(error.kind, test.kind);
            if (test.kind == Kind::openFailed) {
                // For "a/link/b" the kernel reports the path as a whole, while the walk by
                // component can name "link" as the place where it stopped.
                EXPECT_EQ(error.path, kernel ? test.kernelPath : test.componentPath);
                EXPECT_NE(error.code, 0);
            } else {
                // A changed root is found by comparing identities, with no failed system call
                // behind it, so there is no error code to report.
                EXPECT_EQ(error.code, 0);
            }
        }
    }
}

TEST(VerifiedFolder, NeverClimbsOutOfTheRoot)
{
    test::RemovalTree tree;
    tree.folder("root/a");
    const FileIdentity root = tree.identity("root");

    VerifiedFolderError error;
    EXPECT_FALSE(openVerifiedFolder(tree.path("root"), root, "..", &error).isOpen());
    EXPECT_EQ(error.kind, Kind::openFailed);
    // EXDEV is what Linux reports when a path resolved beneath a folder tries to leave it.
    EXPECT_EQ(error.code, EXDEV);
    EXPECT_FALSE(
        openVerifiedFolder(tree.path("root"), root, "a/..", &error, BeneathResolution::eachComponent).isOpen());
    // "a/.." would end at the root and not above it, yet the walk by component refuses the ".."
    // itself, before it matters where the path leads.
    EXPECT_EQ(error.kind, Kind::unsafePath);
}

TEST(VerifiedFolder, RemovesFilesAndLinksButNeverAFolder)
{
    test::RemovalTree tree;
    tree.folder("root/folder");
    tree.file("root/file");
    tree.file("target");
    tree.link("root/link", "../target");
    VerifiedFolderError error;
    const UniqueDescriptor root = openVerifiedFolder(tree.path("root"), tree.identity("root"), "", &error);
    ASSERT_TRUE(root.isOpen());

    EXPECT_EQ(removeNonFolderEntryAt(root.get(), "file"), 0);
    EXPECT_EQ(removeNonFolderEntryAt(root.get(), "link"), 0);
    // EISDIR is also what unlink gives for a folder on Linux, so callers get an ordinary errno
    // value, not a special one.
    EXPECT_EQ(removeNonFolderEntryAt(root.get(), "folder"), EISDIR);
    // The first call removed this entry, so a repeat reports ENOENT; a caller that accepts a file
    // already gone has to allow for that code.
    EXPECT_EQ(removeNonFolderEntryAt(root.get(), "file"), ENOENT);
    EXPECT_FALSE(tree.exists("root/file"));
    EXPECT_FALSE(tree.exists("root/link"));
    EXPECT_TRUE(tree.exists("target"));
    EXPECT_TRUE(tree.exists("root/folder"));
}

TEST(EntryStatus, SeesAStatusChangeThatKeepsTheContents)
{
    test::RemovalTree tree;
    const std::string file = tree.file("file", "same");
    EntryStatus before;
    ASSERT_EQ(readEntryStatus(file.c_str(), &before), 0);
    EXPECT_TRUE(before.isRegularFile());
    EXPECT_EQ(before.linkCount, 1u);
    EXPECT_EQ(before.size, 4);

    // A second hard link raises the link count of the same inode without touching its data, so
    // identity and modification time stay equal and the count is what gives the change away.
    ASSERT_EQ(::link(file.c_str(), tree.path("second").c_str()), 0);
    EntryStatus after;
    ASSERT_EQ(readEntryStatus(file.c_str(), &after), 0);
    EXPECT_EQ(after.linkCount, 2u);
    EXPECT_EQ(after.identity, before.identity);
    EXPECT_EQ(after.modificationSeconds, before.modificationSeconds);
    EXPECT_EQ(after.modificationNanoseconds, before.modificationNanoseconds);

    tree.link("link", "file");
    EntryStatus link;
    ASSERT_EQ(readEntryStatus(tree.path("link").c_str(), &link), 0);
    EXPECT_FALSE(link.isRegularFile()); // the link itself, never its target
    // Errors come back as the return value, in the errno numbering, with 0 for success.
    EXPECT_EQ(readEntryStatus(tree.path("missing").c_str(), &link), ENOENT);
}

} // namespace
} // namespace corvane
