/*
 * Checks the pictures of the AI Clutter tool: tool icons, kind icons, and the folder with its
 * badges, idle tag, done note and confetti. Each test loads one gallery page in a chosen state,
 * finds items by name and compares their geometry and properties with worked-out values. Time
 * stands still unless a test advances the manual clock, so animations can be checked at exact
 * moments. The fixture installs clock, locale and art before a page loads, and takes them away
 * after the page is gone.
 */
#include "support/ManualAnimationClock.h"
#include "tools/aiclutter/view/AIClutterArt.h"
#include "tools/aiclutter/view/AIToolIcons.h"
#include "ui/DrawnTextSize.h"
#include "ui/QmlPageTest.h"

#include <QColor>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QtQml/qqmlextensionplugin.h>

#include <cmath>

// Keeps the statically built QML modules in the test binary, so that the gallery's imports
// resolve.
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_AIClutterPlugin)

using namespace corvane;
using corvane::test::ManualAnimationClock;

namespace {

// The one application installed when a test starts. Both Claude and Claude Code look it up.
const QString claudeId = QStringLiteral("com.anthropic.claudefordesktop");

// An icon of a plum plate with a white bar across its middle.
QImage plateIcon()
{
    QImage icon(256, 256, QImage::Format_ARGB32);
    icon.fill(QColor(0x7E1F6A));
    QPainter painter(&icon);
    painter.fillRect(QRect(78, 108, 100, 40), Qt::white);
    return icon;
}

// The AI Clutter pictures over applications the test installs.
class AIClutterViewsTest : public test::QmlPageTest {
protected:
    // Clock and art must be in place before a page loads, since its animations and pictures take
    // them up from then on.
    void SetUp() override
    {
        savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        clock.install();
        AIClutterArt::setSharedInstance(&art);
    }

    // Undoes the setup in reverse, page first, so nothing still draws through the art or runs on
    // the clock when they go.
    void TearDown() override
    {
        QmlPageTest::TearDown();
        AIClutterArt::setSharedInstance(nullptr);
        clock.uninstall();
        QLocale::setDefault(savedLocale);
    }

    void load(const QVariantMap& properties, bool reduceMotion = false)
    {
        loadPage(QStringLiteral("AIClutterGallery.qml"), properties, reduceMotion);
    }
    // Passes the freed bytes in every phase, though the tests see them on the done note alone.
    // With no `idleTag` given, the folder shows no tag.
    void loadFolder(const char* phase, bool reduceMotion = false, const QString& idleTag = {})
    {
        load({{"state", "folder"}, {"phase", phase}, {"idleTag", idleTag}, {"freedBytes", 2'500'000'000.0}},
             reduceMotion);
    }

    // Accepts null, so a lookup inside an item that was not found gives null in turn and the
    // assertion after it reports the failure.
    QQuickItem* in(QQuickItem* from, const char* name) const
    {
        return from ? test::findVisualItem(from, QString::fromLatin1(name)) : nullptr;
    }
    // The folder's scale: the gallery offers it 500 × 480.
    static constexpr double k = 2;

    QLocale savedLocale;
    ManualAnimationClock clock;
    QHash<QString, QString> installed{{claudeId, QStringLiteral("/Applications/Claude.app")}};
    // Logs each lookup in order; the icon test reads it to see what was asked again.
    QStringList asked;
    // Reads `installed` at the time of the call, so an application added later would be found if
    // the icons asked again.
    AIToolIcons icons{[this](const QString& identifier) -> std::optional<QString> {
                          asked << identifier;
                          if (auto found = installed.constFind(identifier); found != installed.cend())
                              return *found;
                          return std::nullopt;
                      },
                      [](const QString&) { return plateIcon(); }};
    // One badge with a mark and two without, to cover both ways a badge is drawn.
    QList<AIToolMarks::Badge> badges{
        {QStringLiteral("Codex"), AIToolMarks::mark(plateIcon())},
        {QStringLiteral("AI"), std::nullopt},
        {QStringLiteral("AI"), std::nullopt},
    };
    // Built from the icons and reading the badges, so it is declared after both.
    AIClutterArt art{icons, [this] { return badges; }};
};

TEST_F(AIClutterViewsTest, EveryPictureLoadsWithoutWarnings)
{
    QList<PageCase> cases{
        {{{"state", "tools"}}, QStringLiteral("tools")},
        {{{"state", "kinds"}}, QStringLiteral("kinds")},
    };
    for (const char* phase : {"idle", "scanning", "done"}) {
        cases.append({{{"state", "folder"}, {"phase", phase}, {"freedBytes", 1'200'000'000.0}}, phase});
    }
    cases.append({{{"state", "folder"}, {"phase", "idle"}, {"idleTag", QStringLiteral("2.5 GB \u00B7 this week")}},
                  QStringLiteral("idleTagged")});
    // Runs the clock to 1.5 s so that moving pictures are caught in motion. While scanning, the
    // second card is then 0.3 s into its turn.
    loadInEveryLook(QStringLiteral("AIClutterGallery.qml"), cases, QStringLiteral("corvane-aiclutter"),
                    [this] { clock.advance(1.5); });
}

TEST_F(AIClutterViewsTest, ToolIconsShowTheApplicationIconOrTheMonogramTile)
{
    load({{"state", "tools"}});
    ASSERT_FALSE(HasFatalFailure());

    struct Row {
        const char* tool;
        bool showsIcon;
        const char* letters;
        QColor tint;
    };
    const Row rows[] = {
        {"tool-claude", true, "C", QColor(0xD4764A)},
        {"tool-claudeCode", true, ">_", QColor(0xB9582E)},
        {"tool-ollama", false, "O", QColor(0x4A4A50)},
        {"tool-huggingFace", false, "HF", QColor(0xC9850F)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tool);
        QQuickItem* icon = item(row.tool);
        ASSERT_NE(icon, nullptr);
        QQuickItem* image = in(icon, "toolApplicationIcon");
        QQuickItem* tile = in(icon, "toolMonogramTile");
        ASSERT_NE(image, nullptr);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(image->isVisible(), row.showsIcon);
        EXPECT_EQ(tile->isVisible(), !row.showsIcon);
        EXPECT_EQ(in(tile, "toolMonogramLetters")->property("text").toString(), QLatin1String(row.letters));
        EXPECT_EQ(tile->property("color").value<QColor>(), row.tint);
    }

    // At size 26 the tile's corners are 7.28 round and its letters 10.4 points.
    QQuickItem* tile = in(item("tool-huggingFace"), "toolMonogramTile");
    EXPECT_DOUBLE_EQ(tile->width(), 26);
    // Both follow the size: 0.28 × 26 = 7.28 and 0.4 × 26 = 10.4.
    EXPECT_DOUBLE_EQ(tile->property("radius").toDouble(), 7.28);
    QQuickItem* letters = in(tile, "toolMonogramLetters");
    EXPECT_DOUBLE_EQ(letters->property("size").toDouble(), 10.4);
    EXPECT_NEAR(test::drawnTextSize(letters), 10.4, 0.01);

    // One lookup per tool; Hugging Face asks for nothing. Showing the icons again, in another
    // engine, asks nothing more, whether the lookup found an application or not.
    const QStringList firstLookups = asked;
    EXPECT_EQ(firstLookups.count(claudeId), 2); // Claude, and Claude Code in its colours
    EXPECT_EQ(firstLookups.size(), 10);
    // Installed after the first lookup found nothing. That the monogram stays proves that a failed
    // lookup is remembered too.
    installed.insert(QStringLiteral("com.ollama.ollama"), QStringLiteral("/Applications/Ollama.app"));
    load({{"state", "tools"}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(asked, firstLookups);
    EXPECT_FALSE(in(item("tool-ollama"), "toolApplicationIcon")->isVisible());
}

TEST_F(AIClutterViewsTest, KindIconsAreSizedAndDrawnForEveryKind)
{
    load({{"state", "kinds"}});
    ASSERT_FALSE(HasFatalFailure());
    for (const char* kind : {"caches", "oldVersions", "logs", "tempFiles", "sessions", "madeFiles", "models"}) {
        for (int size : {20, 34, 48}) {
            // Names look like "kind-logs-48", one for each pairing of the seven kinds and three
            // sizes.
            const QByteArray name = QByteArray("kind-") + kind + "-" + QByteArray::number(size);
            SCOPED_TRACE(name.constData());
            QQuickItem* icon = item(name.constData());
            ASSERT_NE(icon, nullptr);
            EXPECT_DOUBLE_EQ(icon->width(), size);
            EXPECT_DOUBLE_EQ(icon->height(), size);
            QQuickItem* glyph = in(icon, "kindGlyph");
            ASSERT_NE(glyph, nullptr);
            // Without this check a kind the glyph cannot draw would still pass on its size alone.
            EXPECT_TRUE(glyph->property("known").toBool());
            EXPECT_DOUBLE_EQ(glyph->width(), size);
        }
    }

    // The page of logs ends 34 down its 40; its shadow falls below that, on the window.
    QQuickItem* logs = item("kind-logs-48");
    const QPointF origin = logs->mapToScene(QPointF(0, 0));
    const QImage shown = window->grabWindow();
    // Takes a point within the icon and reads that pixel from the grabbed window.
    const auto lightness = [&](double x, double y) {
        return shown.pixelColor(QPoint(int(origin.x() + x), int(origin.y() + y))).lightness();
    };
    // At size 48 the drawing is scaled by 48 / 40 = 1.2, so the page ends at 34 × 1.2 = 40.8. The
    // point at 42 lies just below it in the shadow, and the one at 47 is past the shadow. The
    // margin of 3 keeps a rounding difference from passing as a shadow.
    const int clear = lightness(24, 47);
    EXPECT_EQ(clear, window->color().lightness());
    EXPECT_LT(lightness(24, 42), clear - 3);
}

TEST_F(AIClutterViewsTest, BadgesHangFromTheLanyardCurve)
{
    loadFolder("idle");
    ASSERT_FALSE(HasFatalFailure());

    QQuickItem* lanyard = item("lanyard");
    ASSERT_NE(lanyard, nullptr);
    QQuickItem* hanger = lanyard->parentItem();
    // Offsets are measured from the folder's bottom-left corner.
    const double bottom = hanger->height();
    EXPECT_DOUBLE_EQ(bottom, 200 * k);
    EXPECT_DOUBLE_EQ(lanyard->x(), 25 * k);
    // With k = 2 this is 400 - 44 - 440 = -84, so the lanyard starts above the top of its parent.
    EXPECT_DOUBLE_EQ(lanyard->y(), bottom - 22 * k - 220 * k);
    EXPECT_DOUBLE_EQ(lanyard->width(), 200 * k);

    // Where each badge's bottom edge hangs, in folder units before scaling; negative is up. The
    // badges stand 61 apart, and their heights differ because they follow the curve.
    const QPointF offsets[] = {{42, -128.532}, {103, -123.486}, {164, -131.538}};
    // The badge shows its name in capitals: "Codex" becomes "CODEX".
    const char* names[] = {"CODEX", "AI", "AI"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QQuickItem* badge = item(QByteArray("badge" + QByteArray::number(i)).constData());
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->parentItem(), hanger);
        EXPECT_NEAR(badge->x(), offsets[i].x() * k, 1e-9);
        // The offsets above are rounded to thousandths.
        EXPECT_NEAR(badge->y() + badge->height() - bottom, offsets[i].y() * k, 0.0005 * k);
        EXPECT_DOUBLE_EQ(badge->height(), 100 * k);
        EXPECT_EQ(in(badge, "badgeName")->property("text").toString(), QLatin1String(names[i]));
        // A badge with a mark draws it; the others the drawn symbol.
        EXPECT_EQ(in(badge, "badgeMark")->isVisible(), i == 0);
        EXPECT_EQ(in(badge, "badgeVivuvar")->isVisible(), i != 0);
    }
}

// The angle a badge swings by, and the angle its card is turned by.
double swingAngle(QQuickItem* badge)
{
    QObject* rotation = badge->findChild<QObject*>(QStringLiteral("swingRotation"));
    return rotation ? rotation->property("angle").toDouble() : std::nan("");
}
// This is the flip of the card, kept apart from the swing of the whole badge.
double cardAngle(QQuickItem* badge)
{
    QQuickItem* card = test::findVisualItem(badge, QStringLiteral("badgeCard"));
    return card ? card->property("angle").toDouble() : std::nan("");
}

TEST_F(AIClutterViewsTest, BadgesSwayFromTheirCordsUnlessMotionIsReduced)
{
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "motion");
        loadFolder("idle", reduced);
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem* second = item("badge1");
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->property("swinging").toBool(), !reduced);
        // The swing starts at one end, not in the middle, and reduced motion sets the angle to 0
        // instead of freezing it there.
        EXPECT_DOUBLE_EQ(swingAngle(second), reduced ? 0 : -5);
        // Badge 1 waits 0.4 s, then eases over to +5 in half its 3.9 s period.
        clock.advance(0.4 + 1.95);
        EXPECT_NEAR(swingAngle(second), reduced ? 0 : 5, 0.01);
        // The other half of the period brings it back, so the sway repeats from -5.
        clock.advance(1.95);
        EXPECT_NEAR(swingAngle(second), reduced ? 0 : -5, 0.01);
        EXPECT_FALSE(item("badge0")->property("flipping").toBool());
    }
}

TEST_F(AIClutterViewsTest, WhileScanningTheCardsFlipOneAfterAnother)
{
    loadFolder("scanning");
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* cards[] = {item("badge0"), item("badge1"), item("badge2")};
    for (QQuickItem* card : cards) {
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->property("flipping").toBool());
    }
    // Each turn takes 0.9 s; half way the card shows its back.
    struct Moment {
        double at;
        double angles[3];
    };
    // The cards start 1.2 s apart, so their half turns fall at 0.45, 1.2 + 0.45 = 1.65 and 2.4 +
    // 0.45 = 2.85 s. In the second round card 0 gets there at 3.601 + 0.451 = 4.052 s, and card 1,
    // which starts at 3.6 + 1.2 = 4.8 s, at 5.25 s.
    const Moment moments[] = {
        {0.451, {180, 0, 0}},
        {1.65, {360, 180, 0}},
        {2.85, {360, 360, 180}},
        // Card 0's cycle lasts 3.601 s; cards 1 and 2 start again at 3.6 s.
        {3.6, {360, 0, 360}},
        {4.052, {180, 0, 0}},
        {4.8 + 0.45, {360, 180, 0}},
    };
    double now = 0;
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.at);
        // The moments count from the start while the clock takes steps, so they must be listed in
        // rising order.
        clock.advance(moment.at - now);
        now = moment.at;
        for (int i = 0; i < 3; ++i) {
            const double angle = cardAngle(cards[i]);
            // 360 and 0 look the same; 0.01° apart is the same frame.
            EXPECT_NEAR(std::fmod(angle, 360), std::fmod(moment.angles[i], 360), 0.6)
                << "card " << i << " at " << angle;
            // The back faces the viewer between 90° and 270°, where the cosine is negative: at
            // 180° it is -1, at 360° it is 1. Exactly one side may be opaque.
            const bool backShown = std::cos(angle * M_PI / 180) < 0;
            EXPECT_EQ(in(cards[i], "badgeBack")->opacity(), backShown ? 1 : 0);
            EXPECT_EQ(in(cards[i], "badgeFront")->opacity(), backShown ? 0 : 1);
        }
    }
}

TEST_F(AIClutterViewsTest, ReducedMotionHoldsTheCardsStillWhileScanning)
{
    loadFolder("scanning", true);
    ASSERT_FALSE(HasFatalFailure());
    // With motion, card 1 would be turning at this moment, from 1.2 to 2.1 s, so angles of 0 mean
    // something here.
    clock.advance(2);
    for (const char* name : {"badge0", "badge1", "badge2"}) {
        QQuickItem* badge = item(name);
        ASSERT_NE(badge, nullptr);
        EXPECT_FALSE(badge->property("flipping").toBool());
        EXPECT_DOUBLE_EQ(cardAngle(badge), 0);
    }
}

TEST_F(AIClutterViewsTest, DoneShowsTheNoteUnderFallingConfetti)
{
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced" : "motion");
        loadFolder("done", reduced);
        ASSERT_FALSE(HasFatalFailure());

        QQuickItem* note = item("doneNote");
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());
        EXPECT_EQ(note->property("text").toString(), QStringLiteral("2.5 GB cleared"));
        EXPECT_DOUBLE_EQ(note->x(), 156 * k);
        // The note's bottom edge lies 196 units above that of its parent, measured like the
        // badges.
        EXPECT_DOUBLE_EQ(note->y() + note->height() - note->parentItem()->height(), -196 * k);
        EXPECT_DOUBLE_EQ(note->rotation(), 6);
        EXPECT_DOUBLE_EQ(note->width(), 112 * k);
        EXPECT_EQ(item("idleTag"), nullptr);

        const QList<QQuickItem*> pieces = test::findVisualItems(window->contentItem(), QStringLiteral("confetti1"));
        for (const char* name : {"badge0", "badge1", "badge2"})
            EXPECT_EQ(item(name)->property("swinging").toBool(), !reduced);
        if (reduced) {
            // Under reduced motion the pieces are not made at all, rather than made and hidden, so
            // the rest of the round has nothing to check.
            EXPECT_TRUE(pieces.isEmpty());
            EXPECT_EQ(item("confetti0"), nullptr);
            continue;
        }
        ASSERT_EQ(pieces.size(), 1);
        EXPECT_NE(item("confetti8"), nullptr);
        QQuickItem* piece = pieces.first();
        EXPECT_DOUBLE_EQ(piece->x(), 70 * k);
        EXPECT_DOUBLE_EQ(piece->y() + piece->height() - piece->parentItem()->height(), -236 * k);
        // Piece 1 waits 0.1 + 0.35 s, then falls for 1.7 s, once.
        clock.advance(0.44);
        EXPECT_DOUBLE_EQ(piece->property("fall").toDouble(), 0);
        EXPECT_DOUBLE_EQ(piece->opacity(), 1);
        clock.advance(0.02 + 1.7);
        EXPECT_DOUBLE_EQ(piece->property("fall").toDouble(), 1);
        EXPECT_DOUBLE_EQ(piece->opacity(), 0);
        EXPECT_DOUBLE_EQ(piece->rotation(), -300);
        EXPECT_FALSE(piece->property("falling").toBool());
        // Long enough for another fall, so a piece that started over would show.
        clock.advance(5);
        EXPECT_DOUBLE_EQ(piece->opacity(), 0);
    }
}

TEST_F(AIClutterViewsTest, TheIdleTagNamesTheLastScanAndJoinsTheLabel)
{
    struct Row {
        const char* phase;
        QString tag;
        bool tagShown;
        QString label;
    };
    const QString tag = QStringLiteral("2.5 GB \u00B7 this week");
    // The label joins the tag to the folder's name with a comma, and without a tag it is the bare
    // name.
    const Row rows[] = {
        {"idle", tag, true, QStringLiteral("AI Clutter folder, 2.5 GB \u00B7 this week")},
        {"idle", {}, false, QStringLiteral("AI Clutter folder")},
        {"scanning", {}, false, QStringLiteral("AI Clutter folder")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label.toStdString());
        loadFolder(row.phase, true, row.tag);
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem* folder = item("folder");
        ASSERT_NE(folder, nullptr);
        EXPECT_EQ(folder->property("accessibilityLabel").toString(), row.label);
        QQuickItem* shownTag = item("idleTag");
        // Without a tag the item does not exist, so there is nothing hidden to find.
        EXPECT_EQ(shownTag != nullptr, row.tagShown);
        EXPECT_EQ(item("doneNote"), nullptr);
        if (!shownTag)
            continue;
        EXPECT_EQ(shownTag->property("text").toString(), tag);
        EXPECT_DOUBLE_EQ(shownTag->property("tilt").toDouble(), -5);
        // At the trailing edge of a box 250 wide, 18 in and 6 below the folder's bottom.
        const QQuickItem* box = shownTag->parentItem();
        EXPECT_DOUBLE_EQ(box->x(), 18 * k);
        EXPECT_DOUBLE_EQ(box->width(), 250 * k);
        EXPECT_DOUBLE_EQ(shownTag->x() + shownTag->width(), box->width());
        // Positive, unlike the note's offset: the tag hangs 6 units, or 12 when scaled, below the
        // folder.
        EXPECT_DOUBLE_EQ(box->y() + box->height() - box->parentItem()->height(), 6 * k);

        // The page hides it while its scene says so.
        EXPECT_FALSE(shownTag->property("tagHidden").toBool());
        // Set on the gallery's window, as a scene would; the binding carries it to the tag at
        // once, with no event loop run in between.
        window->setProperty("folderTagHidden", true);
        EXPECT_TRUE(shownTag->property("tagHidden").toBool());
    }
}

} // namespace
