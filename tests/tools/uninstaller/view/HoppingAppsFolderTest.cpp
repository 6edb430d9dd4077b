/*
 * Checks the folder picture with its hopping icons, the card, and the icon cache, provider and
 * preloading that feed the pictures. The QML tests load one gallery page with chosen properties,
 * then read item geometry, custom properties and grabbed pixels while a manual clock moves the
 * animations to exact moments. A new phase replaces the whole scene, so items are looked up again
 * after each change of phase. The last two tests need no window: they give the cache a renderer
 * that records its paths, which shows what was rendered and how often.
 */
#include "tools/uninstaller/HoppingAppsIconCache.h"
#include "tools/uninstaller/view/HoppingAppsIconProvider.h"
#include "tools/uninstaller/view/HoppingAppsIcons.h"

#include "support/HomeFixture.h"
#include "ui/ManualAnimationClock.h"
#include "ui/QmlPageTest.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QJSEngine>
#include <QMutex>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

// In a static build a QML module's plugin is linked in only if something refers to it, and these
// macros are that reference. Without them the gallery's imports would not find their types.
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_UninstallerPlugin)

using namespace corvane;

namespace {

// The folder's phases as its QML enumeration numbers them.
enum Phase { idle = 0, loading = 1, done = 2 };

// The value has no alpha byte. QColor built from a QRgb ignores alpha and is opaque, so the pixel
// comparison below passes both sides through QColor; comparing the raw numbers would fail on alpha
// alone.
constexpr QRgb kPaintedGreen = 0x128040;

QByteArray pngOf(QColor colour)
{
    QImage image(512, 512, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Scales the lightness from 0–1 to 0–255, so that the "- 1" in the card test means one step of an
// 8-bit channel.
double lightness(QRgb colour)
{
    return QColor(colour).lightnessF() * 255;
}

// The uninstaller's pictures over two installed applications: one with a green icon, one
// without an icon.
class HoppingAppsFolderTest : public test::QmlPageTest {
protected:
    // Painted names its icon in CFBundleIconFile, and the file goes into Contents/Resources, where
    // a bundle's icon is looked up. Plain gets neither. Their order in twoApps matters: slot 0
    // shows the first, slot 1 the second.
    void SetUp() override
    {
        clock.install();
        const QString painted =
            home.addApplication({.name = QStringLiteral("Painted"),
                                 .bundleIdentifier = QStringLiteral("com.example.painted"),
                                 .extraInfo = {{QStringLiteral("CFBundleIconFile"), QStringLiteral("Painted.png")}}});
        home.addFile(painted + QStringLiteral("/Contents/Resources/Painted.png"), pngOf(QColor(kPaintedGreen)));
        const QString plain = home.addApplication(
            {.name = QStringLiteral("Plain"), .bundleIdentifier = QStringLiteral("com.example.plain")});
        twoApps = {QUrl::fromLocalFile(painted), QUrl::fromLocalFile(plain)};
    }

    void TearDown() override
    {
        QmlPageTest::TearDown();
        clock.uninstall();
    }

    void loadFolder(Phase phase, bool reduceMotion = false, const QString& note = {}, const QString& idleTag = {},
                    const QList<QUrl>& bundles = {})
    {
        loadPage(QStringLiteral("HoppingAppsGallery.qml"),
                 {{"state", "folder"},
                  {"phase", int(phase)},
                  {"note", note},
                  {"idleTag", idleTag},
                  {"bundles", QVariant::fromValue(bundles)}},
                 reduceMotion);
    }

    // The scene shown now: one replaced by a new phase is hidden at once and deleted later.
    QQuickItem* scene() const
    {
        for (QQuickItem* made : test::findVisualItems(window->contentItem(), QStringLiteral("hoppingAppsScene"))) {
            if (made->isVisible())
                return made;
        }
        return nullptr;
    }
    QQuickItem* shown(const char* name) const { return in(scene(), name); }
    QQuickItem* slot(int index) const { return shown(QByteArray("slot" + QByteArray::number(index)).constData()); }
    // Passes a null parent on as a null result, so shown() and slot() give null both when no scene
    // is visible and when the scene lacks the item. Tests use that to check that something is
    // absent.
    QQuickItem* in(QQuickItem* from, const char* name) const
    {
        return from ? test::findVisualItem(from, QString::fromLatin1(name)) : nullptr;
    }
    // How far the slot's frame stands above the folder's bottom, in base points.
    double standing(QQuickItem* shown) const
    {
        // y grows downwards, so what is left of the parent's height below the frame is its
        // distance from the bottom. With k = 2, a frame ending 180 pixels above the bottom stands
        // at 90.
        return (shown->parentItem()->height() - shown->y() - shown->height()) / k;
    }

    // The gallery offers the folder 500 × 480.
    static constexpr double k = 2;

    test::ManualAnimationClock clock;
    test::HomeFixture home;
    QList<QUrl> twoApps;
};

// Covers each phase with the optional parts present and absent, and the card with square and
// rounded corners. The step of 1.5 s takes the done sequence past its end at 1.15 s.
TEST_F(HoppingAppsFolderTest, EveryPhaseAndTheCardLoadWithoutWarnings)
{
    const QVariant apps = QVariant::fromValue(twoApps);
    const QList<PageCase> cases{
        {{{"phase", int(idle)}, {"bundles", apps}}, QStringLiteral("idle")},
        {{{"phase", int(idle)}, {"bundles", apps}, {"idleTag", QStringLiteral("12 apps")}},
         QStringLiteral("idleTagged")},
        {{{"phase", int(loading)}, {"bundles", apps}}, QStringLiteral("loading")},
        {{{"phase", int(done)}, {"bundles", apps}, {"note", QStringLiteral("Removed Painted and 3 related items")}},
         QStringLiteral("done")},
        {{{"phase", int(done)}, {"note", QStringLiteral("Removed")}}, QStringLiteral("doneWithoutIcons")},
        {{{"state", "card"}, {"cardRadius", 0}}, QStringLiteral("card0")},
        {{{"state", "card"}, {"cardRadius", 22}}, QStringLiteral("card22")},
    };
    loadInEveryLook(QStringLiteral("HoppingAppsGallery.qml"), cases, QStringLiteral("corvane-hopping"),
                    [this] { clock.advance(1.5); });
}

TEST_F(HoppingAppsFolderTest, SlotsStandAtTheirPlacesWithIconsThenEmptySquares)
{
    loadFolder(idle, true, {}, {}, twoApps);
    ASSERT_FALSE(HasFatalFailure());

    struct Place {
        double x, bottom, tilt;
    };
    // In base points: the slots are 52 apart, and the frame lies 5 inside its place. Slot 0 is
    // therefore expected at (14 + 5) × 2 = 38 pixels, with a width of 54 × 2 = 108.
    const Place places[] = {{14, 90, 0}, {66, 96, -6}, {118, 94, 0}, {170, 90, 7}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        QQuickItem* shown = slot(i);
        ASSERT_NE(shown, nullptr);
        EXPECT_DOUBLE_EQ(shown->x(), (places[i].x + 5) * k);
        EXPECT_DOUBLE_EQ(standing(shown), places[i].bottom);
        EXPECT_DOUBLE_EQ(shown->width(), 54 * k);
        EXPECT_DOUBLE_EQ(shown->height(), 54 * k);
        EXPECT_FALSE(shown->property("hopping").toBool());

        // Two bundles fill the first two slots. Plain counts as having an icon although its bundle
        // names none, because it gets the app tile; the empty squares are for slots without a
        // bundle.
        const bool hasIcon = i < 2;
        QQuickItem* icon = in(shown, "slotIcon");
        QQuickItem* empty = in(shown, "slotEmpty");
        EXPECT_EQ(in(shown, "slotIconShadow")->isVisible(), hasIcon);
        EXPECT_EQ(empty->isVisible(), !hasIcon);
        if (hasIcon) {
            // 62 square, overhanging the slot by 4 on each side.
            EXPECT_DOUBLE_EQ(icon->x(), -4 * k);
            EXPECT_DOUBLE_EQ(icon->width(), 62 * k);
        } else {
            EXPECT_DOUBLE_EQ(empty->width(), 54 * k);
            EXPECT_DOUBLE_EQ(empty->property("radius").toDouble(), 14 * k);
            // rgb() leaves alpha out, so the opacity is checked apart. The tolerance covers
            // rounding to 8 bits: 0.55 × 255 = 140.25 becomes 140, which reads back as about
            // 0.549.
            const QColor fill = empty->property("color").value<QColor>();
            EXPECT_EQ(fill.rgb(), QColor(0x8650DE).rgb());
            EXPECT_NEAR(fill.alphaF(), 0.55, 0.002);
        }
    }

    // The icons come through the provider: the green one is drawn, the other is the app
    // tile. Their tops stand out of the folder: look 6 below each slot's top edge.
    const QImage shown = window->grabWindow();
    // Mapping through the scene takes the slot's tilt into account. The result is used directly as
    // a pixel position, which holds as long as the grab has one pixel per scene unit.
    const auto topOf = [&](QQuickItem* target) {
        return shown.pixel(target->mapToScene(QPointF(target->width() / 2, 6 * k)).toPoint());
    };
    EXPECT_EQ(in(slot(0), "slotIcon")->property("status").toInt(), 1);
    EXPECT_EQ(QColor(topOf(slot(0))).rgb(), QColor(kPaintedGreen).rgb());
    EXPECT_EQ(QColor(topOf(slot(1))).rgb(), QColor(0xEC, 0xEC, 0xE8).rgb());
}

// Runs the same moments twice, with motion and with it reduced. In the reduced run the icons must
// stay at rest at each moment, yet still stand 4 higher, so the lift alone shows that loading is
// under way.
TEST_F(HoppingAppsFolderTest, LoadingIconsHopInAWaveUnlessMotionIsReduced)
{
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "motion");
        loadFolder(loading, reduced, {}, {}, twoApps);
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem* shownSlots[] = {slot(0), slot(1), slot(2), slot(3)};
        const double idleBottoms[] = {90, 96, 94, 90};
        for (int i = 0; i < 4; ++i) {
            ASSERT_NE(shownSlots[i], nullptr);
            // Lifted 4 above the idle place, hopping or not; empty squares hop like icons.
            EXPECT_DOUBLE_EQ(standing(shownSlots[i]), idleBottoms[i] + 4);
            EXPECT_EQ(shownSlots[i]->property("hopping").toBool(), !reduced);
        }

        // Slot i holds 0.25 i + 0.01 s, then reaches (−40, −8°) in 0.33 s, (2, 2°) in 0.29 s
        // and rest in 0.26 s; each cycle lasts 2.2 s.
        struct Moment {
            double at;
            int slot;
            double y, angle;
        };
        // Slot 1 holds until 0.26, is highest at 0.26 + 0.33 = 0.59 and dips at 0.88. Times past
        // 2.2 belong to the second cycle: at 2.54 slot 0 is at its top again while slot 3 still
        // holds. Keep the times ascending, since the clock is advanced by the difference between
        // neighbours.
        const Moment moments[] = {
            {0.005, 0, 0, 0},   {0.26, 1, 0, 0}, {0.34, 0, -40, -8}, {0.59, 1, -40, -8}, {0.63, 0, 2, 2},
            {0.84, 2, -40, -8}, {0.88, 1, 2, 2}, {0.89, 0, 0, 0},    {1.09, 3, -40, -8}, {1.38, 3, 2, 2},
            {1.64, 3, 0, 0},    {2.2, 0, 0, 0},  {2.54, 0, -40, -8}, {2.54, 3, 0, 0},    {2.79, 1, -40, -8},
        };
        double now = 0;
        for (const Moment& moment : moments) {
            SCOPED_TRACE(moment.at);
            clock.advance(moment.at - now);
            now = moment.at;
            QQuickItem* moving = shownSlots[moment.slot];
            const double y = reduced ? 0 : moment.y;
            const double angle = reduced ? 0 : moment.angle;
            EXPECT_NEAR(moving->property("jumpY").toDouble(), y, 0.6) << "slot " << moment.slot;
            EXPECT_NEAR(moving->property("jumpAngle").toDouble(), angle, 0.2) << "slot " << moment.slot;
        }

        // Motion reduced mid-hop: the icon is at once at rest, still lifted; back on, it hops.
        if (!reduced) {
            // The last moment left slot 1 at the top of its hop, so a drop to zero is a visible
            // change. No time passes before the checks: the icon must not finish its hop first.
            motion.setReduceMotion(true);
            QQuickItem* midHop = shownSlots[1];
            EXPECT_FALSE(midHop->property("hopping").toBool());
            EXPECT_DOUBLE_EQ(midHop->property("jumpY").toDouble(), 0);
            EXPECT_DOUBLE_EQ(midHop->property("jumpAngle").toDouble(), 0);
            EXPECT_DOUBLE_EQ(standing(midHop), idleBottoms[1] + 4);
            motion.setReduceMotion(false);
            EXPECT_TRUE(midHop->property("hopping").toBool());
        }

        // Leaving the loading phase puts every icon back at rest at its idle place.
        window->setProperty("phase", int(idle));
        clock.advance(0.1);
        for (int i = 0; i < 4; ++i) {
            // Looked up again, because the new phase has made a new scene and shownSlots still
            // points into the old one.
            QQuickItem* resting = slot(i);
            EXPECT_FALSE(resting->property("hopping").toBool());
            EXPECT_DOUBLE_EQ(resting->property("jumpY").toDouble(), 0);
            EXPECT_DOUBLE_EQ(standing(resting), idleBottoms[i]);
        }
    }
}

// The first slot leaves while the note and doneVivuvar appear, and the second slot must not change
// at all. With reduced motion the end state is there straight after loading, with no step of the
// clock.
TEST_F(HoppingAppsFolderTest, DoneShrinksTheFirstIconAwayAndFadesTheNoteIn)
{
    struct Case {
        const char* name;
        bool reduced;
        QList<QUrl> bundles;
    };
    const Case cases[] = {
        {"motion", false, twoApps},
        {"reduced", true, twoApps},
        // The first empty square leaves like an icon.
        {"no icons", false, {}},
    };
    const QString note = QStringLiteral("Removed Painted");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadFolder(done, c.reduced, note, {}, c.bundles);
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem* first = slot(0);
        QQuickItem* second = slot(1);
        QQuickItem* shownNote = shown("doneNote");
        QQuickItem* vivuvar = shown("doneVivuvar");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(shownNote, nullptr);
        ASSERT_NE(vivuvar, nullptr);
        EXPECT_EQ(in(first, "slotEmpty")->isVisible(), c.bundles.isEmpty());

        // gone runs from 0, nothing has happened, to 1, finished. At 1 the first slot is down to a
        // scale of 1 - 0.8 = 0.2 and fully transparent, and the note is fully opaque.
        const auto expectGone = [&](double gone) {
            EXPECT_NEAR(first->scale(), 1 - 0.8 * gone, 1e-6);
            EXPECT_NEAR(first->opacity(), 1 - gone, 1e-6);
            EXPECT_NEAR(shownNote->opacity(), gone, 1e-6);
            EXPECT_NEAR(vivuvar->opacity(), gone, 1e-6);
            EXPECT_DOUBLE_EQ(second->scale(), 1);
            EXPECT_DOUBLE_EQ(second->opacity(), 1);
        };
        if (c.reduced) {
            // At once, before any time passes.
            expectGone(1);
            continue;
        }
        expectGone(0);
        // At 0.49 s the sequence has not visibly begun, and at 0.49 + 0.66 = 1.15 s it is over, so
        // the whole change lies between these two.
        clock.advance(0.49);
        expectGone(0);
        clock.advance(0.66);
        expectGone(1);
        EXPECT_FALSE(scene()->property("leaving").toBool());
    }
}

// The done sequence belongs to the scene and runs when one is made. A changed note must therefore
// reach the existing scene; rebuilding it would shrink the icon and fade the note in a second
// time.
TEST_F(HoppingAppsFolderTest, OnlyANewPhaseStartsAFreshScene)
{
    loadFolder(done, false, QStringLiteral("Removed Painted"));
    ASSERT_FALSE(HasFatalFailure());
    clock.advance(1.2);
    QQuickItem* firstScene = scene();
    ASSERT_NE(firstScene, nullptr);
    EXPECT_DOUBLE_EQ(firstScene->property("shown").toDouble(), 1);

    // Another note: the same scene, nothing runs again.
    window->setProperty("note", QStringLiteral("Removed Plain"));
    EXPECT_EQ(scene(), firstScene);
    EXPECT_FALSE(firstScene->property("leaving").toBool());
    EXPECT_DOUBLE_EQ(firstScene->property("shown").toDouble(), 1);
    EXPECT_EQ(shown("doneNote")->property("text").toString(), QStringLiteral("Removed Plain"));

    // Loading, then done: each a fresh scene, and the done sequence runs once.
    window->setProperty("phase", int(loading));
    // The new scene is there without any step of the clock. A replaced scene is deleted later, so
    // it still occupies its address here and comparing the pointers is enough to tell the two
    // apart.
    QQuickItem* loadingScene = scene();
    ASSERT_NE(loadingScene, nullptr);
    EXPECT_NE(loadingScene, firstScene);
    EXPECT_EQ(shown("doneNote"), nullptr);
    EXPECT_TRUE(slot(0)->property("hopping").toBool());
    clock.advance(0.5);

    window->setProperty("phase", int(done));
    QQuickItem* doneScene = scene();
    ASSERT_NE(doneScene, nullptr);
    EXPECT_NE(doneScene, loadingScene);
    EXPECT_FALSE(slot(0)->property("hopping").toBool());
    EXPECT_TRUE(doneScene->property("leaving").toBool());
    EXPECT_DOUBLE_EQ(doneScene->property("shown").toDouble(), 0);
    clock.advance(1.15);
    EXPECT_DOUBLE_EQ(doneScene->property("shown").toDouble(), 1);
    EXPECT_FALSE(doneScene->property("leaving").toBool());
    clock.advance(3);
    EXPECT_FALSE(doneScene->property("leaving").toBool());
    EXPECT_DOUBLE_EQ(doneScene->property("shown").toDouble(), 1);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// The tag text is passed in the loading and done rows as well, where no tag may appear: the phase
// decides, not the text. The spoken label follows too, with the tag joined on in idle and the note
// itself in done.
TEST_F(HoppingAppsFolderTest, LabelsTagAndNoteFollowThePhase)
{
    struct Row {
        const char* name;
        Phase phase;
        QString idleTag;
        QString note;
        QString label;
        bool tagShown;
    };
    const QString note = QStringLiteral("Removed Painted");
    const Row rows[] = {
        {"idle", idle, {}, {}, QStringLiteral("Applications folder"), false},
        {"idle tagged", idle, QStringLiteral("12 apps"), {}, QStringLiteral("Applications folder, 12 apps"), true},
        {"loading", loading, QStringLiteral("12 apps"), {}, QStringLiteral("Reading your apps"), false},
        {"done", done, QStringLiteral("12 apps"), note, note, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        loadFolder(row.phase, true, row.note, row.idleTag);
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem* folder = item("folder");
        ASSERT_NE(folder, nullptr);
        EXPECT_EQ(folder->property("accessibilityLabel").toString(), row.label);

        QQuickItem* tag = shown("idleTag");
        EXPECT_EQ(tag != nullptr, row.tagShown);
        if (tag) {
            EXPECT_EQ(tag->property("text").toString(), row.idleTag);
            EXPECT_DOUBLE_EQ(tag->property("tilt").toDouble(), -5);
            // At the trailing edge of a box 250 wide, 18 in and 6 below the folder's bottom.
            const QQuickItem* box = tag->parentItem();
            EXPECT_DOUBLE_EQ(box->x(), 18 * k);
            EXPECT_DOUBLE_EQ(box->width(), 250 * k);
            EXPECT_DOUBLE_EQ(tag->x() + tag->width(), box->width());
            EXPECT_DOUBLE_EQ(box->y() + box->height() - box->parentItem()->height(), 6 * k);
            // The gallery window's property must reach the tag while it is shown, without a new
            // load.
            window->setProperty("folderTagHidden", true);
            EXPECT_TRUE(tag->property("tagHidden").toBool());
        }

        QQuickItem* shownNote = shown("doneNote");
        QQuickItem* vivuvar = shown("doneVivuvar");
        EXPECT_EQ(shownNote != nullptr, row.phase == done);
        EXPECT_EQ(vivuvar != nullptr, row.phase == done);
        if (!shownNote || !vivuvar)
            continue;
        EXPECT_EQ(shownNote->property("text").toString(), note);
        EXPECT_DOUBLE_EQ(shownNote->x(), -34 * k);
        // Compares the note's bottom edge with its parent's. Negative means above: -170 × 2 puts
        // it 340 pixels higher. In x it starts 68 pixels left of the parent's edge.
        EXPECT_DOUBLE_EQ(shownNote->y() + shownNote->height() - shownNote->parentItem()->height(), -170 * k);
        EXPECT_DOUBLE_EQ(shownNote->rotation(), -6);
        EXPECT_DOUBLE_EQ(shownNote->width(), 118 * k);
        EXPECT_FALSE(shownNote->property("needsAttention").toBool());
        EXPECT_DOUBLE_EQ(vivuvar->x(), 30 * k);
        EXPECT_DOUBLE_EQ(vivuvar->y() + vivuvar->height() - vivuvar->parentItem()->height(), -150 * k);
        EXPECT_DOUBLE_EQ(vivuvar->property("size").toDouble(), 18);
        EXPECT_EQ(vivuvar->property("color").value<QColor>().rgb(), qRgb(245, 191, 79));
    }
}

TEST_F(HoppingAppsFolderTest, TheCardHasSquareCornersAtRadiusZeroAndItsHairlineInFront)
{
    struct Look {
        const char* appearance;
        QRgb fill;
        QRgb window;
        // The hairline over the fill and over the red content.
        QRgb edgeOverFill;
        QRgb edgeOverContent;
    };
    // Works out the colour of a translucent line over an opaque one, channel by channel. Black at
    // 0.035 over white gives 255 × 0.965 = 246; white at 0.07 over 0x18 gives 24 × 0.93 + 17.85,
    // rounded to 40.
    const auto over = [](QRgb under, int top, double alpha) {
        const auto mix = [&](int channel) { return int(std::lround(channel * (1 - alpha) + top * alpha)); };
        return qRgb(mix(qRed(under)), mix(qGreen(under)), mix(qBlue(under)));
    };
    const Look looks[] = {
        {"light", 0xFFFFFF, 0xF7F7F5, over(0xFFFFFF, 0, 0.035), over(0xD03030, 0, 0.035)},
        {"dark", 0x18181B, 0x0F0F11, over(0x18181B, 255, 0.07), over(0xD03030, 255, 0.07)},
    };
    // Compares the three colour channels and ignores alpha, which the colours in the table do not
    // set but grabbed pixels do.
    const auto near = [](QRgb seen, QRgb expected) {
        return std::abs(qRed(seen) - qRed(expected)) <= 2 && std::abs(qGreen(seen) - qGreen(expected)) <= 2
            && std::abs(qBlue(seen) - qBlue(expected)) <= 2;
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.appearance);
        // Set before the page is loaded, so that the page comes up in this appearance.
        defaults.setValue("appearance", QString::fromLatin1(look.appearance));
        loadPage(QStringLiteral("HoppingAppsGallery.qml"), {{"state", "card"}, {"cardRadius", 0}}, false);
        ASSERT_FALSE(HasFatalFailure());
        const QImage image = window->grabWindow();
        QQuickItem* bare = item("bareCard");
        QQuickItem* holding = item("holdingCard");
        ASSERT_NE(bare, nullptr);
        ASSERT_NE(holding, nullptr);
        // The card takes its content's size.
        EXPECT_DOUBLE_EQ(holding->width(), 300);
        EXPECT_DOUBLE_EQ(holding->height(), 200);

        const auto at = [&](QQuickItem* card, double x, double y) {
            return image.pixel(card->mapToScene(QPointF(x, y)).toPoint());
        };
        // Square corners: just inside the corner lies the fill, not the page.
        EXPECT_TRUE(near(at(bare, 1, 1), look.fill)) << std::hex << at(bare, 1, 1);
        // The opposite corner, one pixel inside the hairline of a card 300 by 200. With rounded
        // corners the page would show at this point.
        EXPECT_TRUE(near(at(bare, 298, 198), look.fill)) << std::hex << at(bare, 298, 198);
        // The hairline along the inside of the edge, over the fill and over what the card holds.
        EXPECT_TRUE(near(at(bare, 0, 100), look.edgeOverFill)) << std::hex << at(bare, 0, 100);
        EXPECT_TRUE(near(at(holding, 0, 100), look.edgeOverContent)) << std::hex << at(holding, 0, 100);
        EXPECT_TRUE(near(at(holding, 150, 100), 0xD03030)) << std::hex << at(holding, 150, 100);
        // Outside the edge the page shows, darkened below by the shadows.
        EXPECT_TRUE(near(at(bare, -30, 100), look.window)) << std::hex << at(bare, -30, 100);
        EXPECT_LT(lightness(at(bare, 150, 201)), lightness(look.window) - 1);
        // Farther below the card the shadow is checked in the light look alone. There the window's
        // lightness is 246 of 255, while the dark window's is about 16 and leaves little room to
        // darken.
        if (look.fill == 0xFFFFFF) {
            EXPECT_LT(lightness(at(bare, 150, 215)), lightness(look.window) - 1);
        }
        EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
    }
}

// Of six bundles four get a source, and their pictures are in the cache by the time icons()
// returns. The provider then finds them there, so asking for App 2 adds no rendering, while App 5,
// beyond the first four, is rendered on request.
TEST(HoppingAppsIcons, SourcesNameTheFirstFourBundlesAndTheProviderServesTheCachedImage)
{
    QMutex mutex;
    QStringList rendered;
    HoppingAppsIconCache cache([&](const QString& path) {
        QMutexLocker lock(&mutex);
        rendered.append(path);
        return QImage();
    });
    HoppingAppsIcons icons(cache);
    QList<QUrl> six;
    for (int i = 0; i < 6; ++i)
        six.append(QUrl::fromLocalFile(QStringLiteral("/Applications/App %1.app").arg(i)));

    const QList<QUrl> sources = icons.icons(six);
    ASSERT_EQ(sources.size(), 4);
    // The path's slashes are encoded as %2F, which keeps the whole path a single segment of the
    // image URL. The provider is given that encoded form and has to decode it to find the cached
    // picture.
    EXPECT_EQ(sources[0].toEncoded(), "image://hoppingappsicon/%2FApplications%2FApp%200.app");
    EXPECT_EQ(rendered.size(), 4);

    HoppingAppsIconProvider provider(cache);
    QSize size;
    const QImage served = provider.requestImage(QStringLiteral("%2FApplications%2FApp%202.app"), &size, QSize());
    // Equal cache keys mean both images share the same data, so the provider hands out the cached
    // picture itself. It measures 256 by 256 even though the renderer returned a null image.
    EXPECT_EQ(served.cacheKey(), cache.icon(QStringLiteral("/Applications/App 2.app")).cacheKey());
    EXPECT_EQ(size, QSize(256, 256));
    EXPECT_EQ(rendered.size(), 4);
    // A path the cache does not hold is rendered and kept.
    provider.requestImage(QStringLiteral("%2FApplications%2FApp%205.app"), &size, QSize(64, 64));
    EXPECT_EQ(rendered.size(), 5);
    EXPECT_TRUE(cache.contains(QStringLiteral("/Applications/App 5.app")));
}

// The renderer may run on another thread here, hence the lock around rendered. The callback has to
// come back to the thread of its QJSEngine, and later than the call itself, so the test lets
// events run until the count changes.
TEST(HoppingAppsIcons, APreloadCallsBackOnThisThreadOnceTheFirstFourAreStored)
{
    QMutex mutex;
    QStringList rendered;
    HoppingAppsIconCache cache([&](const QString& path) {
        QMutexLocker lock(&mutex);
        rendered.append(path);
        return QImage();
    });
    HoppingAppsIcons icons(cache);
    QList<QUrl> six;
    for (int i = 0; i < 6; ++i)
        six.append(QUrl::fromLocalFile(QStringLiteral("/Applications/App %1.app").arg(i)));
    QJSEngine js;
    // Called as a plain function, so "this" is the global object, and the count lives there as a
    // property. Until the first call the property is undefined, which toInt() reads as 0.
    const QJSValue finished = js.evaluate(QStringLiteral("(function() { calls = (this.calls || 0) + 1 })"));
    const auto calls = [&] { return js.globalObject().property(QStringLiteral("calls")).toInt(); };

    icons.preloadIcons(six, finished);
    EXPECT_EQ(calls(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls() == 1; }));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(cache.contains(six[i].toLocalFile()));
    EXPECT_FALSE(cache.contains(six[4].toLocalFile()));

    // Nothing missing: called back all the same, and nothing is rendered again.
    icons.preloadIcons(six, finished);
    // Without a callback the preload is still a valid call; it must not add to the count, which
    // ends at 2 and not 3.
    icons.preloadIcons(six);
    EXPECT_EQ(calls(), 1) << "a preload with nothing to do still calls back later, never inside the call";
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls() == 2; }));
    QMutexLocker lock(&mutex);
    EXPECT_EQ(rendered.size(), 4);
}

} // namespace
