/*
 * Writes images into a temporary directory, loads a thumbnail of each and checks its size. A file
 * that is not a picture by its name, or does not exist, gives a null image.
 */
#include "tools/largefiles/view/LargeOldThumbnailLoading.h"

#include "support/ImageFixtures.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(LargeOldThumbnailLoadingTest, PicturesFitInto440By260AndOtherFilesHaveNone)
{
    test::TemporaryDirectory dir;
    const QString cacheHome = dir.filePath("cache");
    struct Case {
        QSize written;
        QSize read;
    };
    // The tighter side sets the scale and the proportions stay: 1000x500 is bound by its width,
    // 440/1000, giving 220 high; 300x600 by its height, 260/600, giving 130 wide. 200x100 already
    // fits and is not enlarged.
    const QList<Case> cases = {
        {{1000, 500}, {440, 220}},
        {{300, 600}, {130, 260}},
        {{200, 100}, {200, 100}},
    };
    for (const Case& shown : cases) {
        const QString path = test::writeImageFile(
            dir.filePath(QStringLiteral("picture-%1x%2.png").arg(shown.written.width()).arg(shown.written.height())),
            test::colorQuadrants(shown.written.width(), shown.written.height()), "png");
        EXPECT_EQ(loadLargeOldThumbnail(path, cacheHome).size(), shown.read) << path.toStdString();
    }
    // A movie, even one holding a picture's bytes, is not decoded.
    const QString movie = test::writeImageFile(dir.filePath("clip.mov"), test::colorQuadrants(40, 40), "png");
    EXPECT_TRUE(loadLargeOldThumbnail(movie, cacheHome).isNull());
    EXPECT_TRUE(loadLargeOldThumbnail(dir.filePath("missing.png"), cacheHome).isNull());
}

} // namespace
} // namespace corvane
