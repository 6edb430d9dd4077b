#include "platform/images/FreedesktopThumbnails.h"
#include "support/Gate.h"
#include "support/ImageFixtures.h"
#include "support/TemporaryDirectory.h"
#include "support/WaitUntil.h"
#include "tools/duplicates/view/DuplicateThumbnailLoading.h"
#include "tools/duplicates/view/DuplicateThumbnailStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QScreen>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

using test::TemporaryDirectory;

// Counts what the store has read, by path and size asked for.
class CountingThumbnailLoader {
public:
    DuplicateThumbnailStore::Loader loader()
    {
        return [this](const QString& path, int pixelSize) {
            const QMutexLocker lock(&mutex_);
            reads_.append(QStringLiteral("%1@%2").arg(path).arg(pixelSize));
            // Files named as pictures have one; anything else shows its icon.
            return path.endsWith(QLatin1String(".png")) ? QImage(8, 8, QImage::Format_RGB32) : QImage();
        };
    }
    QStringList reads() const
    {
        const QMutexLocker lock(&mutex_);
        return reads_;
    }

private:
    mutable QMutex mutex_;
    QStringList reads_;
};

// Asks the store and waits for its answer; true when one came.
bool askStore(DuplicateThumbnailStore& store, const QString& path, QImage* answer, double scale = 2)
{
    bool answered = false;
    QObject context;
    store.image(QUrl::fromLocalFile(path), scale, &context, [&](const QImage& image) {
        *answer = image;
        answered = true;
    });
    return test::waitUntil([&] { return answered; });
}

TEST(DuplicateThumbnailStoreTest, OneAnswerPerFileHoweverItsPathIsWritten)
{
    CountingThumbnailLoader counting;
    DuplicateThumbnailStore store(counting.loader());
    QImage answer;
    ASSERT_TRUE(askStore(store, QStringLiteral("/home/bob/a.png"), &answer));
    EXPECT_FALSE(answer.isNull());
    // The same file through "./" and "../" steps: remembered, not read again.
    EXPECT_EQ(store.cached(QUrl::fromLocalFile(QStringLiteral("/home/bob/x/../a.png"))).value_or(QImage()), answer);
    ASSERT_TRUE(askStore(store, QStringLiteral("/home/bob/./x/../a.png"), &answer));
    EXPECT_EQ(counting.reads(), QStringList{QStringLiteral("/home/bob/a.png@192")});
    EXPECT_EQ(store.count(), 1);
    EXPECT_FALSE(store.cached(QUrl::fromLocalFile(QStringLiteral("/home/bob/b.png"))).has_value());
}

TEST(DuplicateThumbnailStoreTest, AFileWithoutAPictureIsNotReadAgainWhileItsAnswerIsKept)
{
    CountingThumbnailLoader counting;
    DuplicateThumbnailStore store(counting.loader(), nullptr, 2);
    QImage answer(1, 1, QImage::Format_RGB32);
    ASSERT_TRUE(askStore(store, QStringLiteral("/home/bob/report.pdf"), &answer));
    EXPECT_TRUE(answer.isNull());
    // Known to have no picture: the icon, at once.
    const std::optional<QImage> kept = store.cached(QUrl::fromLocalFile(QStringLiteral("/home/bob/report.pdf")));
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(kept->isNull());
    ASSERT_TRUE(askStore(store, QStringLiteral("/home/bob/report.pdf"), &answer));
    EXPECT_EQ(counting.reads().size(), 1);

    // Past the limit the least recently used answer goes, and only that one is read again.
    ASSERT_TRUE(askStore(store, QStringLiteral("/home/bob/a.png"), &answer, 1));
    ASSERT_TRUE(askStore(store, QStringLiteral("/home/bob/report.pdf"), &answer));
    ASSERT_TRUE(askStore(store, QStringLiteral("/home/bob/b.png"), &answer, 1));
    EXPECT_EQ(store.count(), 2);
    EXPECT_FALSE(store.cached(QUrl::fromLocalFile(QStringLiteral("/home/bob/a.png"))).has_value());
    ASSERT_TRUE(askStore(store, QStringLiteral("/home/bob/report.pdf"), &answer));
    EXPECT_EQ(counting.reads(),
              (QStringList{QStringLiteral("/home/bob/report.pdf@192"), QStringLiteral("/home/bob/a.png@96"),
                           QStringLiteral("/home/bob/b.png@96")}));
}

TEST(DuplicateThumbnailStoreTest, AnAnswerForAViewThatIsGoneIsStillKept)
{
    test::Gate reading;
    DuplicateThumbnailStore store([&](const QString&, int) {
        reading.wait();
        return QImage(4, 4, QImage::Format_RGB32);
    });
    bool called = false;
    {
        QObject view;
        store.image(QUrl::fromLocalFile(QStringLiteral("/home/bob/a.png")), 2, &view,
                    [&](const QImage&) { called = true; });
    }
    reading.open();
    QThreadPool::globalInstance()->waitForDone();
    ASSERT_TRUE(test::waitUntil([&] { return store.count() == 1; }));
    EXPECT_FALSE(called);
}

TEST(DuplicateThumbnailLoadingTest, ThumbnailsAreMadeAtTheMainScreensScaleOrTwoWithoutOne)
{
    EXPECT_EQ(duplicateThumbnailScale(nullptr), 2.0);
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(duplicateThumbnailScale(screen), screen->devicePixelRatio());
}

class DuplicateThumbnailFilesTest : public ::testing::Test {
protected:
    QString cacheHome() const { return dir.filePath(QStringLiteral("cache")); }
    // A thumbnail in the desktop's cache of `width` pixels, current for the file unless told.
    void cacheThumbnail(const QString& path, int width, qint64 secondsOff = 0) const
    {
        const QByteArray uri = freedesktopThumbnailUri(QFile::encodeName(path));
        QImage image(width, width, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        image.setText(QStringLiteral("Thumb::URI"), QString::fromUtf8(uri));
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
        image.setText(QStringLiteral("Thumb::MTime"), QString::number(qint64(status.st_mtim.tv_sec) + secondsOff));
        const QString file = cacheHome() + QStringLiteral("/thumbnails/normal/")
            + QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex())
            + QStringLiteral(".png");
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
    ASSERT_NO_FATAL_FAILURE(cacheThumbnail(photo, 128));
    ASSERT_NO_FATAL_FAILURE(cacheThumbnail(stale, 128, -10));
    ASSERT_NO_FATAL_FAILURE(cacheThumbnail(movie, 128));

    struct Case {
        const char* name;
        QSize size; // empty: no picture, the icon
        bool fromDesktop;
    };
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
    ASSERT_EQ(::symlink("photo.png", QFile::encodeName(dir.filePath("link.png")).constData()), 0);
    // A picture that is not named as one is not read for a picture.
    QFile::copy(dir.filePath("photo.png"), dir.filePath("photo.dat"));

    for (const char* name : {"notes.txt", "fake.jpg", "Bundle.app", "link.png", "photo.dat", "missing.png"})
        EXPECT_TRUE(load(name).isNull()) << name;
    EXPECT_EQ(load("photo.png").size(), QSize(64, 64));
    EXPECT_TRUE(load("photo.png", 0).isNull());
}

} // namespace
} // namespace corvane
