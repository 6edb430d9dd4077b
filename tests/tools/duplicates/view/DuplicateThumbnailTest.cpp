/*
 * Checks how a thumbnail for a duplicate's card is found: first in the desktop's shared thumbnail
 * cache, then by decoding the picture file, and with a null image as the answer when neither gives
 * one. The file tests work in a temporary directory that holds both the files and a cache folder
 * of its own, so the user's real cache is not involved. Cached thumbnails are painted in one flat
 * colour, which lets a single pixel tell where an image came from. The scale and pixel size rules
 * are checked on their own.
 */
#include "platform/images/FreedesktopThumbnails.h"
#include "support/ImageFixtures.h"
#include "support/TemporaryDirectory.h"
#include "tools/duplicates/view/DuplicateThumbnailLoading.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

using test::TemporaryDirectory;

TEST(DuplicateThumbnailLoadingTest, ThumbnailsAreMadeAtTheMainScreensScaleOrTwoWithoutOne)
{
    EXPECT_EQ(duplicateThumbnailScale(nullptr), 2.0);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The test needs a running QGuiApplication with a screen; without one it has to stop before
    // the pointer is used.
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(duplicateThumbnailScale(screen), screen->devicePixelRatio());

    // 96 points square, to the nearest pixel.
    const struct {
        double scale;
        int pixels;
    } sizes[] = {{1, 96}, {2, 192}, {1.25, 120}, {1.1, 106}};
    // The size is 96 times the scale, rounded: 1.1 gives 105.6 and so 106, where cutting off the
    // fraction would give 105.
    for (const auto& size : sizes)
        EXPECT_EQ(duplicateThumbnailPixelSize(size.scale), size.pixels) << size.scale;
}

class DuplicateThumbnailFilesTest : public ::testing::Test {
protected:
    QString cacheHome() const { return dir.filePath(QStringLiteral("cache")); }
    // A thumbnail in the desktop's cache of `width` pixels, current for the file unless told.
    void cacheThumbnail(const QString& path, int width, qint64 secondsOff = 0) const
    {
        // Both the text inside the thumbnail and its file name come from this URI. The loader has
        // to build the same bytes from the path, or it looks for another file.
        const QByteArray uri = freedesktopThumbnailUri(QFile::encodeName(path));
        QImage image(width, width, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        image.setText(QStringLiteral("Thumb::URI"), QString::fromUtf8(uri));
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        // The recorded time is in whole seconds and has to match the file's own. An offset of -10
        // makes the thumbnail look older than the file, and so out of date.
        image.setText(QStringLiteral("Thumb::MTime"), QString::number(qint64(status.st_mtim.tv_sec) + secondsOff));
        // The freedesktop.org layout: the lower-case hex MD5 of the URI as the name, in the folder
        // for thumbnails of up to 128 pixels.
        const QString file = cacheHome() + QStringLiteral("/thumbnails/normal/")
            + QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex())
            + QStringLiteral(".png");
        // QImage::save() does not create folders, so the path has to exist first.
        QDir().mkpath(QFileInfo(file).path());
        ASSERT_TRUE(image.save(file, "PNG"));
    }
    QImage load(const char* name, int pixelSize = 192) const
    {
        return loadDuplicateThumbnail(dir.filePath(QString::fromLatin1(name)), pixelSize, cacheHome());
    }

    TemporaryDirectory dir;
};

TEST_F(DuplicateThumbnailFilesTest, TheDesktopsThumbnailFirstThenThePictureItself)
{
    const QString photo = test::writeImageFile(dir.filePath("photo.png"), test::colorQuadrants(800, 400), "png");
    const QString stale = test::writeImageFile(dir.filePath("stale.png"), test::colorQuadrants(800, 400), "png");
    const QString movie = dir.writeFile("movie.mp4", "not decoded here");
    // An ASSERT inside the helper leaves only the helper. The wrapper ends the test as well, so it
    // does not go on with a cache that was not written.
    ASSERT_NO_FATAL_FAILURE(cacheThumbnail(photo, 128));
    ASSERT_NO_FATAL_FAILURE(cacheThumbnail(stale, 128, -10));
    ASSERT_NO_FATAL_FAILURE(cacheThumbnail(movie, 128));

    struct Case {
        const char* name;
        QSize size; // empty: no picture, the icon
        bool fromDesktop;
    };
    // A valid cached thumbnail is returned at its own 128 pixels although 192 were asked for. The
    // stale one forces a decode: 800 × 400 fitted into a square of 192 keeps its shape and gives
    // 192 × 96.
    const Case cases[] = {
        {"photo.png", {128, 128}, true},
        // A thumbnail made before the file last changed is not taken: the picture is decoded.
        {"stale.png", {192, 96}, false},
        // The desktop's thumbnail of a file the image layer cannot read.
        {"movie.mp4", {128, 128}, true},
    };
    for (const Case& c : cases) {
        const QImage image = load(c.name);
        EXPECT_EQ(image.size(), c.size) << c.name;
        if (!image.isNull()) {
            // A pixel near the corner is enough: cached thumbnails are magenta all over, and the
            // decoded quadrants have another colour there.
            EXPECT_EQ(image.pixelColor(2, 2) == QColor(Qt::magenta), c.fromDesktop) << c.name;
        }
    }
}

TEST_F(DuplicateThumbnailFilesTest, NoPictureForAnythingButAReadablePictureFile)
{
    test::writeImageFile(dir.filePath("photo.png"), test::colorQuadrants(64, 64), "png");
    dir.writeFile("notes.txt", "plain text");
    dir.writeFile("fake.jpg", "not a picture at all");
    dir.makeDirectory("Bundle.app");
    // The target is relative and resolves beside the link, so it leads to a readable picture. It
    // still gets no thumbnail, because links are not followed.
    ASSERT_EQ(::symlink("photo.png", QFile::encodeName(dir.filePath("link.png")).constData()), 0);
    // A picture that is not named as one is not read for a picture.
    QFile::copy(dir.filePath("photo.png"), dir.filePath("photo.dat"));

    for (const char* name : {"notes.txt", "fake.jpg", "Bundle.app", "link.png", "photo.dat", "missing.png"})
        EXPECT_TRUE(load(name).isNull()) << name;
    // Shows that the nulls above come from the files and not from a loader that fails on
    // everything. A picture smaller than the size asked for keeps its 64 pixels and is not
    // enlarged.
    EXPECT_EQ(load("photo.png").size(), QSize(64, 64));
    // A pixel size of 0 gives no image, even for a good picture.
    EXPECT_TRUE(load("photo.png", 0).isNull());
}

} // namespace
} // namespace corvane
