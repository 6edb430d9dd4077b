/*
 * Checks the colour arithmetic and how colours resolve for a light or dark look on a chosen desk.
 * Plain functions come first: mixing, telling near greys and toning a colour towards a desk's
 * window. The later tests resolve whole colours and tokens through a look, which joins a dark flag
 * with a desk's palette. Expected values are fixed hex numbers, so a change in rounding or in a
 * palette shows up here.
 */
#include "ui/ColorMath.h"
#include "ui/ColorTokens.h"
#include "ui/DynamicColor.h"
#include "ui/LFDesk.h"
#include "ui/LFFolderColor.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// `rgb()` carries the alpha in its top eight bits, which would spoil a comparison with a six-digit
// value.
Rgb rgbOf(const QColor& colour)
{
    return Rgb(colour.rgb() & 0xFFFFFFu);
}

// The palette is null for the plain desk, and that is how a look says no desk applies.
ColorLook darkOn(LFDesk desk)
{
    return ColorLook{true, deskPalette(desk)};
}

// The palette is passed in the light look as well, so the tests can show that it has no effect
// there.
ColorLook lightOn(LFDesk desk)
{
    return ColorLook{false, deskPalette(desk)};
}

} // namespace

TEST(ColorMath, MixesPerChannelRoundingHalfAwayFromZero)
{
    struct Case {
        Rgb a;
        Rgb b;
        double t;
        Rgb expected;
    };
    // It is the channel that is clamped, not `t`: with -2, 128 − 2 × 127 is -126 and becomes 0,
    // while a `t` held at 0 would have given back 0x80.
    const Case cases[] = {
        {0xC2530B, 0x9A5B2E, 0.30, 0xB65516}, // blue 11 + 0.3 × 35 = 21.5 rounds up to 22
        {0x000000, 0xFFFFFF, 0.50, 0x808080}, // 127.5 rounds away from zero
        {0x123456, 0xABCDEF, 0.0, 0x123456},  {0x123456, 0xABCDEF, 1.0, 0xABCDEF},
        {0x808080, 0xFFFFFF, 2.0, 0xFFFFFF}, // beyond 1 clamps high
        {0x808080, 0xFFFFFF, -2.0, 0x000000}, // below 0 clamps low
        {0xAE571D, 0xFFFFFF, 0.45, 0xD2A383},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mixHex(c.a, c.b, c.t), c.expected) << std::hex << c.a << " " << c.b << " " << c.t;
}

TEST(ColorMath, NearGreyMeansASpreadBelowNine)
{
    struct Case {
        Rgb colour;
        bool grey;
    };
    // The spread is the largest channel less the smallest. 0x101018 has 0x18 − 0x10 = 8 and is
    // grey, 0x101019 has 9 and is not; 0x17100F and 0x18100F show the same step with red as the
    // largest.
    const Case cases[] = {
        {0x101018, true}, {0x101019, false}, {0xFFFFFF, true}, {0x000000, true},
        {0x1A1A1C, true}, {0x3470E4, false}, {0x17100F, true}, {0x18100F, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isNearGreyHex(c.colour), c.grey) << std::hex << c.colour;
}

TEST(DeskTone, KeepsDistanceFromTheWindowMeanAndTakesItsTint)
{
    const LFDeskPalette zarid = *deskPalette(LFDesk::zarid);
    const LFDeskPalette slate = *deskPalette(LFDesk::slate);
    // A copy, so the slate palette keeps its own window colour; just the dark window is changed.
    LFDeskPalette blackWindow = slate;
    blackWindow.window.dark = 0x000000;
    struct Case {
        const char* name;
        const LFDeskPalette* palette;
        Rgb colour;
        bool dark;
        Rgb expected;
    };
    // In the dark form each channel moves by the window's channel less the window's mean. Zarid's
    // dark window is 0x1A1510, or 26, 21, 16 with mean 21, so the shifts are +5, 0 and -5:
    // 0x2E2E33 becomes 0x332E2E. Black and white show the clamping at both ends. For the black
    // window the mean counts as 1, so 128 + 0 − 1 gives 0x7F.
    const Case cases[] = {
        {"ink on zarid", &zarid, 0x2E2E33, true, 0x332E2E},
        {"contrast soft on zarid", &zarid, 0xC4C4C8, true, 0xC9C4C3},
        {"black window raises the mean to 1", &blackWindow, 0x808080, true, 0x7F7F7F},
        {"never below 00", &zarid, 0x000000, true, 0x050000},
        {"never above FF", &zarid, 0xFFFFFF, true, 0xFFFFFA},
        {"light form scales by the window and caps at FF", &zarid, 0xFFFFFF, false, 0xFFFFF2},
        {"light form", &zarid, 0xE9E3D6, false, 0xF3E5CB},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tone(*c.palette, c.colour, c.dark), c.expected) << c.name;
}

TEST(LFDesk, StoredValuesMeanADeskOnlyWhenExact)
{
    struct Case {
        std::optional<QString> stored;
        LFDesk expected;
    };
    // Another case or a trailing space falls back to the plain desk, as does a missing value.
    const Case cases[] = {
        {std::nullopt, LFDesk::plain},
        {QStringLiteral("plain"), LFDesk::plain},
        {QStringLiteral("zarid"), LFDesk::zarid},
        {QStringLiteral("Zarid"), LFDesk::plain},
        {QStringLiteral("slate "), LFDesk::plain},
        {QStringLiteral("harbour"), LFDesk::harbour},
    };
    for (const Case& c : cases)
        EXPECT_EQ(deskForStoredValue(c.stored), c.expected)
            << c.stored.value_or(QStringLiteral("<none>")).toStdString();
    EXPECT_EQ(deskPalette(LFDesk::plain), nullptr);
    // Each desk's name must lead back to the same desk, and a desk other than plain must have a
    // palette, since a null one would make it look plain.
    for (LFDesk desk : allDesks()) {
        EXPECT_EQ(deskFromString(toString(desk)), desk);
        if (desk != LFDesk::plain) {
            ASSERT_NE(deskPalette(desk), nullptr) << toString(desk).toStdString();
        }
    }
}

TEST(DynamicColor, ResolvesEachBuilderByLookAndDesk)
{
    struct Case {
        const char* name;
        DynamicColor colour;
        ColorLook look;
        Rgb expected;
    };
    // Toning applies where both sides of a twin are near grey; one coloured side is enough to
    // leave the dark value as it is. A palette colour on a desk gives the desk's own member and
    // drops the dark value passed in: 0x18181B becomes sage's 0x18201B. The 30 % lean gives
    // 0xB65516, the same as the first mixing case above, and the orange folder's 0xD2A383 is the
    // result of the last one.
    const Case cases[] = {
        {"palette light ignores the desk", DynamicColor::paletteColor(PaletteMember::window, 0xF7F7F5, 0x0F0F11),
         lightOn(LFDesk::zarid), 0xF7F7F5},
        {"palette dark plain", DynamicColor::paletteColor(PaletteMember::window, 0xF7F7F5, 0x0F0F11),
         darkOn(LFDesk::plain), 0x0F0F11},
        {"palette dark on a desk takes the member", DynamicColor::paletteColor(PaletteMember::card, 0xFFFFFF, 0x18181B),
         darkOn(LFDesk::sage), 0x18201B},
        {"grey twin is toned", DynamicColor::twinHex(0x1A1A1C, 0xECECEA), darkOn(LFDesk::zarid), 0xF1ECE5},
        {"coloured dark side is not toned", DynamicColor::twinHex(0x1A1A1C, 0x3470E4), darkOn(LFDesk::zarid), 0x3470E4},
        {"coloured light side is not toned", DynamicColor::twinHex(0x2459C8, 0xC4C4C8), darkOn(LFDesk::zarid),
         0xC4C4C8},
        {"grey twin plain", DynamicColor::twinHex(0x1A1A1C, 0xECECEA), darkOn(LFDesk::plain), 0xECECEA},
        {"fixed twin never toned", DynamicColor::twin(QColor(0x11, 0x11, 0x11), QColor(0xEE, 0xEE, 0xEE)),
         darkOn(LFDesk::zarid), 0xEEEEEE},
        {"desk tinted leans 30 %", DynamicColor::deskTinted(0xC2530B), darkOn(LFDesk::zarid), 0xB65516},
        {"desk tinted strong leans 45 %", DynamicColor::deskTintedStrong(0xC2530B), darkOn(LFDesk::zarid),
         mixHex(0xC2530B, 0x9A5B2E, 0.45)},
        {"desk tinted light", DynamicColor::deskTinted(0xC2530B), lightOn(LFDesk::zarid), 0xC2530B},
        {"desk card on zarid", DynamicColor::deskCard(0xFFFFFF, 0x18181B, 0x2459C8), darkOn(LFDesk::zarid), 0x2D2D35},
        {"desk card plain", DynamicColor::deskCard(0xFFFFFF, 0x18181B, 0x2459C8), darkOn(LFDesk::plain), 0x18181B},
        {"orange folder colour on zarid", folderColor(LFFolderColor::orange), darkOn(LFDesk::zarid), 0xD2A383},
        {"orange folder deep on zarid", folderDeepColor(LFFolderColor::orange), darkOn(LFDesk::zarid), 0xCA926C},
        {"graphite deep plain dark", folderDeepColor(LFFolderColor::graphite), darkOn(LFDesk::plain), 0xB4B4BA},
        {"folder colour light", folderColor(LFFolderColor::teal), lightOn(LFDesk::zarid), 0x08585A},
        {"folder deep light is the base", folderDeepColor(LFFolderColor::teal), lightOn(LFDesk::zarid), 0x0D7474},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rgbOf(c.colour.resolve(c.look)), c.expected) << c.name;
}

TEST(DynamicColor, OpacityIsKeptWhenToned)
{
    const QColor toned = DynamicColor::twinHex(0x1A1A1C, 0xECECEA, 0.4).resolve(darkOn(LFDesk::zarid));
    EXPECT_EQ(rgbOf(toned), 0xF1ECE5u);
    // Alpha is stored as a whole number, so 0.4 may come back slightly off.
    EXPECT_NEAR(toned.alphaF(), 0.4, 0.01);
}

// Every token must give its light value on every desk: a desk never reaches the light look.
TEST(ColorTokens, LightLookIsTheSameOnEveryDesk)
{
    for (ColorToken token : allColorTokens()) {
        // The plain desk's value is the reference that each desk's light value must match.
        const QColor plain = colorToken(token).resolve(lightOn(LFDesk::plain));
        for (LFDesk desk : allDesks())
            EXPECT_EQ(colorToken(token).resolve(lightOn(desk)), plain) << int(token) << toString(desk).toStdString();
    }
}

TEST(ColorTokens, DarkValuesOnThePlainDeskAndOnZarid)
{
    struct Case {
        ColorToken token;
        Rgb plain;
        Rgb zarid;
    };
    // Near grey alone does not decide: `lfInkFixed` stays 0x1A1A1C on zarid, where toning would
    // have made it 0x1F1A17. `lfContrast` is toned, `lfLink` and `lfSelected` keep their colours,
    // and `lfOrange` leans towards the desk.
    const Case cases[] = {
        {ColorToken::lfWindow, 0x0F0F11, 0x1A1510},      {ColorToken::lfCard, 0x18181B, 0x262019},
        {ColorToken::lfInk, 0x2E2E33, 0x4A3B2B},         {ColorToken::lfAccent, 0x2E2E33, 0x4A3B2B},
        {ColorToken::lfPrimaryText, 0xF4F4F2, 0xF3EADC}, {ColorToken::lfLink, 0x6E9BF2, 0x6E9BF2},
        {ColorToken::lfContrast, 0xECECEA, 0xF1ECE5},    {ColorToken::lfContrastSoft, 0xC4C4C8, 0xC9C4C3},
        {ColorToken::lfSelected, 0x3470E4, 0x3470E4},    {ColorToken::lfInkFixed, 0x1A1A1C, 0x1A1A1C},
        {ColorToken::lfOrange, 0xC2530B, 0xB65516},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rgbOf(colorToken(c.token).resolve(darkOn(LFDesk::plain))), c.plain) << int(c.token);
        EXPECT_EQ(rgbOf(colorToken(c.token).resolve(darkOn(LFDesk::zarid))), c.zarid) << int(c.token);
    }
}
