/*
 * Checks how stored settings, the desktop's preference and a running flip decide the theme's
 * colours. Most tests write to a temporary defaults store or a fake colour scheme and then read
 * the same live theme, so they also show that changes are picked up without building a new one.
 * Flip timing runs on a manual scheduler, which makes the 30 and 60 millisecond steps exact. The
 * last test puts the theme behind two QML windows and checks that colours follow the window they
 * are read in.
 */
#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"
#include "ui/ColorMath.h"
#include "ui/ColorTokens.h"
#include "ui/DeskFlipper.h"
#include "ui/DynamicColor.h"
#include "ui/LFAppearance.h"
#include "ui/SystemColorScheme.h"
#include "ui/quick/LFTheme.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include "support/FakeColorScheme.h"
#include "support/ManualScheduler.h"
#include "support/QmlWarningCapture.h"
#include "support/QuickItemSearch.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>

using namespace corvane;

namespace {

using test::FakeColorScheme;
using test::ManualScheduler;

Rgb themeRgbOf(const QColor& colour)
{
    // QColor::rgb carries alpha in its top byte; the mask drops it, so an opaque 0xFF1A1510
    // compares equal to the table's 0x1A1510.
    return Rgb(colour.rgb() & 0xFFFFFFu);
}

QColor token(const LFTheme& theme, ColorToken name)
{
    // Resolves afresh on each call, so a test sees the theme's state at that moment and not a
    // colour kept from before a change.
    return theme.resolve(colorToken(name));
}

// The order of the members matters. The store needs the folder's path, and the theme is given the
// store, the scheme and the scheduler, so it is built last and destroyed before them.
class ThemeTest : public ::testing::Test {
protected:
    test::TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("defaults.plist")};
    FakeColorScheme scheme;
    ManualScheduler clock;
    LFTheme theme{defaults, &scheme, clock.scheduler()};
};

QList<bool> flipValues(const QSignalSpy& spy)
{
    // Reduces the recorded signals to their first argument, so the order of starts (true) and ends
    // (false) can be compared as one list.
    QList<bool> values;
    for (const QList<QVariant>& arguments : spy)
        values << arguments.at(0).toBool();
    return values;
}

} // namespace

TEST_F(ThemeTest, DeskStoredAsZaridTonesAndAnyOtherSpellingIsPlain)
{
    // The desk tones show only in the dark look, so without this line the rows could not differ.
    defaults.setValue("appearance", "dark");
    struct Case {
        // A QVariant rather than a string, so the table can also store a number and an invalid
        // value. Both must fall back to the plain colours instead of failing.
        QVariant stored;
        Rgb window;
        Rgb contrast;
        Rgb orange;
    };
    const Case cases[] = {
        {QStringLiteral("zarid"), 0x1A1510, 0xF1ECE5, 0xB65516},
        {QStringLiteral("Zarid"), 0x0F0F11, 0xECECEA, 0xC2530B},
        {QStringLiteral("desk"), 0x0F0F11, 0xECECEA, 0xC2530B},
        {QVariant(qint64(3)), 0x0F0F11, 0xECECEA, 0xC2530B},
        {QVariant(), 0x0F0F11, 0xECECEA, 0xC2530B},
    };
    for (const Case& c : cases) {
        // The first row leaves the zarid tones in place, so the second also proves that a value
        // with the wrong capital brings the plain colours back.
        defaults.setValue("deskTheme", c.stored);
        EXPECT_EQ(themeRgbOf(token(theme, ColorToken::lfWindow)), c.window) << c.stored.toString().toStdString();
        EXPECT_EQ(themeRgbOf(token(theme, ColorToken::lfContrast)), c.contrast) << c.stored.toString().toStdString();
        EXPECT_EQ(themeRgbOf(token(theme, ColorToken::lfOrange)), c.orange) << c.stored.toString().toStdString();
    }
}

TEST_F(ThemeTest, LightLookShowsBuilderColoursOnAnyDesk)
{
    defaults.setValue("deskTheme", "zarid");
    EXPECT_FALSE(theme.isDark()); // nothing stored: light
    EXPECT_EQ(themeRgbOf(token(theme, ColorToken::lfWindow)), 0xF7F7F5u);
    EXPECT_EQ(themeRgbOf(token(theme, ColorToken::lfOrange)), 0xC2530Bu);
    // The light look hides the desk's tones but does not forget the choice.
    EXPECT_EQ(theme.desk(), QStringLiteral("zarid"));
}

TEST_F(ThemeTest, AppearanceDecidesTheLook)
{
    struct Case {
        QVariant stored;
        // Empty stands for a desktop that states no preference, which under "system" gives the
        // light look.
        std::optional<bool> desktopPrefersDark;
        bool dark;
        const char* shown;
    };
    // The desktop's answer counts only when "system" is stored. The first and last rows have a
    // dark desktop and still come out light, because a missing or misspelt value reads as "light"
    // and not as "system".
    const Case cases[] = {
        {QVariant(), true, false, "light"},
        {QStringLiteral("light"), true, false, "light"},
        {QStringLiteral("dark"), false, true, "dark"},
        {QStringLiteral("system"), true, true, "system"},
        {QStringLiteral("system"), false, false, "system"},
        {QStringLiteral("system"), std::nullopt, false, "system"},
        {QStringLiteral("Dark"), true, false, "light"},
    };
    for (const Case& c : cases) {
        scheme.value = c.desktopPrefersDark;
        defaults.setValue("appearance", c.stored);
        EXPECT_EQ(theme.isDark(), c.dark) << c.stored.toString().toStdString();
        EXPECT_EQ(theme.appearance(), QString::fromLatin1(c.shown));
    }
}

TEST_F(ThemeTest, ColoursAreAnnouncedAgainWhenTheLookChanges)
{
    // Counts announcements from here on. The desk and the appearance each add one and the
    // unrelated key adds none, which makes two.
    QSignalSpy looks(&theme, &LFTheme::lookChanged);
    defaults.setValue("deskTheme", "sage");
    defaults.setValue("appearance", "system");
    defaults.setValue("unrelated", true);
    EXPECT_EQ(looks.count(), 2);

    scheme.set(true); // followed while the appearance is system
    EXPECT_EQ(looks.count(), 3);
    EXPECT_TRUE(theme.isDark());
    EXPECT_EQ(themeRgbOf(token(theme, ColorToken::lfCard)), 0x18201Bu);

    defaults.setValue("appearance", "light");
    // Taken after the switch to "light", since that change may announce itself; only the desktop's
    // change is under test.
    const int before = looks.count();
    scheme.set(false); // ignored when the user chose a look
    EXPECT_EQ(looks.count(), before);
}

TEST_F(ThemeTest, SettersStoreOnlyKnownValues)
{
    theme.setDesk("lilac");
    theme.setAppearance("dark");
    // The refused values come after accepted ones, so the check shows that a bad value leaves the
    // stored one untouched and does not clear it. Names are case sensitive here as well.
    theme.setDesk("Lilac");
    theme.setAppearance("sepia");
    EXPECT_EQ(defaults.stringValue("deskTheme"), QStringLiteral("lilac"));
    EXPECT_EQ(defaults.stringValue("appearance"), QStringLiteral("dark"));
}

TEST_F(ThemeTest, ThreeFlipsWithinSixtyMillisecondsGiveFourNotifications)
{
    // Timeline: the first flip starts at 0 and ends at 30. The requests at 10 and 20 fall inside
    // it and merge into a single pending flip, which waits until 60. That gives two starts and two
    // ends, not three of each.
    QSignalSpy flips(&theme, &LFTheme::deskFlip);
    theme.flip();
    clock.advance(10);
    theme.flip();
    clock.advance(10);
    theme.flip();
    EXPECT_EQ(flipValues(flips), (QList<bool>{true}));
    clock.advance(10); // 30 ms: the first flip ends
    EXPECT_EQ(flipValues(flips), (QList<bool>{true, false}));
    clock.advance(30); // 60 ms: the look is released and the one pending flip starts
    EXPECT_EQ(flipValues(flips), (QList<bool>{true, false, true}));
    // Long enough for the second flip to end and for a wrongly queued third one to show up in the
    // list.
    clock.advance(1000);
    EXPECT_EQ(flipValues(flips), (QList<bool>{true, false, true, false}));
}

TEST_F(ThemeTest, ColoursHoldTheirLookWhileAFlipRuns)
{
    defaults.setValue("appearance", "dark");
    defaults.setValue("deskTheme", "zarid");
    // The look is dark at this moment, and that is what the flip holds on to when the stored
    // appearance changes below.
    theme.flip();
    EXPECT_TRUE(theme.isFlipped());
    defaults.setValue("appearance", "light");
    // The look stays dark during the flip while the desk is read afresh.
    EXPECT_TRUE(theme.isDark());
    // The desk is not held: moving from zarid to slate during the flip changes the window colour
    // at once, still in the dark look.
    defaults.setValue("deskTheme", "slate");
    EXPECT_EQ(themeRgbOf(token(theme, ColorToken::lfWindow)), 0x0B0B0Cu);
    // At 30 milliseconds the flip itself is over but the look is still held. It is released at 60,
    // and only then does the stored "light" take effect.
    clock.advance(30);
    EXPECT_FALSE(theme.isFlipped());
    EXPECT_TRUE(theme.isDark());
    clock.advance(30);
    EXPECT_FALSE(theme.isDark());
    EXPECT_EQ(themeRgbOf(token(theme, ColorToken::lfWindow)), 0xF7F7F5u);
}

// A window that sets its own scheme follows the desktop for "system"; one that hands the scheme
// to its content follows its surroundings. Every colour read inside a window takes its look.
TEST_F(ThemeTest, EachWindowResolvesColoursForItsOwnLook)
{
    // The QML below reads its colours through the shared theme, so the fixture's theme must be in
    // place before the engine creates the windows.
    LFTheme::setSharedInstance(&theme);
    test::QmlWarningCapture warnings;
    {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        warnings.watch(engine);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick
            import Corvane.UI
            QtObject {
                property string surroundings: ""
                property Window main: Window {
                    color: LFTheme.lfWindow
                    property bool dark: LFTheme.dark
                    Item {
                        objectName: "content"
                        property color text: LFTheme.lfPrimaryText
                        property color border: border.value
                        LFColor { id: border; light: "#C4C4BE"; dark: "#45454B" }
                    }
                }
                property Window card: Window {
                    LFAppearanceModifier.usesEnvironment: true
                    LFAppearanceModifier.inherited: surroundings
                    color: LFTheme.lfWindow
                    property bool dark: LFTheme.dark
                    Item {
                        objectName: "content"
                        property color text: LFTheme.lfPrimaryText
                        property color border: cardBorder.value
                        LFColor { id: cardBorder; light: "#C4C4BE"; dark: "#45454B" }
                    }
                }
            })",
                          QUrl(QStringLiteral("qrc:/two-windows.qml")));
        std::unique_ptr<QObject> root(component.create());
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        auto* main = root->property("main").value<QQuickWindow*>();
        auto* card = root->property("card").value<QQuickWindow*>();
        ASSERT_NE(main, nullptr);
        ASSERT_NE(card, nullptr);
        // Returns the window's own dark flag after checking that three colours match it, so a
        // caller only compares one bool. Missing content is recorded as a failure and then returns
        // false, which keeps the null pointer from being read.
        const auto isDarkLooking = [](QQuickWindow* window) {
            QQuickItem* content = test::findVisualItem(window->contentItem(), QStringLiteral("content"));
            if (content == nullptr) {
                ADD_FAILURE() << "no content";
                return false;
            }
            const bool dark = window->property("dark").toBool();
            // The window, a token and a colour built in QML all agree with the flag.
            EXPECT_EQ(themeRgbOf(window->color()), dark ? 0x0F0F11u : 0xF7F7F5u);
            EXPECT_EQ(themeRgbOf(content->property("text").value<QColor>()), dark ? 0xF4F4F2u : 0x111113u);
            EXPECT_EQ(themeRgbOf(content->property("border").value<QColor>()), dark ? 0x45454Bu : 0xC4C4BEu);
            return dark;
        };

        // One combination of stored appearance, desktop preference and surroundings, with the look
        // expected of each window. An empty surroundings string means that nothing is known about
        // them.
        struct Case {
            const char* appearance;
            std::optional<bool> desktopPrefersDark;
            const char* surroundings;
            bool mainDark;
            bool cardDark;
        };
        // In the first row the two windows disagree: the desktop is light, so main is light, while
        // card follows its dark surroundings. The second row is the reverse.
        const Case cases[] = {
            {"system", false, "dark", false, true},
            {"system", true, "light", true, false},
            {"system", true, "", true, true}, // surroundings unknown: the desktop
            {"system", std::nullopt, "", false, false},
            {"dark", false, "light", true, true}, // a chosen look wins everywhere
            {"light", true, "dark", false, false},
        };
        // The same two windows live through the rows, so each row is also a change from the one
        // before. No events are processed between setting and checking, which means the bindings
        // must have updated by the time the setters return.
        for (const Case& c : cases) {
            defaults.setValue("appearance", QString::fromLatin1(c.appearance));
            scheme.set(c.desktopPrefersDark);
            root->setProperty("surroundings", QString::fromLatin1(c.surroundings));
            EXPECT_EQ(isDarkLooking(main), c.mainDark) << c.appearance << " " << c.surroundings;
            EXPECT_EQ(isDarkLooking(card), c.cardDark) << c.appearance << " " << c.surroundings;
        }

        // Content moved into another window takes that window's look.
        defaults.setValue("appearance", "system");
        // Sets the windows apart, main light and card dark, so that a move between them has a
        // visible effect.
        scheme.set(false);
        root->setProperty("surroundings", QStringLiteral("dark"));
        QQuickItem* moved = test::findVisualItem(card->contentItem(), QStringLiteral("content"));
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(themeRgbOf(moved->property("text").value<QColor>()), 0xF4F4F2u);
        // Only the visual parent changes. None of the item's colours is written here, so the new
        // values below can come only from the bindings noticing the other window.
        moved->setParentItem(main->contentItem());
        EXPECT_EQ(themeRgbOf(moved->property("text").value<QColor>()), 0x111113u);
        // The LFColor declared inside the moved item must follow as well, not just the theme's
        // tokens.
        EXPECT_EQ(themeRgbOf(moved->property("border").value<QColor>()), 0xC4C4BEu);
    }
    // Done after the inner block has destroyed the windows and engine, so no QML is left reading
    // the theme when it is withdrawn.
    LFTheme::setSharedInstance(nullptr);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
}
