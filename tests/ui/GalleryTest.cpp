/*
 * Runs a QML gallery page in a real window and checks what its controls show, draw and report.
 * Before each test the fixture writes a small app bundle, makes its own theme the shared one and
 * loads the page; the test then finds items by object name, sends them clicks, keys or property
 * changes, and reads back QML properties or pixels of a grabbed frame. The look is switched by
 * writing to the user defaults that the theme was built on. Colour helpers halfway down turn a
 * point inside an item into a pixel and two pixels into a contrast ratio.
 */
#include "DrawnTextSize.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"
#include "ui/quick/LFTheme.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "support/QmlWarningCapture.h"
#include "support/QuickItemSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

// Links the statically built QML module into the program so that the page's imports resolve. The
// macro defines a static object, so it stands outside any namespace and appears once per program.
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)

using namespace corvane;

namespace {

// Encodes a plain 32 by 32 image in memory, so the bundle's icon is a real PNG that can be decoded
// without keeping a picture file beside the tests.
QByteArray smallPng()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(QColor(0x2F, 0x8C, 0xC8));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Loads the gallery page over a theme of its own, collecting every warning on the way.
class GalleryTest : public ::testing::Test {
protected:
    // Declared first, so it is destroyed last, after the engine it watches.
    test::QmlWarningCapture warnings_;

    // The order matters: theme and bundle are in place before the page loads, because bindings are
    // evaluated as the page is created. A failed ASSERT here makes GoogleTest skip the test body,
    // while TearDown still runs.
    void SetUp() override
    {
        warnings_.clear();
        LFTheme::setSharedInstance(&theme);

        // The plist names the icon file that the next write puts under Contents/Resources; the two
        // names must stay the same for the bundle to have an icon.
        dir.writeFile("Sketchpad.app/Contents/Info.plist",
                      "<plist version=\"1.0\"><dict><key>CFBundleIdentifier</key><string>com.example.sketchpad</string>"
                      "<key>CFBundleIconFile</key><string>AppIcon.png</string></dict></plist>");
        dir.writeFile("Sketchpad.app/Contents/Resources/AppIcon.png", smallPng());

        engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Watching starts before load(), otherwise warnings raised while the page is being created
        // would be missed.
        warnings_.watch(*engine);
        // Initial properties take effect only for objects loaded afterwards, so the URL is handed
        // over before load().
        engine->setInitialProperties({{"bundleUrl", QUrl::fromLocalFile(dir.filePath("Sketchpad.app"))}});
        engine->load(QUrl::fromLocalFile(QStringLiteral(CORVANE_UI_TEST_DIR "/GalleryPage.qml")));
        // A page that fails to load leaves the list of root objects empty; the captured warnings
        // then say why.
        ASSERT_EQ(engine->rootObjects().size(), 1) << warnings_.text();
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    void TearDown() override
    {
        // The engine goes first, taking the page and its bindings with it, while the theme they
        // use still exists. Then the shared pointer is cleared, since the theme is a member and
        // dies with the fixture. After this, window points to a destroyed object.
        engine.reset();
        LFTheme::setSharedInstance(nullptr);
    }

    // Searches by object name down the tree of QObject parents, which is not the same as the
    // visual tree, and returns null when nothing of type T has that name. Pass QObject as T for
    // things that are not visual items, such as an alert.
    template <typename T = QQuickItem>
    T* item(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    // Clicks the middle of the item, in window coordinates: an item 100 by 40 whose corner lies at
    // (20, 30) is clicked at (70, 50). The ASSERT leaves only this helper, so after a null target
    // the calling test is marked failed but goes on.
    void click(QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
        QCoreApplication::processEvents();
    }

    // Events are processed between the write and the grab so that queued reactions to the new look
    // run first. The image can be null if the grab fails, so callers check it.
    QImage render(const QString& appearance)
    {
        defaults.setValue("appearance", appearance);
        QCoreApplication::processEvents();
        return window->grabWindow();
    }

    // The next three members depend on each other in this order: the defaults take their path from
    // the directory and the theme takes the defaults. Members are built in order of declaration
    // and destroyed in reverse, so moving one breaks that chain.
    test::TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("defaults.plist")};
    LFTheme theme{defaults, nullptr};
    std::unique_ptr<QQmlApplicationEngine> engine;
    // Not owned: the window is the engine's root object and goes when the engine is reset.
    QQuickWindow* window = nullptr;
};

} // namespace

TEST_F(GalleryTest, RendersInLightAndDarkWithoutWarnings)
{
    struct Case {
        const char* appearance;
        QRgb window;
    };
    const Case cases[] = {{"light", 0xF7F7F5}, {"dark", 0x0F0F11}};
    for (const Case& c : cases) {
        const QImage image = render(QString::fromLatin1(c.appearance));
        ASSERT_FALSE(image.isNull()) << c.appearance;
        // Samples the page background two pixels in from the bottom right corner. pixel() puts
        // alpha in the top byte, so the mask drops it before comparing: 0xFFF7F7F5 becomes
        // 0xF7F7F5.
        EXPECT_EQ(image.pixel(image.width() - 2, image.height() - 2) & 0xFFFFFF, c.window) << c.appearance;
        // Kept for a person to look at; the test never depends on it being written.
        image.save(QDir::temp().filePath(QStringLiteral("corvane-gallery-%1.png").arg(QLatin1String(c.appearance))));
    }
    // Checked after both looks, so it covers loading as well as each switch.
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(GalleryTest, StartOverAsksOnlyWhenSomethingIsTicked)
{
    click(item("startOverNothingTicked"));
    // With nothing ticked the action runs at once, which moves the counter from 0 to 1.
    EXPECT_EQ(window->property("startOverActions").toInt(), 1);
    EXPECT_FALSE(item<QObject>("startOverAlert")->property("opened").toBool());

    click(item("startOverTicked"));
    // Searched from the button rather than the window, because several alerts share this object
    // name.
    QObject* alert = item("startOverTicked")->findChild<QObject*>(QStringLiteral("startOverAlert"));
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alert->property("opened").toBool(); }, 2000));
    EXPECT_EQ(alert->property("message").toString(),
              QStringLiteral("The 2 items you ticked will be unticked and these results cleared. Nothing is deleted."));
    // Still 1 from the first button: opening the alert has not run the action.
    EXPECT_EQ(window->property("startOverActions").toInt(), 1);

    // Each start-over button has its alert; only the open one's buttons are visible.
    QQuickItem* keep = nullptr;
    // The search also returns buttons of closed alerts. isVisible() takes hidden ancestors into
    // account, so it singles out the open one; if none is visible, keep stays null and click()
    // reports it.
    for (QQuickItem* candidate : window->findChildren<QQuickItem*>(QStringLiteral("alertCancel"))) {
        if (candidate->isVisible())
            keep = candidate;
    }
    click(keep);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alert->property("opened").toBool(); }, 2000));
    EXPECT_EQ(window->property("startOverActions").toInt(), 1);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// The two cases sit on either side of the limit. The tag must exist in both icons, and the test is
// about its visibility, so a missing tag fails separately instead of passing as hidden.
TEST_F(GalleryTest, FileIconTagShowsFromFortyPoints)
{
    struct Case {
        const char* icon;
        bool tagShown;
    };
    const Case cases[] = {{"icon40", true}, {"icon39", false}};
    for (const Case& c : cases) {
        QQuickItem* icon = item(c.icon);
        ASSERT_NE(icon, nullptr) << c.icon;
        QQuickItem* tag = icon->findChild<QQuickItem*>(QStringLiteral("extensionTag"));
        ASSERT_NE(tag, nullptr) << c.icon;
        EXPECT_EQ(tag->isVisible(), c.tagShown) << c.icon;
    }
}

TEST_F(GalleryTest, ControlsFollowTheirInputs)
{
    // A selection that matches no option shows no highlight.
    QQuickItem* noMatch = item("segmentsNoMatch");
    ASSERT_NE(noMatch, nullptr);
    EXPECT_FALSE(noMatch->findChild<QQuickItem*>(QStringLiteral("segmentHighlight"))->isVisible());
    EXPECT_TRUE(item("segments")->findChild<QQuickItem*>(QStringLiteral("segmentHighlight"))->isVisible());

    struct Case {
        const char* view;
        const char* status;
    };
    // Without a known total the status counts items; with a full bar it gives a percentage.
    const Case cases[] = {{"progressIndeterminate", "0 items"}, {"progressFull", "100%"}};
    for (const Case& c : cases) {
        QQuickItem* status = item(c.view)->findChild<QQuickItem*>(QStringLiteral("progressStatus"));
        ASSERT_NE(status, nullptr) << c.view;
        EXPECT_EQ(status->property("text").toString(), QString::fromLatin1(c.status)) << c.view;
    }

    // Each click on "Try Again" asks again.
    QQuickItem* tryAgain = item("errorState")->findChild<QQuickItem*>(QStringLiteral("tryAgain"));
    click(tryAgain);
    click(tryAgain);
    EXPECT_EQ(window->property("retries").toInt(), 2);

    // A bundle with an icon shows it; without a URL the drawn symbol shows.
    QQuickItem* bundleIcon = item("appIconBundle")->findChild<QQuickItem*>(QStringLiteral("bundleIcon"));
    // The bundle's icon may need some turns of the event loop to appear, so it is polled for up to
    // two seconds. The drawn tiles below are checked without waiting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bundleIcon->isVisible(); }, 2000));
    EXPECT_TRUE(item("appIconDrawn")->findChild<QQuickItem*>(QStringLiteral("drawnIcon"))->isVisible());
    // An identifier no app is registered for draws the same tile, not a faint placeholder.
    EXPECT_TRUE(item("appIconUnknown")->findChild<QQuickItem*>(QStringLiteral("drawnIcon"))->isVisible());
    EXPECT_FALSE(item("appIconUnknown")->findChild<QQuickItem*>(QStringLiteral("identityIconView"))->isVisible());
}

TEST_F(GalleryTest, SearchFieldClearButtonComesAndGoes)
{
    QQuickItem* search = item("search");
    ASSERT_NE(search, nullptr);
    QQuickItem* clear = search->findChild<QQuickItem*>(QStringLiteral("clearSearch"));
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->isVisible());
    // Sets the property directly instead of typing, so the check does not depend on keyboard
    // focus.
    search->setProperty("text", QStringLiteral("c"));
    EXPECT_TRUE(clear->isVisible());
    click(clear);
    EXPECT_EQ(search->property("text").toString(), QString());
    EXPECT_FALSE(clear->isVisible());
}

namespace {

// Relative luminance from 0 for black to 1 for white. Each channel is turned from its sRGB value
// into linear light, then weighted, with green counting most. The lowest values use the straight
// part of the curve: 10 / 255 is 0.039, below 0.04045, and gives about 0.003.
double luminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

// Contrast ratio, the same whichever colour comes first: 1 for equal colours, and 1.05 / 0.05 = 21
// for black on white. The added 0.05 also keeps black from causing a division by zero.
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Reads the pixel under a point given in the item's own coordinates; the point may lie outside the
// item, for instance to sample what is behind it. Scene units are used directly as pixel
// positions, so the grab must have one pixel per unit and the point must fall inside it.
QRgb pixelAt(const QImage& image, QQuickItem* item, QPointF local)
{
    return image.pixel(item->mapToScene(local).toPoint());
}

QRectF sceneRect(QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

} // namespace

TEST_F(GalleryTest, StartOverAlertCardEnclosesItsContentInBothLooks)
{
    QQuickItem* button = item("startOverTicked");
    ASSERT_NE(button, nullptr);
    QObject* alert = button->findChild<QObject*>(QStringLiteral("startOverAlert"));
    ASSERT_NE(alert, nullptr);
    struct Case {
        const char* appearance;
        QRgb card;
    };
    const Case cases[] = {{"light", 0xFFFFFF}, {"dark", 0x18181B}};
    for (const Case& c : cases) {
        // Written while the alert is closed; the event processing in click() lets the change
        // arrive before the alert is inspected.
        defaults.setValue("appearance", QString::fromLatin1(c.appearance));
        click(button);
        ASSERT_TRUE(QTest::qWaitFor([&] { return alert->property("opened").toBool(); }, 2000));
        // Walks the visual tree and takes the first visible match, since closed alerts can hold
        // parts of the same names. Returns null when no such part is visible.
        const auto shown = [this](const char* name) -> QQuickItem* {
            for (QQuickItem* candidate : test::findVisualItems(window->contentItem(), QString::fromLatin1(name))) {
                if (candidate->isVisible())
                    return candidate;
            }
            return nullptr;
        };
        QQuickItem* card = shown("alertCard");
        QQuickItem* content = shown("alertContent");
        ASSERT_NE(card, nullptr) << c.appearance;
        ASSERT_NE(content, nullptr) << c.appearance;
        // The card adds a margin of 20 above and below its content: content 160 high needs a card
        // of 200.
        EXPECT_NEAR(card->height(), content->implicitHeight() + 2 * 20, 0.5) << c.appearance;
        const QRectF cardRect = sceneRect(card);
        for (const char* part : {"alertTitle", "alertMessage", "alertCancel", "alertConfirm"}) {
            QQuickItem* partItem = shown(part);
            ASSERT_NE(partItem, nullptr) << part;
            EXPECT_TRUE(cardRect.contains(sceneRect(partItem))) << c.appearance << " " << part;
        }

        const QImage image = window->grabWindow();
        ASSERT_FALSE(image.isNull());
        image.save(
            QDir::temp().filePath(QStringLiteral("corvane-start-over-alert-%1.png").arg(QLatin1String(c.appearance))));
        // Below the buttons lies the card, not the dimmed page.
        const QRgb below = pixelAt(image, card, QPointF(12, card->height() - 10));
        // The sample lies 12 from the card's left edge and 10 above its bottom, inside the margin
        // where no button reaches. Two steps per channel are allowed for rounding: the dark card's
        // red of 24 may read 22 to 26.
        EXPECT_NEAR(qRed(below), qRed(c.card), 2) << c.appearance;
        EXPECT_NEAR(qGreen(below), qGreen(c.card), 2) << c.appearance;
        EXPECT_NEAR(qBlue(below), qBlue(c.card), 2) << c.appearance;

        // Escape must close the alert without running the action, which the counter confirms after
        // the loop. Waiting for it to close also leaves the button free for the click of the next
        // pass.
        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !alert->property("opened").toBool(); }, 2000));
    }
    EXPECT_EQ(window->property("startOverActions").toInt(), 0);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(GalleryTest, DarkLookStatesStandOutAtLeastThreeToOne)
{
    const QImage image = render(QStringLiteral("dark"));
    ASSERT_FALSE(image.isNull());

    // A full bar against the track of a partly filled one, and against what the bar lies on:
    // the page and a card.
    QQuickItem* partialFill = item("progressPartial")->findChild<QQuickItem*>(QStringLiteral("progressFill"));
    ASSERT_NE(partialFill, nullptr);
    QQuickItem* track = partialFill->parentItem();
    // At nine tenths of the width the sample falls on the empty part, as long as the partial fill
    // ends before that.
    const QRgb emptyTrack = pixelAt(image, track, QPointF(track->width() * 0.9, track->height() / 2));
    for (const char* name : {"progressFull", "progressOnCard"}) {
        QQuickItem* fill = item(name)->findChild<QQuickItem*>(QStringLiteral("progressFill"));
        ASSERT_NE(fill, nullptr) << name;
        const QRgb filled = pixelAt(image, fill, QPointF(fill->width() / 2, fill->height() / 2));
        // Three units above the fill lies whatever the bar rests on, the page for one name and the
        // card for the other.
        EXPECT_GE(contrast(filled, pixelAt(image, fill, QPointF(fill->width() / 2, -3))), 3.0) << name;
        if (std::string(name) == "progressFull") {
            EXPECT_GE(contrast(filled, emptyTrack), 3.0) << name;
        }
    }

    // The chosen segment's highlight against the track around it.
    QQuickItem* segments = item("segments");
    QQuickItem* highlight = segments->findChild<QQuickItem*>(QStringLiteral("segmentHighlight"));
    ASSERT_NE(highlight, nullptr);
    // Six units in from the highlight's left edge, to stay clear of the title in the middle.
    const QRgb chosen = pixelAt(image, highlight, QPointF(6, highlight->height() / 2));
    const QPointF aboveHighlight = highlight->mapToItem(segments, QPointF(highlight->width() / 2, 0));
    // Uses the highlight's horizontal centre but a height 1.5 below the top of the whole control,
    // which is the strip of track above the highlight.
    const QRgb trackColour = pixelAt(image, segments, QPointF(aboveHighlight.x(), 1.5));
    EXPECT_GE(contrast(chosen, trackColour), 3.0);

    // The "Low" badge's title against the badge.
    QQuickItem* badge = item("riskLow");
    QQuickItem* title = badge->findChild<QQuickItem*>(QStringLiteral("badgeTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Low"));
    const QRgb badgeFill = pixelAt(image, badge, QPointF(4, badge->height() / 2));
    // Antialiasing blends the letters' edges into the badge, so a single sample could hit a
    // blended pixel or a gap. The strongest contrast found anywhere in the title's rectangle
    // stands for the title's colour. QRect's bottom() and right() are the last pixels inside,
    // hence the inclusive loops.
    double strongest = 0;
    const QRect titleRect = sceneRect(title).toAlignedRect();
    for (int y = titleRect.top(); y <= titleRect.bottom(); ++y) {
        for (int x = titleRect.left(); x <= titleRect.right(); ++x)
            strongest = std::max(strongest, contrast(image.pixel(x, y), badgeFill));
    }
    EXPECT_GE(strongest, 3.0);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(GalleryTest, HalfPointTypeIsDrawnAtItsSize)
{
    struct Case {
        const char* text;
        double size;
    };
    const Case cases[] = {{"pillTitle", 12.5}, {"segmentTitle", 12.5}, {"cardButtonTitle", 12.5}};
    for (const Case& c : cases) {
        QQuickItem* text = test::findVisualItem(window->contentItem(), QString::fromLatin1(c.text));
        ASSERT_NE(text, nullptr) << c.text;
        // The tolerance of 0.01 is far below half a point, so text rounded to 12 or 13 fails.
        EXPECT_NEAR(test::drawnTextSize(text), c.size, 0.01) << c.text;
    }
}

TEST_F(GalleryTest, ClearSearchButtonExplainsItselfOnHover)
{
    QQuickItem* search = item("search");
    search->setProperty("text", QStringLiteral("cache"));
    QQuickItem* clear = search->findChild<QQuickItem*>(QStringLiteral("clearSearch"));
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(clear->isVisible());
    // Lays the row out again with the button in it before pointing at the button.
    window->grabWindow();
    // Goes through the visual tree level by level looking for a visible item with the tooltip's
    // text, since the tooltip is not reached by a name here. Items without a text property yield
    // an empty string and never match.
    const auto tooltipShown = [this] {
        QList<QQuickItem*> pending{window->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem* next = pending.takeFirst();
            if (next->isVisible() && next->property("text").toString() == QLatin1String("Clear search"))
                return true;
            pending << next->childItems();
        }
        return false;
    };
    // Nothing may show the text before the pointer arrives, otherwise the wait below would prove
    // nothing about hovering.
    EXPECT_FALSE(tooltipShown());
    QTest::mouseMove(window, clear->mapToScene(QPointF(clear->width() / 2, clear->height() / 2)).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tooltipShown(); }, 3000));
}
