#include "tools/largefiles/view/LargeOldThumbnailStore.h"

#include "support/Gate.h"
#include "support/ImageFixtures.h"
#include "support/TemporaryDirectory.h"
#include "support/WaitUntil.h"

#include <QMutex>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace corvane {
namespace {

// Counts what the store reads; files named ".png" have a picture, others none.
class CountingLargeOldLoader {
public:
    LargeOldThumbnailStore::Loader loader()
    {
        return [this](const QString& path) {
            if (gate)
                gate->wait();
            const QMutexLocker lock(&mutex_);
            reads_.append(path);
            return path.endsWith(QLatin1String(".png")) ? QImage(8, 8, QImage::Format_RGB32) : QImage();
        };
    }
    QStringList reads() const
    {
        const QMutexLocker lock(&mutex_);
        return reads_;
    }

    test::Gate* gate = nullptr;

private:
    mutable QMutex mutex_;
    QStringList reads_;
};

// Asks the store and waits for its answer; true when one came.
bool askLargeOldStore(LargeOldThumbnailStore& store, const QString& path, QImage* answer)
{
    bool answered = false;
    QObject asker;
    store.image(QUrl::fromLocalFile(path), &asker, [&](const QImage& image) {
        *answer = image;
        answered = true;
    });
    return test::waitUntil([&] { return answered; });
}

TEST(LargeOldThumbnailStoreTest, OnePictureIsKeptPerFileAndAFileWithoutOneIsAskedAgain)
{
    CountingLargeOldLoader counting;
    LargeOldThumbnailStore store(counting.loader());
    QImage answer;
    ASSERT_TRUE(askLargeOldStore(store, QStringLiteral("/home/bob/Movies/a.png"), &answer));
    EXPECT_FALSE(answer.isNull());
    // The same file spelt another way is served from the store.
    ASSERT_TRUE(askLargeOldStore(store, QStringLiteral("/home/bob/./Movies/x/../a.png"), &answer));
    EXPECT_FALSE(answer.isNull());
    EXPECT_EQ(store.count(), 1);

    ASSERT_TRUE(askLargeOldStore(store, QStringLiteral("/home/bob/clip.mov"), &answer));
    EXPECT_TRUE(answer.isNull());
    ASSERT_TRUE(askLargeOldStore(store, QStringLiteral("/home/bob/clip.mov"), &answer));
    EXPECT_EQ(store.count(), 1);
    EXPECT_EQ(counting.reads(), (QStringList{"/home/bob/Movies/a.png", "/home/bob/clip.mov", "/home/bob/clip.mov"}));
}

TEST(LargeOldThumbnailStoreTest, APictureForAnAskerThatIsGoneIsDroppedAndMadeAgainNextTime)
{
    CountingLargeOldLoader counting;
    test::Gate reading;
    counting.gate = &reading;
    LargeOldThumbnailStore store(counting.loader());
    bool called = false;
    {
        QObject tile;
        store.image(QUrl::fromLocalFile(QStringLiteral("/home/bob/a.png")), &tile,
                    [&](const QImage&) { called = true; });
    }
    reading.open();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
    EXPECT_EQ(store.count(), 0);

    QImage answer;
    ASSERT_TRUE(askLargeOldStore(store, QStringLiteral("/home/bob/a.png"), &answer));
    EXPECT_FALSE(answer.isNull());
    EXPECT_EQ(counting.reads().size(), 2);
}

TEST(LargeOldThumbnailStoreTest, ThePictureAfterTheLimitPutsOutTheLeastRecentlyUsed)
{
    CountingLargeOldLoader counting;
    LargeOldThumbnailStore store(counting.loader());
    QImage answer;
    for (int index = 0; index <= LargeOldThumbnailStore::countLimit; ++index)
        ASSERT_TRUE(askLargeOldStore(store, QStringLiteral("/p/%1.png").arg(index), &answer));
    EXPECT_EQ(store.count(), LargeOldThumbnailStore::countLimit);
    EXPECT_FALSE(store.cached(QUrl::fromLocalFile(QStringLiteral("/p/0.png"))).has_value());
    EXPECT_TRUE(store.cached(QUrl::fromLocalFile(QStringLiteral("/p/300.png"))).has_value());
}

TEST(LargeOldThumbnailLoadingTest, PicturesFitInto440By260AndOtherFilesHaveNone)
{
    test::TemporaryDirectory dir;
    const QString cacheHome = dir.filePath("cache");
    struct Case {
        QSize written;
        QSize read;
    };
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
