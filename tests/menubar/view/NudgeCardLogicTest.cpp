/*
 * Exercises the nudge card's logic without showing a window: how its countdown runs, which parts
 * of a message are emphasised, and where its panel goes and which part of it is live. The
 * countdown tests share a fixture whose manual clock moves only when a test advances it, so twelve
 * seconds pass at once and leftover callbacks can be counted. The other tests run tables of cases
 * through free functions that take text or geometry and return a result. Panel geometry includes a
 * clear margin around the card, so expected card positions differ from panel origins by that
 * margin.
 */
#include "menubar/card/NudgeCardPlacement.h"
#include "menubar/card/NudgeMessageEmphasis.h"
#include "menubar/view/NudgeCardTexts.h"
#include "menubar/view/NudgeCountdown.h"
#include "support/ManualMotionClock.h"

#include <QPointF>
#include <QRectF>
#include <QSignalSpy>
#include <QSizeF>

#include <gtest/gtest.h>

#include <memory>

namespace corvane {
namespace {

class NudgeCountdownTest : public ::testing::Test {
protected:
    // Runs after the member initialisers, so the spy is already connected when the countdown
    // starts. Floating has to be set for it to run at all.
    NudgeCountdownTest()
    {
        countdown->setFloating(true);
        countdown->setKey(QStringLiteral("trash"));
        countdown->start();
    }

    // Declared before the countdown, which takes its scheduler; members are destroyed in reverse,
    // so the clock outlives it.
    test::ManualMotionClock time;
    std::unique_ptr<NudgeCountdown> countdown = std::make_unique<NudgeCountdown>(time.scheduler());
    QSignalSpy finished{countdown.get(), &NudgeCountdown::finished};
};

TEST_F(NudgeCountdownTest, RunsTwelveSecondsWithoutThePointerAndClosesOnce)
{
    EXPECT_TRUE(countdown->hasAppeared());
    // Remaining is a fraction of twelve seconds: 6 of 12 leaves 0.5.
    time.advance(6);
    EXPECT_NEAR(countdown->remaining(), 0.5, 1e-9);

    // Hovering holds it wherever it stands.
    countdown->setHovered(true);
    // Longer than the whole countdown, so a hover that failed to hold it would show up as a
    // finished signal.
    time.advance(20);
    EXPECT_NEAR(countdown->remaining(), 0.5, 1e-9);
    EXPECT_EQ(finished.count(), 0);

    countdown->setHovered(false);
    time.advance(6);
    // 120 steps leave a sliver; the 121st clamps it to 0.
    EXPECT_GT(countdown->remaining(), 0);
    EXPECT_EQ(finished.count(), 0);
    time.advance(0.1);
    EXPECT_EQ(countdown->remaining(), 0);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(countdown->isRunning());

    // Reaching 0 must also leave nothing scheduled, or the signal could come again.
    time.advance(30);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(time.pending(), 0U);
}

TEST_F(NudgeCountdownTest, ANewKeyStartsItOverAtOne)
{
    time.advance(5);
    // Setting the key it already has must not refill it; 5 of the 12 seconds stay spent.
    countdown->setKey(QStringLiteral("trash"));
    EXPECT_LT(countdown->remaining(), 1);

    countdown->setKey(QStringLiteral("memory.Safari"));
    EXPECT_EQ(countdown->remaining(), 1);
    // 17 seconds after the first start but only 12 after the new key, so the earlier 5 no longer
    // count.
    time.advance(12);
    EXPECT_EQ(finished.count(), 0);
    time.advance(0.1);
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(NudgeCountdownTest, AHiddenCardNeverCloses)
{
    time.advance(3);
    // Destroying the countdown has to cancel its scheduled step, which would otherwise run on a
    // dead object. The spy outlives its sender and keeps its count.
    countdown.reset();
    EXPECT_EQ(time.pending(), 0U);
    time.advance(20);
    EXPECT_EQ(finished.count(), 0);
}

TEST_F(NudgeCountdownTest, InThePopoverItNeverRuns)
{
    // A floating card taken into the popover stops where it was.
    time.advance(3);
    countdown->setFloating(false);
    time.advance(20);
    EXPECT_EQ(finished.count(), 0);

    // Never set floating, so neither start() nor a change of key sets it going. It shares the
    // clock with the fixture's countdown, so the final pending check covers both.
    NudgeCountdown embedded(time.scheduler());
    QSignalSpy embeddedFinished(&embedded, &NudgeCountdown::finished);
    embedded.setKey(QStringLiteral("trash"));
    embedded.start();
    embedded.setKey(QStringLiteral("storage.low"));
    time.advance(30);
    EXPECT_FALSE(embedded.hasAppeared());
    EXPECT_FALSE(embedded.isRunning());
    EXPECT_EQ(embedded.remaining(), 1);
    EXPECT_EQ(embeddedFinished.count(), 0);
    EXPECT_EQ(time.pending(), 0U);
}

TEST(NudgeMessageEmphasisTest, OnlyTheFirstOccurrenceOfEachNonEmptyPieceIsSetApart)
{
    struct Case {
        const char* name;
        QString message;
        QStringList emphasis;
        // Start and length in the raw message, before escaping, in the order of the pieces rather
        // than of the text. Equal or overlapping ranges are kept here and merged only in the
        // markup: {5, 4} and {7, 7} become one run from 5 up to 14.
        QList<NudgeTextRange> ranges;
        QString markup;
    };
    const Case cases[] = {
        {"a piece occurring twice",
         "12 GB left, down 12 GB today",
         {"12 GB"},
         {{0, 5}},
         "[12 GB] left, down 12 GB today"},
        {"two equal pieces",
         "12 GB left, down 12 GB today",
         {"12 GB", "12 GB"},
         {{0, 5}, {0, 5}},
         "[12 GB] left, down 12 GB today"},
        {"empty and absent pieces", "Trash holds 6 GB", {"", "7 GB", "6 GB"}, {{12, 4}}, "Trash holds [6 GB]"},
        {"case counts", "Safari uses 4 GB", {"safari"}, {}, "Safari uses 4 GB"},
        {"overlapping pieces are one run", "Only 9 GB free", {"9 GB", "GB free"}, {{5, 4}, {7, 7}}, "Only [9 GB free]"},
        {"markup in the message is text",
         "a <b>tag</b> & 2 < 3 GB",
         {"3 GB", "<b>"},
         {{19, 4}, {2, 3}},
         "a [&lt;b&gt;]tag&lt;/b&gt; &amp; 2 &lt; [3 GB]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nudgeEmphasisRanges(c.message, c.emphasis), c.ranges);
        EXPECT_EQ(nudgeEmphasisedMarkup(c.message, c.emphasis, "[", "]"), c.markup);
    }
}

TEST(NudgeMessageEmphasisTest, TheCardSetsFiguresInTheMonospacedFaceAndNamesEachKindsSymbol)
{
    const NudgeCardTexts texts;
    // The text around and inside the span is escaped, while the span itself stays markup.
    EXPECT_EQ(texts.styledMessage("Free 5 GB <now>", {"5 GB"}, "Mono", QColor(0x11, 0x11, 0x13)),
              "Free <span style=\"font-family:'Mono'; font-weight:600; color:#111113\">5 GB</span> &lt;now&gt;");
    EXPECT_EQ(texts.spokenLabel("Your Trash holds 6 GB", "Emptying it frees the space."),
              "Your Trash holds 6 GB, Emptying it frees the space.");
    EXPECT_EQ(texts.kindSymbol("storage"), "internaldrive");
    EXPECT_EQ(texts.kindSymbol("memory"), "memorychip");
    EXPECT_EQ(texts.kindSymbol("trash"), "trash");
}

TEST(NudgeCardPlacementTest, TheCardHangsUnderTheItemAndStaysInsideTheScreen)
{
    constexpr qreal margin = 24;
    const QSizeF panel(340 + 2 * margin, 120 + 2 * margin);
    struct Case {
        const char* name;
        QRectF item;
        QRectF available;
        // Left edge of the visible card, not of the panel. For the middle item: right edge 1024,
        // plus 12 is 1036, less 340 is 696. On the narrow screen the left bound would give 104 and
        // the right one 54, so the card starts left of the screen's 100.
        qreal cardLeft;
    };
    const Case cases[] = {
        // The card's right edge 12 past the item's.
        {"item in the middle", {1000, 0, 24, 24}, {0, 0, 1920, 1080}, 1036 - 340},
        {"item flush with the right edge", {1896, 0, 24, 24}, {0, 0, 1920, 1080}, 1920 - 6 - 340},
        {"item at x 0", {0, 0, 24, 24}, {0, 0, 1920, 1080}, 4},
        {"item on a second screen's right edge", {3816, 0, 24, 24}, {1920, 0, 1920, 1080}, 3840 - 6 - 340},
        // Both bounds cannot hold: the right one wins.
        {"screen narrower than the card", {150, 0, 24, 24}, {100, 0, 300, 800}, 400 - 6 - 340},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPointF origin = nudgeCardPanelOrigin(c.item, panel, c.available, margin);
        EXPECT_DOUBLE_EQ(origin.x() + margin, c.cardLeft);
        // The card's top 4 under the item; the panel's 24 above the card's.
        EXPECT_DOUBLE_EQ(origin.y() + margin, c.item.bottom() + 4);
    }
}

TEST(NudgeCardPlacementTest, TheCardOpensAwayFromThePanelWhereverItIs)
{
    constexpr qreal margin = 24;
    const QSizeF card(340, 120);
    const QSizeF panel(card.width() + 2 * margin, card.height() + 2 * margin);
    const QRectF screen(0, 0, 1600, 1000);
    struct Case {
        const char* name;
        QRectF item;
        QRectF available;
        QPointF cardOrigin;
    };
    // The gap to the icon is 4 on whichever side the card opens: above the bottom panel, 975 - 4 -
    // 120 = 851; beside the right one, 1575 - 4 - 340 = 1231. An icon 1 from both the left and
    // bottom edges counts as being on the bottom panel. The low icon at 900 would put the card's
    // bottom at 1020, so it moves up to 1000 - 6 - 120 = 874.
    const Case cases[] = {
        {"top panel: under the icon", {1500, 1, 24, 24}, screen, {1196, 29}},
        {"bottom panel: above the icon", {1500, 975, 24, 24}, screen, {1196, 851}},
        {"bottom panel, icon at its left end: 4 inside the screen", {1, 975, 22, 24}, screen, {4, 851}},
        {"bottom panel that reserves its strip", {800, 975, 24, 24}, {0, 0, 1600, 974}, {496, 851}},
        // Along a side its top is level with the icon's.
        {"left panel: beside the icon", {1, 500, 24, 24}, screen, {29, 500}},
        {"right panel: beside the icon", {1575, 300, 24, 24}, screen, {1231, 300}},
        {"right panel, icon low on it: 6 inside the screen", {1575, 900, 24, 24}, screen, {1231, 874}},
        {"second screen's bottom panel, icon at its left end",
         {1610, 1000, 24, 24},
         {1600, 0, 1280, 1024},
         {1604, 876}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF shown(nudgeCardPanelOrigin(c.item, panel, c.available, margin) + QPointF(margin, margin), card);
        EXPECT_EQ(shown.topLeft(), c.cardOrigin);
        EXPECT_TRUE(c.available.contains(shown));
        EXPECT_FALSE(shown.intersects(c.item)) << "it covers its icon";
    }
}

// Under an item, the panel starts 20 above the item's bottom edge (24 of margin less the gap of
// 4), so an unmasked border would take the item's clicks.
TEST(NudgeCardPlacementTest, OnlyTheCardItselfIsDrawnAndTakesThePointer)
{
    constexpr qreal margin = 24;
    const QSizeF panel(340 + 2 * margin, 120 + 2 * margin);
    const QRegion mask = nudgeCardPanelMask(panel, margin, 18);
    EXPECT_EQ(mask.boundingRect(), QRect(24, 24, 340, 120));
    struct Case {
        const char* name;
        QPoint at;
        bool inside;
    };
    // In panel coordinates the card covers x 24 to 363 and y 24 to 143. With a radius of 18 the
    // corner's centre is (42, 42); (25, 25) is about 24 from it and so outside, though within the
    // bounding rectangle.
    const Case cases[] = {
        {"the card's middle", {194, 84}, true},
        {"along its top edge, past the corner", {60, 25}, true},
        {"its bottom row", {194, 143}, true},
        // Where the status item lies, above the card.
        {"the border above the card", {194, 12}, false},
        {"the border below, room for the shadow", {194, 156}, false},
        {"the border at the side", {10, 84}, false},
        {"outside a rounded corner", {25, 25}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mask.contains(c.at), c.inside) << c.name;
}

} // namespace
} // namespace corvane
