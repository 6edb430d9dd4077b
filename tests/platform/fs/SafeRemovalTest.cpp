/*
 * Exercises removal in two stages: a handle is opened by walking from a root through single names
 * and comparing the item's identity, and the removal then acts through that handle. Many tests
 * change the tree between the two stages, swapping a folder for a link or a file for a newcomer,
 * to prove that the held folder and the identity decide, not the path text. Removal happens either
 * in one call or as a rename to a chosen sibling name followed by a deletion. Tests that need a
 * mount run in a forked child and report through a string, since a failed expectation in the child
 * would not reach the parent's results.
 */
#include "ForkedChild.h"
#include "SafeRemovalTestSupport.h"

#include "platform/fs/ResolvedItemHandle.h"
#include "platform/fs/SafeRemoval.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Failure = SafeRemovalError::Failure;
using test::components;

// Reads the item's identity at the moment of the call, so the handle is bound to whatever has that
// name now. Tests that swap something do it after this returns, or call open directly with another
// identity.
std::optional<ResolvedItemHandle> openItem(const test::RemovalTree& tree, const std::string& relative,
                                           SafeRemovalError* error)
{
    return ResolvedItemHandle::open(tree.root(), components(relative), tree.identity(relative), error);
}

TEST(ResolvedItemHandle, ReachesAnItemBelowTheRoot)
{
    test::RemovalTree tree;
    tree.file("inside/deeper/item.txt", "12345");

    SafeRemovalError error;
    const auto handle = openItem(tree, "inside/deeper/item.txt", &error);

    ASSERT_TRUE(handle.has_value());
    EXPECT_EQ(handle->name(), "item.txt");
    EXPECT_EQ(handle->path(), tree.path("inside/deeper/item.txt"));
    EXPECT_EQ(handle->attributes().kind, ItemKind::regularFile);
    EXPECT_EQ(handle->attributes().size, 5);
    EXPECT_EQ(handle->attributes().identity, tree.identity("inside/deeper/item.txt"));
}

// Each case fails for a reason of its own, and the exact failure is compared, because a refusal
// for the wrong reason would hide a check that no longer works.
TEST(ResolvedItemHandle, RefusesWhatCannotBeReachedSafely)
{
    test::RemovalTree tree;
    tree.file("inside/file.txt");
    tree.file("plain.txt");
    tree.file("outside/file.txt", "not ours");
    tree.link("linked", tree.path("outside"));
    tree.link("itemlink", tree.path("inside/file.txt"));

    struct Case {
        const char* name;
        std::vector<std::string> components;
        Failure expected;
    };
    // Two rows avoid or rely on how components() splits. "inside//file.txt" becomes "inside", ""
    // and "file.txt", which supplies the empty component, while "inside/file.txt" as one name has
    // to be written in braces, since the helper would split it in two.
    const Case cases[] = {
        {"no components", {}, Failure::invalidPath},
        {"empty component", components("inside//file.txt"), Failure::invalidPath},
        {"dot component", components("./inside/file.txt"), Failure::invalidPath},
        {"dot-dot component", components("inside/../plain.txt"), Failure::invalidPath},
        {"slash inside one name", {"inside/file.txt"}, Failure::invalidPath},
        {"folder on the way is a link", components("linked/file.txt"), Failure::symbolicLink},
        {"item is a link", components("itemlink"), Failure::symbolicLink},
        {"file on the way", components("plain.txt/file.txt"), Failure::notAFolder},
        {"item is gone", components("inside/gone.txt"), Failure::missing},
        {"folder on the way is gone", components("gone/file.txt"), Failure::missing},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        SafeRemovalError error;
        // The same identity is passed for all cases. For "itemlink" it is the identity of the
        // link's own target, so following the link would find a match and open; the expected
        // refusal shows that the link is not followed.
        const auto handle =
            ResolvedItemHandle::open(tree.root(), testCase.components, tree.identity("inside/file.txt"), &error);
        EXPECT_FALSE(handle.has_value());
        EXPECT_EQ(error.failure, testCase.expected);
    }
}

// Both files exist and are regular, so the identity is what tells them apart: a.txt is asked for
// with the inode of b.txt.
TEST(ResolvedItemHandle, RefusesAnotherItemUnderTheCheckedName)
{
    test::RemovalTree tree;
    tree.file("a.txt");
    tree.file("b.txt");

    SafeRemovalError error;
    EXPECT_FALSE(ResolvedItemHandle::open(tree.root(), {"a.txt"}, tree.identity("b.txt"), &error));
    EXPECT_EQ(error.failure, Failure::identityChanged);
}

// Links are refused in the components below the root, not in the root path itself, which the
// caller chooses. A missing root has a failure of its own, distinct from the one for a missing
// item below it.
TEST(ResolvedItemHandle, TheRootItselfMayBeALinkOrMissing)
{
    test::RemovalTree tree;
    tree.file("real/item.txt");
    tree.link("alias", tree.path("real"));

    SafeRemovalError error;
    EXPECT_TRUE(ResolvedItemHandle::open(tree.path("alias"), {"item.txt"}, tree.identity("real/item.txt"), &error));
    EXPECT_FALSE(ResolvedItemHandle::open(tree.path("nowhere"), {"item.txt"}, tree.identity("real/item.txt"), &error));
    EXPECT_EQ(error.failure, Failure::rootUnavailable);
}

TEST(ResolvedItemHandle, NeverEntersAnotherMount)
{
    test::RemovalTree tree;
    tree.folder("mounted");

    const test::ChildOutcome outcome = test::runInChild([&] {
        // Mounted in the child, so the file written next lands on the new volume and not in the
        // folder underneath.
        test::mountPrivateTmpfs(tree.path("mounted").c_str());
        tree.file("mounted/inner.txt");
        std::string report;
        // The first path passes through the mount point, the second names the mount point itself
        // as the item. Both identities are read after mounting, so a mismatch of identity cannot
        // be the cause of the refusal.
        for (const std::string relative : {"mounted/inner.txt", "mounted"}) {
            SafeRemovalError error;
            const bool opened =
                ResolvedItemHandle::open(tree.root(), components(relative), tree.identity(relative), &error)
                    .has_value();
            // An open that fails for another reason is also written as "opened", which makes the
            // comparison below fail instead of letting a wrong refusal pass.
            report += relative + (!opened && error.failure == Failure::crossesMount ? "=refused " : "=opened ");
        }
        return report;
    });
    if (outcome.skipped)
        GTEST_SKIP() << outcome.text;
    ASSERT_FALSE(outcome.failed) << outcome.text;
    EXPECT_EQ(outcome.text, "mounted/inner.txt=refused mounted=refused ");
}

TEST(SafeRemoval, DeletesAFileAndLeavesNothingStaged)
{
    test::RemovalTree tree;
    tree.file("cache/item.bin");

    SafeRemovalError error;
    const auto handle = openItem(tree, "cache/item.bin", &error);
    ASSERT_TRUE(handle);

    EXPECT_EQ(removePermanently(*handle), std::nullopt);
    EXPECT_FALSE(tree.exists("cache/item.bin"));
    // The removal may give the item a temporary name first; a name with this prefix left in the
    // folder would mean that it stopped halfway.
    EXPECT_TRUE(tree.namesStartingWith("cache", stagedRemovalPrefix).empty());
}

// One link leads to a folder and one to a file, at different depths. Both have to go as entries of
// the victim, while the file they lead to keeps its contents.
TEST(SafeRemoval, DeletesAFolderWithoutFollowingTheLinksInside)
{
    test::RemovalTree tree;
    tree.file("outside/keep.txt", "keep");
    tree.file("victim/a/b/c.txt");
    tree.file("victim/top.txt");
    tree.link("victim/folderLink", tree.path("outside"));
    tree.link("victim/a/fileLink", tree.path("outside/keep.txt"));

    SafeRemovalError error;
    const auto handle = openItem(tree, "victim", &error);
    ASSERT_TRUE(handle);

    EXPECT_EQ(removePermanently(*handle), std::nullopt);
    EXPECT_FALSE(tree.exists("victim"));
    EXPECT_EQ(tree.contents("outside/keep.txt"), "keep");
}

// A rename keeps the folder's inode, so the handle still refers to the same folder under its new
// name. The deletion is therefore expected in cache-moved, although "cache" now leads to a folder
// with an item of the same name.
TEST(SafeRemoval, ActsInTheOpenedFolderWhenItsPathIsSwappedForALink)
{
    test::RemovalTree tree;
    tree.file("cache/item.bin", "selected");
    tree.file("outside/item.bin", "someone else's");

    SafeRemovalError error;
    const auto handle = openItem(tree, "cache/item.bin", &error);
    ASSERT_TRUE(handle);
    // Between the check and the act, the folder is moved away and a link takes its name.
    tree.rename("cache", "cache-moved");
    tree.link("cache", tree.path("outside"));

    EXPECT_EQ(removePermanently(*handle), std::nullopt);
    EXPECT_EQ(tree.contents("outside/item.bin"), "someone else's");
    EXPECT_FALSE(tree.exists("cache-moved/item.bin"));
}

TEST(SafeRemoval, RefusesAnEntryReplacedAfterTheCheck)
{
    test::RemovalTree tree;
    tree.file("folder/item.txt", "checked");

    SafeRemovalError error;
    const auto handle = openItem(tree, "folder/item.txt", &error);
    ASSERT_TRUE(handle);
    // The checked file stays alive elsewhere, so the newcomer cannot reuse its inode.
    tree.rename("folder/item.txt", "folder/checked.txt");
    tree.file("folder/item.txt", "newcomer");

    const auto failure = removePermanently(*handle);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->failure, Failure::identityChanged);
    EXPECT_EQ(tree.contents("folder/item.txt"), "newcomer");
    EXPECT_EQ(tree.contents("folder/checked.txt"), "checked");
    // The newcomer must be back under its own name, with no temporary name left, even if the
    // mismatch was noticed after a rename.
    EXPECT_TRUE(tree.namesStartingWith("folder", stagedRemovalPrefix).empty());
}

// A mount point cannot be removed while something is mounted on it, so the folder around it cannot
// go either. The expected outcome is a reported partial removal, with the folder under its old
// name and the other volume's file untouched.
TEST(SafeRemoval, LeavesAMountInsideAFolderAndPutsTheRestBackUnderItsName)
{
    test::RemovalTree tree;
    tree.folder("victim/mounted");
    tree.file("victim/loose.txt");

    const test::ChildOutcome outcome = test::runInChild([&] {
        test::mountPrivateTmpfs(tree.path("victim/mounted").c_str());
        tree.file("victim/mounted/on-other-volume.txt", "kept");
        SafeRemovalError error;
        const auto handle = openItem(tree, "victim", &error);
        // No assertion is used here; the text travels to the parent, where it differs from the
        // expected line and shows up in the message.
        if (!handle)
            return std::string("not opened");
        const auto failure = removePermanently(*handle);
        std::string report = failure && failure->failure == Failure::incomplete ? "incomplete" : "removed";
        report += tree.exists("victim") ? " victim-back" : " victim-gone";
        report += " " + tree.contents("victim/mounted/on-other-volume.txt");
        // The victim lies directly below the root, so a staged name would appear there; the empty
        // folder name stands for the root.
        report += tree.namesStartingWith("", stagedRemovalPrefix).empty() ? " no-staged" : " staged-left";
        return report;
    });
    if (outcome.skipped)
        GTEST_SKIP() << outcome.text;
    ASSERT_FALSE(outcome.failed) << outcome.text;
    EXPECT_EQ(outcome.text, "incomplete victim-back kept no-staged");
}

// Runs the same steps for a plain file and for a folder with a link leading out of it, since
// deleting a folder needs a walk through its contents and deleting a file does not.
TEST(RenameAside, MovesTheItemAsideAndDeletesItThroughTheHeldFolder)
{
    struct Case {
        const char* name;
        bool folder;
    };
    const Case cases[] = {{"file", false}, {"folder", true}};
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        test::RemovalTree tree;
        tree.file("outside/keep.txt", "keep");
        if (testCase.folder) {
            tree.file("cache/item/a/b.txt");
            tree.link("cache/item/a/outsideLink", tree.path("outside"));
        } else {
            tree.file("cache/item", "payload");
        }
        // Taken before the rename, because afterwards the old name is gone. A rename within one
        // file system keeps device and inode, so the aside name must show this same identity.
        const FileIdentity identity = tree.identity("cache/item");

        SafeRemovalError error;
        const auto handle = openItem(tree, "cache/item", &error);
        ASSERT_TRUE(handle);
        const auto aside = renameAside(*handle, ".lumenfold-removing-1234", identity, &error);
        ASSERT_TRUE(aside);
        EXPECT_FALSE(tree.exists("cache/item"));
        EXPECT_EQ(tree.identity("cache/.lumenfold-removing-1234"), identity);
        EXPECT_EQ(aside->originalName, "item");
        EXPECT_EQ(aside->asideName, ".lumenfold-removing-1234");

        EXPECT_EQ(deleteRenamedItem(*aside), std::nullopt);
        EXPECT_FALSE(tree.exists("cache/.lumenfold-removing-1234"));
        EXPECT_FALSE(tree.exists("cache/item"));
        EXPECT_EQ(tree.contents("outside/keep.txt"), "keep");
    }
}

// A refused rename has to leave both files as they were, which is also why one tree can serve all
// the cases.
TEST(RenameAside, RefusesAndMovesNothing)
{
    test::RemovalTree tree;
    tree.file("cache/item", "selected");
    tree.file("cache/.taken", "someone else's");

    struct Case {
        const char* name;
        std::string asideName;
        bool wrongInode;
        Failure expected;
        int code;
    };
    // An unusable name gives EINVAL. A taken name gives EEXIST, so the rename must not replace an
    // existing sibling, as a plain rename() would. The wrong inode gives code 0, as no system call
    // failed there.
    const Case cases[] = {
        {"empty name", "", false, Failure::invalidPath, EINVAL},
        {"dot", ".", false, Failure::invalidPath, EINVAL},
        {"dot-dot", "..", false, Failure::invalidPath, EINVAL},
        {"slash", "sub/name", false, Failure::invalidPath, EINVAL},
        {"sibling already has the name", ".taken", false, Failure::systemError, EEXIST},
        {"wrong inode", ".aside", true, Failure::identityChanged, 0},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        FileIdentity expected = tree.identity("cache/item");
        // The handle is opened with the true identity, so it opens; the mismatch first arises in
        // renameAside, which compares with the identity passed to it.
        if (testCase.wrongInode)
            expected.inode += 1;
        SafeRemovalError error;
        const auto handle = openItem(tree, "cache/item", &error);
        ASSERT_TRUE(handle);

        EXPECT_FALSE(renameAside(*handle, testCase.asideName, expected, &error));
        // Compares failure and code together, so a right failure with a wrong system code is
        // caught as well.
        EXPECT_EQ(error, (SafeRemovalError{testCase.expected, testCase.code}));
        EXPECT_EQ(tree.contents("cache/item"), "selected");
        EXPECT_EQ(tree.contents("cache/.taken"), "someone else's");
        EXPECT_FALSE(tree.exists("cache/.aside"));
    }
}

TEST(RenameAside, ParentSwappedForALink)
{
    test::RemovalTree tree;
    tree.file("cache/item", "selected");
    tree.file("outside/item", "someone else's");
    const FileIdentity identity = tree.identity("cache/item");

    // Swapped after the handle was opened: everything stays in the folder that was opened.
    SafeRemovalError error;
    auto handle = openItem(tree, "cache/item", &error);
    ASSERT_TRUE(handle);
    tree.rename("cache", "cache-moved");
    tree.link("cache", tree.path("outside"));
    const auto aside = renameAside(*handle, ".aside", identity, &error);
    ASSERT_TRUE(aside);
    // The handle is gone before the deletion, so the renamed item must keep what it needs to reach
    // the folder by itself.
    handle.reset();
    EXPECT_EQ(deleteRenamedItem(*aside), std::nullopt);
    EXPECT_FALSE(tree.exists("cache-moved/.aside"));
    EXPECT_FALSE(tree.exists("outside/.aside"));
    EXPECT_EQ(tree.contents("outside/item"), "someone else's");

    // Swapped before: the way holds a link and is refused.
    EXPECT_FALSE(
        ResolvedItemHandle::open(tree.root(), components("cache/item"), tree.identity("outside/item"), &error));
    // The identity passed is that of the file behind the link, so it would have matched had the
    // walk followed "cache". The link check is what stops it.
    EXPECT_EQ(error.failure, Failure::symbolicLink);
    EXPECT_EQ(tree.contents("outside/item"), "someone else's");
}

// The second stage has to compare the identity again, as the entry can change between the rename
// and the deletion.
TEST(RenameAside, DeleteRefusesAnEntrySwappedUnderTheAsideName)
{
    test::RemovalTree tree;
    tree.file("cache/item", "selected");
    const FileIdentity identity = tree.identity("cache/item");

    SafeRemovalError error;
    const auto handle = openItem(tree, "cache/item", &error);
    ASSERT_TRUE(handle);
    const auto aside = renameAside(*handle, ".aside", identity, &error);
    ASSERT_TRUE(aside);
    // Renamed and not deleted, so the checked file keeps its inode in use and the newcomer is
    // certain to get a different one.
    tree.rename("cache/.aside", "cache/kept");
    tree.file("cache/.aside", "newcomer");

    const auto failure = deleteRenamedItem(*aside);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->failure, Failure::identityChanged);
    EXPECT_EQ(tree.contents("cache/.aside"), "newcomer");
    EXPECT_EQ(tree.contents("cache/kept"), "selected");
}

} // namespace
} // namespace corvane
