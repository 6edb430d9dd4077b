/*
 * Tries the cache drop on ordinary files in a temporary folder, so the host's own caches are left
 * alone. dropKernelCaches() returns 0 on success and an errno value otherwise.
 */
#include "platform/system/KernelCacheDrop.h"

#include "support/FileEntries.h"
#include "support/TemporaryDirectory.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>

namespace corvane {
namespace {

TEST(KernelCacheDrop, WritesThreeIntoTheControlFile)
{
    const test::TemporaryDirectory directory;
    const QString control = directory.writeFile("drop_caches", "0");
    EXPECT_EQ(dropKernelCaches(control), 0);
    EXPECT_EQ(test::fileContents(control), "3");
}

TEST(KernelCacheDrop, ALinkAMissingFileOrAFolderIsRefusedAndNothingWritten)
{
    const test::TemporaryDirectory directory;
    const QString outside = directory.writeFile("outside", "0");
    ASSERT_TRUE(QFile::link(outside, directory.filePath("link")));
    directory.makeDirectory("folder");

    // The link's target exists and is writable, so only a refusal to follow links gives ELOOP. The
    // target's unchanged content shows that the refusal came before the write.
    EXPECT_EQ(dropKernelCaches(directory.filePath("link")), ELOOP);
    EXPECT_EQ(test::fileContents(outside), "0");
    EXPECT_EQ(dropKernelCaches(directory.filePath("missing")), ENOENT);
    EXPECT_EQ(dropKernelCaches(directory.filePath("folder")), EISDIR);
}

} // namespace
} // namespace corvane
