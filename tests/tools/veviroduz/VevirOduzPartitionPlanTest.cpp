/*
 * Checks how a volume is cut into the folders that are measured separately, and which bytes are
 * noted beside them because no partition covers them. The fixture scripts folder listings and read
 * failures, then makeVevirOduzPartitionPlan reads them through the folder rules. The cut goes down
 * from the volume root to the users folder, the home and the home's own folders, and a folder that
 * cannot usefully be cut stays whole. Partition order is part of the result and follows the
 * listings. The last tests call the folder rules and the base components directly.
 */
#include "tools/veviroduz/VevirOduzPartitionPlan.h"
#include "tools/veviroduz/VevirOduzFolderRules.h"

#include "disk/VevirOduzDirectoryReaderError.h"
#include "support/ScriptedDirectoryReader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <limits>
#include <string>

namespace corvane {
namespace {

// A volume that exists only in listings; any folder not listed cannot be read.
constexpr const char* planRoot = "/nonexistent-corvane-volume";

VevirOduzDirectoryEntry mountPoint(const char* name)
{
    VevirOduzDirectoryEntry entry = test::listedFolder(name);
    entry.isMountPoint = true;
    return entry;
}

// The size given here is what the loose byte sums read; the two ones are fillers that these tests
// do not look at.
VevirOduzDirectoryEntry file(const char* name, qint64 size)
{
    return test::listedFile(name, 1, 1, size);
}

// Makes names from prefix0 up to prefix(count - 1), in order, so tests can name the first and last
// partition. A count of 0 gives an empty listing, which is still readable.
std::vector<VevirOduzDirectoryEntry> numberedFolders(int count, const char* prefix = "f")
{
    std::vector<VevirOduzDirectoryEntry> entries;
    for (int index = 0; index < count; ++index)
        entries.push_back(test::listedFolder((prefix + std::to_string(index)).c_str()));
    return entries;
}

class VevirOduzPartitionPlanTest : public testing::Test {
protected:
    static QByteArray at(const QByteArray& relative) { return QByteArray(planRoot) + '/' + relative; }

    void list(const QByteArray& relative, std::vector<VevirOduzDirectoryEntry> entries)
    {
        // An empty relative path stands for the volume root. Passing it through at() would give
        // the root with a trailing slash, a different key from planRoot.
        reader.listings.insert(relative.isEmpty() ? QByteArray(planRoot) : at(relative), std::move(entries));
    }

    // Builds the rules anew for each call, so a test can change the listings or the home between
    // two plans.
    VevirOduzPartitionPlan plan(const QByteArray& home = at("home/u")) const
    {
        return makeVevirOduzPartitionPlan(reader, VevirOduzFolderRules(planRoot, home));
    }

    // The volume of the Space Map's own example: a mounted "proc", an index folder, loose bytes at
    // the top and in a split folder of the home.
    void listExampleVolume()
    {
        list("",
             {test::listedFolder("usr"), mountPoint("proc"), test::listedFolder(".fseventsd"), file("swapfile", 4096),
              test::listedFolder("home")});
        list("home", {test::listedFolder("guest"), test::listedFolder("u")});
        list("home/u", {test::listedFolder("Projects"), test::listedFolder("Downloads")});
        list("home/u/Projects",
             {test::listedFolder("a"), test::listedFolder("b"), test::listedFolder("c"), file("notes.txt", 8192)});
        list("home/u/Downloads", {file("movie.mp4", 700)});
    }

    test::ScriptedDirectoryReader reader;
};

// Projects has three subfolders and is split, so its notes.txt of 8192 bytes falls outside the
// partitions and is noted. Downloads has none and stays whole, so the 700 bytes of movie.mp4 are
// covered by its partition and not noted. The root's 4096 bytes stand under the null string, while
// "proc" and ".fseventsd" appear nowhere.
TEST_F(VevirOduzPartitionPlanTest, CutsTheExampleVolumeAndNotesItsLooseBytes)
{
    listExampleVolume();

    const VevirOduzPartitionPlan expected{
        {at("usr"), at("home/guest"), at("home/u/Projects/a"), at("home/u/Projects/b"), at("home/u/Projects/c"),
         at("home/u/Downloads")},
        {{QString(), 4096}, {QStringLiteral("home/u/Projects"), 8192}},
    };
    EXPECT_EQ(plan(), expected);
    // The same home written loosely is still the home.
    EXPECT_EQ(plan(at("home//u/")), expected);
}

// With a mount point and two excluded folders nothing is left to cut, so the root itself becomes
// the one partition. The swapfile is then inside it, and noting its 4096 bytes as loose too would
// count them twice.
TEST_F(VevirOduzPartitionPlanTest, AVolumeWithNothingToCutIsOnePartition)
{
    list("",
         {mountPoint("proc"), test::listedFolder("Volumes"), test::listedFolder(".Spotlight-V100"),
          file("swapfile", 4096)});

    EXPECT_EQ(plan(), (VevirOduzPartitionPlan{{planRoot}, {}}));
}

// The root is the one folder whose read error is passed on. Below it, as the next test shows, an
// unreadable folder is kept as a whole partition.
TEST_F(VevirOduzPartitionPlanTest, AnUnreadableRootFailsThePlan)
{
    reader.failures.insert(planRoot, EACCES);

    EXPECT_THROW(plan(), VevirOduzDirectoryReaderError);
}

TEST_F(VevirOduzPartitionPlanTest, AUsersFolderOrHomeThatCannotBeCutIsOnePartition)
{
    struct UsersCase {
        const char* name;
        // Runs inside the loop, after the reader has been cleared; setting up the cases while
        // building the table would mix their listings and failures.
        std::function<void()> arrange;
        std::vector<QByteArray> partitions;
    };
    const UsersCase cases[] = {
        {"users folder unreadable", [&] { reader.failures.insert(at("home"), EACCES); }, {at("usr"), at("home")}},
        {"users folder empty", [&] { list("home", {}); }, {at("usr"), at("home")}},
        {"home unreadable",
         [&] {
             list("home", {test::listedFolder("u")});
             reader.failures.insert(at("home/u"), EACCES);
         },
         {at("usr"), at("home/u")}},
        {"home empty",
         [&] {
             list("home", {test::listedFolder("u")});
             list("home/u", {});
         },
         {at("usr"), at("home/u")}},
    };
    for (const UsersCase& c : cases) {
        SCOPED_TRACE(c.name);
        reader.listings.clear();
        // Failures outlive the listings unless they are cleared too, and one left on "home" would
        // spoil the cases after it.
        reader.failures.clear();
        list("", {test::listedFolder("usr"), test::listedFolder("home")});
        c.arrange();

        EXPECT_EQ(plan().partitions, c.partitions);
    }
}

// Tests both sides of each limit: 1 and 257 subfolders keep the folder whole, 2 and 256 split it.
TEST_F(VevirOduzPartitionPlanTest, AFolderOfTheHomeIsCutWhenItHasTwoTo256Subfolders)
{
    struct SplitCase {
        int subfolders;
        bool split;
    };
    for (const SplitCase& c :
         {SplitCase{0, false}, SplitCase{1, false}, SplitCase{2, true}, SplitCase{256, true}, SplitCase{257, false}}) {
        SCOPED_TRACE(c.subfolders);
        reader.listings.clear();
        list("", {test::listedFolder("home")});
        list("home", {test::listedFolder("u")});
        list("home/u", {test::listedFolder("F"), file("loose.bin", 10)});
        std::vector<VevirOduzDirectoryEntry> inF = numberedFolders(c.subfolders);
        inF.push_back(file("own.bin", 20));
        // Neither a mount point nor a link counts as a subfolder.
        inF.push_back(mountPoint("mounted"));
        VevirOduzDirectoryEntry link = file("link", 1);
        link.type = VevirOduzEntryType::symbolicLink;
        inF.push_back(link);
        list("home/u/F", inF);

        const VevirOduzPartitionPlan result = plan();
        if (c.split) {
            ASSERT_EQ(result.partitions.size(), std::size_t(c.subfolders));
            EXPECT_EQ(result.partitions.front(), at("home/u/F/f0"));
            // The 20 bytes of own.bin plus the 1 byte of the link make 21. The mount point adds
            // nothing.
            EXPECT_EQ(result.looseBytes.value(QStringLiteral("home/u/F")), 21);
        } else {
            EXPECT_EQ(result.partitions, std::vector<QByteArray>{at("home/u/F")});
            // Asks with contains, because value would answer 0 for a missing key and so could not
            // tell a folder that was not noted from one noted with no bytes.
            EXPECT_FALSE(result.looseBytes.contains(QStringLiteral("home/u/F")));
        }
        // The home is cut in every one of these cases, even down to its single folder F, so its
        // loose.bin is noted whether or not F is split.
        EXPECT_EQ(result.looseBytes.value(QStringLiteral("home/u")), 10);
    }
}

TEST_F(VevirOduzPartitionPlanTest, NoCutTakesThePlanAbove1200Partitions)
{
    // The home is listed last, so the partitions from F and G follow the 1,191 others. F's 10
    // subfolders and G's 3 are both within the limits for splitting, which leaves the total as the
    // only reason to keep F whole.
    std::vector<VevirOduzDirectoryEntry> top = numberedFolders(1191, "top");
    top.push_back(test::listedFolder("home"));
    list("", top);
    list("home", {test::listedFolder("u")});
    list("home/u", {test::listedFolder("F"), test::listedFolder("G")});
    list("home/u/F", numberedFolders(10));
    list("home/u/G", numberedFolders(3));

    const VevirOduzPartitionPlan result = plan();

    // 1,191 + 10 would be 1,201: F stays whole; G's 3 still fit after it.
    ASSERT_EQ(result.partitions.size(), std::size_t(1191 + 1 + 3));
    EXPECT_EQ(result.partitions[1191], at("home/u/F"));
    EXPECT_EQ(result.partitions.back(), at("home/u/G/f2"));
}

TEST_F(VevirOduzPartitionPlanTest, OnlyTheUsersFolderAndTheHomeAreTakenAsMountPoints)
{
    // A separate /home, a home on a volume of its own, a tmpfs /tmp and another user's mount.
    list("", {mountPoint("home"), mountPoint("tmp"), test::listedFolder("usr")});
    list("home", {mountPoint("u"), mountPoint("remote"), test::listedFolder("guest")});
    list("home/u", {test::listedFolder("Documents")});

    // The mounts "tmp" and "remote" are dropped. "Documents" has no listing and so stays whole,
    // and the home's folder comes before "guest" and "usr" because the plan keeps the listed
    // order.
    EXPECT_EQ(plan().partitions, (std::vector<QByteArray>{at("home/u/Documents"), at("home/guest"), at("usr")}));
}

// The name is the first component of the home below the volume root, even when the home lies
// deeper, as in "/srv/people/u". It is empty when the home sits directly under the root, is the
// root, or lies outside it. "/V2/home/u" is not below "/V", since whole components are compared.
TEST(VevirOduzFolderRulesTest, TheUsersFolderIsTheFirstFolderOfTheHomesPath)
{
    struct UsersFolderCase {
        const char* root;
        const char* home;
        const char* usersFolder;
    };
    const UsersFolderCase cases[] = {
        {"/", "/home/u", "home"}, {"/", "/Users/u/", "Users"}, {"/", "/srv/people/u", "srv"}, {"/", "/root", ""},
        {"/", "/", ""},           {"/V", "/V/home/u", "home"}, {"/V", "/home/u", ""},         {"/V", "/V2/home/u", ""},
    };
    for (const UsersFolderCase& c : cases) {
        SCOPED_TRACE(std::string(c.root) + " " + c.home);
        EXPECT_EQ(VevirOduzFolderRules(c.root, c.home).usersFolderName(), QByteArray(c.usersFolder));
    }
}

TEST(VevirOduzFolderRulesTest, LooseBytesCountWhatIsNoFolderAndWasReadCleanly)
{
    VevirOduzDirectoryEntry unreadable = file("unreadable", 1000);
    unreadable.errorCode = EACCES;
    VevirOduzDirectoryEntry mountedFile = file("mounted", 1000);
    mountedFile.isMountPoint = true;
    VevirOduzDirectoryEntry negative = file("negative", 10);
    negative.allocatedSize = -10;
    VevirOduzDirectoryEntry link = file("link", 7);
    link.type = VevirOduzEntryType::symbolicLink;
    VevirOduzDirectoryEntry folder = test::listedFolder("folder");
    folder.allocatedSize = 4096;

    // Only the file's 100 and the link's 7 count. The negative size is ignored, not subtracted,
    // which would have given 97.
    EXPECT_EQ(VevirOduzFolderRules::looseBytes({file("a", 100), unreadable, mountedFile, negative, link, folder}), 107);
    // The sum stops at the largest qint64, where plain signed addition would overflow. The third
    // file checks that it stays there once the limit is reached.
    EXPECT_EQ(
        VevirOduzFolderRules::looseBytes({file("a", std::numeric_limits<qint64>::max()), file("b", 1), file("c", 1)}),
        std::numeric_limits<qint64>::max());
}

// A mount point is normally left out, but the users folder is taken even when mounted. A folder
// that came with a read error is refused although its name is not excluded.
TEST(VevirOduzFolderRulesTest, TopLevelExclusionsKeepTheUsersFolder)
{
    const VevirOduzFolderRules rules("/", "/home/u");
    for (const char* name : {"Volumes", "dev", "net", ".Spotlight-V100", ".fseventsd", ".TemporaryItems"})
        EXPECT_FALSE(rules.takesTopLevelFolder(test::listedFolder(name))) << name;
    EXPECT_TRUE(rules.takesTopLevelFolder(test::listedFolder("home")));
    EXPECT_TRUE(rules.takesTopLevelFolder(mountPoint("home")));
    EXPECT_FALSE(rules.takesTopLevelFolder(mountPoint("proc")));
    VevirOduzDirectoryEntry unreadable = test::listedFolder("lost+found");
    unreadable.errorCode = EACCES;
    EXPECT_FALSE(rules.takesTopLevelFolder(unreadable));
}

// Gives the names that lead from the volume root to a partition; the root itself gives none.
// Doubled and trailing slashes do not matter. A partition outside the root gives only its last
// name, and "/V2/x" counts as outside "/V".
TEST(VevirOduzBaseComponentsTest, PlaceBelowTheVolumeRoot)
{
    struct ComponentsCase {
        const char* root;
        const char* partition;
        QStringList components;
    };
    const ComponentsCase cases[] = {
        {"/", "/usr", {QStringLiteral("usr")}},
        {"/", "/", {}},
        {"/V", "/V", {}},
        {"/V/",
         "/V//home/u/Projects/a/",
         {QStringLiteral("home"), QStringLiteral("u"), QStringLiteral("Projects"), QStringLiteral("a")}},
        {"/V", "/elsewhere/x", {QStringLiteral("x")}},
        {"/V", "/V2/x", {QStringLiteral("x")}},
    };
    for (const ComponentsCase& c : cases) {
        SCOPED_TRACE(std::string(c.root) + " " + c.partition);
        EXPECT_EQ(vevirOduzBaseComponents(c.root, c.partition), c.components);
    }
}

} // namespace
} // namespace corvane
