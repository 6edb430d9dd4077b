/*
 * Exercises the route from a photo URL to a small bitmap, and the bounded cache that holds such
 * bitmaps. Local files are written to a temporary folder and read back as thumbnails, while
 * photos-asset URLs go to a fake library that records the requests it receives. In the loading
 * tests a null image is the one sign of failure, whatever the cause. The cache tests use blank
 * images, since only count and byte weight matter there.
 */
#include "tools/photos/PhotoThumbnailLoading.h"
#include "tools/photos/PhotoThumbnailCache.h"
#include "tools/photos/UnavailablePhotoLibrary.h"

#include "support/FakePhotoLibrary.h"
#include "support/ImageFixtures.h"
#include "support/TemporaryDirectory.h"

#include <QColor>
#include <QPainter>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::FakePhotoLibrary;
using test::TemporaryDirectory;

PhotoLibraryAsset thumbnailTestAsset(const QString& identifier)
{
    PhotoLibraryAsset asset;
    asset.localIdentifier = identifier;
    return asset;
}

bool thumbnailPixelNear(const QImage& image, int x, int y, const QColor& expected)
{
    // The margin is below 40 per channel because JPEG does not bring back exact colours. Pure red
    // and pure blue differ by 255 in two channels, so neither can pass for the other.
    const QColor actual = image.pixelColor(x, y);
    return std::abs(actual.red() - expected.red()) < 40 && std::abs(actual.green() - expected.green()) < 40
        && std::abs(actual.blue() - expected.blue()) < 40;
}

TEST(PhotoThumbnailLoadingTest, ATallPortraitComesOut360PixelsHighAndUpright)
{
    TemporaryDirectory folder;
    // Stored lying on its side (red left, blue right) and marked to be turned a quarter clockwise:
    // shown upright it is tall, red at the top.
    QImage stored(1800, 600, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is encoded or rotated, so drawing is
        // finished by then.
        QPainter painter(&stored);
        painter.fillRect(0, 0, 900, 600, Qt::red);
        painter.fillRect(900, 0, 900, 600, Qt::blue);
    }
    const QString turned = test::writeImageFile(folder.filePath("turned.jpg"), stored, "jpeg", 90);
    test::writeImageTags(turned, {{"Exif.Image.Orientation", "6"}});
    const QString plain =
        test::writeImageFile(folder.filePath("plain.jpg"), stored.transformed(QTransform().rotate(90)), "jpeg", 90);

    for (const QString& path : {turned, plain}) {
        SCOPED_TRACE(path.toStdString());
        const QImage thumbnail = loadThumbnailImage(QUrl::fromLocalFile(path), FakePhotoLibrary());
        // Both files are 600 by 1800 when upright, and dividing by 5 gives 120 by 360. A mismatch
        // ends the test here, as the pixel positions below assume this size.
        ASSERT_EQ(thumbnail.size(), QSize(120, 360));
        EXPECT_TRUE(thumbnailPixelNear(thumbnail, 60, 20, Qt::red));
        EXPECT_TRUE(thumbnailPixelNear(thumbnail, 60, 340, Qt::blue));
    }

    // A small picture is not enlarged; what is no picture gives none.
    const QString small = test::writeImageFile(folder.filePath("small.png"), test::colorQuadrants(40, 20), "png");
    EXPECT_EQ(imageFileThumbnail(QUrl::fromLocalFile(small)).size(), QSize(40, 20));
    // The name ends in .jpg, so the null result has to come from the content.
    EXPECT_TRUE(imageFileThumbnail(QUrl::fromLocalFile(folder.writeFile("notes.jpg", "not a picture"))).isNull());
    EXPECT_TRUE(imageFileThumbnail(QUrl::fromLocalFile(folder.filePath("missing.jpg"))).isNull());
    EXPECT_TRUE(imageFileThumbnail(QUrl(QStringLiteral("https://example.com/a.jpg"))).isNull());
}

TEST(PhotoThumbnailLoadingTest, LibraryPhotosComeFromTheLibraryFillingASquare)
{
    FakePhotoLibrary library;
    library.assets = {thumbnailTestAsset("9F3C/L0/001")};
    const QImage picture = loadThumbnailImage(QUrl(QStringLiteral("photos-asset://library/9F3C/L0/001")), library);
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(loadThumbnailImage(QUrl(QStringLiteral("photos-asset://library/gone")), library).isNull());
    EXPECT_TRUE(loadThumbnailImage(QUrl(QStringLiteral("photos-asset://library")), library).isNull());

    const QList<FakePhotoLibrary::ImageCall> calls = library.imageCalls();
    // The found photo and the "gone" one each make a call. Stopping on a wrong count also protects
    // calls[0] below.
    ASSERT_EQ(calls.size(), 2) << "an empty identifier asks nothing";
    EXPECT_EQ(calls[0].localIdentifier, QStringLiteral("9F3C/L0/001"));
    EXPECT_EQ(calls[0].request.targetSize, QSize(360, 360));
    EXPECT_EQ(calls[0].request.contentMode, PhotoLibrary::ContentMode::aspectFill);
    EXPECT_TRUE(calls[0].request.networkAccessAllowed);

    // On this host there is no library: the placeholder stays.
    EXPECT_TRUE(
        loadThumbnailImage(QUrl(QStringLiteral("photos-asset://library/9F3C/L0/001")), *systemPhotoLibrary()).isNull());
}

QImage thumbnailTestImage(int width, int height)
{
    // Four bytes per pixel leave no padding at line ends, so a 10 by 10 image weighs 400 bytes.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::gray);
    return image;
}

TEST(PhotoThumbnailCacheTest, EntriesLeaveByThemselvesPastTheCountOrTheWeight)
{
    // 1,200 entries at most: the least recently used leaves first.
    PhotoThumbnailCache byCount;
    for (int number = 0; number < 1200; ++number)
        byCount.insert(QString::number(number), thumbnailTestImage(2, 2));
    // Reading an entry counts as use, which makes "1" the oldest and the one to go when "new"
    // arrives.
    EXPECT_FALSE(byCount.object("0").isNull()); // now the most recent
    byCount.insert("new", thumbnailTestImage(2, 2));
    EXPECT_EQ(byCount.count(), 1200);
    EXPECT_TRUE(byCount.contains("0"));
    EXPECT_FALSE(byCount.contains("1"));
    EXPECT_TRUE(byCount.contains("new"));

    // 160 MiB of bitmaps at most, weighed by bytes per line × height.
    const QImage large = thumbnailTestImage(4096, 4096); // 64 MiB
    PhotoThumbnailCache byCost;
    EXPECT_EQ(PhotoThumbnailCache::costOf(large), qint64(4096) * 4 * 4096);
    byCost.insert("a", large);
    byCost.insert("b", large);
    EXPECT_EQ(byCost.totalCost(), qint64(128) * 1024 * 1024);
    // A third 64 MiB image would bring the total to 192 MiB, so "a" goes and 128 MiB remain.
    byCost.insert("c", large);
    EXPECT_FALSE(byCost.contains("a"));
    EXPECT_EQ(byCost.count(), 2);
    EXPECT_EQ(byCost.totalCost(), qint64(128) * 1024 * 1024);

    // Replacing an entry reweighs it; a bitmap heavier than the whole limit is not kept.
    byCost.insert("b", thumbnailTestImage(10, 10));
    // "c" still weighs 64 MiB, and the new "b" adds 10 × 4 × 10 = 400 bytes.
    EXPECT_EQ(byCost.totalCost(), qint64(64) * 1024 * 1024 + 400);
    PhotoThumbnailCache tiny(10, 100);
    tiny.insert("huge", thumbnailTestImage(10, 10));
    EXPECT_EQ(tiny.count(), 0);
    EXPECT_EQ(tiny.totalCost(), 0);
}

} // namespace
} // namespace corvane
