/*
 * Sets known dates on a file and reads them back, then checks that a link reports its own dates
 * and a missing path ENOENT with the dates left at their defaults.
 */
#include "platform/fs/FileDates.h"

#include "FsFixture.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

TEST(FileDatesTest, ReadsTheDatesOfTheEntryItselfNeverThroughALink)
{
    test::TemporaryDirectory directory;
    const std::string base = test::bytesPath(directory);
    directory.writeFile(QStringLiteral("file"), "content");
    // Access time comes first and modification time second; all four numbers differ, so swapped
    // fields would show.
    const struct timespec times[2] = {{1'500'000'000, 5}, {1'600'000'000, 123456789}};
    ASSERT_EQ(utimensat(AT_FDCWD, (base + "/file").c_str(), times, 0), 0);
    ASSERT_EQ(symlink("file", (base + "/link").c_str()), 0);

    FileDates dates;
    ASSERT_EQ(readFileDates((base + "/file").c_str(), &dates), 0);
    EXPECT_EQ(dates.modificationSeconds, 1'600'000'000);
    EXPECT_EQ(dates.modificationNanoseconds, 123456789);
    EXPECT_TRUE(dates.hasAccess);
    EXPECT_EQ(dates.accessSeconds, 1'500'000'000);
    EXPECT_EQ(dates.accessNanoseconds, 5);

    FileDates linkDates;
    ASSERT_EQ(readFileDates((base + "/link").c_str(), &linkDates), 0);
    // The link was made just now, so the 2020 date could only come from its target.
    EXPECT_NE(linkDates.modificationSeconds, 1'600'000'000);

    FileDates missing;
    EXPECT_EQ(readFileDates((base + "/missing").c_str(), &missing), ENOENT);
    EXPECT_EQ(missing, FileDates{});
}

} // namespace
} // namespace corvane
