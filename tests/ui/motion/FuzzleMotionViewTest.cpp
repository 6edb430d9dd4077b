#include "support/QuickItemSearch.h"
#include "ui/Fuzzle.h"
// This folder's own copy of the manual clock (the shared one in tests/support differs, and one
// program may hold only one of the two).
#include "ui/ManualAnimationClock.h"
#include "ui/QmlPageTest.h"

#include <QQuickItem>
#include <QTransform>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace corvane {
namespace {

using Trick = FuzzleTrick;

constexpr const char* kFuzzleMotionPage = "motion/FuzzleMotionPage.qml";

constexpr const char* kPoseNames[] = {"wavePose",         "sneezePose", "jumpPose",     "stripePose", "shakePose",
                                      "doubleSneezePose", "gigglePose", "startledPose", "recoilPose"};
constexpr const char* kAnimatorNames[] = {"waveAnimator",   "sneezeAnimator",   "jumpAnimator",
                                          "stripeAnimator", "shakeAnimator",    "doubleSneezeAnimator",
                                          "giggleAnimator", "startledAnimator", "recoilAnimator"};

// A trick count object as QML sees it: stored value → count.
QVariantMap trickCounts(std::initializer_list<std::pair<Trick, int>> counts)
{
    QVariantMap map;
    for (const auto& [trick, count] : counts)
        map.insert(QString::number(int(trick)), count);
    return map;
}

class FuzzleMotionViewTest : public test::QmlPageTest {
protected:
    void SetUp() override { clock.install(); }
    void TearDown() override
    {
        QmlPageTest::TearDown();
        clock.uninstall();
    }

    void load(const QVariantMap& properties = {}, bool reduceMotion = false)
    {
        loadPage(QString::fromLatin1(kFuzzleMotionPage), properties, reduceMotion);
    }

    QObject* animator(Trick trick) const
    {
        return window->findChild<QObject*>(QString::fromLatin1(kAnimatorNames[int(trick)]));
    }
    bool playing(Trick trick) const { return animator(trick)->property("playing").toBool(); }

    // Where a point of an item lands in the mascot's frame, every transform included.
    QPointF inFrame(QQuickItem* from, QPointF point) const { return from->mapToItem(item("frame"), point); }
    QQuickItem* shapeOf(const char* layer) const
    {
        QQuickItem* found = item(layer);
        return found ? found->property("shape").value<QQuickItem*>() : nullptr;
    }
    QRectF shapeInFrame(const char* layer) const
    {
        QQuickItem* shape = shapeOf(layer);
        return QRectF(inFrame(shape, {0, 0}), inFrame(shape, {shape->width(), shape->height()}));
    }

    test::ManualAnimationClock clock;
};

TEST_F(FuzzleMotionViewTest, LoadsWithoutWarningsInEveryLook)
{
    const QList<PageCase> cases{
        {{}, QStringLiteral("rest")},
        {{{"bubblesOnRight", true}, {"tricks", trickCounts({{Trick::Wave, 2}})}}, QStringLiteral("counted")},
    };
    loadInEveryLook(QString::fromLatin1(kFuzzleMotionPage), cases, QStringLiteral("corvane-fuzzle-motion"),
                    [this] { clock.advance(0.5); });
}

TEST_F(FuzzleMotionViewTest, AtRestNothingIsTransformedAndEveryLayerIsInvisible)
{
    // Counts the mascot is first shown with play nothing.
    QVariantMap counts;
    for (const Trick trick : allFuzzleTricks())
        counts.insert(QString::number(int(trick)), 3);
    load({{"tricks", counts}});
    ASSERT_FALSE(HasFatalFailure());
    for (const Trick trick : allFuzzleTricks())
        EXPECT_FALSE(playing(trick)) << int(trick);
    clock.advance(2);

    QQuickItem* figure = item("figure");
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(inFrame(figure, {0, 0}), QPointF(0, 0));
    EXPECT_EQ(inFrame(figure, {20, 20}), QPointF(20, 20));
    for (const char* pose : kPoseNames) {
        ASSERT_NE(item(pose), nullptr) << pose;
        EXPECT_TRUE(item(pose)->itemTransform(item("frame"), nullptr).isIdentity()) << pose;
    }
    for (const char* layer : {"waveLayer", "jumpLayer", "stripeLayer", "giggleLayer", "startledLayer", "shakeLayer"}) {
        ASSERT_NE(shapeOf(layer), nullptr) << layer;
        EXPECT_EQ(shapeOf(layer)->opacity(), 0) << layer;
    }
    for (const char* cloud : {"sneezeLayer", "firstSneezeCloud", "secondSneezeCloud", "recoilLayer"}) {
        ASSERT_NE(item(cloud), nullptr) << cloud;
        EXPECT_EQ(item(cloud)->opacity(), 0) << cloud;
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(FuzzleMotionViewTest, CountsListedAtTheTricksStoredValuesPlayAsKeyedOnesDo)
{
    // The mascot's reactions publish a count at every trick's stored value, zeros included.
    const auto listed = [](std::initializer_list<std::pair<Trick, int>> counts) {
        QList<int> byStoredValue(qsizetype(allFuzzleTricks().size()), 0);
        for (const auto& [trick, count] : counts)
            byStoredValue[int(trick)] = count;
        return QVariant::fromValue(byStoredValue);
    };
    load({{"tricks", listed({{Trick::Sneeze, 2}})}});
    ASSERT_FALSE(HasFatalFailure());
    for (const Trick trick : allFuzzleTricks())
        EXPECT_FALSE(playing(trick)) << int(trick);
    clock.advance(1);

    window->setProperty("tricks", listed({{Trick::Sneeze, 2}, {Trick::Recoil, 1}}));
    for (const Trick trick : allFuzzleTricks())
        EXPECT_EQ(playing(trick), trick == Trick::Recoil) << int(trick);
    clock.advance(2);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(FuzzleMotionViewTest, EachChangedCountPlaysItsTrickOnceWhateverTheMotionSetting)
{
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "motion");
        load({}, reduced);
        ASSERT_FALSE(HasFatalFailure());
        clock.advance(1);

        // Two counts raised in one update, one in each modifier: both play, nothing else.
        window->setProperty("tricks", trickCounts({{Trick::Wave, 1}, {Trick::Shake, 1}}));
        for (const Trick trick : allFuzzleTricks())
            EXPECT_EQ(playing(trick), trick == Trick::Wave || trick == Trick::Shake) << int(trick);
        clock.advance(0.3);
        EXPECT_GT(shapeOf("waveLayer")->opacity(), 0);
        EXPECT_GT(shapeOf("shakeLayer")->opacity(), 0);
        EXPECT_FALSE(item("wavePose")->itemTransform(item("frame"), nullptr).isIdentity());
        clock.advance(1.5);
        EXPECT_FALSE(playing(Trick::Wave));
        EXPECT_FALSE(playing(Trick::Shake));
        EXPECT_TRUE(item("wavePose")->itemTransform(item("frame"), nullptr).isIdentity());

        // The same counts again play nothing; lowering them (an emptied dictionary) plays both.
        window->setProperty("tricks", trickCounts({{Trick::Wave, 1}, {Trick::Shake, 1}}));
        EXPECT_FALSE(playing(Trick::Wave));
        EXPECT_FALSE(playing(Trick::Shake));
        window->setProperty("tricks", QVariantMap());
        EXPECT_TRUE(playing(Trick::Wave));
        EXPECT_TRUE(playing(Trick::Shake));
        clock.advance(2);
        EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
    }
}

TEST_F(FuzzleMotionViewTest, BubblesTakeTheirSideTheMarkAndDropletsDoNot)
{
    for (const bool onRight : {true, false}) {
        SCOPED_TRACE(onRight ? "right" : "left");
        load({{"bubblesOnRight", onRight}});
        ASSERT_FALSE(HasFatalFailure());
        // Each trick alone, since the giggle and the startled wrap the wave; 0.5 s in, the bubbles
        // and the mark are at full size and opacity.
        const struct {
            Trick trick;
            const char* layer;
            double reach;
        } bubbles[] = {{Trick::Wave, "waveLayer", 30}, {Trick::Giggle, "giggleLayer", 40}};
        for (const auto& bubble : bubbles) {
            SCOPED_TRACE(bubble.layer);
            window->setProperty("tricks", trickCounts({{bubble.trick, 1}}));
            clock.advance(0.5);
            EXPECT_EQ(shapeOf(bubble.layer)->opacity(), 1);
            const QRectF shown = shapeInFrame(bubble.layer);
            if (onRight)
                EXPECT_EQ(shown.topRight(), QPointF(20 + bubble.reach, -18));
            else
                EXPECT_EQ(shown.topLeft(), QPointF(-bubble.reach, -18));
            EXPECT_GT(shown.width(), 12); // the text and its margins, never squeezed to the figure
            window->setProperty("tricks", QVariantMap());
            clock.advance(2);
        }
        // The mark stands 8 right of and 16 above the top centre, however the figure jumps.
        window->setProperty("tricks", trickCounts({{Trick::Startled, 1}}));
        clock.advance(0.5);
        EXPECT_EQ(shapeOf("startledLayer")->opacity(), 1);
        const QRectF mark = shapeInFrame("startledLayer");
        EXPECT_DOUBLE_EQ(mark.center().x(), 10 + 8);
        EXPECT_DOUBLE_EQ(mark.top(), -16);
        clock.advance(2);

        // The sneeze's droplets blow out to the left on either side.
        window->setProperty("tricks", trickCounts({{Trick::Startled, 1}, {Trick::Sneeze, 1}}));
        clock.advance(1);
        for (const char* puff : {"largePuff", "smallPuff"}) {
            QQuickItem* circle = test::findVisualItem(item("sneezeLayer"), QString::fromLatin1(puff));
            ASSERT_NE(circle, nullptr);
            EXPECT_LT(inFrame(circle, {circle->width(), circle->height() / 2}).x(), 0) << puff;
        }
        clock.advance(1);
    }
}

TEST_F(FuzzleMotionViewTest, OuterPosesCarryInnerLayersButNoLayerFollowsItsOwnPose)
{
    load();
    ASSERT_FALSE(HasFatalFailure());
    const QRectF stripeAtRest = shapeInFrame("stripeLayer");
    const QRectF dustAtRest = shapeInFrame("jumpLayer");
    window->setProperty("tricks", trickCounts({{Trick::Jump, 1}, {Trick::Stripe, 1}}));
    // Between 0.6 s and 0.75 s the stripe holds the figure 30 points to the left.
    clock.advance(0.68);
    EXPECT_LT(shapeInFrame("jumpLayer").center().x(), dustAtRest.center().x() - 20);
    EXPECT_LT(inFrame(item("figure"), {10, 10}).x(), -10);
    // The stripe is drawn where it grows, at the frame's bottom-right corner, whatever moves.
    const QRectF stripe = shapeInFrame("stripeLayer");
    EXPECT_DOUBLE_EQ(stripe.right(), stripeAtRest.right());
    EXPECT_DOUBLE_EQ(stripe.bottom(), stripeAtRest.bottom());
    EXPECT_NEAR(stripe.width(), 30, 1);
}

TEST_F(FuzzleMotionViewTest, EffectLayersLieWhereTheirValuesPutThem)
{
    load();
    ASSERT_FALSE(HasFatalFailure());

    // The stripe grows leftwards from 6 points inside the bottom-right corner; below 0 it has no
    // width at all.
    QQuickItem* stripeLayer = item("looseStripe");
    ASSERT_NE(stripeLayer, nullptr);
    QQuickItem* stripe = stripeLayer->property("shape").value<QQuickItem*>();
    EXPECT_EQ(QRectF(stripe->x(), stripe->y(), stripe->width(), stripe->height()), QRectF(2, 15, 12, 4));
    stripeLayer->setProperty("spread", -5);
    EXPECT_EQ(stripe->width(), 0);

    // A puff cloud at growth 0.5 is drawn at 0.9 of its size, its circles shifted from the
    // middle of its box by (−4 − 6·k·p, 2) and (−2 − 9·k·p, −2 − 2·p).
    QQuickItem* cloud = item("looseCloud");
    ASSERT_NE(cloud, nullptr);
    const struct {
        double sizeFactor;
        QPointF large;
        QPointF small;
    } cases[] = {
        {1, {-7, 2}, {-6.5, -3}},
        {1.5, {-8.5, 2}, {-8.75, -3}},
        {1.7, {-9.1, 2}, {-9.65, -3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sizeFactor);
        cloud->setProperty("sizeFactor", c.sizeFactor);
        EXPECT_DOUBLE_EQ(cloud->scale(), 0.9);
        EXPECT_DOUBLE_EQ(cloud->width(), 6 * c.sizeFactor);
        const QPointF middle(cloud->width() / 2, cloud->height() / 2);
        for (const auto& [name, shift] : {std::pair{"largePuff", c.large}, std::pair{"smallPuff", c.small}}) {
            QQuickItem* circle = test::findVisualItem(cloud, QString::fromLatin1(name));
            ASSERT_NE(circle, nullptr);
            const QPointF centre(circle->x() + circle->width() / 2, circle->y() + circle->height() / 2);
            EXPECT_NEAR(centre.x() - middle.x(), shift.x(), 1e-9) << name;
            EXPECT_NEAR(centre.y() - middle.y(), shift.y(), 1e-9) << name;
        }
    }
}

} // namespace
} // namespace corvane
