/*
 * Tests how the map's tiles are laid out, sized and decorated, using tables of inputs and expected
 * results. A list of sizes and an area go through squarifiedRects, which returns one rectangle per
 * size in the same order. Such a rectangle is what SpaceMapTileFace then takes to decide whether a
 * tile is drawn, how far it is inset and which texts fit on it. spaceMapTileCorner chooses the
 * mark in the corner from a set of facts that includes the inner size. The tests share no state,
 * and the table rows carry values just below, on or just above a limit, so moving a limit breaks a
 * named row.
 */
#include "tools/veviroduz/view/SquarifiedLayout.h"
#include "tools/veviroduz/view/SpaceMapTileFace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace corvane {

[[maybe_unused]] static void PrintTo(const QRectF& rect, std::ostream* out)
{
    *out << "(" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ")";
}

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Compares with a tolerance because the layout divides and multiplies doubles. A wrong count ends
// this helper at once, which keeps the loop from indexing past the shorter list, but the caller
// still goes on to its next case.
void expectRectsNear(const std::vector<QRectF>& actual, const std::vector<QRectF>& expected, const char* label)
{
    ASSERT_EQ(actual.size(), expected.size()) << label;
    for (size_t index = 0; index < actual.size(); ++index) {
        EXPECT_NEAR(actual[index].x(), expected[index].x(), 1e-9) << label << " #" << index;
        EXPECT_NEAR(actual[index].y(), expected[index].y(), 1e-9) << label << " #" << index;
        EXPECT_NEAR(actual[index].width(), expected[index].width(), 1e-9) << label << " #" << index;
        EXPECT_NEAR(actual[index].height(), expected[index].height(), 1e-9) << label << " #" << index;
    }
}

TEST(SquarifiedLayout, RowsStayCloseToSquareInSliceOrder)
{
    const QRectF zero(0, 0, 0, 0);
    struct Case {
        const char* label;
        std::vector<double> sizes;
        QRectF area;
        std::vector<QRectF> rects;
    };
    // In the first row the sizes add up to 4 on an area of 60,000: the half gets 30,000, a column
    // 150 wide at the full height of 200, and the quarters get 15,000 each, stacked in the 150
    // that is left. In the square, one size alone and both together give sides of 2 to 1; the
    // expected result shows that such a tie keeps filling the same row. Unusable input still
    // yields one zero rectangle per size, so results can be matched to sizes by index. With 1e6
    // and 1, the strip left over is about 0.0001 wide, too thin for a tile.
    const Case cases[] = {
        {"a half, then two quarters",
         {2, 1, 1},
         {0, 0, 300, 200},
         {{0, 0, 150, 200}, {150, 0, 150, 100}, {150, 100, 150, 100}}},
        {"one size fills the area", {5}, {0, 0, 300, 200}, {{0, 0, 300, 200}}},
        {"two equal sizes in a square share one column", {1, 1}, {0, 0, 100, 100}, {{0, 0, 100, 50}, {0, 50, 100, 50}}},
        {"a tall area lays its first row along the top",
         {1, 1},
         {0, 0, 100, 400},
         {{0, 0, 100, 200}, {0, 200, 100, 200}}},
        {"the area's origin carries over", {1}, {10, 20, 30, 40}, {{10, 20, 30, 40}}},
        {"no sizes", {}, {0, 0, 300, 200}, {}},
        {"sizes adding up to 0", {0, 0}, {0, 0, 300, 200}, {zero, zero}},
        {"no width", {1, 2}, {0, 0, 0, 200}, {zero, zero}},
        {"no height", {1, 2}, {0, 0, 300, 0}, {zero, zero}},
        {"a size that is not a number", {kNaN, 1}, {0, 0, 300, 200}, {zero, zero}},
        {"an infinite size", {kInfinity, 1}, {0, 0, 300, 200}, {zero, zero}},
        {"a size left when the free space is too thin", {1e6, 1}, {0, 0, 100, 100}, {{0, 0, 100 - 1e-4, 100}, zero}},
        {"a zero size after the area is used up keeps the zero rectangle",
         {3, 0},
         {0, 0, 90, 30},
         {{0, 0, 90, 30}, zero}},
    };
    for (const Case& c : cases)
        expectRectsNear(squarifiedRects(c.sizes, c.area), c.rects, c.label);
}

// Three checks work together: the areas are in proportion and so add up to the whole, no rectangle
// leaves the area, and no two overlap. Together they leave no room for a gap beyond the
// tolerances. The sizes add up to 3,180 on an area of 309,600, so a size of 1 must cover about
// 97.36.
TEST(SquarifiedLayout, TheRectanglesTileTheAreaWithoutOverlapInProportion)
{
    const std::vector<double> sizes{900, 620, 610, 400, 233, 180, 99, 64, 50, 12, 7, 3, 1, 1};
    const QRectF area(0, 0, 720, 430);
    const std::vector<QRectF> rects = squarifiedRects(sizes, area);
    ASSERT_EQ(rects.size(), sizes.size());
    double total = 0;
    for (const double size : sizes)
        total += size;
    for (size_t index = 0; index < rects.size(); ++index) {
        const QRectF& rect = rects[index];
        EXPECT_NEAR(rect.width() * rect.height(), area.width() * area.height() * sizes[index] / total, 1e-6) << index;
        // The area is widened by 1e-9 on each side, so that rounding at the far edges does not
        // count as leaving it.
        EXPECT_TRUE(area.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(rect)) << index;
        for (size_t other = index + 1; other < rects.size(); ++other) {
            // Rectangles that merely touch give an intersection without area. Starting at index +
            // 1 compares each pair once.
            const QRectF overlap = rect.intersected(rects[other]);
            EXPECT_LT(overlap.width() * overlap.height(), 1e-6) << index << " and " << other;
        }
    }
}

TEST(SpaceMapTileFace, SizeDecidesWhetherATileIsDrawnAndWhatItShows)
{
    struct Case {
        const char* label;
        QRectF rect;
        bool drawn;
        bool compact;
        bool title;
        bool size;
        double titleFont;
        double sizeFont;
        double padding;
    };
    // Compact means under 110 wide or under 70 high, so 300 by 61.9 is compact for its height
    // alone. The title needs 70 by 38 and the size 90 by 62, both limits included. The large size
    // font of 26 needs more than 260 wide and more than 180 high, these limits excluded.
    const Case cases[] = {
        {"9.9 points wide: no tile", {0, 0, 9.9, 300}, false, true, false, false, 11.5, 11, 9},
        {"10 points wide: a bare tile", {0, 0, 10, 300}, true, true, false, false, 11.5, 11, 9},
        {"109 wide is compact", {0, 0, 109, 200}, true, true, true, true, 11.5, 11, 9},
        {"110 by 69 is compact", {0, 0, 110, 69}, true, true, true, true, 11.5, 11, 9},
        {"110 by 70 is not", {0, 0, 110, 70}, true, false, true, true, 13, 13, 14},
        {"100 by 200", {0, 0, 100, 200}, true, true, true, true, 11.5, 11, 9},
        {"300 by 200: the large size", {0, 0, 300, 200}, true, false, true, true, 13, 26, 14},
        {"260 wide is not large", {0, 0, 260, 200}, true, false, true, true, 13, 13, 14},
        {"180 high is not large", {0, 0, 300, 180}, true, false, true, true, 13, 13, 14},
        {"title from 70 by 38", {0, 0, 70, 38}, true, true, true, false, 11.5, 11, 9},
        {"69.9 wide: no title", {0, 0, 69.9, 300}, true, true, false, false, 11.5, 11, 9},
        {"size from 90 by 62", {0, 0, 90, 62}, true, true, true, true, 11.5, 11, 9},
        {"61.9 high: no size", {0, 0, 300, 61.9}, true, true, true, false, 11.5, 11, 9},
        {"not finite", {0, 0, kInfinity, 300}, false, false, false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpaceMapTileFace::isDrawn(c.rect), c.drawn) << c.label;
        // No face is asked for when the tile is not drawn, so the remaining columns of the 9.9
        // wide and the infinite rows are not compared.
        if (!c.drawn)
            continue;
        const SpaceMapTileFace face = SpaceMapTileFace::of(c.rect);
        EXPECT_EQ(face.compact, c.compact) << c.label;
        EXPECT_EQ(face.showsTitle, c.title) << c.label;
        EXPECT_EQ(face.showsSize, c.size) << c.label;
        EXPECT_EQ(face.titleFontSize, c.titleFont) << c.label;
        EXPECT_EQ(face.sizeFontSize, c.sizeFont) << c.label;
        EXPECT_EQ(face.padding, c.padding) << c.label;
    }
}

TEST(SpaceMapTileFace, TheTileIsInsetAtMostThreePointsAndRoundedAtMostSixteen)
{
    struct Case {
        QRectF rect;
        QRectF inner;
        double cornerRadius;
    };
    // The inset is a quarter of the side, at most 3, and is worked out for each axis by itself: 10
    // by 40 gives 2.5 across and 3 down, leaving 5 by 34. The radius is a third of the shorter
    // inner side, at most 16: 5 / 3 there, 6 / 3 = 2 for the flat tile, and 16 where 194 / 3 would
    // be far more.
    const Case cases[] = {
        {{0, 0, 300, 200}, {3, 3, 294, 194}, 16},
        {{150, 100, 150, 100}, {153, 103, 144, 94}, 16},
        {{0, 0, 10, 40}, {2.5, 3, 5, 34}, 5.0 / 3},
        {{0, 0, 60, 12}, {3, 3, 54, 6}, 2},
    };
    for (const Case& c : cases) {
        const SpaceMapTileFace face = SpaceMapTileFace::of(c.rect);
        EXPECT_EQ(face.inner, c.inner);
        EXPECT_DOUBLE_EQ(face.cornerRadius, c.cornerRadius);
    }
}

TEST(SpaceMapTileFace, TheCornerShowsATickOnApplicationsAndTheChipOnWhatGoesElsewhere)
{
    using Corner = SpaceMapTileCorner;
    const QSizeF big(200, 100);
    struct Case {
        const char* label;
        SpaceMapTileCornerFacts facts;
        Corner corner;
    };
    // After hasItem and the route, the positional flags are: may be ticked, may be handed off, is
    // ticked, is hovered, is compact; the inner size comes last. Their order matters, since five
    // bools in a row swap without a compile error. The tick needs an app that may be ticked, is
    // ticked or hovered, and is at least 34 points wide. The chip needs an item that may not be
    // ticked but may be handed off, on a tile wider than 139.9, and on a compact tile it also
    // needs the pointer.
    const Case cases[] = {
        {"Other", {.hasItem = false, .hovered = true, .inner = big}, Corner::nothing},
        {"an app, hovered", {true, AppRoute::appUninstaller, true, true, false, true, false, big}, Corner::tick},
        {"an app, ticked", {true, AppRoute::appUninstaller, true, true, true, false, false, big}, Corner::tick},
        {"an app, neither", {true, AppRoute::appUninstaller, true, true, false, false, false, big}, Corner::nothing},
        {"an app on a tile under 34 points",
         {true, AppRoute::appUninstaller, true, true, true, true, true, {33.9, 80}},
         Corner::nothing},
        {"an app that may not be ticked goes to its tool",
         {true, AppRoute::appUninstaller, false, true, false, false, false, big},
         Corner::handOffChip},
        {"a ticked folder that is no app", {true, std::nullopt, true, false, true, true, false, big}, Corner::nothing},
        {"a cache folder on a large tile",
         {true, AppRoute::junkCleanup, false, true, false, false, false, big},
         Corner::handOffChip},
        {"a cache folder on a compact tile",
         {true, AppRoute::junkCleanup, false, true, false, false, true, big},
         Corner::nothing},
        {"a cache folder on a compact tile, hovered",
         {true, AppRoute::junkCleanup, false, true, false, true, true, big},
         Corner::handOffChip},
        {"a tile too small for the chip",
         {true, AppRoute::junkCleanup, false, true, false, true, false, {139.9, 100}},
         Corner::nothing},
        {"a route that may not be followed",
         {true, AppRoute::junkCleanup, false, false, false, true, false, big},
         Corner::nothing},
        {"a tickable item never shows the chip",
         {true, AppRoute::junkCleanup, true, true, false, true, false, big},
         Corner::nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spaceMapTileCorner(c.facts), c.corner) << c.label;
}

} // namespace
} // namespace corvane
