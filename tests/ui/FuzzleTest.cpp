#include "QmlPageTest.h"

#include "ui/Fuzzle.h"
#include "ui/FuzzlePalette.h"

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

TEST(FuzzleLookTest, StylesAndSizesListInTheirOrderWithTheirTexts)
{
    QStringList raws;
    for (const FuzzleStyle style : allFuzzleStyles()) {
        const QString raw = toString(style);
        raws << raw;
        EXPECT_EQ(fuzzleStyleFromString(raw), style) << raw.toStdString();
        // Every title is the stored text with a capital.
        EXPECT_EQ(fuzzleStyleTitle(style), raw.left(1).toUpper() + raw.mid(1));
        EXPECT_FALSE(fuzzleStyleTagline(style).isEmpty()) << raw.toStdString();
    }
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
        EXPECT_EQ(palette.capColour(), capped ? *palette.cap : palette.band) << toString(style).toStdString();
        const bool duster = style == FuzzleStyle::Duster;
        EXPECT_EQ(palette.body.has_value(), !duster) << toString(style).toStdString();
        EXPECT_EQ(palette.shade.has_value(), !duster) << toString(style).toStdString();
    }
    EXPECT_EQ(fuzzlePalette(FuzzleStyle::Midnight).capColour(), 0x9A9AA4u);
    EXPECT_EQ(fuzzlePalette(FuzzleStyle::Coral),
              (FuzzlePalette{0xF56A5F, 0xD9483E, 0xB8322C, std::nullopt, 0xD8B27A, 0xF2544B}));
    EXPECT_EQ(fuzzlePalette(FuzzleStyle::Bandana), fuzzlePalette(FuzzleStyle::Coral));
    EXPECT_EQ(fuzzlePalette(FuzzleStyle::Pirate), fuzzlePalette(FuzzleStyle::Coral));
    EXPECT_EQ(fuzzlePalette(FuzzleStyle::Specs), fuzzlePalette(FuzzleStyle::Mint));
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

class CorvaneFigureTest : public test::QmlPageTest {};

TEST_F(CorvaneFigureTest, EveryStyleDrawsItsBandAtEverySizeAndGreysWhenAsked)
{
    loadPage(QStringLiteral("FuzzleFigurePage.qml"), {}, false);
    ASSERT_FALSE(HasFatalFailure());
    const QImage image = window->grabWindow();
    ASSERT_FALSE(image.isNull());
    image.save(QDir::temp().filePath(QStringLiteral("corvane-fuzzle-figure-sizes.png")));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
    // The band spans design x 35...65 and y 45...56 and the kerchiefs reach up to 55, so the
    // pixel right of (50, 47.5) shows the band alone.
    const auto bandPixel = [&](QQuickItem* figure) {
        const QPointF at = figure->mapToScene(QPointF(figure->width() * 0.5, figure->height() * 0.475));
        return image.pixelColor(int(at.x()), int(at.y()));
    };
    for (const FuzzleSize size : allFuzzleSizes()) {
        for (const FuzzleStyle style : allFuzzleStyles()) {
            const QByteArray name = QStringLiteral("figure-%1-%2").arg(fuzzlePoints(size)).arg(int(style)).toUtf8();
            QQuickItem* figure = item(name.constData());
            ASSERT_NE(figure, nullptr) << name.constData();
            EXPECT_EQ(bandPixel(figure).rgba(), QColor::fromRgb(fuzzlePalette(style).band | 0xFF000000u).rgba())
                << name.constData();
        }
    }
    QQuickItem* greyed = item("greyed");
    ASSERT_NE(greyed, nullptr);
    const QColor grey = bandPixel(greyed);
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_EQ(grey.green(), grey.blue());
    EXPECT_NE(grey.rgb(), QColor(Qt::black).rgb());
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
