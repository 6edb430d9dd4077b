/*
 * Checks how folders that hold copies of the same files are paired into a folder to keep and a
 * folder to remove from. The rank that says how much a folder deserves to be kept and the short
 * label shown for it are tested on path text alone, and the pairs on whole duplicate groups. There
 * the higher rank takes the keep side, and ties fall to the number of copies, the depth of the
 * path and its sort order. The tests share one fixed home folder, and two of them compare pairs
 * through their id text.
 */
#include "tools/duplicates/DuplicateFolderPairs.h"

#include "platform/foundation/PathText.h"

#include "tools/duplicates/DuplicateTestSupport.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::duplicateCopy;
using test::duplicateGroup;

// Handed to the functions as the home folder, so the expected ranks and labels don't depend on the
// account that runs the tests.
const QString pairsHome = QStringLiteral("/Users/me");

// "keep→remove" of each pair, in order.
QStringList idsOf(const std::vector<DuplicateFolderPair>& pairs)
{
    QStringList ids;
    for (const DuplicateFolderPair& pair : pairs)
        ids.append(pair.id());
    return ids;
}

// A folder starts at 2, falls to 1 in Desktop or 0 in Downloads, and loses one more for a name
// such as backup, old or copy. So Desktop/backup is 2 - 1 - 1 = 0. Downloads on another volume
// keeps 2, while AirDrop lowers the rank there too.
TEST(DuplicateFolderPairsTest, KeepRankOfAFolder)
{
    struct Case {
        const char* folder;
        int rank;
    };
    const Case cases[] = {
        {"/Users/me/Documents/Photos", 2},
        {"/Users/me/Downloads/Photos", 0},
        {"/Users/me/downloads", 0}, // the first component below home, letter case aside
        {"/Users/me/Desktop/Photos", 1},
        {"/Users/me/Desktop/backup", 0},
        {"/Users/me/Downloads/old", 0}, // never below 0
        {"/Users/me/Pictures/Photos copy", 1},
        {"/Users/me/Old Projects", 1},
        {"/Users/me/older", 2}, // only the exact words, " copy" at the end and "old " in front
        {"/Users/me/copyright", 2},
        {"/Users/me/Archive/Backups/Temp", 1}, // lowered once, whatever the number of such names
        {"/Users/me", 2}, // the home folder itself
        {"/Volumes/Disk/Downloads", 2}, // outside the home folder
        {"/Volumes/Disk/AirDrop", 1},
        {"/Users/me/./Desktop/../Downloads", 0}, // placed where it leads
    };
    for (const Case& testCase : cases) {
        // Puts the folder into a failure message, since the rows share one expectation and its
        // source line wouldn't tell them apart.
        SCOPED_TRACE(testCase.folder);
        EXPECT_EQ(DuplicateFolderPairs::keepRank(QByteArray(testCase.folder), pairsHome), testCase.rank);
    }
}

// A label is at most the last two components, taken after the home folder is removed:
// /Users/me/Documents/Work/2024 leaves Documents/Work/2024 and shows Work/2024. Home has to match
// as a whole component, or /Users/mel/Music would be cut in the middle of a name.
TEST(DuplicateFolderPairsTest, DisplayPathOfAFolder)
{
    struct Case {
        const char* folder;
        const char* label;
    };
    const Case cases[] = {
        {"/Users/me/Documents", "Documents"},
        {"/Users/me", "Home"},
        {"/Users/me/", "Home"},
        {"/Users/me/Documents/Work/2024", "Work/2024"},
        {"/Volumes/Disk/Photos/2019", "Photos/2019"},
        {"/Volumes", "Volumes"},
        {"/", "Home"}, // nothing left of it either way
        {"/Users/mel/Music", "mel/Music"}, // a sibling that only begins with the home's name
        {"/Users/me//Music/Año 2020/", "Music/Año 2020"},
        {"/Volumes/Música/Canções", "Música/Canções"},
        {"/Users/me/Documents/../Desktop/./Old", "Desktop/Old"}, // placed where it leads
    };
    // One labeller for many folders reads the home folder once and labels each the same.
    const auto displayPaths = DuplicateFolderPairs::displayPaths(pairsHome);
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.folder);
        EXPECT_EQ(DuplicateFolderPairs::displayPath(QByteArray(testCase.folder), pairsHome),
                  QString::fromUtf8(testCase.label));
        EXPECT_EQ(displayPaths(QByteArray(testCase.folder)), QString::fromUtf8(testCase.label));
    }
    // A byte of a name that is no text reads as U+FFFD, never as the private character that keeps it.
    const QByteArray byteNamed = QByteArrayLiteral("/Users/me/Fotos/caf\xe9");
    // The path ends in the byte 0xE9, which is é in Latin-1 but an unfinished sequence in UTF-8,
    // so it can't be decoded as text.
    EXPECT_EQ(displayPaths(byteNamed), QStringLiteral("Fotos/caf\uFFFD"));
    EXPECT_EQ(displayPaths(byteNamed), DuplicateFolderPairs::displayPath(byteNamed, pairsHome));
}

// Groups a and b list their copies in opposite order, yet Documents is the keep side in both,
// because its rank 2 beats the 0 of Downloads wherever a copy stands in its group.
TEST(DuplicateFolderPairsTest, DownloadsCopiesPairWithTheirDocumentsOriginals)
{
    const std::vector<DuplicateGroup> groups{
        duplicateGroup(QStringLiteral("a"),
                       {duplicateCopy(QStringLiteral("/Users/me/Downloads/Photos/a.JPG"), 100),
                        duplicateCopy(QStringLiteral("/Users/me/Documents/Photos/a.JPG"), 100)}),
        duplicateGroup(QStringLiteral("b"),
                       {duplicateCopy(QStringLiteral("/Users/me/Documents/Photos/b.JPG"), 200),
                        duplicateCopy(QStringLiteral("/Users/me/Downloads/Photos/b.JPG"), 200)}),
        // One copy left: no group any more.
        duplicateGroup(QStringLiteral("c"), {duplicateCopy(QStringLiteral("/Users/me/Downloads/Photos/c.png"), 50)}),
        // Both copies in one folder: nothing to pair.
        duplicateGroup(QStringLiteral("d"),
                       {duplicateCopy(QStringLiteral("/Users/me/Downloads/Photos/d.png"), 50),
                        duplicateCopy(QStringLiteral("/Users/me/Downloads/Photos/d2.png"), 50)}),
    };
    const std::vector<DuplicateFolderPair> pairs = DuplicateFolderPairs::pairs(groups, pairsHome);
    // Ends the test on a wrong count, since reading pairs[0] from an empty vector would be
    // undefined behaviour.
    ASSERT_EQ(pairs.size(), 1u);
    // Both groups join the same two folders and merge into one pair: 100 + 200 gives 300 bytes,
    // and the removable paths follow the order of the groups. Extensions come out in lower case
    // with one entry per file, so jpg stands there twice.
    EXPECT_EQ(pairs[0],
              (DuplicateFolderPair{"/Users/me/Documents/Photos",
                                   "/Users/me/Downloads/Photos",
                                   {"/Users/me/Downloads/Photos/a.JPG", "/Users/me/Downloads/Photos/b.JPG"},
                                   300,
                                   {"jpg", "jpg"}}));
    EXPECT_EQ(pairs[0].id(), QStringLiteral("/Users/me/Documents/Photos\u2192/Users/me/Downloads/Photos"));
}

TEST(DuplicateFolderPairsTest, AtEqualRankTheFolderWithMoreCopiesThenTheShorterThenTheFirstPathKeeps)
{
    struct Case {
        const char* name;
        std::vector<DuplicateGroup> groups;
        QStringList ids;
    };
    const QString a = QStringLiteral("/Users/me/A");
    const QString b = QStringLiteral("/Users/me/B");
    const QString deep = QStringLiteral("/Users/me/A/Deeper");
    // In the first row B holds three copies to A's two, counted over both groups; group 1 alone
    // would be a tie that A wins by its path. In the second, A/Deeper sorts before B but has one
    // component more, so B keeps. In the last, both pairs count 10 bytes, and their ids decide
    // which comes first.
    const Case cases[] = {
        {"more copies over all groups",
         {duplicateGroup(QStringLiteral("1"), {duplicateCopy(a + "/x"), duplicateCopy(b + "/x")}),
          duplicateGroup(QStringLiteral("2"),
                         {duplicateCopy(a + "/y"), duplicateCopy(b + "/y"), duplicateCopy(b + "/y2")})},
         {b + "\u2192" + a}},
        {"fewer components",
         {duplicateGroup(QStringLiteral("1"), {duplicateCopy(deep + "/x"), duplicateCopy(b + "/x")})},
         {b + "\u2192" + deep}},
        {"the path that sorts first",
         {duplicateGroup(QStringLiteral("1"), {duplicateCopy(b + "/x"), duplicateCopy(a + "/x")})},
         {a + "\u2192" + b}},
        {"three folders give two pairs with one keep folder",
         {duplicateGroup(QStringLiteral("1"),
                         {duplicateCopy(b + "/x", 10), duplicateCopy(a + "/x", 10),
                          duplicateCopy(QStringLiteral("/Users/me/Downloads/x"), 10)})},
         {a + "\u2192" + b, a + "\u2192/Users/me/Downloads"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(idsOf(DuplicateFolderPairs::pairs(testCase.groups, pairsHome)), testCase.ids);
    }
}

TEST(DuplicateFolderPairsTest, HardLinksClonesAndTheKeepFolderItself)
{
    // The link lies in Downloads beside c.mov, so counting it would give that pair 10,000 bytes
    // and a second removable path.
    DuplicateFileItem hardLink = duplicateCopy(QStringLiteral("/Users/me/Downloads/link.mov"), 5000);
    hardLink.isHardLink = true;
    // With no private bytes, removing the clone gives nothing back, so its pair counts 0 bytes
    // although the copy's size is 5000.
    DuplicateFileItem clone = duplicateCopy(QStringLiteral("/Users/me/Desktop/clone.mov"), 5000);
    clone.privateSize = 0;
    const std::vector<DuplicateGroup> groups{
        duplicateGroup(QStringLiteral("movie"),
                       {duplicateCopy(QStringLiteral("/Users/me/Movies/a.mov"), 5000),
                        duplicateCopy(QStringLiteral("/Users/me/Movies/b.mov"), 5000), hardLink, clone,
                        duplicateCopy(QStringLiteral("/Users/me/Downloads/c.mov"), 5000)}),
        duplicateGroup(QStringLiteral("song"),
                       {duplicateCopy(QStringLiteral("/Users/me/Music/s.mp3"), 1),
                        duplicateCopy(QStringLiteral("/Users/me/Public/s.mp3"), 1)}),
        duplicateGroup(QStringLiteral("other"),
                       {duplicateCopy(QStringLiteral("/Users/me/Music/t"), 1),
                        duplicateCopy(QStringLiteral("/Users/me/Notes/t"), 1)}),
    };
    // The pairs run from most bytes to least: 5000, 1, 1, 0. Music holds two copies over the last
    // two groups, against one each in Public and Notes, so it keeps in both of its pairs.
    const std::vector<DuplicateFolderPair> pairs = DuplicateFolderPairs::pairs(groups, pairsHome);
    // The hard link adds nothing; the clone still makes its pair, after every pair with bytes;
    // equal bytes go by id; copies in the keep folder are in no pair.
    EXPECT_EQ(idsOf(pairs),
              (QStringList{"/Users/me/Movies\u2192/Users/me/Downloads", "/Users/me/Music\u2192/Users/me/Notes",
                           "/Users/me/Music\u2192/Users/me/Public", "/Users/me/Movies\u2192/Users/me/Desktop"}));
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[0].removableItemIDs, QStringList{"/Users/me/Downloads/c.mov"});
    EXPECT_EQ(pairs[0].bytes, 5000);
    // The file t has no extension and adds no entry, so this list can be shorter than the
    // removable paths and must not be matched to them by index.
    EXPECT_EQ(pairs[1].extensions, QStringList());
    EXPECT_EQ(pairs[3].removableItemIDs, QStringList{"/Users/me/Desktop/clone.mov"});
    EXPECT_EQ(pairs[3].bytes, 0);
}

} // namespace
} // namespace corvane
