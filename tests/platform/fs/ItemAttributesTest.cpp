/*
 * Checks readItemAttributes on a file with several names and on a symbolic link to it, with
 * readFileDates as the second opinion on creation times.
 */
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/FileDates.h"

#include "FsFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace corvane {
namespace {

TEST(ItemAttributesTest, CountsHardLinksAndKeepsTheBirthTimeOfTheEntryItself)
{
    test::TemporaryDirectory directory;
    const std::string base = test::bytesPath(directory);
    directory.writeFile(QStringLiteral("file"), "content");
    // Two more names for one inode make three; the symbolic link has an inode of its own and adds
    // nothing.
    ASSERT_EQ(link((base + "/file").c_str(), (base + "/second").c_str()), 0);
    ASSERT_EQ(link((base + "/file").c_str(), (base + "/third").c_str()), 0);
    ASSERT_EQ(symlink("file", (base + "/link").c_str()), 0);

    ItemAttributes file;
    ASSERT_EQ(readItemAttributes((base + "/file").c_str(), &file), 0);
    EXPECT_EQ(file.linkCount, 3U);
    FileDates dates;
    ASSERT_EQ(readFileDates((base + "/file").c_str(), &dates), 0);
    // Compared between the two readers because a birth time cannot be set by the test and may not
    // be available at all.
    EXPECT_EQ(file.hasCreation, dates.hasCreation);
    EXPECT_EQ(file.creationSeconds, dates.creationSeconds);
    EXPECT_EQ(file.creationNanoseconds, dates.creationNanoseconds);

    ItemAttributes link;
    ASSERT_EQ(readItemAttributes((base + "/link").c_str(), &link), 0);
    EXPECT_EQ(link.kind, ItemKind::symbolicLink);
    EXPECT_EQ(link.linkCount, 1U);
}

} // namespace
} // namespace corvane
