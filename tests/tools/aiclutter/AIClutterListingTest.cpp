/*
 * Checks how AIClutterScanner reads the disk: which children of a folder it lists, how many bytes
 * it counts below a path, and how it judges the dates of entries. Each test builds a small tree
 * through its own HomeFixture, asks test::scannerFor for a scanner on that tree and compares the
 * answers with paths made by the same fixture. The last test also puts a scripted directory reader
 * into the scanner, so that a date that cannot be read can be produced on demand.
 */
#include "AIClutterTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace corvane {
namespace {

using test::HomeFixture;

// Gathers the names in a set, so the comparison does not depend on the order in which the file
// system lists a folder. A name listed twice would count once here.
std::set<QString> namesOf(const std::vector<AIClutterScanner::Child>& children)
{
    std::set<QString> names;
    for (const AIClutterScanner::Child& child : children)
        names.insert(child.name);
    return names;
}

TEST(AIClutterListingTest, ChildrenLeaveOutLinksAndKeepHiddenEntries)
{
    HomeFixture home;
    home.addFile(QStringLiteral("place/.hidden"), "x");
    home.addFile(QStringLiteral("place/file.txt"), "x");
    home.addDirectory(QStringLiteral("place/folder"));
    home.addDirectory(QStringLiteral("elsewhere/big"));
    home.addSymlink(QStringLiteral("place/link-to-folder"), home.path(QStringLiteral("elsewhere")));
    home.addSymlink(QStringLiteral("place/link-to-file"), home.path(QStringLiteral("place/file.txt")));
    const AIClutterScanner scanner = test::scannerFor(home);

    const QString place = home.path(QStringLiteral("place"));
    // The flag decides whether files are listed beside folders. Both links are missing from both
    // answers, even the one that points to a folder, while .hidden stays in.
    EXPECT_EQ(namesOf(scanner.children(place, true)), (std::set<QString>{".hidden", "file.txt", "folder"}));
    EXPECT_EQ(namesOf(scanner.children(place, false)), (std::set<QString>{"folder"}));
    // A path that does not exist and a path that is a plain file both give an empty list, so a
    // caller needs no check beforehand.
    EXPECT_TRUE(scanner.children(home.path(QStringLiteral("missing")), true).empty());
    EXPECT_TRUE(scanner.children(home.path(QStringLiteral("place/file.txt")), true).empty());
}

TEST(AIClutterListingTest, AFolderGivenAsALinkIsListedUnderTheLinksPath)
{
    HomeFixture home;
    home.addDirectory(QStringLiteral("real/models/publisher"));
    home.addSymlink(QStringLiteral("linked"), home.path(QStringLiteral("real")));
    const AIClutterScanner scanner = test::scannerFor(home);

    // Here the link sits in the middle of the path. It is followed, but the child's path keeps
    // "linked" and does not switch to "real".
    const std::vector<AIClutterScanner::Child> children =
        scanner.children(home.path(QStringLiteral("linked/models")), false);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].path, home.path(QStringLiteral("linked/models/publisher")));
    EXPECT_TRUE(children[0].isDirectory);
}

TEST(AIClutterListingTest, MeasuringCountsEveryFileBelowAndEveryHardLinkButNoLink)
{
    HomeFixture home;
    const QString big = home.addFile(QStringLiteral("place/big.bin"), 1'000'000, HomeFixture::Allocation::Real);
    // A hard link is a second name for the same data, and its bytes are counted again, which is
    // why the expected total holds 2 * bigBytes.
    home.addHardLink(QStringLiteral("place/sub/same.bin"), big);
    home.addFile(QStringLiteral("place/.hidden"), 5000, HomeFixture::Allocation::Real);
    home.addFile(QStringLiteral("place/Tool.app/Contents/MacOS/Tool"), 7000, HomeFixture::Allocation::Real);
    // The link leads to a file of 3,000,000 bytes outside the folder. Following it would push the
    // total far beyond the expected one.
    home.addSymlink(QStringLiteral("place/link"), home.path(QStringLiteral("outside")));
    home.addFile(QStringLiteral("outside/huge.bin"), 3'000'000, HomeFixture::Allocation::Real);
    home.addSymlink(QStringLiteral("link-to-place"), home.path(QStringLiteral("place")));
    const AIClutterScanner scanner = test::scannerFor(home);

    const qint64 bigBytes = scanner.allocatedSize(big);
    // What a file occupies depends on the volume, so the expected total is built from the
    // scanner's answers for single files. This lower bound keeps those answers from being
    // trivially zero.
    ASSERT_GE(bigBytes, 1'000'000);
    const qint64 expected = 2 * bigBytes + scanner.allocatedSize(home.path(QStringLiteral("place/.hidden")))
        + scanner.allocatedSize(home.path(QStringLiteral("place/Tool.app/Contents/MacOS/Tool")));

    qint64 handed = 0;
    int handings = 0;
    EXPECT_EQ(scanner.allocatedSize(home.path(QStringLiteral("place")),
                                    [&](qint64 bytes) {
                                        handed += bytes;
                                        ++handings;
                                    }),
              expected);
    EXPECT_EQ(handed, expected);
    // Nine entries lie below the folder: four files, four folders and one link. Files alone could
    // not reach this bound.
    EXPECT_GE(handings, 8); // folders and the link too, with nothing to add
    EXPECT_EQ(scanner.allocatedSize(home.path(QStringLiteral("link-to-place"))), 0);
    EXPECT_EQ(scanner.allocatedSize(home.path(QStringLiteral("missing"))), 0);
}

TEST(AIClutterListingTest, AnEntryWhoseDateCannotBeReadIsNeverOldAndAlwaysRecent)
{
    HomeFixture home;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime old = now.addDays(-10);
    home.addFile(QStringLiteral("undated/file"), "x");
    home.setModificationTime(QStringLiteral("undated/file"), QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
    // Adding a file renews the modification time of its folder, so the folder is dated after its
    // content exists.
    home.setModificationTime(QStringLiteral("undated"), old);
    home.addFile(QStringLiteral("unreadable/file"), "x");
    home.setModificationTime(QStringLiteral("unreadable/file"), old);
    home.setModificationTime(QStringLiteral("unreadable"), old);
    home.addFile(QStringLiteral("quiet/deep/file"), "x");
    home.setModificationTime(QStringLiteral("quiet/deep/file"), old);
    home.setModificationTime(QStringLiteral("quiet/deep"), old);
    home.setModificationTime(QStringLiteral("quiet"), old);

    auto reader = std::make_shared<test::ScriptedDirectoryReader>();
    // The file on disk is ten days old, yet the reader reports it without a date and with EACCES.
    // The recent answer below can therefore come just from the missing date.
    reader->script(home.path(QStringLiteral("unreadable")),
                   {{"file", VevirOduzEntryType::file, 0, std::nullopt, EACCES}});
    AIClutterScanner scanner = test::scannerFor(home, now);
    scanner.directoryReader = reader;

    // The epoch itself is treated like a date that could not be read. Both become distantFuture,
    // which lies after any cut-off, so such an entry fails an "older than" test and passes a
    // "since" test.
    EXPECT_EQ(AIClutterScanner::modificationDate(home.path(QStringLiteral("undated/file"))),
              AIClutterScanner::distantFuture);
    EXPECT_EQ(AIClutterScanner::modificationDate(home.path(QStringLiteral("missing"))),
              AIClutterScanner::distantFuture);
    const QDateTime since = now.addDays(-1);
    EXPECT_TRUE(scanner.hasRecentContent(home.path(QStringLiteral("undated")), since));
    EXPECT_TRUE(scanner.hasRecentContent(home.path(QStringLiteral("unreadable")), since));
    EXPECT_FALSE(scanner.hasRecentContent(home.path(QStringLiteral("quiet")), since));

    home.setModificationTime(QStringLiteral("quiet/deep/file"), since); // "at or after" counts
    EXPECT_TRUE(scanner.hasRecentContent(home.path(QStringLiteral("quiet")), since));
}

} // namespace
} // namespace corvane
