/*
 * Checks which thumbnails the store keeps, which it puts out and when it reads a file again. The
 * store is given a loader that notes each read, so an answer from what it has kept shows as no new
 * entry in reads(). Requests made through askThumbnailStore() wait for their callback, so their
 * reads come one after another and the order can be compared.
 */
#include "ui/FileThumbnailStore.h"

#include "platform/concurrency/BackgroundPool.h"
#include "support/Gate.h"
#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QMutex>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Keeping = FileThumbnailStore::Keeping;

// Counts what the store reads, by path and size asked for; files named ".png" have a picture,
// others none.
class CountingThumbnailLoader {
public:
    // The returned function holds `this`, so the counter has to outlive the store and any read
    // still running; declared before the store, it is destroyed after it.
    FileThumbnailStore::Loader loader()
    {
        return [this](const QString& path, int pixelSize) {
            // Waits before taking the mutex: a read held at the gate would otherwise lock out
            // reads() as well.
            if (gate)
                gate->wait();
            const QMutexLocker lock(&mutex_);
            reads_.append(QStringLiteral("%1@%2").arg(path).arg(pixelSize));
            return path.endsWith(QLatin1String(".png")) ? QImage(8, 8, QImage::Format_RGB32) : QImage();
        };
    }
    QStringList reads() const
    {
        const QMutexLocker lock(&mutex_);
        return reads_;
    }

    // Not owned; null lets reads through at once. Set it before the first request, as the loader
    // looks at it without the mutex.
    test::Gate* gate = nullptr;

private:
    mutable QMutex mutex_;
    QStringList reads_;
};

// Asks the store and waits for its answer; true when one came.
bool askThumbnailStore(FileThumbnailStore& store, const QString& path, QImage* answer, int pixelSize = 192)
{
    bool answered = false;
    // Destroyed before `answered`, so an answer that comes after a timeout finds no asker and
    // can't write to variables that are gone.
    QObject asker;
    store.image(QUrl::fromLocalFile(path), pixelSize, &asker, [&](const QImage& image) {
        *answer = image;
        answered = true;
    });
    return test::waitUntil([&] { return answered; });
}

const char* keepingName(Keeping keeping)
{
    return keeping == Keeping::everyAnswer ? "every answer" : "delivered pictures";
}

TEST(FileThumbnailStoreTest, UrlsThatDifferOnlyInDotStepsShareAKey)
{
    // The pairs that must differ matter as much as the equal ones: a key that dropped too much
    // would give one file another's picture.
    const struct {
        const char* one;
        const char* other;
        bool same;
    } cases[] = {
        {"file:///home/u/Pictures/./a.jpg", "file:///home/u/Pictures/a.jpg", true},
        {"file:///home/u/Pictures/x/../a.jpg", "file:///home/u/Pictures/a.jpg", true},
        {"file:///home/u/Pictures//a.jpg", "file:///home/u/Pictures/a.jpg", true},
        {"file:///home/u/Pictures/a.jpg", "file:///home/u/Pictures/b.jpg", false},
        {"photos-asset://library/./A/L0/001", "photos-asset://library/A/L0/001", true},
        {"photos-asset://library/A/L0/001", "photos-asset://library/B/L0/001", false},
        // A URL without a scheme is no file, even when it reads like the file's path.
        {"/home/u/Pictures/a.jpg", "file:///home/u/Pictures/a.jpg", false},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.one);
        EXPECT_EQ(FileThumbnailStore::key(QUrl(QString::fromUtf8(example.one)))
                      == FileThumbnailStore::key(QUrl(QString::fromUtf8(example.other))),
                  example.same);
    }
}

TEST(FileThumbnailStoreTest, OneAnswerPerFileHoweverItsPathIsWritten)
{
    for (const Keeping keeping : {Keeping::everyAnswer, Keeping::deliveredPictures}) {
        SCOPED_TRACE(keepingName(keeping));
        CountingThumbnailLoader counting;
        FileThumbnailStore store(counting.loader(), 600, keeping);
        QImage answer;
        ASSERT_TRUE(askThumbnailStore(store, QStringLiteral("/home/bob/a.png"), &answer));
        EXPECT_FALSE(answer.isNull());
        // The same file through "./" and "../" steps: kept, not read again.
        EXPECT_EQ(store.cached(QUrl::fromLocalFile(QStringLiteral("/home/bob/x/../a.png"))).value_or(QImage()), answer);
        ASSERT_TRUE(askThumbnailStore(store, QStringLiteral("/home/bob/./x/../a.png"), &answer));
        EXPECT_FALSE(answer.isNull());
        EXPECT_EQ(counting.reads(), QStringList{QStringLiteral("/home/bob/a.png@192")});
        EXPECT_EQ(store.count(), 1);
        EXPECT_FALSE(store.cached(QUrl::fromLocalFile(QStringLiteral("/home/bob/b.png"))).has_value());
    }
}

TEST(FileThumbnailStoreTest, AFileWithoutAPictureIsNotReadAgainWhileItsAnswerIsKept)
{
    CountingThumbnailLoader counting;
    FileThumbnailStore store(counting.loader(), 2, Keeping::everyAnswer);
    // Starts as a real picture, so a null one afterwards must have come from the callback.
    QImage answer(1, 1, QImage::Format_RGB32);
    ASSERT_TRUE(askThumbnailStore(store, QStringLiteral("/home/bob/report.pdf"), &answer));
    EXPECT_TRUE(answer.isNull());
    // Known to have no picture: the icon, at once.
    const std::optional<QImage> kept = store.cached(QUrl::fromLocalFile(QStringLiteral("/home/bob/report.pdf")));
    // Two levels: an empty optional means no answer is kept for the file, a null image inside it
    // means the file is known to have no picture.
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(kept->isNull());
    ASSERT_TRUE(askThumbnailStore(store, QStringLiteral("/home/bob/report.pdf"), &answer));
    EXPECT_EQ(counting.reads().size(), 1);

    // Past the limit the least recently used answer goes, and only that one is read again.
    ASSERT_TRUE(askThumbnailStore(store, QStringLiteral("/home/bob/a.png"), &answer, 96));
    // Asked for again, the report becomes more recent than a.png. So b.png, the third file with a
    // limit of 2, puts out a.png although the report came in earlier.
    ASSERT_TRUE(askThumbnailStore(store, QStringLiteral("/home/bob/report.pdf"), &answer));
    ASSERT_TRUE(askThumbnailStore(store, QStringLiteral("/home/bob/b.png"), &answer, 96));
    EXPECT_EQ(store.count(), 2);
    EXPECT_FALSE(store.cached(QUrl::fromLocalFile(QStringLiteral("/home/bob/a.png"))).has_value());
    ASSERT_TRUE(askThumbnailStore(store, QStringLiteral("/home/bob/report.pdf"), &answer));
    EXPECT_EQ(counting.reads(),
              (QStringList{QStringLiteral("/home/bob/report.pdf@192"), QStringLiteral("/home/bob/a.png@96"),
                           QStringLiteral("/home/bob/b.png@96")}));
}

TEST(FileThumbnailStoreTest, AFileWithoutAPictureIsAskedAgainWhenOnlyPicturesAreKept)
{
    CountingThumbnailLoader counting;
    FileThumbnailStore store(counting.loader(), 300, Keeping::deliveredPictures);
    QImage answer;
    ASSERT_TRUE(askThumbnailStore(store, QStringLiteral("/home/bob/Movies/a.png"), &answer));
    ASSERT_TRUE(askThumbnailStore(store, QStringLiteral("/home/bob/clip.mov"), &answer));
    EXPECT_TRUE(answer.isNull());
    EXPECT_FALSE(store.cached(QUrl::fromLocalFile(QStringLiteral("/home/bob/clip.mov"))).has_value());
    ASSERT_TRUE(askThumbnailStore(store, QStringLiteral("/home/bob/clip.mov"), &answer));
    // The one kept is a.png; neither request for the clip left an entry, hence its two reads
    // below.
    EXPECT_EQ(store.count(), 1);
    EXPECT_EQ(counting.reads(),
              (QStringList{QStringLiteral("/home/bob/Movies/a.png@192"), QStringLiteral("/home/bob/clip.mov@192"),
                           QStringLiteral("/home/bob/clip.mov@192")}));
}

TEST(FileThumbnailStoreTest, AnAnswerForAnAskerThatIsGoneIsKeptOnlyWhenEveryAnswerIs)
{
    // readsAfterAskingAgain counts from the start, the abandoned read included: 1 means the second
    // request was served from the store, 2 that the file was read anew.
    const struct {
        Keeping keeping;
        int keptAfterwards;
        int readsAfterAskingAgain;
    } cases[] = {
        {Keeping::everyAnswer, 1, 1},
        {Keeping::deliveredPictures, 0, 2},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(keepingName(example.keeping));
        CountingThumbnailLoader counting;
        test::Gate reading;
        counting.gate = &reading;
        FileThumbnailStore store(counting.loader(), 300, example.keeping);
        bool called = false;
        {
            // The view is gone at the end of this block while the read is still held at the gate,
            // so the answer is bound to arrive without an asker.
            QObject view;
            store.image(QUrl::fromLocalFile(QStringLiteral("/home/bob/a.png")), 192, &view,
                        [&](const QImage&) { called = true; });
        }
        reading.open();
        // Needed before the wait below: for deliveredPictures the count is 0 from the start, so
        // that wait alone would pass before the read had ended. The pool finishes the read first,
        // then processEvents() delivers what was posted to this thread.
        corvane::backgroundPool().waitForDone();
        QCoreApplication::processEvents();
        ASSERT_TRUE(test::waitUntil([&] { return store.count() == example.keptAfterwards; }));
        EXPECT_FALSE(called);

        QImage answer;
        ASSERT_TRUE(askThumbnailStore(store, QStringLiteral("/home/bob/a.png"), &answer));
        EXPECT_FALSE(answer.isNull());
        EXPECT_EQ(counting.reads().size(), example.readsAfterAskingAgain);
    }
}

TEST(FileThumbnailStoreTest, ThePictureAfterTheLimitPutsOutTheLeastRecentlyUsed)
{
    constexpr int limit = 5;
    CountingThumbnailLoader counting;
    FileThumbnailStore store(counting.loader(), limit, Keeping::deliveredPictures);
    QImage answer;
    // Indexes 0 to 5 make six pictures for a limit of 5. None is asked for twice, so the least
    // recently used is simply the first, /p/0.png.
    for (int index = 0; index <= limit; ++index)
        ASSERT_TRUE(askThumbnailStore(store, QStringLiteral("/p/%1.png").arg(index), &answer));
    EXPECT_EQ(store.count(), limit);
    EXPECT_FALSE(store.cached(QUrl::fromLocalFile(QStringLiteral("/p/0.png"))).has_value());
    EXPECT_TRUE(store.cached(QUrl::fromLocalFile(QStringLiteral("/p/%1.png").arg(limit))).has_value());
}

} // namespace
} // namespace corvane
