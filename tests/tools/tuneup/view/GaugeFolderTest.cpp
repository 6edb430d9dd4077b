/*
 * Loads the gauge folder in a gallery page and checks its needle, label, stars, note and check
 * mark in the idle, running and done phases. Each test sets properties on load or on the window,
 * moves a hand-held animation clock, then reads the items back by name. The needle has two angles:
 * the one it is meant to reach, which follows the phase, and the one drawn, which lags or sways
 * with motion. Reduced motion is the case where both agree at once.
 */
#include "support/ManualAnimationClock.h"
#include "ui/QmlPageTest.h"

#include <QColor>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

// Static QML plugins have to be named like this to be linked and registered; without it the page's
// imports may not resolve.
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_TuneUpPlugin)

namespace corvane {
namespace {

using test::ManualAnimationClock;

// The Tune-up folder in each phase, its time moved by hand.
class GaugeFolderTest : public test::QmlPageTest {
protected:
    void SetUp() override { clock.install(); }
    void TearDown() override
    {
        // The clock stays installed until the base class has finished its teardown, so animations
        // are not handed back to real time while a page may still be up.
        QmlPageTest::TearDown();
        clock.uninstall();
    }

    void load(const QVariantMap& properties, bool reduceMotion = false)
    {
        loadPage(QStringLiteral("GaugeFolderGallery.qml"), properties, reduceMotion);
    }

    // The helpers below use this item without a null check, so a test must first make sure that
    // its page loaded.
    QQuickItem* folder() const { return item("gaugeFolder"); }
    double needleAngle() const { return folder()->property("needleAngle").toDouble(); }
    // The angle the needle is drawn at, wobble and sway included.
    double drawnNeedleAngle() const { return item("gaugeNeedle")->property("angle").toDouble(); }
    QColor greenZone() const { return item("gaugeGreenZone")->property("color").value<QColor>(); }
    QString label() const { return folder()->property("accessibilityLabel").toString(); }

    ManualAnimationClock clock;
};

TEST_F(GaugeFolderTest, EveryPhaseLoadsWithoutWarnings)
{
    const QList<PageCase> cases{
        {{{"phase", "idle"}}, QStringLiteral("idle")},
        {{{"phase", "idle"}, {"tag", QStringLiteral("never tuned")}}, QStringLiteral("idleTagged")},
        {{{"phase", "running"}, {"progress", 0.5}, {"landed", 2}}, QStringLiteral("running")},
        {{{"phase", "done"}, {"note", QStringLiteral("All smooth")}}, QStringLiteral("done")},
        {{{"phase", "done"}, {"note", QStringLiteral("1 needs a look")}, {"needsAttention", true}},
         QStringLiteral("doneAttention")},
    };
    loadInEveryLook(QStringLiteral("GaugeFolderGallery.qml"), cases, QStringLiteral("corvane-gauge"),
                    [this] { clock.advance(1.5); });
}

TEST_F(GaugeFolderTest, IdleRestsInTheWarmZoneAndSwaysUnlessMotionIsReduced)
{
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "motion");
        load({{"phase", "idle"}, {"tag", QStringLiteral("never tuned")}}, reduced);
        // A failed ASSERT inside load() returns from load() alone; without this check the test
        // would run on and use missing items.
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_DOUBLE_EQ(needleAngle(), -62);
        EXPECT_EQ(label(), QStringLiteral("Tune-up folder, never tuned"));
        QQuickItem* tag = item("gaugeTag");
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->property("text").toString(), QStringLiteral("never tuned"));
        // Half the sway's 3.4 s swing, and the needle leans 16° further.
        clock.advance(3.4);
        EXPECT_NEAR(drawnNeedleAngle(), reduced ? -62 : -46, 0.5);
    }

    load({{"phase", "idle"}}, true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(item("gaugeTag"), nullptr);
    EXPECT_EQ(label(), QStringLiteral("Tune-up folder"));
}

TEST_F(GaugeFolderTest, RunningFollowsTheShareDoneAndBurstsWhenAFixLands)
{
    load({{"phase", "running"}, {"progress", 0.5}, {"landed", 1}}, true);
    ASSERT_FALSE(HasFatalFailure());
    // Half done is halfway between the idle angle of -62 and the done angle of 48: -62 + 0.5 * 110
    // = -7.
    EXPECT_DOUBLE_EQ(needleAngle(), -7);
    EXPECT_DOUBLE_EQ(drawnNeedleAngle(), -7) << "no spring and no wobble with motion reduced";
    EXPECT_EQ(label(), QStringLiteral("Tune-up running, 50 percent"));
    // With motion reduced the stars do not exist at all; with motion they exist but stay hidden
    // until a burst.
    EXPECT_EQ(item("gaugeStars"), nullptr);

    load({{"phase", "running"}, {"progress", 0.5}, {"landed", 1}}, false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(folder()->property("wobbling").toBool());
    QQuickItem* stars = item("gaugeStars");
    ASSERT_NE(stars, nullptr);
    EXPECT_FALSE(stars->isVisible()) << "no burst until a fix lands";
    // A burst needs the count to change while the page is up: the 1 it was loaded with played
    // nothing.
    window->setProperty("landed", 2);
    clock.advance(0.3);
    EXPECT_TRUE(stars->isVisible());
    EXPECT_NEAR(stars->opacity(), 1, 0.05);
    // With the 0.3 s above this makes 1.25 s since the fix landed, past the end of the burst.
    clock.advance(0.35 + 0.5 + 0.1);
    EXPECT_FALSE(stars->isVisible());
    // The same count again plays nothing.
    window->setProperty("landed", 2);
    clock.advance(0.2);
    EXPECT_FALSE(stars->isVisible());
}

TEST_F(GaugeFolderTest, DoneSettlesInTheGreenZoneOrAtTheTopWhenSomethingNeedsAttention)
{
    // With motion it settles 0.3 s after it shows.
    load({{"phase", "done"}, {"note", QStringLiteral("All smooth")}}, false);
    ASSERT_FALSE(HasFatalFailure());
    // Until it settles, a done gauge still shows the resting angle, with no note and no check
    // mark.
    EXPECT_DOUBLE_EQ(needleAngle(), -62);
    EXPECT_DOUBLE_EQ(item("gaugeDoneNote")->opacity(), 0);
    EXPECT_FALSE(item("gaugeDoneCheck")->property("shown").toBool());
    // Long enough for the 0.3 s wait and for the needle's spring to come to rest, so the drawn
    // angle can be compared.
    clock.advance(3);
    EXPECT_DOUBLE_EQ(needleAngle(), 48);
    EXPECT_NEAR(drawnNeedleAngle(), 48, 0.5);
    EXPECT_EQ(greenZone(), QColor(0x2DA868));
    EXPECT_TRUE(item("gaugeDoneCheck")->property("shown").toBool());
    EXPECT_NEAR(item("gaugeDoneNote")->opacity(), 1, 0.01);

    // Back to running unsettles at once; done again settles again.
    window->setProperty("phase", "running");
    window->setProperty("progress", 0.0);
    EXPECT_FALSE(folder()->property("settled").toBool());
    window->setProperty("phase", "done");
    // The phase alone does not settle it: the wait starts over, and the 0.4 s below carries it
    // past 0.3 s.
    EXPECT_FALSE(folder()->property("settled").toBool());
    clock.advance(0.4);
    EXPECT_TRUE(folder()->property("settled").toBool());

    // Reduced motion shows it settled at once.
    load({{"phase", "done"}, {"note", QStringLiteral("1 needs a look")}, {"needsAttention", true}}, true);
    ASSERT_FALSE(HasFatalFailure());
    // The needle stops at 4 instead of 48 when something needs attention, and the zone keeps a
    // paler green with no check mark.
    EXPECT_DOUBLE_EQ(drawnNeedleAngle(), 4);
    EXPECT_EQ(greenZone(), QColor(0xBFE6CF));
    EXPECT_FALSE(item("gaugeDoneCheck")->isVisible());
    EXPECT_DOUBLE_EQ(item("gaugeDoneNote")->opacity(), 1);
    EXPECT_EQ(label(), QStringLiteral("1 needs a look"));
}

} // namespace
} // namespace corvane
