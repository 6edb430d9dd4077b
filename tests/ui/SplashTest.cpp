/*
 * Checks the splash in three layers. The scene tests ask functions of time for a frame or pose and
 * compare it with numbers worked out by hand. The grain tests pin the first pixels of the
 * generated noise, then its average and darkest value. The view tests load SplashPage.qml and read
 * what the page publishes on its splashFrame object. There the scene moves when the test advances
 * the manual clock, while the end of the wait comes from a separate timer whose signal the fixture
 * sends itself, so a test can reach either one first.
 */
#include "ManualAnimationClock.h"
#include "QmlPageTest.h"
#include "ui/FilmGrain.h"
#include "ui/SplashScene.h"
#include "ui/quick/FilmGrainImages.h"

#include <QAccessible>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

using namespace corvane;

namespace {

// Wide enough for expectations rounded to three or four decimals, such as 0.7047 or -13.333, and
// narrow enough to tell neighbouring poses apart.
constexpr double kSplashTolerance = 1e-3;

TEST(SplashSceneTest, EaseFollowsItsCurve)
{
    // The ends are exact, and the inner points show that the curve is neither linear nor
    // symmetric: a quarter of the way gives only 0.0958, while halfway already gives 0.7047.
    const struct {
        double x;
        double eased;
    } cases[] = {{0, 0}, {0.25, 0.0958}, {0.5, 0.7047}, {0.75, 0.9562}, {1, 1}};
    for (const auto& c : cases)
        EXPECT_NEAR(splashEase(c.x), c.eased, kSplashTolerance) << c.x;
}

TEST(SplashSceneTest, EachMomentOfTheSceneInAThousandBySevenHundredWindow)
{
    // The rows below are filled by position, so a field added or moved here changes the meaning of
    // the numbers in each row.
    struct Case {
        double time;
        double tileScale, tileShadow, cover, folderScale, folderDrop;
        SplashStarPose star;
        double wordmark, tagline;
    };
    // The tile grows until it is 1.5 times the longer side of the window, measured against a size
    // of 82: 1000 * 1.5 / 82 is about 18.29. The 400 by 820 window further down gives 820 * 1.5 /
    // 82 = 15.
    const double zoomed = 1500.0 / 82;
    // The rows sit before, inside and after the moves. The zoom runs from 0.5 to 1.8 seconds, so
    // at 1.25 its progress is 0.75 / 1.3, about 0.577, and the tile, its shadow and the folder
    // share that one eased value. The star starts at 1.8 and takes 0.6 seconds, so at 2.2 it is
    // two thirds through, one sixth into its settling leg: scale about 1.292, angle about 6.67.
    const Case cases[] = {
        {0, 1, 0.35, 0, 0.44, 37, {0, -40}, 0, 0},
        {0.4, 1, 0.35, 0, 0.44, 37, {0, -40}, 0, 0},
        {1.25,
         1 + splashEase(0.75 / 1.3) * (zoomed - 1),
         0.35 * (1 - splashEase(0.75 / 1.3)),
         0.5,
         0.44 + 0.56 * splashEase(0.75 / 1.3),
         37 * (1 - splashEase(0.75 / 1.3)),
         {0, -40},
         0,
         0},
        {1.8, zoomed, 0, 1, 1, 0, {0, -40}, 0, 0},
        {2.2, zoomed, 0, 1, 1, 0, {1.35 - 0.35 * (0.4 / 0.6 - 0.6) / 0.4, 8 - 8 * (0.4 / 0.6 - 0.6) / 0.4}, 0.5, 0},
        {2.5, zoomed, 0, 1, 1, 0, {1, 0}, 1, 0.5},
        {3.6, zoomed, 0, 1, 1, 0, {1, 0}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        const SplashFrame frame = SplashScene{c.time}.frame(QSizeF(1000, 700));
        EXPECT_NEAR(frame.tileScale, c.tileScale, kSplashTolerance);
        EXPECT_NEAR(frame.tileShadowOpacity, c.tileShadow, kSplashTolerance);
        EXPECT_NEAR(frame.cover, c.cover, kSplashTolerance);
        EXPECT_NEAR(frame.folderScale, c.folderScale, kSplashTolerance);
        EXPECT_NEAR(frame.folderDrop, c.folderDrop, kSplashTolerance);
        EXPECT_NEAR(frame.star.scale, c.star.scale, kSplashTolerance);
        EXPECT_NEAR(frame.star.angle, c.star.angle, kSplashTolerance);
        EXPECT_NEAR(frame.wordmark, c.wordmark, kSplashTolerance);
        EXPECT_NEAR(frame.tagline, c.tagline, kSplashTolerance);
    }
    // The rises are eased while the opacities stay linear.
    const SplashFrame halfway = SplashScene{2.2}.frame(QSizeF(1000, 700));
    // At 2.2 the wordmark's opacity is 0.5, but its rise has already used 0.7047 of its 10 units,
    // leaving about 2.95. The tagline has not begun, so it still has its full 10 to go.
    EXPECT_NEAR(halfway.wordmarkRise, 10 * (1 - 0.7047), kSplashTolerance);
    EXPECT_NEAR(halfway.taglineRise, 10, kSplashTolerance);
    // A tall window zooms by its height.
    EXPECT_NEAR(SplashScene{3}.frame(QSizeF(400, 820)).tileScale, 1230.0 / 82, kSplashTolerance);
}

TEST(SplashSceneTest, TheStarGrowsPastItsSizeThenSettles)
{
    // The first leg fills 0.6 of the star's 0.6 seconds and ends at 2.16 with scale 1.35 and angle
    // 8; the rest settles to 1 and 0. At 2.0 the star is 0.2 / 0.36 of the way up, so its scale is
    // 1.35 * 0.5556 = 0.75 and its angle -40 + 48 * 0.5556 = -13.333. Both legs are linear.
    const struct {
        double time;
        SplashStarPose pose;
    } cases[] = {
        {1.0, {0, -40}}, {1.8, {0, -40}}, {2.0, {0.75, -13.333}}, {2.16, {1.35, 8}}, {2.28, {1.175, 4}},
        {2.4, {1, 0}},   {9, {1, 0}},
    };
    for (const auto& c : cases) {
        const SplashStarPose pose = SplashScene::starAt(c.time);
        EXPECT_NEAR(pose.scale, c.pose.scale, kSplashTolerance) << c.time;
        EXPECT_NEAR(pose.angle, c.pose.angle, kSplashTolerance) << c.time;
    }
}

TEST(SplashSceneTest, SceneTimeNeverRunsBackAndReducedMotionShowsTheEnd)
{
    // A missing or negative elapsed time counts as the start. Reduced motion ignores the elapsed
    // time and answers 3.6, the last moment of the scene, even when no time is known.
    EXPECT_EQ(SplashScene::timeAt(false, std::nullopt), 0);
    EXPECT_EQ(SplashScene::timeAt(false, -0.4), 0);
    EXPECT_EQ(SplashScene::timeAt(false, 1.5), 1.5);
    EXPECT_EQ(SplashScene::timeAt(true, std::nullopt), 3.6);
    EXPECT_EQ(SplashScene::timeAt(true, 0.2), 3.6);
}

TEST(FilmGrainTest, TheGeneratorStartsFromItsOwnIncrement)
{
    // SplitMix64 adds its increment before mixing. With the state starting at the increment
    // instead of zero, the first draw is the one a zero seed would give second. The grain pixels
    // depend on this sequence.
    SplitMix64 generator;
    EXPECT_EQ(generator.next(), 0x6E789E6AA1B965F4ULL);
    EXPECT_EQ(generator.next(), 0x06C45D188009454FULL);
}

TEST(FilmGrainTest, BothImagesAreGreyNoiseOfTheSameDraws)
{
    // The two rows rank the same four draws in opposite order: 153, 141, 131 and 128 in the
    // overlay stand where the specks have 244, 249, 253 and 254.
    const struct {
        FilmGrainKind kind;
        uchar firstPixels[4];
    } cases[] = {
        {FilmGrainKind::overlay, {153, 131, 141, 128}},
        {FilmGrainKind::specks, {244, 253, 249, 254}},
    };
    for (const auto& c : cases) {
        const QImage image = filmGrainImage(c.kind);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(256, 256));
        EXPECT_EQ(image.format(), QImage::Format_Grayscale8);
        EXPECT_EQ(image.bytesPerLine(), 256);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(image.constScanLine(0)[x], c.firstPixels[x]) << x;
    }

    // 65536 is 256 * 256, the number of pixels. An average near 128 keeps the overlay around
    // middle grey.
    double sum = 0;
    const QImage overlay = filmGrainImage(FilmGrainKind::overlay);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            sum += overlay.constScanLine(y)[x];
    EXPECT_NEAR(sum / 65536, 128, 2);

    const QImage specks = filmGrainImage(FilmGrainKind::specks);
    // Starts at the brightest value so that a pixel can only lower it. A result still at 255 would
    // mean a plain white image without specks.
    uchar darkest = 255;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            darkest = std::min(darkest, specks.constScanLine(y)[x]);
    EXPECT_GE(darkest, 200);
    EXPECT_LT(darkest, 255);
}

TEST(FilmGrainTest, EachImageIsMadeOnceAndServedFromThere)
{
    for (const FilmGrainKind kind : {FilmGrainKind::overlay, FilmGrainKind::specks}) {
        // Copies of a QImage share pixels and cache key until one is written to, so equal keys and
        // equal addresses show that the second call did not build the image again.
        const QImage first = filmGrainImage(kind);
        EXPECT_EQ(filmGrainImage(kind).cacheKey(), first.cacheKey());
        EXPECT_EQ(filmGrainImage(kind).constBits(), first.constBits());
    }
    EXPECT_NE(filmGrainImage(FilmGrainKind::overlay).cacheKey(), filmGrainImage(FilmGrainKind::specks).cacheKey());

    FilmGrainImageProvider provider;
    QSize size;
    // The requested 10 by 10 is ignored: the provider hands out the cached image and reports its
    // real size.
    EXPECT_EQ(provider.requestImage(QStringLiteral("specks"), &size, QSize(10, 10)).cacheKey(),
              filmGrainImage(FilmGrainKind::specks).cacheKey());
    EXPECT_EQ(size, QSize(256, 256));
    // An unknown id gives a null image, and the kind names are case sensitive.
    EXPECT_TRUE(provider.requestImage(QStringLiteral("sparkles"), &size, {}).isNull());
    EXPECT_FALSE(filmGrainKindFromString(u"Overlay").has_value());
}

// Plays the page on a manual clock. The clock goes in before a test loads the page, so the scene
// takes its time from it from the first frame.
class SplashViewTest : public test::QmlPageTest {
protected:
    void SetUp() override { clock.install(); }
    void TearDown() override
    {
        // The base class tears down first, while the manual clock is still installed.
        QmlPageTest::TearDown();
        clock.uninstall();
    }

    // A fatal assertion in a helper returns only from that helper, so tests check HasFatalFailure
    // after this call before touching the page.
    void load(bool reduceMotion = false) { loadPage(QStringLiteral("SplashPage.qml"), {}, reduceMotion); }

    QObject* frame() const { return window->findChild<QObject*>(QStringLiteral("splashFrame")); }
    // A misspelt property name reads as 0 rather than failing, so an expected 0 proves little
    // without another value beside it.
    qreal value(const char* name) const { return frame()->property(name).toReal(); }
    QObject* endTimer() const { return window->findChild<QObject*>(QStringLiteral("splashEnd")); }
    int finishes() const { return window->property("finishes").toInt(); }
    // The wait on the clock running out, as the timer would.
    void endOfWait() const { QMetaObject::invokeMethod(endTimer(), "triggered"); }

    test::ManualAnimationClock clock;
};

TEST_F(SplashViewTest, LoadsWithoutWarningsInEveryLook)
{
    loadInEveryLook(QStringLiteral("SplashPage.qml"), {{{}, QStringLiteral("playing")}},
                    QStringLiteral("corvane-splash"), [this] { clock.advance(2.5); });
}

TEST_F(SplashViewTest, PlaysTheSceneOnTheWindowClockUnderBothGrains)
{
    load();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(frame(), nullptr);
    EXPECT_EQ(value("time"), 0);
    EXPECT_NEAR(value("tileScale"), 1, kSplashTolerance);

    clock.advance(2.5);
    // Within a few frames: the scene starts with the first frame drawn after the page shows.
    EXPECT_NEAR(value("time"), 2.5, 0.05);
    EXPECT_NEAR(value("tileScale"), 1500.0 / 82, kSplashTolerance);
    // The tagline is still fading in at 2.5, so a start a frame late shows in it and needs a wider
    // margin. The zoom ended at 1.8 and the star at 2.4, so they are steady by now.
    EXPECT_NEAR(value("tagline"), 0.5, 0.1);
    EXPECT_EQ(value("starScale"), 1);
    for (const char* grain : {"splashOverlayGrain", "splashSpecksGrain"})
        EXPECT_TRUE(item(grain)->property("drawn").toBool()) << grain;

    // The window colour fills the window, under grain that neither hides nor tints it.
    const QImage picture = window->grabWindow();
    picture.save(QDir::temp().filePath(QStringLiteral("corvane-splash-2.5s.png")));
    const QColor corner = picture.pixelColor(20, 20);
    EXPECT_GT(corner.lightness(), 200);
    EXPECT_EQ(finishes(), 0);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SplashViewTest, ReduceMotionSwitchedOnMidSceneShowsTheLastFrameAtOnce)
{
    load();
    ASSERT_FALSE(HasFatalFailure());
    clock.advance(1.0);
    EXPECT_LT(value("cover"), 1);

    motion.setReduceMotion(true);
    EXPECT_EQ(value("time"), 3.6);
    EXPECT_EQ(value("cover"), 1);
    EXPECT_NEAR(value("folderScale"), 1, kSplashTolerance);
    EXPECT_EQ(value("starScale"), 1);
    EXPECT_EQ(value("starAngle"), 0);
    EXPECT_EQ(value("wordmark"), 1);
    EXPECT_EQ(value("tagline"), 1);
    clock.advance(0.5);
    EXPECT_EQ(value("time"), 3.6);
    // The wait was decided when the scene started.
    EXPECT_EQ(endTimer()->property("interval").toInt(), 3600);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SplashViewTest, WithMotionReducedFromTheStartTheLastFrameHoldsAndTheWaitIsShort)
{
    load(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(value("time"), 3.6);
    EXPECT_NEAR(value("tileScale"), 1500.0 / 82, kSplashTolerance);
    // The wait is 1200 milliseconds here, against 3600 when the scene starts with motion.
    EXPECT_EQ(endTimer()->property("interval").toInt(), 1200);
    EXPECT_TRUE(endTimer()->property("running").toBool());
    endOfWait();
    EXPECT_EQ(finishes(), 1);
}

TEST_F(SplashViewTest, FinishesOnceWhicheverComesFirst)
{
    for (const bool clickFirst : {true, false}) {
        SCOPED_TRACE(clickFirst ? "click first" : "wait first");
        // Loading again in each round gives a fresh page whose count of finishes starts from zero.
        load();
        ASSERT_FALSE(HasFatalFailure());
        clock.advance(0.2);
        QQuickItem* splash = item("splashView");
        ASSERT_NE(splash, nullptr);
        const QPoint middle = splash->mapToScene(QPointF(splash->width() / 2, splash->height() / 2)).toPoint();
        if (clickFirst) {
            QTest::mouseClick(window, Qt::LeftButton, {}, middle);
            EXPECT_EQ(finishes(), 1);
            endOfWait();
        } else {
            endOfWait();
            EXPECT_EQ(finishes(), 1);
            QTest::mouseClick(window, Qt::LeftButton, {}, middle);
        }
        // A third ending, after both the click and the wait have happened, must not raise the
        // count either.
        QTest::mouseClick(window, Qt::LeftButton, {}, middle);
        EXPECT_EQ(finishes(), 1);
    }
}

TEST_F(SplashViewTest, ASplashTakenAwayBeforeItEndsSaysNothing)
{
    load();
    ASSERT_FALSE(HasFatalFailure());
    clock.advance(1.0);
    window->setProperty("showing", false);
    QCoreApplication::processEvents();
    EXPECT_EQ(item("splashView"), nullptr);
    // Brings the clock to 4.0 seconds, past the scene's 3.6, to show that nothing left behind
    // still reports a finish.
    clock.advance(3.0);
    EXPECT_EQ(finishes(), 0);
}

TEST_F(SplashViewTest, IsOneAccessibleElementNamedForTheProduct)
{
    load();
    ASSERT_FALSE(HasFatalFailure());
    QAccessible::setActive(true);
    QAccessibleInterface* splash = QAccessible::queryAccessibleInterface(item("splashView"));
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->text(QAccessible::Name), QStringLiteral("Corvane"));
    // No children means the wordmark and tagline are not offered as elements of their own beside
    // the named splash.
    EXPECT_EQ(splash->childCount(), 0);
    QAccessible::setActive(false);
}

} // namespace
