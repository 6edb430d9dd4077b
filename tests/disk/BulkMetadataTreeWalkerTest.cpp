/*
 * Checks in which order a tree is walked, what is visited, what is entered and how errors end or
 * pass a walk. Most tests script the tree in a FakeDirectoryReader rooted at "/r" and use walk(),
 * which records both the visits and the folders the descent predicate was asked about. The rest
 * walk real temporary folders, where links, permissions and path building count. Two tests compare
 * whole walks with each other, once between two readers and once between thread counts, since both
 * must leave the outcome unchanged.
 */
#include "disk/BulkMetadataTreeWalker.h"

#include "FakeDirectoryReader.h"
#include "disk/BulkMetadataWalkEntry.h"
#include "disk/FallbackDirectoryReader.h"
#include "platform/foundation/AppError.h"
#include "platform/fs/ForkedChild.h"
#include "support/TemporaryDirectory.h"

#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

using test::FakeDirectoryReader;
using test::fakeEntry;
using test::fakeFile;
using test::fakeFolder;
using test::fakeLink;

// visited and entries grow together, one element per visit. asked holds just the folders whose
// entering was up for decision, including those the predicate then refused.
struct Walked {
    int unreadable = 0;
    std::vector<QByteArray> visited; // paths in visit order
    std::vector<QByteArray> asked; // paths the descent predicate was asked about
    std::vector<BulkMetadataWalkEntry> entries;
};

// Walks "/r" and keeps all that the callbacks saw. Without a predicate of its own, a test enters
// each folder it is asked about.
Walked walk(const std::shared_ptr<FakeDirectoryReader>& reader, bool skipsHidden, bool skipsPackages,
            std::function<bool(const BulkMetadataWalkEntry&)> descend = {})
{
    Walked result;
    result.unreadable = BulkMetadataTreeWalker(reader).walk(
        "/r", skipsHidden, skipsPackages,
        [&](const BulkMetadataWalkEntry& entry) {
            result.asked.push_back(entry.path);
            // Calling an empty std::function throws, so the missing predicate is answered here.
            return descend ? descend(entry) : true;
        },
        [&](const BulkMetadataWalkEntry& entry) {
            result.visited.push_back(entry.path);
            result.entries.push_back(entry);
        });
    return result;
}

// All of "/r" is visited before any subfolder. Then the folder found last is taken first: c before
// a, and a2 once a has been listed. Callers that rely on the order rely on this.
TEST(BulkMetadataTreeWalkerTest, VisitsAFolderWholeThenItsSubfoldersLastListedFirst)
{
    auto reader = std::make_shared<FakeDirectoryReader>();
    reader->add("/r", {fakeFolder("a"), fakeFile("b"), fakeFolder("c")});
    reader->add("/r/a", {fakeFile("a1"), fakeFolder("a2")});
    reader->add("/r/a/a2", {fakeFile("deep")});
    reader->add("/r/c", {fakeFile("c1")});

    const Walked walked = walk(reader, false, false);
    EXPECT_EQ(walked.unreadable, 0);
    EXPECT_EQ(walked.visited,
              (std::vector<QByteArray>{"/r/a", "/r/b", "/r/c", "/r/c/c1", "/r/a/a1", "/r/a/a2", "/r/a/a2/deep"}));
    // Each folder is listed once, at the moment it is entered, not when it is first seen.
    EXPECT_EQ(reader->listed, (std::vector<QByteArray>{"/r", "/r/c", "/r/a", "/r/a/a2"}));

    const BulkMetadataWalkEntry& deep = walked.entries.back();
    // The components start below the root, so "/r" itself does not appear in them.
    EXPECT_EQ(deep.relativeComponents, (std::vector<EntryName>{"a", "a2", "deep"}));
    EXPECT_EQ(deep.metadata, fakeFile("deep"));
    EXPECT_FALSE(deep.isDirectoryPath);
    EXPECT_TRUE(walked.entries.front().isDirectoryPath);
    EXPECT_EQ(walked.entries.front().relativeComponents, (std::vector<EntryName>{"a"}));
}

// An empty folder is not an unreadable one, so the count stays 0.
TEST(BulkMetadataTreeWalkerTest, EmptyRootYieldsNothing)
{
    auto reader = std::make_shared<FakeDirectoryReader>();
    reader->add("/r", {});
    const Walked walked = walk(reader, true, true);
    EXPECT_EQ(walked.unreadable, 0);
    EXPECT_TRUE(walked.visited.empty());
}

TEST(BulkMetadataTreeWalkerTest, HiddenEntriesAreSkippedOnlyWhenAsked)
{
    auto reader = std::make_shared<FakeDirectoryReader>();
    // "." and ".." are in the listing but in neither expected result: they are dropped even when
    // hidden entries are wanted, or the walk would go round in circles.
    reader->add("/r",
                {fakeFolder(".hidden"), fakeFile(".profile"), fakeFolder("."), fakeFolder(".."), fakeFile("seen")});
    // Reached just when hidden entries are kept; skipping a hidden folder skips its contents with
    // it.
    reader->add("/r/.hidden", {fakeFile("inside")});

    struct Case {
        bool skipsHidden;
        std::vector<QByteArray> visited;
    };
    for (const Case& testCase :
         {Case{true, {"/r/seen"}}, Case{false, {"/r/.hidden", "/r/.profile", "/r/seen", "/r/.hidden/inside"}}}) {
        SCOPED_TRACE(testCase.skipsHidden);
        EXPECT_EQ(walk(reader, testCase.skipsHidden, false).visited, testCase.visited);
    }
}

// Skipping packages concerns their contents. The folder itself is visited in each case, and only
// "/inside" depends on the extension and the flag.
TEST(BulkMetadataTreeWalkerTest, PackageContentsAreSkippedByExtension)
{
    struct Case {
        VevirOduzDirectoryEntry entry;
        bool skipsPackages;
        bool entered;
    };
    // Case does not matter ("Tool.APP") and the last extension decides, so "Tool.app.backup" is
    // entered. The extension must match whole, which "Tool.apps" does not, and "app" and ".app"
    // have none.
    const std::vector<Case> cases{
        {fakeFolder("Photos.photoslibrary"), true, false},
        {fakeFolder("Tool.APP"), true, false},
        {fakeFolder("Kit.framework"), true, false},
        {fakeFolder("Music.musicLibrary"), true, false},
        {fakeFolder("Tool.app"), false, true},
        {fakeFolder("app"), true, true},
        {fakeFolder(".app"), true, true},
        {fakeFolder("Tool.app.backup"), true, true},
        {fakeFolder("Tool.apps"), true, true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.entry.name.toString().toStdString() + (testCase.skipsPackages ? " skipping" : ""));
        auto reader = std::make_shared<FakeDirectoryReader>();
        // A file with a package's extension is visited like any other file and does not reach the
        // predicate.
        reader->add("/r", {testCase.entry, fakeFile("Other.app")});
        const QByteArray folder = "/r/" + testCase.entry.name.toByteArray();
        // Scripted even where the folder must stay closed, so that entering it by mistake would
        // show up as a visit.
        reader->add(folder, {fakeFile("inside")});
        const Walked walked = walk(reader, false, testCase.skipsPackages);
        std::vector<QByteArray> expected{folder, "/r/Other.app"};
        if (testCase.entered)
            expected.push_back(folder + "/inside");
        EXPECT_EQ(walked.visited, expected) << "the package folder is visited either way";
        EXPECT_EQ(walked.asked, std::vector<QByteArray>{folder}) << "the predicate is asked for packages too";
    }
}

TEST(BulkMetadataTreeWalkerTest, LinksFilesAndMountPointsAreVisitedNeverEnteredNorAsked)
{
    auto reader = std::make_shared<FakeDirectoryReader>();
    // A mount point is a folder by type; the flag alone must keep the walk on its own volume.
    VevirOduzDirectoryEntry volume = fakeFolder("volume");
    volume.isMountPoint = true;
    reader->add("/r",
                {fakeLink("link-to-folder"), volume, fakeEntry("socket", VevirOduzEntryType::other),
                 fakeFolder("kept-out"), fakeFolder("walked")});
    // Each closed folder has contents here, so a wrong descent would add a path to the visits.
    reader->add("/r/link-to-folder", {fakeFile("target-content")});
    reader->add("/r/volume", {fakeFile("other-volume")});
    reader->add("/r/kept-out", {fakeFile("excluded")});
    reader->add("/r/walked", {fakeFile("included")});

    const Walked walked = walk(reader, false, false, [](const BulkMetadataWalkEntry& entry) {
        // Refuses a single folder. It is still visited, because the predicate decides about
        // entering and not about visiting.
        return entry.metadata.name != EntryName("kept-out");
    });
    EXPECT_EQ(walked.visited,
              (std::vector<QByteArray>{"/r/link-to-folder", "/r/volume", "/r/socket", "/r/kept-out", "/r/walked",
                                       "/r/walked/included"}));
    // The link, the volume and the socket are ruled out before the predicate, so it cannot let
    // them in.
    EXPECT_EQ(walked.asked, (std::vector<QByteArray>{"/r/kept-out", "/r/walked"}));
    EXPECT_FALSE(walked.entries.front().isDirectoryPath) << "a link to a folder is not a folder";
}

// A folder that cannot be listed adds one to the result, and the walk goes on. Even an unreadable
// root gives a count of 1 and no exception.
TEST(BulkMetadataTreeWalkerTest, UnreadableFoldersAreCountedAndSkipped)
{
    VevirOduzDirectoryEntry damaged = fakeFile("damaged");
    // An entry carrying its own error is neither visited nor counted.
    damaged.errorCode = EIO;

    struct Case {
        const char* description;
        std::function<void(FakeDirectoryReader&)> tree;
        int unreadable;
        std::vector<QByteArray> visited;
    };
    const std::vector<Case> cases{
        {"an unreadable root", [](FakeDirectoryReader& reader) { reader.fail("/r", EACCES); }, 1, {}},
        {"two unreadable subfolders; entries with errors pass silently",
         [&](FakeDirectoryReader& reader) {
             // x and y are visited as entries of "/r" and fail later, when they are to be listed.
             // That makes 2, and the damaged entry adds nothing.
             reader.add("/r", {fakeFolder("x"), damaged, fakeFolder("y"), fakeFolder("z")});
             reader.fail("/r/x", EACCES);
             reader.fail("/r/y", EPERM);
             reader.add("/r/z", {fakeFile("fine")});
         },
         2,
         {"/r/x", "/r/y", "/r/z", "/r/z/fine"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        auto reader = std::make_shared<FakeDirectoryReader>();
        testCase.tree(*reader);
        const Walked walked = walk(reader, false, false);
        EXPECT_EQ(walked.unreadable, testCase.unreadable);
        EXPECT_EQ(walked.visited, testCase.visited);
    }
}

TEST(BulkMetadataTreeWalkerTest, VisitorErrorAndCancellationStopTheWalkAtOnce)
{
    auto reader = std::make_shared<FakeDirectoryReader>();
    reader->add("/r", {fakeFile("1"), fakeFile("2"), fakeFile("3"), fakeFile("4"), fakeFolder("d")});
    reader->add("/r/d", {fakeFile("5")});
    // Used for both walks below, so a walk given up midway must not disturb the next one.
    const BulkMetadataTreeWalker walker(reader);
    auto always = [](const BulkMetadataWalkEntry&) { return true; };

    int calls = 0;
    EXPECT_THROW(walker.walk("/r", false, false, always,
                             [&](const BulkMetadataWalkEntry&) {
                                 // Thrown at the third of five entries in "/r". A call count still
                                 // at 3 shows that neither the rest of the folder nor "/r/d" was
                                 // visited.
                                 if (++calls == 3)
                                     throw std::runtime_error("visitor gave up");
                             }),
                 std::runtime_error);
    EXPECT_EQ(calls, 3);

    std::stop_source stop;
    calls = 0;
    EXPECT_THROW(walker.walk(
                     "/r", false, false, always,
                     [&](const BulkMetadataWalkEntry&) {
                         // The stop is requested from inside the second visit and the third entry
                         // is not visited, so the token is looked at between entries and not just
                         // between folders.
                         if (++calls == 2)
                             stop.request_stop();
                     },
                     stop.get_token()),
                 CancellationError);
    EXPECT_EQ(calls, 2);
}

TEST(BulkMetadataTreeWalkerTest, WalksARealTreeWithPathsBuiltFromTheRoot)
{
    test::TemporaryDirectory directory;
    const QByteArray root = QFile::encodeName(directory.path());
    directory.writeFile(QStringLiteral("a/b/file"));
    // The target is relative and leads to the folder a. The link is visited, but nothing appears
    // below it.
    ASSERT_EQ(symlink("a", (root + "/alias").constData()), 0);

    // A trailing slash on the root must not turn up as a double slash in the visited paths.
    for (const QByteArray& given : {root, root + "/"}) {
        SCOPED_TRACE(given.constData());
        std::vector<QByteArray> visited;
        const int unreadable = BulkMetadataTreeWalker(makeStandardDirectoryReader())
                                   .walk(
                                       given, true, true, [](const BulkMetadataWalkEntry&) { return true; },
                                       [&](const BulkMetadataWalkEntry& entry) { visited.push_back(entry.path); });
        EXPECT_EQ(unreadable, 0);
        // A real file system promises no order of listing, so the paths are sorted before they are
        // compared.
        std::sort(visited.begin(), visited.end());
        EXPECT_EQ(visited, (std::vector<QByteArray>{root + "/a", root + "/a/b", root + "/a/b/file", root + "/alias"}));
    }
}

// A walk that reads only names and kinds meets what a walk reading every entry meets, in the same
// order, wherever the two readers could part: links, folders with a file's name, a folder that
// cannot be read, one that can be read but not searched, a hidden one and a package.
TEST(BulkMetadataTreeWalkerTest, TheKindReaderWalksAsTheStandardReaderDoes)
{
    test::TemporaryDirectory directory;
    const QByteArray root = QFile::encodeName(directory.path());
    directory.writeFile(QStringLiteral("Desktop/Screenshot 2024-01-02 at 09.00.00.png"), QByteArray(5000, 'x'));
    // A folder named like a picture: its kind must come from the file system and not from its
    // name.
    directory.writeFile(QStringLiteral("Desktop/album.png/inside.png"), QByteArray(5000, 'x'));
    directory.writeFile(QStringLiteral("Desktop/unreadable/secret.png"), QByteArray(5000, 'x'));
    directory.writeFile(QStringLiteral("Desktop/unsearchable/shot.png"), QByteArray(5000, 'x'));
    // A folder inside a folder that can be listed but not searched, so its name can be read while
    // it cannot be examined.
    directory.makeDirectory(QStringLiteral("Desktop/unsearchable/inner"));
    directory.writeFile(QStringLiteral("Desktop/.hidden/shot.png"), QByteArray(5000, 'x'));
    directory.writeFile(QStringLiteral("Desktop/Tool.app/Contents/shot.png"), QByteArray(5000, 'x'));
    ASSERT_EQ(symlink("album.png", (root + "/Desktop/folder-link.png").constData()), 0);
    ASSERT_EQ(symlink("Screenshot 2024-01-02 at 09.00.00.png", (root + "/Desktop/file-link.png").constData()), 0);
    ASSERT_EQ(symlink("nowhere.png", (root + "/Desktop/broken.png").constData()), 0);
    ASSERT_EQ(chmod(root.constData(), 0755), 0); // the child must reach the folders
    // The child runs as another user, for whom the last digit counts. With 0 the folder cannot be
    // listed; with 4, on the next line, names can be read but nothing behind them can be reached.
    ASSERT_EQ(chmod((root + "/Desktop/unreadable").constData(), 0300), 0);
    ASSERT_EQ(chmod((root + "/Desktop/unsearchable").constData(), 0644), 0);

    // Root is not bound by permission bits, so the walks run without its rights. They run in a
    // child process because the rights given up there stay available to the other tests.
    const test::ChildOutcome outcome = test::runInChild([&] {
        test::dropToNobody();
        std::string walks;
        // Both readers walk the same tree in the same child, so the reader is the only difference
        // between the two texts.
        for (const auto& reader : {makeStandardDirectoryReader(), makeKindDirectoryReader()}) {
            std::string walked;
            const int unreadable = BulkMetadataTreeWalker(reader).walk(
                root, true, true,
                [&](const BulkMetadataWalkEntry& entry) {
                    // Questions and visits go into one string, so comparing the texts compares how
                    // the two kinds of call interleave, too.
                    walked += "enter? " + entry.path.toStdString() + "\n";
                    return true;
                },
                [&](const BulkMetadataWalkEntry& entry) {
                    walked += entry.path.toStdString() + " " + std::to_string(int(entry.metadata.type))
                        + (entry.isDirectoryPath ? " folder" : "") + (entry.metadata.isMountPoint ? " mount" : "")
                        + "\n";
                });
            // The closing mark lets the parent cut the text back into its two walks.
            walks += walked + "unreadable " + std::to_string(unreadable) + "\n--\n";
        }
        return walks;
    });
    // Restored before the skip or a failed assertion can leave the test, so that the temporary
    // folder can be cleared away.
    ASSERT_EQ(chmod((root + "/Desktop/unreadable").constData(), 0755), 0);
    ASSERT_EQ(chmod((root + "/Desktop/unsearchable").constData(), 0755), 0);
    if (outcome.skipped)
        GTEST_SKIP() << outcome.text;
    ASSERT_FALSE(outcome.failed) << outcome.text;
    // The 3 is the length of the mark "--\n". The first part keeps its mark, as the second does,
    // so equal walks give equal strings.
    const std::size_t half = outcome.text.find("--\n") + 3;
    const std::string standard = outcome.text.substr(0, half);
    EXPECT_EQ(outcome.text.substr(half), standard);
    // These checks guard against two walks that agree because both went wrong. The number after a
    // path is the entry's type: 0 for this file, 2 for the symbolic link below.
    EXPECT_NE(standard.find("album.png/inside.png 0"), std::string::npos) << standard;
    EXPECT_NE(standard.find("folder-link.png 2"), std::string::npos) << standard;
    // What cannot be examined is left out silently. It does not add to the count either: the 1
    // checked next is the folder that refuses to be listed.
    EXPECT_EQ(standard.find("unsearchable/shot.png"), std::string::npos) << standard;
    EXPECT_NE(standard.find("unreadable 1\n"), std::string::npos) << standard;
}

// Listing ahead may finish in any order, but visits and counts must come out as with one thread.
// Six wide folders with several subfolders each give the threads something to overtake.
TEST(BulkMetadataTreeWalkerTest, ListingAheadOnThreadsVisitsInTheSameOrder)
{
    auto reader = std::make_shared<FakeDirectoryReader>();
    std::vector<VevirOduzDirectoryEntry> top;
    for (int t = 0; t < 6; ++t) {
        const QByteArray name = "t" + QByteArray::number(t);
        top.push_back(fakeFolder(name.constData()));
        // Each top folder mixes a file, a folder the predicate refuses, one that fails and five
        // that can be read, so threads meet each outcome side by side.
        std::vector<VevirOduzDirectoryEntry> inside{fakeFile("top-file"), fakeFolder("skipped"), fakeFolder("locked")};
        for (int i = 0; i < 5; ++i) {
            const QByteArray inner = "i" + QByteArray::number(i);
            inside.push_back(fakeFolder(inner.constData()));
            reader->add("/r/" + name + "/" + inner, {fakeFile("a"), fakeFile("b")});
        }
        reader->add("/r/" + name, inside);
        reader->add("/r/" + name + "/skipped", {fakeFile("never")});
        reader->fail("/r/" + name + "/locked", EACCES);
    }
    reader->add("/r", top);

    const auto walkWith = [&](int threads) {
        std::vector<QByteArray> visited;
        const int unreadable =
            BulkMetadataTreeWalker(reader, threads)
                .walk(
                    "/r", false, false,
                    [](const BulkMetadataWalkEntry& entry) { return !entry.path.endsWith("skipped"); },
                    [&](const BulkMetadataWalkEntry& entry) { visited.push_back(entry.path); });
        return std::make_pair(unreadable, visited);
    };
    // The walk with one thread is the measure for the others. Its own totals are checked first, so
    // that equal but wrong results do not pass.
    const auto alone = walkWith(1);
    EXPECT_EQ(alone.first, 6);
    // Per top folder: itself, its three special entries, five inner folders and two files in each
    // of those, 1 + 3 + 5 + 10 = 19, which makes 114 for six.
    EXPECT_EQ(alone.second.size(), 6u * (1 + 3 + 5 + 5 * 2));
    for (const int threads : {2, 4}) {
        SCOPED_TRACE(threads);
        // Compares the unreadable count and the full visit order together.
        EXPECT_EQ(walkWith(threads), alone);
    }
}

} // namespace
} // namespace corvane
