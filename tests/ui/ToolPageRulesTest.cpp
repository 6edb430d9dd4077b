/*
 * Checks by calculation alone, without loading a page, how a tool page splits its headline, places
 * and fills its folder, words its sizes, picks a layout and moves its progress bar. The tests run
 * tables of inputs and expected results through the rule functions, and share no state beyond two
 * constants. Optional inputs stand for values not known yet, and optional results mean that
 * nothing applies or changes. An EXPECT failure lets the remaining rows run, while an ASSERT ends
 * its test, which guards the code that then reads an optional result.
 */
#include "ui/ProgressBarRule.h"
#include "ui/ToolHeroRules.h"
#include "ui/quick/LFToolPage.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <array>
#include <limits>

using namespace corvane;

namespace {

// Both non-finite inputs need their own rows. NaN compares false with everything, so a plain clamp
// to 0…1 would hand it on unchanged.
constexpr double kRuleNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(ToolHeroRulesTest, HeadlineSplitsOnlyAtASingleAccentWord)
{
    // before and after are compared only where accented is true; the other rows leave them empty
    // as fillers.
    struct Case {
        const char* headline;
        const char* accent;
        bool accented;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"Clear out the junk", "junk", true, "Clear out the ", ""}, // the word ends the line
        {"Find your big files", "big", true, "Find your ", " files"},
        {"Duplicates, gone", "Duplicates", true, "", ", gone"},
        {"Clear out the junk", "clutter", false, "", ""}, // absent
        {"junk and more junk", "junk", false, "", ""}, // twice
        {"Clear out the junk", "", false, "", ""}, // empty
        {"Builds pile up, builds pile up", "builds", true, "Builds pile up, ", " pile up"}, // case counts
    };
    for (const Case& c : cases) {
        const auto split = ToolHero::splitHeadline(QString::fromUtf8(c.headline), QString::fromUtf8(c.accent));
        ASSERT_EQ(split.has_value(), c.accented) << c.headline << " / " << c.accent;
        if (split) {
            EXPECT_EQ(split->before, QString::fromUtf8(c.before)) << c.headline;
            EXPECT_EQ(split->after, QString::fromUtf8(c.after)) << c.headline;
        }
    }
}

// Arrival runs its curve from 0.35 to 1: at 0.675 the progress is 0.325 / 0.65 = 0.5, which leaves
// a drop of 0.125. In the row {0.5, 0.4} arrival alone would give about 0.46 and departure gives
// (2 × 0.4)² = 0.64, so 0.64 wins. NaN on either side gives the same result as 0 there.
TEST(ToolHeroRulesTest, FolderDropsAtTheEndOfArrivalAndSinksFromMidDeparture)
{
    struct Case {
        double arrival;
        double departure;
        double drop;
    };
    const Case cases[] = {
        {0, 0, 1},        {0.3, 0, 1}, // before 0.35 the folder is still sunk
        {0.35, 0, 1},     {0.675, 0, 0.125}, // halfway: (1 − 0.5)³
        {1, 0, 0}, // at rest
        {1, 0.25, 0.25}, // (2 × 0.25)²
        {1, 0.5, 1}, // sunk again from the middle of the departure
        {1, 0.9, 1},      {0.5, 0.4, 0.64}, // the larger of the two
        {1.1, -0.1, 0}, // overshoot on either side counts as rest
        {kRuleNaN, 0, 1}, {1, kRuleNaN, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ToolHero::idleFolderDrop(c.arrival, c.departure), c.drop, 1e-12)
            << "arrival " << c.arrival << " departure " << c.departure;
}

// The count stays within 1 to 5, and the rows fit one more paper per two ninths: 0.7 is past 6/9,
// so 4. The row just under 2/9 pins the edge as inclusive. A finite 1.7 gives the full 5, yet
// infinity falls back to 1 like NaN, and an unknown fraction gives the middle count, 3.
TEST(ToolHeroRulesTest, PapersFollowTheFractionInNinths)
{
    struct Case {
        std::optional<double> fraction;
        int papers;
    };
    const Case cases[] = {
        {std::nullopt, 3}, {0, 1},    {2.0 / 9 - 1e-9, 1},
        {2.0 / 9, 2},      {0.5, 3},  {0.7, 4},
        {8.0 / 9, 5},      {0.9, 5},  {1, 5},
        {1.7, 5},          {-0.2, 1}, {kRuleNaN, 1},
        {kInfinity, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolHero::scanningPapers(c.fraction), c.papers) << c.fraction.value_or(-99);
}

// Zero is a known amount, not a missing one: 0 bytes still wins over the count, and a count of 0
// reads "0". "Comparing…" needs both to be absent.
TEST(ToolHeroRulesTest, FolderValuePrefersBytesThenCount)
{
    // A fixed locale keeps the decimal point and the grouping comma in "1,234" the same on every
    // machine.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    struct Case {
        std::optional<qint64> bytes;
        std::optional<qint64> count;
        const char* value;
    };
    const Case cases[] = {
        {0, std::nullopt, "Zero KB"}, // as every other byte count shows it
        {1834000000, 7, "1.83 GB"},   {std::nullopt, 1234, "1,234"},
        {std::nullopt, 0, "0"},       {std::nullopt, std::nullopt, "Comparing\u2026"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolHero::scanningFolderValue(c.bytes, c.count, english), QString::fromUtf8(c.value)) << c.value;
}

// Units are decimal, so 999.6 rounds to 1000 bytes and reads "1 KB" rather than "999 bytes". NaN
// reads as zero, and a negative size keeps its sign.
TEST(ToolHeroRulesTest, SizeTextIsTheFileStyleOfTheNearestWholeByte)
{
    const LFToolPage page;
    const struct {
        double bytes;
        const char* text;
    } cases[] = {
        {0, "Zero KB"}, {kRuleNaN, "Zero KB"}, {1, "1 byte"}, {999.6, "1 KB"}, {1.5e9, "1.5 GB"}, {-2e6, "-2 MB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(page.sizeText(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
}

// An exact fit counts as fitting: 996 takes the first layout and 995.9 the second. At 400 neither
// fits and the last is still returned, so callers get a usable index for this list.
TEST(ToolHeroRulesTest, LayoutsTakeTheFirstThatFitsElseTheLast)
{
    const std::array needed{996.0, 788.8};
    EXPECT_EQ(ToolHero::firstThatFits(needed, 1200), 0u);
    EXPECT_EQ(ToolHero::firstThatFits(needed, 996), 0u);
    EXPECT_EQ(ToolHero::firstThatFits(needed, 995.9), 1u);
    EXPECT_EQ(ToolHero::firstThatFits(needed, 400), 1u);

    struct Case {
        double width;
        bool compact;
        double scale;
        double column;
    };
    const Case cases[] = {{1200, false, 1, 500}, {996, false, 1, 500}, {995, true, 0.78, 420}, {600, true, 0.78, 420}};
    for (const Case& c : cases) {
        const ToolHero::IdleLayout layout = ToolHero::idleLayout(c.width);
        EXPECT_EQ(layout.compact, c.compact) << c.width;
        // Scale and column are compared exactly, whereas the sum below gets a tolerance because
        // products such as 360 × 0.78 round in floating point.
        EXPECT_EQ(layout.scale, c.scale) << c.width;
        EXPECT_EQ(layout.columnWidth, c.column) << c.width;
        // The folder, the gap and the column fill the frame exactly.
        EXPECT_NEAR(360 * layout.scale + layout.gap + layout.columnWidth, layout.frameWidth, 1e-9) << c.width;
    }

    // Here the first argument is the room available: 700 holds the 560 of the stack, 500 does not,
    // and 300 is below both needs yet still yields the last choice.
    EXPECT_EQ(ToolHero::scanningLayout(700, 560, 420), ToolHero::ScanningLayout::stacked);
    EXPECT_EQ(ToolHero::scanningLayout(500, 560, 420), ToolHero::ScanningLayout::sideBySide);
    EXPECT_EQ(ToolHero::scanningLayout(300, 560, 420), ToolHero::ScanningLayout::sideBySide);
}

TEST(ProgressBarRuleTest, UpdatesNeverMoveBackAndPickTheirAnimation)
{
    using ProgressBarRule::Animation;
    // An empty reached means no share has been shown yet. Where changes is false the last three
    // columns are fillers and are not compared.
    struct Case {
        std::optional<double> reached;
        std::optional<double> fraction;
        bool reduceMotion;
        bool changes;
        double shown;
        Animation animation;
        int milliseconds;
    };
    // Step size picks the animation, counted from 0 when nothing was reached: a first 0.03 is
    // linear, a first 0.5 eases. In doubles 0.54 − 0.5 comes out slightly above 0.04, so a bare "≤
    // 0.04" would fail that row. Fractions are limited to 0…1 and non-finite ones count as 0,
    // which is why NaN after 0.2 is a step back and changes nothing.
    const Case cases[] = {
        {0.5, 0.53, false, true, 0.53, Animation::linear, 450},
        {0.5, 0.54, false, true, 0.54, Animation::linear, 450}, // 0.04 is still a small step
        {0.5, 0.6, false, true, 0.6, Animation::easeInOut, 900},
        {std::nullopt, 0.5, false, true, 0.5, Animation::easeInOut, 900},
        {std::nullopt, 0.03, false, true, 0.03, Animation::linear, 450},
        {std::nullopt, 0, false, true, 0, Animation::linear, 450}, // a first 0 shows a share
        {0.5, 0.6, true, true, 0.6, Animation::none, 0},
        {0.5, 0.53, true, true, 0.53, Animation::none, 0},
        {0.5, 0.3, false, false, 0, Animation::none, 0}, // never backwards
        {0.5, 0.5, false, false, 0, Animation::none, 0},
        {0.5, std::nullopt, false, false, 0, Animation::none, 0}, // keeps its share
        {std::nullopt, std::nullopt, false, false, 0, Animation::none, 0},
        {0.5, 1.7, true, true, 1, Animation::none, 0},
        {std::nullopt, -0.2, true, true, 0, Animation::none, 0},
        {std::nullopt, kRuleNaN, true, true, 0, Animation::none, 0},
        {std::nullopt, kInfinity, true, true, 0, Animation::none, 0},
        {0.2, kRuleNaN, false, false, 0, Animation::none, 0},
    };
    for (const Case& c : cases) {
        const auto update = ProgressBarRule::update(c.reached, c.fraction, c.reduceMotion);
        // A missing value prints as -1, which no row uses as a real input.
        const std::string name =
            std::to_string(c.reached.value_or(-1)) + " → " + std::to_string(c.fraction.value_or(-1));
        ASSERT_EQ(update.has_value(), c.changes) << name;
        if (!update)
            continue;
        EXPECT_EQ(update->reached, c.shown) << name;
        EXPECT_EQ(update->animation, c.animation) << name;
        EXPECT_EQ(update->milliseconds, c.milliseconds) << name;
    }
}

// 0.999 stays at 99, so the text does not announce completion early. The 0.29 row guards the cut
// itself: 0.29 × 100 is slightly below 29 in doubles, and plain truncation would say 28.
TEST(ProgressBarRuleTest, AccessibilityValueIsTheWholePercentCutTowardZero)
{
    struct Case {
        std::optional<double> reached;
        const char* value;
    };
    const Case cases[] = {
        {std::nullopt, "In progress"}, {0, "0 percent"},    {0.999, "99 percent"},
        {0.29, "29 percent"},          {0.5, "50 percent"}, {1, "100 percent"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressBarRule::accessibilityValue(c.reached), QString::fromUtf8(c.value)) << c.value;
}

// The track is 500 wide, so 0.01 would fill 5 and is raised to 6. Without a share the segment is
// 0.3 × 500 = 150 wide; it rests at 0.35 × 500 = 175 in reduced motion, and otherwise slides
// selects one end of the sweep, -150 or 500. With a share, or with motion reduced, slides makes no
// difference.
TEST(ProgressBarRuleTest, FillIsAShareOrASweepingSegment)
{
    struct Case {
        std::optional<double> reached;
        bool reduceMotion;
        bool slides;
        double x;
        double width;
    };
    const Case cases[] = {
        {0.5, false, false, 0, 250},
        {0, false, false, 0, 6}, // at least 6 points
        {0.01, false, true, 0, 6},
        {std::nullopt, true, false, 175, 150}, // a still segment in reduced motion
        {std::nullopt, true, true, 175, 150},
        {std::nullopt, false, false, -150, 150}, // just off the leading edge
        {std::nullopt, false, true, 500, 150}, // off the trailing edge
    };
    for (const Case& c : cases) {
        const ProgressBarRule::Fill fill = ProgressBarRule::fill(c.reached, 500, c.reduceMotion, c.slides);
        EXPECT_NEAR(fill.x, c.x, 1e-9) << c.reached.value_or(-1) << c.reduceMotion << c.slides;
        EXPECT_NEAR(fill.width, c.width, 1e-9) << c.reached.value_or(-1) << c.reduceMotion << c.slides;
    }
}

} // namespace
