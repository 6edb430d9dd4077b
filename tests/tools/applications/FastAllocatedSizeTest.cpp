/*
 * Checks that measuring a path gives the disk space its files occupy and whether a symbolic link
 * was met. Each test builds a small tree in a temporary home and takes the expected bytes from the
 * file system itself, because block sizes differ between systems. The trees with special shapes
 * are parameters of one shared test; unusable paths and stopping have tests of their own.
 */
#include "tools/applications/FastAllocatedSize.h"

#include "support/HomeFixture.h"

#include <QByteArray>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sys/stat.h>

namespace corvane {
namespace {

using test::HomeFixture;
using Result = FastAllocatedSize::Result;

// What the file system says the file occupies: its blocks at 512 bytes.
qint64 blocksOf(const QString& path)
{
    // Zeroed so that a failed lstat, which is reported without ending the test, yields 0 instead
    // of leftover memory.
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return static_cast<qint64>(info.st_blocks) * 512;
}

// The default token belongs to no stop source, so it can never ask for a stop.
std::optional<Result> measure(const QString& path, const std::stop_token& stop = {})
{
    return FastAllocatedSize::measure(QFile::encodeName(path), stop);
}

TEST(FastAllocatedSize, CountsBlocksNotLength)
{
    HomeFixture home;
    const QString file = home.addFile(QStringLiteral("tree/small"), QByteArray("0123456789"));
    // Guards the premise: the file is 10 bytes long, and only with more than 10 occupied bytes can
    // the next checks tell blocks from length.
    ASSERT_GT(blocksOf(file), 10) << "the file system gives a small file at least one block";

    EXPECT_EQ(measure(file), (Result{blocksOf(file), false}));
    // The folder gives the same number as its only file, so the folder's own blocks are not added.
    EXPECT_EQ(measure(home.path(QStringLiteral("tree"))), (Result{blocksOf(file), false}));
}

struct TreeCase {
    const char* name;
    // Builds below "tree" and returns the bytes the measure should give.
    std::function<qint64(const HomeFixture&)> build;
    // True as soon as a link lies anywhere in the tree, whether or not its target exists.
    bool containsSymbolicLink;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TreeCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const TreeCase& c, std::ostream* out)
{
    *out << c.name;
}

class FastAllocatedSizeTrees : public testing::TestWithParam<TreeCase> {};

TEST_P(FastAllocatedSizeTrees, MeasuresEachFileOnce)
{
    HomeFixture home;
    // Made before the case runs, so the measured folder exists whatever the case adds.
    home.addDirectory(QStringLiteral("tree"));
    const qint64 expected = GetParam().build(home);
    EXPECT_EQ(measure(home.path(QStringLiteral("tree"))), (Result{expected, GetParam().containsSymbolicLink}));
}

// The names become part of the test names, so they have to be unique and may not hold spaces or
// dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, FastAllocatedSizeTrees,
    testing::Values(TreeCase{"foldersOwnBlocksLeftOut",
                             [](const HomeFixture& home) {
                                 home.addDirectory(QStringLiteral("tree/a/b/c"));
                                 home.addDirectory(QStringLiteral("tree/d"));
                                 return qint64{0};
                             },
                             false},
                    TreeCase{"hardLinksInsideCountOnce",
                             [](const HomeFixture& home) {
                                 // Three names for one inode. Adding up the names would give three
                                 // times the blocks returned here.
                                 const QString file =
                                     home.addFile(QStringLiteral("tree/data"), 20'000, HomeFixture::Allocation::Real);
                                 home.addHardLink(QStringLiteral("tree/again"), file);
                                 home.addHardLink(QStringLiteral("tree/sub/third"), file);
                                 return blocksOf(file);
                             },
                             false},
                    TreeCase{"hardLinkOutsideCountsOnce",
                             [](const HomeFixture& home) {
                                 const QString file =
                                     home.addFile(QStringLiteral("tree/data"), 20'000, HomeFixture::Allocation::Real);
                                 // The second name lies outside the measured tree, so the file's
                                 // link count is 2 while the walk meets it once. It still counts
                                 // in full.
                                 home.addHardLink(QStringLiteral("elsewhere"), file);
                                 return blocksOf(file);
                             },
                             false},
                    TreeCase{"linkToLargeFolderAddsNothing",
                             [](const HomeFixture& home) {
                                 home.addFile(QStringLiteral("large/data"), 2'000'000, HomeFixture::Allocation::Real);
                                 // About 2 MB lie behind the link, so following it would clearly
                                 // miss the expected 0.
                                 home.addSymlink(QStringLiteral("tree/link"), home.path(QStringLiteral("large")));
                                 return qint64{0};
                             },
                             true},
                    TreeCase{"danglingLinkIsNoted",
                             [](const HomeFixture& home) {
                                 home.addSymlink(QStringLiteral("tree/sub/dangling"), QStringLiteral("nothing-here"));
                                 return qint64{0};
                             },
                             true},
                    TreeCase{"deepTreeCountedToTheBottom",
                             [](const HomeFixture& home) {
                                 // Deeper than the folders the walk keeps open at once.
                                 QString path = QStringLiteral("tree");
                                 // Files at both ends of the 90 levels catch a walk that gives up
                                 // on the way down as well as one that loses what it counted near
                                 // the top.
                                 for (int level = 0; level < 90; ++level)
                                     path += QStringLiteral("/d");
                                 const QString top =
                                     home.addFile(QStringLiteral("tree/top"), 5'000, HomeFixture::Allocation::Real);
                                 const QString bottom = home.addFile(path + QStringLiteral("/bottom"), 9'000,
                                                                     HomeFixture::Allocation::Real);
                                 return blocksOf(top) + blocksOf(bottom);
                             },
                             false}),
    [](const testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.name); });

TEST(FastAllocatedSize, PathsThatAreNoFolder)
{
    HomeFixture home;
    // The content makes a wrongly followed path visible, because it would give more than 0 bytes.
    home.addFile(QStringLiteral("large/data"), 100'000, HomeFixture::Allocation::Real);
    const QString link = home.addSymlink(QStringLiteral("link"), home.path(QStringLiteral("large")));

    // A missing path measures as zero. No result at all is kept for paths that cannot be used and
    // for a stopped walk.
    EXPECT_EQ(measure(home.path(QStringLiteral("missing"))), (Result{0, false}));
    EXPECT_EQ(measure(link), (Result{0, true})) << "a link given as the path is not followed";
    EXPECT_EQ(FastAllocatedSize::measure(QByteArray()), std::nullopt);
    // Cut at the NUL the path would name "large", a folder that is there.
    EXPECT_EQ(FastAllocatedSize::measure(QFile::encodeName(home.path(QStringLiteral("large"))) + QByteArray("\0/x", 3)),
              std::nullopt);
}

TEST(FastAllocatedSize, StopDuringALargeWalkGivesNothing)
{
    HomeFixture home;
    qint64 total = 0;
    // Spreads the files over 50 folders of 100 each: index 137 becomes tree/f37/file137.
    for (int index = 0; index < 5'000; ++index)
        total += blocksOf(
            home.addFile(QStringLiteral("tree/f%1/file").arg(index % 50) + QString::number(index), QByteArray("x")));
    const QString tree = home.path(QStringLiteral("tree"));

    std::stop_source stop;
    // Requested before the walk begins, so the outcome does not depend on timing.
    stop.request_stop();
    // A stopped walk gives no result instead of a partial sum, which could pass for the real size.
    // The check after it measures the same tree in full, so the missing result comes from the stop
    // and not from the tree.
    EXPECT_EQ(measure(tree, stop.get_token()), std::nullopt);
    EXPECT_EQ(measure(tree), (Result{total, false}));
}

} // namespace
} // namespace corvane
