#include "QmlPageTest.h"

#include "ui/Fuzzle.h"

#include <QQmlProperty>

using namespace corvane;

namespace {

TEST(FuzzleLookTest, StylesAndSizesReadOnlyTheirExactStoredValues)
{
    struct StyleCase {
        const char* text;
        std::optional<FuzzleStyle> style;
    };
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
    const SizeCase sizes[] = {{20, FuzzleSize::Small},      {24, FuzzleSize::Medium}, {28, FuzzleSize::Large},
                              {32, FuzzleSize::ExtraLarge}, {21, std::nullopt},       {0, std::nullopt}};
    for (const SizeCase& c : sizes)
        EXPECT_EQ(fuzzleSizeFromPoints(c.points), c.size) << c.points;
}

TEST(FuzzleLookTest, StoredSettingsFallBackToTheirDefaults)
{
    test::TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("Preferences.plist")};
    EXPECT_TRUE(storedShowsFuzzle(defaults));
    EXPECT_EQ(storedFuzzleStyle(defaults), FuzzleStyle::Coral);
    EXPECT_EQ(storedFuzzleSize(defaults), FuzzleSize::Small);

    defaults.setValue(fuzzleSizeKey(), 22);
    defaults.setValue(fuzzleStyleKey(), QStringLiteral("plaid"));
    EXPECT_EQ(storedFuzzleSize(defaults), FuzzleSize::Small);
    EXPECT_EQ(storedFuzzleStyle(defaults), FuzzleStyle::Coral);

    defaults.setValue(fuzzleSizeKey(), 32);
    defaults.setValue(fuzzleStyleKey(), QStringLiteral("specs"));
    defaults.setValue(showsFuzzleKey(), false);
    EXPECT_EQ(storedFuzzleSize(defaults), FuzzleSize::ExtraLarge);
    EXPECT_EQ(storedFuzzleStyle(defaults), FuzzleStyle::Specs);
    EXPECT_FALSE(storedShowsFuzzle(defaults));
}

class SidebarFuzzleTest : public test::QmlPageTest {};

TEST_F(SidebarFuzzleTest, EveryMoodDrawsWithoutWarningsWithMotionOnAndReduced)
{
    for (bool reduced : {false, true}) {
        loadPage(QStringLiteral("FuzzlePage.qml"), {}, reduced);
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
        fuzzle->setProperty("face", int(c.face.value_or(Eyes::Open)));
        EXPECT_EQ(fuzzle->property("eyes").toInt(), int(c.shown)) << int(c.mood);
    }
}

TEST_F(SidebarFuzzleTest, PokesSquishEvenWithMotionReducedAndMovesPlayOnlyWithMotion)
{
    for (bool reduced : {false, true}) {
        loadPage(QStringLiteral("FuzzlePage.qml"), {}, reduced);
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem* fuzzle = item("driven");
        ASSERT_NE(fuzzle, nullptr);
        QObject* squish = fuzzle->findChild<QObject*>(QStringLiteral("fuzzleSquish"));
        QObject* grow = fuzzle->findChild<QObject*>(QStringLiteral("fuzzleGrow"));
        ASSERT_NE(squish, nullptr);
        ASSERT_NE(grow, nullptr);
        EXPECT_FALSE(squish->property("running").toBool());
        fuzzle->setProperty("pokes", 1);
        EXPECT_TRUE(squish->property("running").toBool()) << reduced;
        fuzzle->setProperty("grow", int(FuzzleGrow::Balloon));
        fuzzle->setProperty("growRuns", 1);
        EXPECT_EQ(grow->property("running").toBool(), !reduced) << reduced;
    }
}

} // namespace
