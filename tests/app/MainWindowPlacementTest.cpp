/*
 * Pins the arithmetic of placing the main window with tables of plain rectangles, so no real
 * screen is involved. One table of visible frames serves both the size test and the centring test,
 * and a second pairs pointer positions with the screen index each has to give.
 */
#include "app/MainWindowPlacement.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Worked example, the large laptop: 705 + 52 gives a height of 757, so the corner is at (1440 -
// 1236) / 2 = 102 and (900 - 757) / 2 = 71.5. On the short screen 757 does not fit, so the frame
// takes the full 720 and the minimum drops to 720 - 52 = 668.
struct ScreenCase {
    const char* name;
    QRectF visibleFrame;
    QSizeF minimum;
    QRectF placed;
};

// The placed frame allows for the title bar, so it is 52 taller than the minimum until the
// screen itself is the limit.
const ScreenCase screenCases[] = {
    {"large laptop", QRectF(0, 0, 1440, 900), QSizeF(1236, 705), QRectF(102, 71.5, 1236, 757)},
    {"short screen", QRectF(0, 0, 1280, 720), QSizeF(1236, 668), QRectF(22, 0, 1236, 720)},
    {"exactly the cap", QRectF(0, 0, 1236, 757), QSizeF(1236, 705), QRectF(0, 0, 1236, 757)},
    {"narrow and short", QRectF(0, 0, 1024, 600), QSizeF(1024, 548), QRectF(0, 0, 1024, 600)},
    {"second screen with a panel", QRectF(1920, 32, 2560, 1408), QSizeF(1236, 705),
     QRectF(1920 + 1280 - 618, 32 + 704 - 378.5, 1236, 757)},
};

TEST(MainWindowPlacement, MinimumAndPlacedFrameFollowTheVisibleFrame)
{
    for (const ScreenCase& c : screenCases) {
        EXPECT_EQ(mainWindowMinimumSize(c.visibleFrame), c.minimum) << c.name;
        EXPECT_EQ(placedMainWindowFrame(c.visibleFrame), c.placed) << c.name;
    }
}

TEST(MainWindowPlacement, WithoutAScreenTheMinimumIsTheLargest)
{
    EXPECT_EQ(mainWindowMinimumSize(std::nullopt), QSizeF(1236, 705));
}

TEST(MainWindowPlacement, PlacedFrameIsCentredInTheVisibleFrame)
{
    for (const ScreenCase& c : screenCases)
        EXPECT_EQ(placedMainWindowFrame(c.visibleFrame).center(), c.visibleFrame.center()) << c.name;
}

struct PointerCase {
    const char* name;
    QPointF pointer;
    std::optional<qsizetype> mainScreen;
    std::optional<qsizetype> chosen;
};

TEST(MainWindowPlacement, ScreenIsTheOneUnderThePointerElseTheMainOne)
{
    // Two screens side by side and a third below the first.
    const QList<QRectF> frames{QRectF(0, 0, 1920, 1080), QRectF(1920, 0, 2560, 1440), QRectF(0, 1080, 1920, 1080)};
    // Both numbers are indexes into frames: the main screen, then the expected one. A frame owns
    // its left and top edges but not its right and bottom ones, so x = 1920 is the second
    // screen's. QRectF::contains counts both edges and would accept either screen there.
    const PointerCase cases[] = {
        {"inside the second", QPointF(2500, 700), 0, 1},
        {"on the shared vertical edge belongs to the right screen", QPointF(1920, 500), 0, 1},
        {"on the shared horizontal edge belongs to the lower screen", QPointF(100, 1080), 0, 2},
        {"top-left corner of the first", QPointF(0, 0), 1, 0},
        {"in no screen: the main one", QPointF(3000, 2000), 1, 1},
        {"in no screen and no main screen", QPointF(-5, -5), std::nullopt, std::nullopt},
        {"a main screen that is not listed counts as none", QPointF(-5, -5), 7, std::nullopt},
    };
    for (const PointerCase& c : cases)
        EXPECT_EQ(screenForPointer(frames, c.pointer, c.mainScreen), c.chosen) << c.name;
    EXPECT_EQ(screenForPointer({}, QPointF(1, 1), std::nullopt), std::nullopt);
}

} // namespace
