/*
 * Checks which paths count as gone after a removal is announced. A folder or file removed whole
 * covers itself and what lay under it, while a folder that was only emptied covers its contents
 * but not itself. One shared announcement feeds the table of paths and the test of emptied
 * folders; the rest build their own.
 */
#include "tools/lifecycle/RemovedPaths.h"

#include "platform/foundation/PathText.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct CoverCase {
    const char* path;
    bool covered;
};

// Removed: the folder /home/u/Caches and the file /home/u/a.log; /home/u/Logs was emptied.
RemovedPaths removed()
{
    // The trailing slash must not matter: /home/u/Caches is covered with or without it. The
    // relative path is ignored, so even asking for that same text gives false.
    RemovedPaths paths(
        {QStringLiteral("/home/u/Caches/"), QStringLiteral("/home/u/a.log"), QStringLiteral("relative/never")});
    paths.addContentsOf(QStringLiteral("/home/u/Logs"));
    return paths;
}

class RemovedPathsCover : public ::testing::TestWithParam<CoverCase> {};

TEST_P(RemovedPathsCover, CoversWhatWasRemovedAndWhatLayInsideIt)
{
    EXPECT_EQ(removed().covers(QString::fromUtf8(GetParam().path)), GetParam().covered) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(Paths, RemovedPathsCover,
                         ::testing::Values(CoverCase{"/home/u/Caches", true}, CoverCase{"/home/u/Caches/", true},
                                           CoverCase{"/home/u/Caches/app/x.db", true}, CoverCase{"/home/u/a.log", true},
                                           // A sibling whose name only begins the same stays.
                                           CoverCase{"/home/u/Caches2/x", false}, CoverCase{"/home/u/a.log.1", false},
                                           CoverCase{"/home/u", false}, CoverCase{"/", false},
                                           // An emptied folder stays; only what was in it went.
                                           CoverCase{"/home/u/Logs", false}, CoverCase{"/home/u/Logs/old.log", true},
                                           CoverCase{"relative/never", false}, CoverCase{"", false}));

TEST(RemovedPaths, NamesThatAreNotUtf8MatchOnlyTheirOwnBytes)
{
    // The byte E9 and the pair C3 A9 would both show as the same letter in their own encodings.
    // Their texts have to differ, or removing one file would also cover the other.
    const QString latin1 = pathText(QByteArray("/home/u/caf\xe9"));
    const QString utf8 = pathText(QByteArray("/home/u/caf\xc3\xa9"));
    ASSERT_NE(latin1, utf8);
    RemovedPaths paths;
    paths.add(latin1);
    EXPECT_TRUE(paths.covers(latin1 + QStringLiteral("/inner")));
    EXPECT_FALSE(paths.covers(utf8));
}

TEST(RemovedPaths, AnEmptiedFolderHasAllItsContentsCoveredButNotItself)
{
    EXPECT_TRUE(removed().coversContentsOf(u"/home/u/Logs"));
    // Nothing was announced for this folder itself; it is covered because it lay inside the
    // removed Caches.
    EXPECT_TRUE(removed().coversContentsOf(u"/home/u/Caches/app"));
    EXPECT_FALSE(removed().coversContentsOf(u"/home/u"));
}

TEST(RemovedPaths, AnEmptyAnnouncementCoversNothing)
{
    EXPECT_TRUE(RemovedPaths().isEmpty());
    EXPECT_FALSE(RemovedPaths().covers(u"/home/u"));
}

} // namespace
} // namespace corvane
