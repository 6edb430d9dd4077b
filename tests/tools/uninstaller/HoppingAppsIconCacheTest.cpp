/*
 * Checks a cache that turns bundle URLs into square icons, serves the first four of a list, keeps
 * at most 64 and can be filled ahead on another thread. RecordingDesktop stands in as the icon
 * source and notes each path and thread it is asked on, so a test can tell a rendered icon from a
 * cached one by calling forget between two steps. The last test goes through the real loader with
 * bundles in a home of its own.
 */
#include "tools/uninstaller/HoppingAppsIconCache.h"

#include "support/HomeFixture.h"
#include "ui/ApplicationIcon.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QMutex>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::AppBundleDescription;
using test::HomeFixture;

// fromLocalFile takes the name as plain text, so the percent sign in "50% Off" is not read as the
// start of an escape.
QUrl bundle(const QString& name)
{
    return QUrl::fromLocalFile(QStringLiteral("/Applications/") + name + QStringLiteral(".app"));
}

QList<QUrl> bundles(int count)
{
    QList<QUrl> made;
    for (int i = 0; i < count; ++i)
        made.append(bundle(QStringLiteral("App %1").arg(i)));
    return made;
}

QStringList paths(const QList<QUrl>& urls)
{
    QStringList made;
    for (const QUrl& url : urls)
        made.append(url.toLocalFile());
    return made;
}

// One flat colour throughout, so a single sampled pixel is enough to recognise the picture after
// scaling.
QImage plate(QColor colour, QSize size = QSize(64, 64))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A desktop that has a red icon for every file and remembers what it was asked, and on
// which thread.
class RecordingDesktop {
public:
    // The returned function points back at this object, so a desktop must be declared before the
    // cache that uses it.
    HoppingAppsIconCache::IconSource source()
    {
        return [this](const QString& path) {
            QMutexLocker lock(&mutex_);
            asked_.append(path);
            threads_.append(QThread::currentThread());
            return plate(Qt::red);
        };
    }
    QStringList asked() const
    {
        QMutexLocker lock(&mutex_);
        return asked_;
    }
    QList<QThread*> threads() const
    {
        QMutexLocker lock(&mutex_);
        return threads_;
    }
    void forget()
    {
        QMutexLocker lock(&mutex_);
        asked_.clear();
        threads_.clear();
    }

private:
    // Guards both lists, since a preload calls the source from another thread; mutable so that the
    // const readers can lock it.
    mutable QMutex mutex_;
    QStringList asked_;
    QList<QThread*> threads_;
};

TEST(HoppingAppsIconCache, IconsAreTheFirstFourInOrderEachRenderedOnce)
{
    struct Case {
        const char* name;
        QList<QUrl> asked;
        QStringList rendered;
    };
    const QList<QUrl> six = bundles(6);
    const Case cases[] = {
        {"none", {}, {}},
        {"one", bundles(1), paths(bundles(1))},
        {"six", six, paths(six.mid(0, 4))},
        {"a path twice", {six[0], six[1], six[0]}, paths({six[0], six[1]})},
        {"a name with a space and a percent",
         {bundle(QStringLiteral("50% Off"))},
         {QStringLiteral("/Applications/50% Off.app")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDesktop desktop;
        HoppingAppsIconCache cache(desktop.source());
        const QList<QImage> icons = cache.icons(c.asked);
        // Repeats count towards the four and get an icon each: the list with a path twice gives
        // three icons from two renderings.
        ASSERT_EQ(icons.size(), std::min<qsizetype>(c.asked.size(), 4));
        EXPECT_EQ(desktop.asked(), c.rendered);
        // Asked again, everything comes from the cache: the stored images themselves.
        desktop.forget();
        const QList<QImage> again = cache.icons(c.asked);
        EXPECT_TRUE(desktop.asked().isEmpty());
        // Two images drawn separately have different cache keys even when their pixels agree, so
        // equal keys prove that nothing was drawn again.
        for (qsizetype i = 0; i < again.size(); ++i)
            EXPECT_EQ(again[i].cacheKey(), icons[i].cacheKey());
    }
}

TEST(HoppingAppsIconCache, RenderedIconsAre128PointsBackedBy256Pixels)
{
    struct Case {
        const char* name;
        QImage picture;
        QColor centre;
    };
    const Case cases[] = {
        {"a square icon", plate(Qt::red), Qt::red},
        // Drawn over the whole square, as the desktop's icons are.
        {"a wide picture", plate(Qt::blue, QSize(100, 20)), Qt::blue},
        // The generic application tile; its middle is the tile's own colour.
        {"no icon", QImage(), QColor(0xEC, 0xEC, 0xE8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HoppingAppsIconCache cache([&](const QString&) { return c.picture; });
        const QImage icon = cache.renderIcon(QStringLiteral("/Applications/Any.app"));
        EXPECT_EQ(icon.size(), QSize(256, 256));
        EXPECT_DOUBLE_EQ(icon.devicePixelRatio(), 2);
        EXPECT_EQ(icon.deviceIndependentSize(), QSizeF(128, 128));
        // Pixel coordinates ignore the device pixel ratio: 128 is the middle of 256 pixels, and 2
        // in the next check is one point from the left edge.
        EXPECT_EQ(icon.pixelColor(128, 128).rgba(), c.centre.rgba());
        EXPECT_EQ(icon.pixelColor(2, 128).rgba(), c.centre.rgba());
    }

    // The tile: transparent beyond its round corners, and the app symbol's outline 42.5
    // points in from the left at mid height.
    const QImage tile = renderApplicationIcon(QImage());
    EXPECT_EQ(qAlpha(tile.pixel(0, 0)), 0);
    // 42.5 points at two pixels per point is column 85.
    EXPECT_EQ(tile.pixelColor(85, 128).rgb(), QColor(0x4A, 0x4A, 0x50).rgb());
}

TEST(HoppingAppsIconCache, KeepsAtMost64AndMakesADroppedIconAgain)
{
    RecordingDesktop desktop;
    HoppingAppsIconCache cache(desktop.source());
    // One more than the limit, so exactly one icon has to go.
    const QList<QUrl> many = bundles(65);
    // One URL per call, because a single call with the whole list would stop after four.
    for (const QUrl& url : many)
        cache.icons({url});
    EXPECT_EQ(desktop.asked().size(), 65);
    EXPECT_LE(cache.count(), 64);

    // The one used longest ago was let go; the last one used is still there.
    desktop.forget();
    const QImage again = cache.icons({many.first()}).value(0);
    EXPECT_EQ(desktop.asked(), QStringList{many.first().toLocalFile()});
    EXPECT_FALSE(again.isNull());
    // Making the first icon again may push out another, but that is the next oldest, "App 1", and
    // not "App 64", so the count stays at one.
    cache.icons({many.last()});
    EXPECT_EQ(desktop.asked().size(), 1);
}

TEST(HoppingAppsIconCache, PreloadRendersOnlyTheMissingAmongTheFirstFourOffTheGuiThread)
{
    RecordingDesktop desktop;
    HoppingAppsIconCache cache(desktop.source());
    const QList<QUrl> six = bundles(6);
    // With the second icon already present, the preload has three of the first four left to make:
    // 0, 2 and 3.
    cache.icons({six[1]});
    desktop.forget();

    QFuture<void> preload = cache.preloadIcons(six);
    // This blocks without running the event loop, so the preload must be able to finish without
    // help from the test's thread.
    preload.waitForFinished();
    EXPECT_EQ(desktop.asked(), paths({six[0], six[2], six[3]}));
    for (QThread* thread : desktop.threads())
        EXPECT_NE(thread, QThread::currentThread());
    EXPECT_EQ(cache.count(), 4);

    // Afterwards the views find every icon in the cache.
    desktop.forget();
    EXPECT_EQ(cache.icons(six).size(), 4);
    EXPECT_TRUE(desktop.asked().isEmpty());

    // With nothing missing the preload is over before it returns.
    QFuture<void> nothing = cache.preloadIcons(six);
    EXPECT_TRUE(nothing.isFinished());
    EXPECT_TRUE(cache.preloadIcons({}).isFinished());
    EXPECT_TRUE(desktop.asked().isEmpty());
}

TEST(HoppingAppsIconCache, EveryBundleGetsAnImageFromTheLandedLoader)
{
    HomeFixture home;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Encoded in memory as a real PNG, so the loader has to find the file named in the bundle's
    // information and decode it.
    ASSERT_TRUE(plate(QColor(0x12, 0x80, 0x40), QSize(512, 512)).save(&buffer, "PNG"));
    const QString withIcon =
        home.addApplication({.name = QStringLiteral("Painted"),
                             .bundleIdentifier = QStringLiteral("com.example.painted"),
                             .extraInfo = {{QStringLiteral("CFBundleIconFile"), QStringLiteral("Painted.png")}}});
    home.addFile(withIcon + QStringLiteral("/Contents/Resources/Painted.png"), png);
    const QString plain =
        home.addApplication({.name = QStringLiteral("Plain"), .bundleIdentifier = QStringLiteral("com.example.plain")});

    HoppingAppsIconCache cache(loadApplicationIcon);
    // The third bundle is never created; a missing application must still get an image, so the
    // list keeps one icon per URL.
    const QList<QImage> icons = cache.icons({QUrl::fromLocalFile(withIcon), QUrl::fromLocalFile(plain),
                                             QUrl::fromLocalFile(home.path(QStringLiteral("Gone.app")))});
    ASSERT_EQ(icons.size(), 3);
    EXPECT_EQ(icons[0].pixelColor(128, 128).rgb(), QColor(0x12, 0x80, 0x40).rgb());
    // The bundle without an icon and the missing one both end up with the generic tile.
    for (const QImage& tile : icons.mid(1)) {
        EXPECT_EQ(tile.size(), QSize(256, 256));
        EXPECT_EQ(tile.pixelColor(128, 128).rgb(), QColor(0xEC, 0xEC, 0xE8).rgb());
    }
}

} // namespace
} // namespace corvane
