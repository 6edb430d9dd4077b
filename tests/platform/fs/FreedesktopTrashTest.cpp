/*
 * Moves items from throwaway folder trees into a Trash and reads back what lands in its "files"
 * and "info" folders. A move starts with an item opened as a ResolvedItemHandle; moveToTrash then
 * returns nullopt or a SafeRemovalError, and an observer can look at the disk between its steps.
 * The Calls table lets a test replace a single system call, such as the clock or the rename, while
 * the rest stay real. The static record functions work on a Trash path and an item name without
 * the ".trashinfo" ending, and answer with 0 or an errno value.
 */
#include "ForkedChild.h"
#include "SafeRemovalTestSupport.h"

#include "platform/fs/FreedesktopTrash.h"
#include "platform/fs/ResolvedItemHandle.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <regex>
#include <string>

namespace corvane {
namespace {

using Failure = SafeRemovalError::Failure;
using test::components;

// The identity is read from the tree at the moment of opening, so the item must already exist. A
// failure throws because gtest's ASSERT macros cannot be used in a function that returns a value;
// the exception ends the calling test.
ResolvedItemHandle openItem(const test::RemovalTree& tree, const std::string& relative)
{
    SafeRemovalError error;
    auto handle = ResolvedItemHandle::open(tree.root(), components(relative), tree.identity(relative), &error);
    if (!handle)
        throw std::runtime_error("cannot open " + relative);
    // "*handle" is an lvalue, so without the move this return would ask for a copy of the handle.
    return std::move(*handle);
}

FreedesktopTrash::Calls fixedTime(std::time_t when)
{
    // Starting from the real calls leaves the clock as the only thing replaced: files are still
    // written and moved on disk.
    FreedesktopTrash::Calls calls = FreedesktopTrash::systemCalls();
    // Captured by value, as the callable is used after this function has returned.
    calls.now = [when] { return when; };
    return calls;
}

TEST(FreedesktopTrash, MovesTheItemAndRecordsWhereItCameFrom)
{
    test::RemovalTree tree;
    // The name holds a space, a non-ASCII letter and a percent sign, which the record has to
    // escape: "ü" is the bytes C3 BC in UTF-8 and becomes %C3%BC, and "%" itself becomes %25.
    tree.file("items/a file ü%.txt", "payload");
    const std::string trashFolder = tree.path("home/.local/share/Trash");
    FreedesktopTrash trash(trashFolder, fixedTime(1'700'000'000));

    std::string place;
    EXPECT_EQ(trash.moveToTrash(openItem(tree, "items/a file ü%.txt"), &place), std::nullopt);

    // Only the record's Path value is escaped; the item keeps its name byte for byte in "files".
    EXPECT_EQ(place, trashFolder + "/files/a file ü%.txt");
    EXPECT_FALSE(tree.exists("items/a file ü%.txt"));
    EXPECT_EQ(tree.contents("home/.local/share/Trash/files/a file ü%.txt"), "payload");
    const std::string info = tree.contents("home/.local/share/Trash/info/a file ü%.txt.trashinfo");
    // This ties the record to infoText but would pass with any format, so the pattern below checks
    // the text itself.
    EXPECT_EQ(info, FreedesktopTrash::infoText(tree.path("items/a file ü%.txt"), 1'700'000'000));
    // The date is matched by shape alone because it is written in local time and its digits depend
    // on the machine's time zone.
    const std::regex form(
        R"(\[Trash Info\]\nPath=/[^ ]*/items/a%20file%20%C3%BC%25\.txt\nDeletionDate=\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\nX-Corvane-Moved=true\n)");
    EXPECT_TRUE(std::regex_match(info, form)) << info;
}

TEST(FreedesktopTrash, NeverReplacesWhatTheTrashAlreadyHolds)
{
    test::RemovalTree tree;
    // Both items have the same last component, so they compete for one name in the Trash.
    tree.file("one/report.txt", "first");
    tree.file("two/report.txt", "second");
    FreedesktopTrash trash(tree.path("Trash"));

    std::string firstPlace;
    std::string secondPlace;
    ASSERT_EQ(trash.moveToTrash(openItem(tree, "one/report.txt"), &firstPlace), std::nullopt);
    ASSERT_EQ(trash.moveToTrash(openItem(tree, "two/report.txt"), &secondPlace), std::nullopt);

    EXPECT_NE(firstPlace, secondPlace);
    EXPECT_EQ(tree.contents("Trash/files/report.txt"), "first");
    // The number follows the whole name, extension included, and the record takes the same
    // numbered name: "report.txt.2" goes with "report.txt.2.trashinfo".
    EXPECT_EQ(tree.contents("Trash/files/report.txt.2"), "second");
    EXPECT_TRUE(tree.exists("Trash/info/report.txt.2.trashinfo"));
}

// Looks at the Trash at every step of a move, as a Trash client listing it then would.
class WatchingObserver final : public TrashMoveObserver {
public:
    explicit WatchingObserver(const test::RemovalTree& tree)
        : tree_(tree)
    {
    }

    // The returned text goes into the temporary record's name. reached() looks for that name with
    // the same "7", so the two must be changed together.
    std::string willWrite(const std::string& trashFolder, const std::string& nameInTrash) override
    {
        seen.push_back("write " + nameInTrash + " in " + (trashFolder == tree_.path("Trash") ? "Trash" : trashFolder));
        return "7";
    }
    // Adds one line per step, with the state read from disk at that moment. Contents are included,
    // not just existence, so a record that is only partly written would show up in the comparison.
    void reached(const char* step) override
    {
        const std::string temporary = "Trash/info/" + FreedesktopTrash::temporaryRecordName("doc.txt", "7");
        std::string state = step;
        state += tree_.exists(temporary) ? " | temporary " + tree_.contents(temporary) : " | no temporary";
        state += tree_.exists("Trash/info/doc.txt.trashinfo")
            ? " | record " + tree_.contents("Trash/info/doc.txt.trashinfo")
            : " | no record";
        state += tree_.exists("items/doc.txt") ? " | in place" : " | moved";
        seen.push_back(state);
    }

    // Lines from both callbacks in one list, so their order relative to each other is kept too.
    std::vector<std::string> seen;

private:
    // Not owned: the tree has to be declared before the observer so that it outlives it.
    const test::RemovalTree& tree_;
};

TEST(FreedesktopTrash, ShowsTheRecordOnlyWholeAndBeforeTheItemMoves)
{
    test::RemovalTree tree;
    tree.file("items/doc.txt");
    FreedesktopTrash trash(tree.path("Trash"), fixedTime(1'700'000'000));
    WatchingObserver observer(tree);

    ASSERT_EQ(trash.moveToTrash(openItem(tree, "items/doc.txt"), nullptr, &observer), std::nullopt);

    const std::string record = FreedesktopTrash::infoText(tree.path("items/doc.txt"), 1'700'000'000);
    // Comparing the whole list makes an extra, missing or swapped step fail. The record gets its
    // final name in the same step in which the temporary one disappears, and the item moves only
    // after that; in the other order a client could list an item whose origin is not yet recorded.
    EXPECT_EQ(observer.seen,
              (std::vector<std::string>{
                  "write doc.txt in Trash",
                  "record written | temporary " + record + " | no record | in place",
                  "record shown | no temporary | record " + record + " | in place",
                  "item moved | no temporary | record " + record + " | moved",
              }));
    // Trash clients list "*.trashinfo" and skip hidden names: the temporary record is neither.
    const std::string temporary = FreedesktopTrash::temporaryRecordName("doc.txt", "7");
    EXPECT_EQ(temporary.front(), '.');
    // ".trashinfo" is 10 characters long, so this takes exactly the ending. The name must have at
    // least that length, or the subtraction would wrap and substr would throw.
    EXPECT_NE(temporary.substr(temporary.size() - 10), ".trashinfo");
}

TEST(FreedesktopTrash, SkipsANameTakenInEitherFolder)
{
    test::RemovalTree tree;
    tree.file("items/doc.txt", "mine");
    // Another program's leftovers: an item without its record, and a record without its item.
    tree.file("Trash/files/doc.txt", "theirs");
    tree.file("Trash/info/doc.txt.2.trashinfo", "[Trash Info]\n");
    FreedesktopTrash trash(tree.path("Trash"));

    std::string place;
    ASSERT_EQ(trash.moveToTrash(openItem(tree, "items/doc.txt"), &place), std::nullopt);

    // "doc.txt" is taken in "files" and "doc.txt.2" in "info", so "doc.txt.3" is the first name
    // free in both.
    EXPECT_EQ(place, tree.path("Trash/files/doc.txt.3"));
    EXPECT_EQ(tree.contents("Trash/files/doc.txt"), "theirs");
    EXPECT_EQ(tree.contents("Trash/info/doc.txt.2.trashinfo"), "[Trash Info]\n");
    // Trying "doc.txt" must leave no record behind: it would give the other program's item a false
    // origin.
    EXPECT_FALSE(tree.exists("Trash/info/doc.txt.trashinfo"));
    EXPECT_TRUE(tree.exists("Trash/info/doc.txt.3.trashinfo"));
}

TEST(FreedesktopTrash, TellsWhetherARecordNamesAPath)
{
    test::RemovalTree tree;
    tree.file("Trash/info/a b.trashinfo", FreedesktopTrash::infoText("/home/x/a b", 0));
    // Starts false and is true after the first call, so both answers below have to be really
    // written by the function.
    bool names = false;

    EXPECT_EQ(FreedesktopTrash::recordNamesPath(tree.path("Trash"), "a b", "/home/x/a b", &names), 0);
    EXPECT_TRUE(names);
    // The path asked for is the beginning of the recorded one; only the full path counts as a
    // match. A mismatch is an answer, not an error, hence the 0.
    EXPECT_EQ(FreedesktopTrash::recordNamesPath(tree.path("Trash"), "a b", "/home/x/a", &names), 0);
    EXPECT_FALSE(names);
    EXPECT_EQ(FreedesktopTrash::recordNamesPath(tree.path("Trash"), "none", "/home/x/a b", &names), ENOENT);
    tree.link("Trash/info/linked.trashinfo", "a b.trashinfo");
    // The link leads to a record that does name this path, so the failure comes from the link
    // itself. Which errno is returned is left open.
    EXPECT_NE(FreedesktopTrash::recordNamesPath(tree.path("Trash"), "linked", "/home/x/a b", &names), 0);
}

TEST(FreedesktopTrash, TellsWhyTheMoveFailedAndLeavesTheItemInPlace)
{
    struct Case {
        const char* name;
        int code;
        Failure expected;
    };
    const Case cases[] = {
        {"another volume", EXDEV, Failure::otherVolume},
        {"refused", EACCES, Failure::permissionDenied},
        {"not permitted", EPERM, Failure::permissionDenied},
        {"read-only", EROFS, Failure::permissionDenied},
        {"vanished", ENOENT, Failure::missing},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new tree for each case, so that nothing left by one failure can influence the next.
        test::RemovalTree tree;
        tree.file("items/doc.txt");
        FreedesktopTrash::Calls calls = FreedesktopTrash::systemCalls();
        // Fails the way a system call does, with -1 and errno set. The other calls are real, so
        // whatever the move has already put in "info" must be taken back by the move itself.
        calls.rename = [code = testCase.code](int, const char*, int, const char*, unsigned) {
            errno = code;
            return -1;
        };
        FreedesktopTrash trash(tree.path("Trash"), calls);

        const auto failure = trash.moveToTrash(openItem(tree, "items/doc.txt"), nullptr);

        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->failure, testCase.expected);
        // Three of the errno values map to permissionDenied; the raw code still tells them apart.
        EXPECT_EQ(failure->code, testCase.code);
        EXPECT_TRUE(tree.exists("items/doc.txt"));
        EXPECT_FALSE(tree.exists("Trash/info/doc.txt.trashinfo"));
        // Nor any temporary record: only "." and "..".
        EXPECT_EQ(tree.namesStartingWith("Trash/info", "").size(), 2u);
    }
}

TEST(FreedesktopTrash, TellsWhenThereIsNoTrash)
{
    test::RemovalTree tree;
    tree.file("items/doc.txt");
    tree.file("blocker", "a file where the Trash's parent should be");
    // No folder can be made below a plain file. This holds for root as well, whom folder
    // permissions would not stop.
    FreedesktopTrash trash(tree.path("blocker/Trash"));

    const auto failure = trash.moveToTrash(openItem(tree, "items/doc.txt"), nullptr);

    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->failure, Failure::noTrash);
    EXPECT_TRUE(tree.exists("items/doc.txt"));
}

TEST(FreedesktopTrash, RefusesAnItemOnAnotherVolumeWithoutCopyingIt)
{
    test::RemovalTree tree;
    tree.folder("volume");

    // The child answers with text and the parent does the checking, since expectations that fail
    // in a forked child would not reach the parent's test result.
    const test::ChildOutcome outcome = test::runInChild([&] {
        test::mountPrivateTmpfs(tree.path("volume").c_str());
        // Written after the mount; a file made before it would be hidden underneath.
        tree.file("volume/items/doc.txt", "stays");
        SafeRemovalError error;
        const auto handle = ResolvedItemHandle::open(tree.path("volume"), {"items", "doc.txt"},
                                                     tree.identity("volume/items/doc.txt"), &error);
        if (!handle)
            return std::string("not opened");
        FreedesktopTrash trash(tree.path("Trash"));
        const auto failure = trash.moveToTrash(*handle, nullptr);
        // "moved" stands for every result but otherVolume, other failures included. The contents
        // that follow prove the item is still in its place.
        std::string report = failure && failure->failure == Failure::otherVolume ? "otherVolume" : "moved";
        report += " " + tree.contents("volume/items/doc.txt");
        return report;
    });
    if (outcome.skipped)
        GTEST_SKIP() << outcome.text;
    ASSERT_FALSE(outcome.failed) << outcome.text;
    EXPECT_EQ(outcome.text, "otherVolume stays");
}

TEST(FreedesktopTrash, RemovesTheRecordOfAnItemThatIsGone)
{
    test::RemovalTree tree;
    tree.file("Trash/info/old.txt.trashinfo", "[Trash Info]\n");
    tree.file("Trash/info/kept.txt.trashinfo", "[Trash Info]\n");
    tree.file("Elsewhere/info/linked.txt.trashinfo", "[Trash Info]\n");
    tree.folder("Linked");
    // The target is relative to the link's own folder, so "Linked/info" leads to the real record
    // in "Elsewhere". The refusal below is therefore not just a missing file.
    tree.link("Linked/info", "../Elsewhere/info");

    EXPECT_EQ(FreedesktopTrash::removeInfoRecord(tree.path("Trash"), "old.txt"), 0);
    EXPECT_FALSE(tree.exists("Trash/info/old.txt.trashinfo"));
    EXPECT_TRUE(tree.exists("Trash/info/kept.txt.trashinfo"));
    EXPECT_EQ(FreedesktopTrash::removeInfoRecord(tree.path("Trash"), "old.txt"), ENOENT);
    // Followed literally, this name leads back to the existing record of "kept.txt", so EINVAL
    // shows that the name itself is refused.
    EXPECT_EQ(FreedesktopTrash::removeInfoRecord(tree.path("Trash"), "../info/kept.txt"), EINVAL);
    // An info folder that is a link leads somewhere the Trash does not own.
    EXPECT_NE(FreedesktopTrash::removeInfoRecord(tree.path("Linked"), "linked.txt"), 0);
    EXPECT_TRUE(tree.exists("Elsewhere/info/linked.txt.trashinfo"));
}

TEST(FreedesktopTrash, TellsItsOwnRecordsFromOtherClients)
{
    test::RemovalTree tree;
    tree.file("items/own.txt", "payload");
    FreedesktopTrash trash(tree.path("Trash"), fixedTime(1'700'000'000));
    std::string place;
    ASSERT_EQ(trash.moveToTrash(openItem(tree, "items/own.txt"), &place), std::nullopt);
    tree.file("Trash/info/theirs.txt.trashinfo",
              "[Trash Info]\nPath=/x/theirs.txt\nDeletionDate=2023-11-14T22:13:20\n");
    // The line of ours in another key's value is not ours.
    tree.file("Trash/info/posing.txt.trashinfo",
              "[Trash Info]\nPath=/x/X-Corvane-Moved=true\nDeletionDate=2023-11-14T22:13:20\n");

    const struct {
        const char* name;
        int code;
        bool own;
    } cases[] = {{"own.txt", 0, true}, {"theirs.txt", 0, false}, {"posing.txt", 0, false}, {"none.txt", ENOENT, false}};
    // The expected date is worked out in local time, as the record's is: 1'700'000'000 is
    // 2023-11-14T22:13:20 in UTC but 23:13:20 one hour east. The text takes 19 characters and a
    // terminator, well within the buffer.
    char expectedDate[32] = {};
    const std::time_t when = 1'700'000'000;
    std::tm local{};
    ::localtime_r(&when, &local);
    std::strftime(expectedDate, sizeof expectedDate, "%Y-%m-%dT%H:%M:%S", &local);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected answer, so a call that leaves it unset fails the
        // check.
        bool own = !c.own;
        std::string date;
        EXPECT_EQ(FreedesktopTrash::recordOfOwnMove(tree.path("Trash"), c.name, &own, &date), c.code);
        if (c.code == 0) {
            EXPECT_EQ(own, c.own);
            // The other records do hold a valid DeletionDate, yet no date may be handed out for
            // them.
            EXPECT_EQ(date, c.own ? std::string(expectedDate) : std::string());
        }
    }
}

// Unlike removeInfoRecord, removeRecordOfGoneItem also takes "files" into account: while an entry
// of that name is there it answers EEXIST and keeps the record, which still tells where the item
// came from.
TEST(FreedesktopTrash, RemovesARecordOnlyOnceItsItemIsGone)
{
    test::RemovalTree tree;
    tree.file("Trash/files/here.txt", "payload");
    tree.file("Trash/info/here.txt.trashinfo", "[Trash Info]\n");
    tree.link("Trash/files/link.txt", "nowhere");
    tree.file("Trash/info/link.txt.trashinfo", "[Trash Info]\n");
    tree.file("Trash/info/gone.txt.trashinfo", "[Trash Info]\n");

    EXPECT_EQ(FreedesktopTrash::removeRecordOfGoneItem(tree.path("Trash"), "here.txt"), EEXIST);
    // A link that leads nowhere is still an entry of the Trash.
    EXPECT_EQ(FreedesktopTrash::removeRecordOfGoneItem(tree.path("Trash"), "link.txt"), EEXIST);
    EXPECT_EQ(FreedesktopTrash::removeRecordOfGoneItem(tree.path("Trash"), "gone.txt"), 0);
    EXPECT_EQ(FreedesktopTrash::removeRecordOfGoneItem(tree.path("Trash"), "gone.txt"), ENOENT);
    EXPECT_EQ(FreedesktopTrash::removeRecordOfGoneItem(tree.path("Trash"), "../x"), EINVAL);

    EXPECT_TRUE(tree.exists("Trash/info/here.txt.trashinfo"));
    EXPECT_TRUE(tree.exists("Trash/info/link.txt.trashinfo"));
    EXPECT_FALSE(tree.exists("Trash/info/gone.txt.trashinfo"));
}

} // namespace
} // namespace corvane
