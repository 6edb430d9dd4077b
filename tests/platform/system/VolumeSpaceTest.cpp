/*
 * Compares readVolumeSpace with a direct statvfs call on the same temporary folder, then tries a
 * plain file and paths that cannot be examined. Only the total size is compared between separate
 * calls, because other programs can change the free space in between.
 */
#include "platform/system/VolumeSpace.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/statvfs.h>

using namespace corvane;
using corvane::test::TemporaryDirectory;

namespace {

TEST(VolumeSpace, ReadsTheVolumeOfAFolder)
{
    TemporaryDirectory folder;
    const auto space = readVolumeSpace(folder.path());
    ASSERT_TRUE(space.has_value());

    struct statvfs info {};
    ASSERT_EQ(::statvfs(folder.path().toLocal8Bit().constData(), &info), 0);
    // The block count is in units of f_frsize. The fallback to f_bsize covers file systems that
    // leave that field at zero.
    const quint64 unit = info.f_frsize ? info.f_frsize : info.f_bsize;
    EXPECT_EQ(space->totalBytes, quint64(info.f_blocks) * unit);
    EXPECT_GT(space->totalBytes, 0u);
    // Free space moves between two calls on a busy machine; the order of the three does not.
    EXPECT_LE(space->availableBytes, space->freeBytes);
    EXPECT_LE(space->freeBytes, space->totalBytes);
}

TEST(VolumeSpace, AFileGivesItsVolumeToo)
{
    TemporaryDirectory folder;
    const QString file = folder.writeFile(QStringLiteral("a.txt"), "x");
    const auto ofFile = readVolumeSpace(file);
    const auto ofFolder = readVolumeSpace(folder.path());
    ASSERT_TRUE(ofFile.has_value());
    ASSERT_TRUE(ofFolder.has_value());
    EXPECT_EQ(ofFile->totalBytes, ofFolder->totalBytes);
}

TEST(VolumeSpace, PathsThatCannotBeExaminedGiveNone)
{
    TemporaryDirectory folder;
    // Neither the first path nor its parent folder exists, and the second path is empty. Both must
    // give nullopt, not a size of zero.
    for (const QString& path : {folder.filePath(QStringLiteral("missing/child")), QString()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(readVolumeSpace(path), std::nullopt);
    }
}

} // namespace
