/*
 * Checks the fuzzle from its stored settings to the pixels and motions of the drawn mascot. The
 * first tests need no window and cover the stored texts and sizes, the titles, the palettes and
 * the defaults. The later ones load a QML page, set properties such as mood, face or pokes on one
 * of its items and read the result from the named children. Where timing matters, the fixture
 * installs a manual animation clock before the page is loaded, and the test steps it to the moment
 * it wants to see.
 */
#include "QmlPageTest.h"

#include "ui/Fuzzle.h"
#include "ui/FuzzlePalette.h"
// This folder's own copy of the manual clock.
#include "ui/ManualAnimationClock.h"

#include <QLineF>
#include <QQmlProperty>
#include <QTransform>

#include <cmath>
#include <string>

using namespace corvane;

namespace {

TEST(FuzzleLookTest, StylesAndSizesReadOnlyTheirExactStoredValues)
{
    struct StyleCase {
        const char* text;
        std::optional<FuzzleStyle> style;
    };
    // Reading a style neither ignores case nor trims spaces, so anything but the exact stored text
    // gives no value.
    const StyleCase styles[] = {
        {"coral", FuzzleStyle::Coral}, {"ghost", FuzzleStyle::Ghost}, {"pirate", FuzzleStyle::Pirate},
        {"Coral", std::nullopt},       {" coral", std::nullopt},      {"", std::nullopt},
    };
    for (const StyleCase& c : styles)
        EXPECT_EQ(fuzzleStyleFromString(QString::fromLatin1(c.text)), c.style) << c.text;
    EXPECT_EQ(toString(FuzzleStyle::Bubblegum), QStringLiteral("bubblegum"));

    struct SizeCase {
        qint64 points;
        std::optional<FuzzleSize> size;
    };
    // The stored number is the size in points and not an index. A number in between, such as 21,
    // is not rounded to a neighbour.
    const SizeCase sizes[] = {{20, FuzzleSize::Small},      {24, FuzzleSize::Medium}, {28, FuzzleSize::Large},
                              {32, FuzzleSize::ExtraLarge}, {21, std::nullopt},       {0, std::nullopt}};
    for (const SizeCase& c : sizes)
        EXPECT_EQ(fuzzleSizeFromPoints(c.points), c.size) << c.points;
}

TEST(FuzzleLookTest, StylesAndSizesListInTheirOrderWithTheirTexts)
{
    QStringList raws;
    for (const FuzzleStyle style : allFuzzleStyles()) {
        const QString raw = toString(style);
        raws << raw;
        // Writing and reading must be inverse for each style, or a saved choice would come back as
        // another one or as the default.
        EXPECT_EQ(fuzzleStyleFromString(raw), style) << raw.toStdString();
        // Every title is the stored text with a capital.
        EXPECT_EQ(fuzzleStyleTitle(style), raw.left(1).toUpper() + raw.mid(1));
        EXPECT_FALSE(fuzzleStyleTagline(style).isEmpty()) << raw.toStdString();
    }
    // Joining the texts checks order and completeness at once. A style added, removed or moved
    // fails here until this list is changed with it.
    EXPECT_EQ(raws.join(u' '),
              QStringLiteral("coral mint lavender sunny sky midnight bubblegum duster broom ghost "
                             "bandana specs bow pirate"));
    EXPECT_EQ(fuzzleStyleTagline(FuzzleStyle::Coral), QStringLiteral("The original"));
    EXPECT_EQ(fuzzleStyleTagline(FuzzleStyle::Midnight), QStringLiteral("Made for Dark Mode"));
    EXPECT_EQ(fuzzleStyleTagline(FuzzleStyle::Ghost), QStringLiteral("Friendly, a bit spooky"));
    EXPECT_EQ(fuzzleStyleTagline(FuzzleStyle::Pirate), QStringLiteral("Arr"));

    QStringList sizes;
    for (const FuzzleSize size : allFuzzleSizes()) {
        sizes << QStringLiteral("%1 %2").arg(fuzzlePoints(size)).arg(fuzzleSizeTitle(size));
        EXPECT_EQ(fuzzleSizeFromPoints(fuzzlePoints(size)), size);
    }
    EXPECT_EQ(sizes, QStringList({"20 Small", "24 Medium", "28 Large", "32 Extra large"}));
}

TEST(FuzzleLookTest, OnlyMidnightAndGhostHaveACapAndTheCousinsWearOthersColours)
{
    for (const FuzzleStyle style : allFuzzleStyles()) {
        const FuzzlePalette palette = fuzzlePalette(style);
        const bool capped = style == FuzzleStyle::Midnight || style == FuzzleStyle::Ghost;
        EXPECT_EQ(palette.cap.has_value(), capped) << toString(style).toStdString();
        // capColour() gives the cap's own colour where there is one and otherwise the band's, so
        // callers need not look at the optional.
        EXPECT_EQ(palette.capColour(), capped ? *palette.cap : palette.band) << toString(style).toStdString();
        // The duster is the one style with neither body nor shade, so code that paints a palette
        // must be ready for both to be empty.
        const bool duster = style == FuzzleStyle::Duster;
        EXPECT_EQ(palette.body.has_value(), !duster) << toString(style).toStdString();
        EXPECT_EQ(palette.shade.has_value(), !duster) << toString(style).toStdString();
    }
    EXPECT_EQ(fuzzlePalette(FuzzleStyle::Midnight).capColour(), 0x9A9AA4u);
    EXPECT_EQ(fuzzlePalette(FuzzleStyle::Coral),
              (FuzzlePalette{0xF56A5F, 0xD9483E, 0xB8322C, std::nullopt, 0xD8B27A, 0xF2544B}));
    // Whole palettes are compared, so the cousins must share every colour with the style they
    // borrow from, not just the body.
    EXPECT_EQ(fuzzlePalette(FuzzleStyle::Bandana), fuzzlePalette(FuzzleStyle::Coral));
    EXPECT_EQ(fuzzlePalette(FuzzleStyle::Pirate), fuzzlePalette(FuzzleStyle::Coral));
    EXPECT_EQ(fuzzlePalette(FuzzleStyle::Specs), fuzzlePalette(FuzzleStyle::Mint));
}

TEST(FuzzleLookTest, StoredSettingsFallBackToTheirDefaults)
{
    test::TemporaryDirectory dir;
    // The directory is new and the file does not exist yet, so the first three reads find no
    // stored value.
    UserDefaults defaults{dir.filePath("Preferences.plist")};
    EXPECT_TRUE(storedShowsFuzzle(defaults));
    EXPECT_EQ(storedFuzzleStyle(defaults), FuzzleStyle::Coral);
    EXPECT_EQ(storedFuzzleSize(defaults), FuzzleSize::Small);

    // A stored value that cannot be read counts as missing: 22 is none of 20, 24, 28 and 32, and
    // no style has the text plaid.
    defaults.setValue(fuzzleSizeKey(), 22);
    defaults.setValue(fuzzleStyleKey(), QStringLiteral("plaid"));
    EXPECT_EQ(storedFuzzleSize(defaults), FuzzleSize::Small);
    EXPECT_EQ(storedFuzzleStyle(defaults), FuzzleStyle::Coral);

    // The same defaults object is read again after each change, so the getters must look up the
    // current value each time.
    defaults.setValue(fuzzleSizeKey(), 32);
    defaults.setValue(fuzzleStyleKey(), QStringLiteral("specs"));
    defaults.setValue(showsFuzzleKey(), false);
    EXPECT_EQ(storedFuzzleSize(defaults), FuzzleSize::ExtraLarge);
    EXPECT_EQ(storedFuzzleStyle(defaults), FuzzleStyle::Specs);
    EXPECT_FALSE(storedShowsFuzzle(defaults));
}

class CorvaneFigureTest : public test::QmlPageTest {};

TEST_F(CorvaneFigureTest, EveryStyleDrawsItsBandAtEverySizeAndGreysWhenAsked)
{
    loadPage(QStringLiteral("FuzzleFigurePage.qml"), {}, false);
    ASSERT_FALSE(HasFatalFailure());
    // One picture of the whole window serves all the checks below, so the figures are compared
    // within a single frame.
    const QImage image = window->grabWindow();
    ASSERT_FALSE(image.isNull());
    // The file is for looking at by eye. The checks use the image in memory and do not depend on
    // the save.
    image.save(QDir::temp().filePath(QStringLiteral("corvane-fuzzle-figure-sizes.png")));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
    // The band spans design x 35...65 and y 45...56 and the kerchiefs reach up to 55, so the
    // pixel right of (50, 47.5) shows the band alone.
    const auto bandPixel = [&](QQuickItem* figure) {
        // The design is 100 units wide and high. At 20 points the spot is (10, 9.5), cut to pixel
        // (10, 9), which covers design y 45 to 50 and so lies inside the band. Scene points are
        // used as pixel positions, which holds at a device pixel ratio of 1.
        const QPointF at = figure->mapToScene(QPointF(figure->width() * 0.5, figure->height() * 0.475));
        return image.pixelColor(int(at.x()), int(at.y()));
    };
    for (const FuzzleSize size : allFuzzleSizes()) {
        for (const FuzzleStyle style : allFuzzleStyles()) {
            const QByteArray name = QStringLiteral("figure-%1-%2").arg(fuzzlePoints(size)).arg(int(style)).toUtf8();
            QQuickItem* figure = item(name.constData());
            ASSERT_NE(figure, nullptr) << name.constData();
            // Palette numbers carry no alpha, so the top byte is filled to match an opaque pixel.
            EXPECT_EQ(bandPixel(figure).rgba(), QColor::fromRgb(fuzzlePalette(style).band | 0xFF000000u).rgba())
                << name.constData();
        }
    }
    QQuickItem* greyed = item("greyed");
    ASSERT_NE(greyed, nullptr);
    const QColor grey = bandPixel(greyed);
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_EQ(grey.green(), grey.blue());
    // Black has three equal channels too, so a spot that was painted black or not at all must be
    // ruled out.
    EXPECT_NE(grey.rgb(), QColor(Qt::black).rgb());
}

class SidebarFuzzleTest : public test::QmlPageTest {};

TEST_F(SidebarFuzzleTest, EveryMoodDrawsWithoutWarningsWithMotionOnAndReduced)
{
    for (bool reduced : {false, true}) {
        loadPage(QStringLiteral("FuzzlePage.qml"), {}, reduced);
        // The failure ends loadPage alone, and grabbing a window that did not load has to be
        // avoided.
        if (HasFatalFailure())
            return;
        const QImage image = window->grabWindow();
        ASSERT_FALSE(image.isNull());
        image.save(QDir::temp().filePath(QStringLiteral("corvane-fuzzle-%1.png")
                                             .arg(reduced ? QStringLiteral("reduced") : QStringLiteral("motion"))));
        EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
    }
}

TEST_F(SidebarFuzzleTest, EyesComeFromTheFaceElseTheMood)
{
    loadPage(QStringLiteral("FuzzlePage.qml"), {}, false);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* fuzzle = item("driven");
    ASSERT_NE(fuzzle, nullptr);
    using Mood = SidebarFuzzle::Mood;
    using Eyes = CorvaneFigure::Eyes;
    // A row without a face expects the eyes of the mood. Only Resting also depends on hasLook:
    // sleepy without a look, open with one.
    struct Case {
        Mood mood;
        bool hasLook;
        std::optional<Eyes> face;
        Eyes shown;
    };
    const Case cases[] = {
        {Mood::Asleep, false, std::nullopt, Eyes::Sleepy},   {Mood::Resting, false, std::nullopt, Eyes::Sleepy},
        {Mood::Resting, true, std::nullopt, Eyes::Open},     {Mood::Awake, false, std::nullopt, Eyes::Open},
        {Mood::Hopping, false, std::nullopt, Eyes::Happy},   {Mood::Happy, false, std::nullopt, Eyes::Happy},
        {Mood::Worried, false, std::nullopt, Eyes::Worried}, {Mood::Asleep, false, Eyes::Wink, Eyes::Wink},
    };
    for (const Case& c : cases) {
        fuzzle->setProperty("mood", int(c.mood));
        fuzzle->setProperty("hasLook", c.hasLook);
        fuzzle->setProperty("hasFace", c.face.has_value());
        // Without a face the property is still set, to Open. The first row shows that it is
        // ignored then: asleep with hasFace false gives sleepy eyes, not open ones.
        fuzzle->setProperty("face", int(c.face.value_or(Eyes::Open)));
        EXPECT_EQ(fuzzle->property("eyes").toInt(), int(c.shown)) << int(c.mood);
    }
}

TEST_F(SidebarFuzzleTest, PokesSquishAndMovesPlayWhateverTheMotionSetting)
{
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "motion");
        loadPage(QStringLiteral("FuzzlePage.qml"), {}, reduced);
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem* fuzzle = item("driven");
        ASSERT_NE(fuzzle, nullptr);
        // The animations are found by object name below the mascot. A missing one gives null, so
        // all four are checked before use.
        QObject* squish = fuzzle->findChild<QObject*>(QStringLiteral("fuzzleSquish"));
        QObject* pop = fuzzle->findChild<QObject*>(QStringLiteral("popAnimator"));
        QObject* wave = fuzzle->findChild<QObject*>(QStringLiteral("waveAnimator"));
        QObject* shake = fuzzle->findChild<QObject*>(QStringLiteral("shakeAnimator"));
        ASSERT_TRUE(squish && pop && wave && shake);
        EXPECT_FALSE(squish->property("running").toBool());
        fuzzle->setProperty("pokes", 1);
        EXPECT_TRUE(squish->property("running").toBool());
        // Stopped by hand, so that a squish started by the next assignment would be visible.
        squish->setProperty("running", false);
        // Setting the value it already has is no change, so nothing starts.
        fuzzle->setProperty("pokes", 1);
        EXPECT_FALSE(squish->property("running").toBool());
        // The squish answers to a change of the counter in either direction, so putting it back to
        // 0 counts as a poke too.
        fuzzle->setProperty("pokes", 0);
        EXPECT_TRUE(squish->property("running").toBool());

        // The counters go on to the trick, sneeze and grow motions as they are.
        fuzzle->setProperty("grows", QVariantMap{{QString::number(int(FuzzleGrow::Pop)), 1}});
        fuzzle->setProperty("tricks", QVariantMap{{QString::number(int(FuzzleTrick::Shake)), 2}});
        EXPECT_TRUE(pop->property("playing").toBool());
        EXPECT_TRUE(shake->property("playing").toBool());
        EXPECT_FALSE(wave->property("playing").toBool());
        EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
    }
}

class SidebarFuzzleMotionTest : public test::QmlPageTest {
protected:
    // Installed before any page is loaded, so that the page's animations run on this clock from
    // their start.
    void SetUp() override { clock.install(); }
    void TearDown() override
    {
        // The page is taken down while the clock that drives its animations is still installed.
        QmlPageTest::TearDown();
        clock.uninstall();
    }

    QQuickItem* driven(const char* name) const
    {
        return test::findVisualItem(item("driven"), QString::fromLatin1(name));
    }
    // The loops are animation objects and not visual items, so driven() would not find them.
    QObject* loop(const char* name) const { return item("driven")->findChild<QObject*>(QString::fromLatin1(name)); }

    test::ManualAnimationClock clock;
};

TEST_F(SidebarFuzzleMotionTest, EachMoodRunsItsLoopAndOverlaysUnlessMotionIsReduced)
{
    using Mood = SidebarFuzzle::Mood;
    const struct {
        Mood mood;
        const char* loop;
        bool vivuvars;
        bool snores;
        double opacity;
    } cases[] = {
        {Mood::Resting, "fuzzleBreathing", false, false, 1}, {Mood::Awake, "fuzzleBreathing", false, false, 1},
        {Mood::Hopping, "fuzzleHopLoop", true, false, 1},    {Mood::Happy, "fuzzleBreathing", false, false, 1},
        {Mood::Worried, "fuzzleLeanLoop", false, false, 1},  {Mood::Asleep, "fuzzleSway", false, true, 0.7},
    };
    // All four loops are checked for each mood, so a loop left running by the mood before is
    // caught as well as one that failed to start.
    const char* loops[] = {"fuzzleBreathing", "fuzzleHopLoop", "fuzzleLeanLoop", "fuzzleSway"};
    for (bool reduced : {false, true}) {
        loadPage(QStringLiteral("FuzzlePage.qml"), {}, reduced);
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem* fuzzle = item("driven");
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(reduced ? "reduced " : "motion ") + std::to_string(int(c.mood)));
            fuzzle->setProperty("mood", int(c.mood));
            // Leaving sleep takes 0.9 s, the longest change of mood, so after 1.2 s grey and
            // opacity have settled.
            clock.advance(1.2);
            for (const char* name : loops) {
                ASSERT_NE(loop(name), nullptr) << name;
                // One side becomes a std::string so that the texts are compared and not the
                // addresses of two literals.
                EXPECT_EQ(loop(name)->property("running").toBool(), !reduced && name == std::string(c.loop)) << name;
            }
            EXPECT_EQ(driven("fuzzleVivuvars")->isVisible(), !reduced && c.vivuvars);
            EXPECT_EQ(driven("fuzzleSnores")->isVisible(), !reduced && c.snores);
            // Greyed and faded while asleep, with motion reduced too.
            EXPECT_NEAR(driven("fuzzleGreyed")->opacity(), c.opacity, 1e-9);
            // By a shader where the scene graph has them, else by the figure's own drawing.
            const bool byShader = QQmlProperty::read(driven("fuzzleGreyed"), QStringLiteral("layer.enabled")).toBool();
            const double figureGrey = driven("fuzzleFigure")->property("grey").toDouble();
            EXPECT_EQ(byShader || figureGrey == 1, c.mood == Mood::Asleep);
            // Just one of the two ways may do the greying, since both together would treat the
            // same figure twice.
            EXPECT_EQ(byShader && figureGrey > 0, false);
        }
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SidebarFuzzleMotionTest, WorriedLeansOverAndTheFaceWinsOverSleepButNotOverItsGrey)
{
    using Mood = SidebarFuzzle::Mood;
    using Eyes = CorvaneFigure::Eyes;
    loadPage(QStringLiteral("FuzzlePage.qml"), {}, false);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* fuzzle = item("driven");
    QQuickItem* figure = driven("fuzzleFigure");
    ASSERT_NE(figure, nullptr);

    fuzzle->setProperty("mood", int(Mood::Worried));
    EXPECT_EQ(figure->property("eyes").toInt(), int(Eyes::Worried));
    // Upright for 1.5 s, then leaning 22° anticlockwise and 3.3 points left, held to 3.25 s.
    clock.advance(1.0);
    const QQuickItem* moodLayer = driven("fuzzleMoodLayer");
    // At 1.0 s the loop is still in its upright part. The next step ends at 2.5 s, inside the
    // stretch where the lean is held.
    EXPECT_TRUE(moodLayer->itemTransform(fuzzle, nullptr).isIdentity());
    clock.advance(1.5);
    const QTransform leaning = moodLayer->itemTransform(fuzzle, nullptr);
    // The mascot is 60 by 60, so these are the middle of its lower and upper edge. The turn is
    // about the lower one, which therefore shows the shift alone: 30 - 3.3 = 26.7.
    const QPointF bottomCentre = leaning.map(QPointF(30, 60));
    const QPointF topCentre = leaning.map(QPointF(30, 0));
    EXPECT_NEAR(bottomCentre.x(), 30 - 3.3, 1e-3);
    // The angle is measured from the vertical. The top lies to the left of the bottom, so a lean
    // anticlockwise comes out negative.
    EXPECT_NEAR(std::atan2(topCentre.x() - bottomCentre.x(), bottomCentre.y() - topCentre.y()) * 180 / M_PI, -22, 1e-3);

    fuzzle->setProperty("hasFace", true);
    fuzzle->setProperty("face", int(Eyes::Happy));
    fuzzle->setProperty("mood", int(Mood::Asleep));
    clock.advance(1.2);
    EXPECT_EQ(figure->property("eyes").toInt(), int(Eyes::Happy));
    // The face replaces only the eyes. The fading and the greying still follow the mood.
    EXPECT_NEAR(driven("fuzzleGreyed")->opacity(), 0.7, 1e-9);
    EXPECT_EQ(fuzzle->property("grey").toDouble(), 1);
}

TEST_F(SidebarFuzzleMotionTest, LeavingSleepTakesLongerThanOtherChangesOfMood)
{
    using Mood = SidebarFuzzle::Mood;
    using Eyes = CorvaneFigure::Eyes;
    loadPage(QStringLiteral("FuzzlePage.qml"), {}, false);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* fuzzle = item("driven");
    QQuickItem* fading = driven("fuzzleFadingFigure");
    ASSERT_NE(fading, nullptr);
    // The page starts with this mascot asleep, and the step lets its grey settle at 1 before the
    // change is timed.
    clock.advance(1);
    ASSERT_EQ(fuzzle->property("grey").toDouble(), 1);

    // Awake: the grey lifts and the sleepy eyes fade over 0.9 s.
    fuzzle->setProperty("mood", int(Mood::Awake));
    // The fading figure lies over the real one with the eyes of the mood just left, and its
    // opacity runs down to 0.
    EXPECT_EQ(fading->property("eyes").toInt(), int(Eyes::Sleepy));
    clock.advance(0.35);
    // At 0.35 s the 0.2 s fade of other moods would be finished, so a value still above 0.3 shows
    // that the longer one is in use.
    EXPECT_GT(fuzzle->property("grey").toDouble(), 0.3);
    EXPECT_GT(fading->opacity(), 0.3);
    EXPECT_LT(driven("fuzzleGreyed")->opacity(), 1);
    clock.advance(0.65);
    EXPECT_EQ(fuzzle->property("grey").toDouble(), 0);
    EXPECT_EQ(fading->opacity(), 0);
    EXPECT_EQ(driven("fuzzleGreyed")->opacity(), 1);

    // Happy: the open eyes fade out in 0.2 s.
    fuzzle->setProperty("mood", int(Mood::Happy));
    EXPECT_EQ(fading->property("eyes").toInt(), int(Eyes::Open));
    // The figure itself has its new eyes at once. What takes time is the old pair fading away.
    EXPECT_EQ(driven("fuzzleFigure")->property("eyes").toInt(), int(Eyes::Happy));
    clock.advance(0.08);
    // 0.08 s lies inside the 0.2 s fade, and the next step ends at 0.33 s, well after it.
    EXPECT_GT(fading->opacity(), 0);
    EXPECT_LT(fading->opacity(), 1);
    clock.advance(0.25);
    EXPECT_EQ(fading->opacity(), 0);
    EXPECT_FALSE(fading->isVisible());
}

TEST_F(SidebarFuzzleMotionTest, TheFigureDrawsFinerThanItIsShown)
{
    // Still, so that no sway turns the figure.
    loadPage(QStringLiteral("FuzzlePage.qml"), {}, true);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* fuzzle = item("driven");
    QQuickItem* figure = driven("fuzzleFigure");
    const struct {
        double shownScale;
        // The drawing is 3.4 times the shown size and grows with shownScale only above 1: 0 and
        // 0.5 still give 3.4, while 2 gives 6.8.
        double k;
    } cases[] = {{0, 3.4}, {0.5, 3.4}, {1, 3.4}, {2, 6.8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownScale);
        fuzzle->setProperty("shownScale", c.shownScale);
        // At a scale of 1 the figure is 60 * 3.4 = 204 units wide, and at 2 it is 408.
        EXPECT_NEAR(figure->width(), 60 * c.k, 1e-9);
        const QRectF shown = figure->mapRectToItem(fuzzle, QRectF(0, 0, figure->width(), figure->height()));
        // Mapped into the mascot it is 60 wide again and starts at its left edge, so the finer
        // drawing must not change the layout.
        EXPECT_NEAR(shown.width(), 60, 1e-3);
        EXPECT_NEAR(shown.left(), 0, 1e-3);
    }
}

TEST_F(SidebarFuzzleMotionTest, TuckedTheMascotShrinksIntoItsBottomCentre)
{
    for (bool plainFade : {false, true}) {
        SCOPED_TRACE(plainFade ? "fade" : "tuck");
        loadPage(QStringLiteral("FuzzlePage.qml"), {}, false);
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem* tuck = item("tuck");
        QQuickItem* body = test::findVisualItem(tuck, QStringLiteral("fuzzleTuckBody"));
        ASSERT_NE(body, nullptr);
        // Set while the mascot is still shown, so the choice is in force before the tuck starts.
        tuck->setProperty("plainFade", plainFade);
        EXPECT_EQ(body->opacity(), 1);
        EXPECT_TRUE(body->itemTransform(tuck, nullptr).isIdentity());

        tuck->setProperty("tucked", true);
        clock.advance(0.16);
        // At 0.16 s the body must still be partly visible, which tells a fade from a jump. By 0.46
        // s it is gone and the whole item is hidden.
        EXPECT_GT(body->opacity(), 0);
        clock.advance(0.3);
        EXPECT_EQ(body->opacity(), 0);
        EXPECT_FALSE(tuck->isVisible());
        const QTransform tucked = body->itemTransform(tuck, nullptr);
        if (plainFade) {
            // A plain fade changes the opacity alone and leaves the body in place at full size.
            EXPECT_TRUE(tucked.isIdentity());
        } else {
            // 0.05 of its size, turned 30° anticlockwise, about (10, 20).
            EXPECT_NEAR(QLineF(tucked.map(QPointF(10, 20)), QPointF(10, 20)).length(), 0, 1e-4);
            const QPointF top = tucked.map(QPointF(10, 0));
            // The top centre is 20 above the pivot, so at 0.05 of the size it is 1 away. Turned by
            // 30°, it lies sin 30° = 0.5 to the left, at x 9.5.
            EXPECT_NEAR(QLineF(QPointF(10, 20), top).length(), 1, 1e-4);
            EXPECT_NEAR(top.x(), 10 - std::sin(30 * M_PI / 180), 1e-4);
        }

        tuck->setProperty("tucked", false);
        clock.advance(1.5);
        EXPECT_EQ(body->opacity(), 1);
        EXPECT_TRUE(tuck->isVisible());
        const QTransform shown = body->itemTransform(tuck, nullptr);
        // This corner is far from the pivot at (10, 20), so any turn or shrinking left over would
        // move it.
        EXPECT_NEAR(shown.map(QPointF(0, 0)).x(), 0, 1e-3);
        EXPECT_NEAR(shown.map(QPointF(0, 0)).y(), 0, 1e-3);
        EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
    }
}

} // namespace
