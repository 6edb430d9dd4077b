/*
 * Checks how a thumbnail view, the store behind it and the background decoding work together, from
 * setting a URL to the pixels drawn in a real window. Most tests use a scripted loader that makes
 * a picture from the file name and can hold a load at a gate, so a test decides when a decode
 * ends. The fixture shows the view in a fresh window, the store runs the loader on the background
 * pool, and the answer comes back through the GUI thread's events. Tests therefore wait for a
 * condition, or open their gate and then settle, before they look at the view or the cache.
 */
#include "tools/photos/view/PhotoThumbnailView.h"
#include "platform/concurrency/BackgroundPool.h"
#include "tools/photos/PhotoThumbnailLoading.h"
#include "tools/photos/UnavailablePhotoLibrary.h"
#include "tools/photos/view/PhotoThumbnailStore.h"
#include "ui/FileThumbnailStore.h"

#include "support/Gate.h"
#include "support/ImageFixtures.h"
#include "support/QmlWarningCapture.h"
#include "support/TemporaryDirectory.h"
#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QThread>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>

// The module is linked in statically; this import keeps its plugin in the binary, so that the QML
// source in show() can import Corvane.Tools.Photos.
Q_IMPORT_QML_PLUGIN(Corvane_Tools_PhotosPlugin)

namespace corvane {
namespace {

using test::TemporaryDirectory;
using test::waitUntil;

// Pictures of a known size per URL ("w×h" in the file name, "none" for no picture), each load
// held at its URL's gate when one is set.
class ScriptedThumbnailLoader {
public:
    // Runs on the pool's threads while the test reads the counters, hence the mutex. The gate is
    // copied out under the lock but waited on after it is released; waiting inside would block
    // every other load, and hold() and callsFor() too.
    QImage load(const QUrl& url)
    {
        std::shared_ptr<test::Gate> gate;
        {
            std::lock_guard lock(mutex_);
            calls_.append(url.toString());
            if (QThread::currentThread() == QCoreApplication::instance()->thread())
                decodedOnGuiThread_ = true;
            gate = gates_.value(url.toString());
        }
        if (gate)
            gate->wait();
        const QString name = url.fileName();
        if (name.startsWith(QStringLiteral("none")))
            return {};
        // "20x40.jpg" gives "20x40", then the sides 20 and 40, so a test can tell from the image
        // size which URL was loaded.
        const QStringList sides = name.section(QLatin1Char('.'), 0, 0).split(QChar(u'x'));
        QImage image(sides.value(0).toInt(), sides.value(1).toInt(), QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        return image;
    }
    // Call this before the URL is requested: load() looks up its gate once, at its start, and a
    // gate set later does not stop it. The key is the text of toString(), the same as in load().
    std::shared_ptr<test::Gate> hold(const QString& url)
    {
        std::lock_guard lock(mutex_);
        auto gate = std::make_shared<test::Gate>();
        gates_.insert(url, gate);
        return gate;
    }
    int callsFor(const QString& url) const
    {
        std::lock_guard lock(mutex_);
        // Counts exact URL texts, so two spellings of one path are counted apart.
        return int(calls_.count(url));
    }
    bool decodedOnGuiThread() const
    {
        std::lock_guard lock(mutex_);
        return decodedOnGuiThread_;
    }

private:
    mutable std::mutex mutex_;
    QStringList calls_;
    QHash<QString, std::shared_ptr<test::Gate>> gates_;
    bool decodedOnGuiThread_ = false;
};

class PhotoThumbnailViewTest : public ::testing::Test {
protected:
    PhotoThumbnailViewTest()
        : store([this](const QUrl& url) { return loader.load(url); })
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        warnings.watch(engine);
    }
    // Runs before the destructor, so warnings are read while the last window is still there.
    void TearDown() override { EXPECT_TRUE(warnings.isEmpty()) << warnings.text(); }
    ~PhotoThumbnailViewTest() override
    {
        // Every gate is open by now; the decodes still running must end before the loader goes.
        window.reset();
        corvane::backgroundPool().waitForDone();
    }

    // A white window with one thumbnail view of 100 × 100, loading from `viewStore`.
    PhotoThumbnailView* show(const QUrl& url, PhotoThumbnailStore* viewStore = nullptr)
    {
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Corvane.Tools.Photos
            Window {
                width: 100; height: 100; color: "white"
                property alias thumbnail: thumbnail
                PhotoThumbnailView { id: thumbnail; anchors.fill: parent }
            }
        )",
                          QUrl());
        // The new window is made first and the old one deleted after it, so a view pointer from an
        // earlier show() is dead once this returns.
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        EXPECT_NE(window, nullptr) << component.errorString().toStdString();
        auto* view = window->property("thumbnail").value<PhotoThumbnailView*>();
        // The store goes in before the URL, so a load started by the URL can only go to the store
        // the test asked for.
        view->setStore(viewStore ? viewStore : &store);
        view->setUrl(url);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return view;
    }

    // Lets every decode finish and its answer reach the GUI thread.
    static void settle()
    {
        // Blocks the GUI thread until the pool is idle, so every gate in use must be open by now,
        // or this never returns. Answers wait as events meanwhile, which is why the events are
        // processed second.
        corvane::backgroundPool().waitForDone();
        QCoreApplication::processEvents();
    }

    static QUrl fileUrl(const char* path) { return QUrl::fromLocalFile(QString::fromUtf8(path)); }

    // The loader stands before the store because the store's function calls into it: members go in
    // reverse order, so the store is destroyed first.
    ScriptedThumbnailLoader loader;
    PhotoThumbnailStore store;
    QQmlEngine engine;
    test::QmlWarningCapture warnings;
    std::unique_ptr<QQuickWindow> window;
};

TEST_F(PhotoThumbnailViewTest, ANewUrlWhileLoadingEndsWithTheNewPictureAndTheOldLoadCachesNothing)
{
    const QUrl first = fileUrl("/photos/30x30.jpg");
    const QUrl second = fileUrl("/photos/20x40.jpg");
    // Only the first URL is held, so the second load overtakes it and the old answer, if there is
    // one, comes last.
    const std::shared_ptr<test::Gate> held = loader.hold(first.toString());
    PhotoThumbnailView* view = show(first);
    EXPECT_TRUE(view->isLoading());
    EXPECT_FALSE(view->hasImage());

    view->setUrl(second);
    ASSERT_TRUE(waitUntil([&] { return view->hasImage(); }));
    EXPECT_EQ(view->imageSize(), QSize(20, 40));
    // The old load now runs to its end. Settling before the checks gives a late 30 × 30 picture
    // every chance to replace the 20 × 40 one or to enter the cache.
    held->open();
    settle();
    EXPECT_EQ(view->imageSize(), QSize(20, 40));
    EXPECT_FALSE(view->isLoading());
    EXPECT_FALSE(store.cache().contains(FileThumbnailStore::key(first)));
    EXPECT_TRUE(store.cache().contains(FileThumbnailStore::key(second)));
    EXPECT_FALSE(loader.decodedOnGuiThread());
}

TEST_F(PhotoThumbnailViewTest, AViewThatGoesWhileLoadingCachesNothing)
{
    const QUrl url = fileUrl("/photos/30x30.jpg");
    const std::shared_ptr<test::Gate> held = loader.hold(url.toString());
    show(url);
    // The view goes while its load still stands at the gate, so the decode ends with nobody left
    // to show it to.
    window.reset();
    held->open();
    settle();
    EXPECT_EQ(store.cache().count(), 0);
}

TEST_F(PhotoThumbnailViewTest, ACachedPictureShowsAtOnceUnderEveryFormOfItsUrl)
{
    PhotoThumbnailView* view = show(fileUrl("/photos/30x30.jpg"));
    ASSERT_TRUE(waitUntil([&] { return view->hasImage(); }));

    // The path comes down to /photos/30x30.jpg once "." and "x/.." are resolved. The checks follow
    // without waitUntil, as a cached picture needs no decode; one load and one cache entry show
    // that both forms share a key.
    view = show(QUrl(QStringLiteral("file:///photos/./x/../30x30.jpg")));
    EXPECT_TRUE(view->hasImage()) << "shown without waiting";
    EXPECT_FALSE(view->isLoading());
    EXPECT_EQ(loader.callsFor(fileUrl("/photos/30x30.jpg").toString()), 1);
    EXPECT_EQ(store.cache().count(), 1);
}

// A null image ends the loading but is not cached as an answer, so showing the same URL again
// makes a second call to the loader.
TEST_F(PhotoThumbnailViewTest, WithoutAPictureTheGreyStaysAndTheNextShowingAsksAgain)
{
    const QUrl url = fileUrl("/photos/none.jpg");
    PhotoThumbnailView* view = show(url);
    ASSERT_TRUE(waitUntil([&] { return !view->isLoading(); }));
    EXPECT_FALSE(view->hasImage());
    EXPECT_EQ(store.cache().count(), 0);

    // The grey of the system at 16 % over the white window.
    const QImage drawn = window->grabWindow();
    // White at 84 % gives 255 × 0.84 ≈ 214, and a grey of about 142 at 16 % adds some 23, which
    // makes 237. The margin of 3 allows for rounding by the renderer.
    const QColor placeholder = drawn.pixelColor(50, 50);
    EXPECT_NEAR(placeholder.red(), 237, 3);
    EXPECT_NEAR(placeholder.blue(), 238, 3);

    view = show(url);
    ASSERT_TRUE(waitUntil([&] { return !view->isLoading(); }));
    EXPECT_EQ(loader.callsFor(url.toString()), 2);
}

// A 300 × 100 picture covering a 100 × 100 frame keeps its scale and loses 100 pixels on each
// side, so only the green third is left. Fitted whole instead, it would show red at x = 3 and blue
// at x = 96.
TEST_F(PhotoThumbnailViewTest, ThePictureFillsTheFrameCentred)
{
    TemporaryDirectory folder;
    QImage thirds(300, 100, QImage::Format_RGB32);
    {
        QPainter painter(&thirds);
        painter.fillRect(0, 0, 100, 100, Qt::red);
        painter.fillRect(100, 0, 100, 100, Qt::green);
        painter.fillRect(200, 0, 100, 100, Qt::blue);
    }
    // PNG keeps the colours exactly, so the drawn pixels can be compared without a margin.
    const QString path = test::writeImageFile(folder.filePath("thirds.png"), thirds, "png");
    PhotoThumbnailStore fromFiles([](const QUrl& url) { return loadThumbnailImage(url, UnavailablePhotoLibrary()); });
    PhotoThumbnailView* view = show(QUrl::fromLocalFile(path), &fromFiles);
    ASSERT_TRUE(waitUntil([&] { return view->hasImage(); }));
    const QImage drawn = window->grabWindow();
    for (int x : {3, 50, 96})
        EXPECT_EQ(drawn.pixelColor(x, 50), QColor(Qt::green)) << x;
}

// Round corners are cut from the picture itself, so they show under every renderer, the
// software one included, and the grey of a picture not there takes the same shape.
TEST_F(PhotoThumbnailViewTest, RoundCornersCutThePictureAndThePlaceholderAlike)
{
    const struct {
        const char* url;
        QColor inside;
    } cases[] = {
        {"/photos/200x200.jpg", QColor(Qt::darkGreen)},
        {"/photos/none.jpg", QColor(237, 237, 238)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        PhotoThumbnailView* view = show(fileUrl(c.url));
        // The radius is set after the view is already on screen, so this also covers a change of
        // shape on a live view.
        view->setCornerRadius(20);
        ASSERT_TRUE(waitUntil([&] { return !view->isLoading(); }));
        settle();
        const QImage drawn = window->grabWindow();
        for (const QPoint corner : {QPoint(1, 1), QPoint(98, 1), QPoint(1, 98), QPoint(98, 98)})
            EXPECT_EQ(drawn.pixelColor(corner), QColor(Qt::white)) << corner.x() << "," << corner.y();
        // With radius 20 the arc's centre is at (20, 20). The middle of pixel (10, 10) is about 13
        // away from it, inside the arc, while that of pixel (1, 1) is about 26 away and must be
        // white.
        for (const QPoint inside : {QPoint(50, 50), QPoint(50, 1), QPoint(1, 50), QPoint(10, 10)}) {
            const QColor shown = drawn.pixelColor(inside);
            EXPECT_NEAR(shown.red(), c.inside.red(), 3) << inside.x() << "," << inside.y();
            EXPECT_NEAR(shown.green(), c.inside.green(), 3) << inside.x() << "," << inside.y();
        }
    }
}

TEST_F(PhotoThumbnailViewTest, PastTheCountLimitEntriesLeaveAndLoadAgainWhenShown)
{
    // The first in before the rest, so it is the least recently used.
    int answered = 0;
    // The number is in the folder name, so each URL is its own cache entry while the file name
    // still gives a tiny 2 × 2 picture.
    const auto request = [&](int number) {
        store.thumbnail(fileUrl(QStringLiteral("/photos/%1/2x2.jpg").arg(number).toUtf8().constData()),
                        [&](const QImage&) { ++answered; });
    };
    request(0);
    // Number 0 is waited for alone because the later decodes may end in any order. With 1201
    // pictures and room for 1200, exactly this one must leave.
    ASSERT_TRUE(waitUntil([&] { return answered == 1; }));
    for (int number = 1; number <= 1200; ++number)
        request(number);
    ASSERT_TRUE(waitUntil([&] { return answered == 1201; }));
    EXPECT_EQ(store.cache().count(), 1200);
    const QUrl first = fileUrl("/photos/0/2x2.jpg");
    // Looking into the cache starts no load: the loader's final count of 2 is the first request
    // plus the showing below.
    EXPECT_TRUE(store.cachedThumbnail(first).isNull());

    PhotoThumbnailView* view = show(first);
    ASSERT_TRUE(waitUntil([&] { return view->hasImage(); }));
    EXPECT_EQ(loader.callsFor(first.toString()), 2);
}

TEST_F(PhotoThumbnailViewTest, OnThisHostALibraryPhotoShowsThePlaceholder)
{
    TemporaryDirectory folder;
    // This test goes through the shared store and its real loading, not the scripted loader.
    PhotoThumbnailView* view =
        show(QUrl(QStringLiteral("photos-asset://library/9F3C/L0/001")), &PhotoThumbnailStore::shared());
    ASSERT_TRUE(waitUntil([&] { return !view->isLoading(); }));
    EXPECT_FALSE(view->hasImage());

    const QString tall = test::writeImageFile(folder.filePath("tall.jpg"), test::colorQuadrants(500, 1500), "jpeg");
    view = show(QUrl::fromLocalFile(tall), &PhotoThumbnailStore::shared());
    ASSERT_TRUE(waitUntil([&] { return view->hasImage(); }));
    // The shorter side comes down to 120, a factor of 120 / 500 = 0.24, and 1500 × 0.24 = 360
    // keeps the proportions.
    EXPECT_EQ(view->imageSize(), QSize(120, 360));
}

} // namespace
} // namespace corvane
