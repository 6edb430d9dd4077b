#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"
#include "ui/ColorMath.h"
#include "ui/DeskFlipper.h"
#include "ui/LFAppearance.h"
#include "ui/SystemColorScheme.h"
#include "ui/quick/LFTheme.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>

using namespace corvane;

namespace {

// A clock of our own: work runs only when the test moves time forward.
class ManualScheduler {
public:
    DeskFlipper::Scheduler scheduler()
    {
        return [this](int ms, std::function<void()> work) { queue_.emplace(now_ + ms, std::move(work)); };
    }

    void advance(int ms)
    {
        const qint64 until = now_ + ms;
        while (!queue_.empty() && queue_.begin()->first <= until) {
            auto node = queue_.extract(queue_.begin());
            now_ = node.key();
            node.mapped()();
        }
        now_ = until;
    }

private:
    qint64 now_ = 0;
    std::multimap<qint64, std::function<void()>> queue_;
};

class FakeColorScheme final : public SystemColorScheme {
public:
    std::optional<bool> prefersDark() const override { return value; }
    void set(std::optional<bool> prefers)
    {
        value = prefers;
        emit changed();
    }
    std::optional<bool> value;
};

Rgb rgbOf(const QColor& colour)
{
    return Rgb(colour.rgb() & 0xFFFFFFu);
}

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
    QList<bool> values;
    for (const QList<QVariant>& arguments : spy)
        values << arguments.at(0).toBool();
    return values;
}

} // namespace

TEST_F(ThemeTest, DeskStoredAsZaridTonesAndAnyOtherSpellingIsPlain)
{
    defaults.setValue("appearance", "dark");
    struct Case {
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
        defaults.setValue("deskTheme", c.stored);
        EXPECT_EQ(rgbOf(theme.lfWindow()), c.window) << c.stored.toString().toStdString();
        EXPECT_EQ(rgbOf(theme.lfContrast()), c.contrast) << c.stored.toString().toStdString();
        EXPECT_EQ(rgbOf(theme.lfOrange()), c.orange) << c.stored.toString().toStdString();
    }
}

TEST_F(ThemeTest, LightLookShowsBuilderColoursOnAnyDesk)
{
    defaults.setValue("deskTheme", "zarid");
    EXPECT_FALSE(theme.isDark()); // nothing stored: light
    EXPECT_EQ(rgbOf(theme.lfWindow()), 0xF7F7F5u);
    EXPECT_EQ(rgbOf(theme.lfOrange()), 0xC2530Bu);
    EXPECT_EQ(theme.desk(), QStringLiteral("zarid"));
}

TEST_F(ThemeTest, AppearanceDecidesTheLook)
{
    struct Case {
        QVariant stored;
        std::optional<bool> desktopPrefersDark;
        bool dark;
        const char* shown;
    };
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
    QSignalSpy looks(&theme, &LFTheme::lookChanged);
    defaults.setValue("deskTheme", "sage");
    defaults.setValue("appearance", "system");
    defaults.setValue("unrelated", true);
    EXPECT_EQ(looks.count(), 2);

    scheme.set(true); // followed while the appearance is system
    EXPECT_EQ(looks.count(), 3);
    EXPECT_TRUE(theme.isDark());
    EXPECT_EQ(rgbOf(theme.lfCard()), 0x18201Bu);

    defaults.setValue("appearance", "light");
    const int before = looks.count();
    scheme.set(false); // ignored when the user chose a look
    EXPECT_EQ(looks.count(), before);
}

TEST_F(ThemeTest, SettersStoreOnlyKnownValues)
{
    theme.setDesk("lilac");
    theme.setAppearance("dark");
    theme.setDesk("Lilac");
    theme.setAppearance("sepia");
    EXPECT_EQ(defaults.stringValue("deskTheme"), QStringLiteral("lilac"));
    EXPECT_EQ(defaults.stringValue("appearance"), QStringLiteral("dark"));
}

TEST_F(ThemeTest, ThreeFlipsWithinSixtyMillisecondsGiveFourNotifications)
{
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
    clock.advance(1000);
    EXPECT_EQ(flipValues(flips), (QList<bool>{true, false, true, false}));
}

TEST_F(ThemeTest, ColoursHoldTheirLookWhileAFlipRuns)
{
    defaults.setValue("appearance", "dark");
    defaults.setValue("deskTheme", "zarid");
    theme.flip();
    EXPECT_TRUE(theme.isFlipped());
    defaults.setValue("appearance", "light");
    // The look stays dark during the flip while the desk is read afresh.
    EXPECT_TRUE(theme.isDark());
    defaults.setValue("deskTheme", "slate");
    EXPECT_EQ(rgbOf(theme.lfWindow()), 0x0B0B0Cu);
    clock.advance(30);
    EXPECT_FALSE(theme.isFlipped());
    EXPECT_TRUE(theme.isDark());
    clock.advance(30);
    EXPECT_FALSE(theme.isDark());
    EXPECT_EQ(rgbOf(theme.lfWindow()), 0xF7F7F5u);
}
