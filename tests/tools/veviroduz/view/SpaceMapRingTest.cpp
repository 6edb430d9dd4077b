/*
 * Checks the geometry and the percentages of the ring that draws a folder's slices: byte counts
 * become arcs, a point is turned back into a slice index, and a size becomes a share of the whole.
 * Hit tests use a square of side 200, so the centre is at 100, 100 and the outer edge 100 away
 * from it. The edge cases are slices of 0 bytes, a ring without slices and points exactly on a
 * boundary.
 */
#include "tools/veviroduz/view/SpaceMapRing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace corvane {
namespace {

// A point of the ring's square of side 200 at a distance from the centre and a clock angle
// (0 straight up, growing clockwise).
QPointF ringTestPoint(double distance, double clockDegrees)
{
    // Cosine and sine measure from the right of the centre, so a quarter turn is taken off to
    // start at the top. Since y grows downwards, larger angles run clockwise: clock 0 at distance
    // 80 gives (100, 20), clock 90 gives (180, 100).
    const double radians = (clockDegrees - 90) * std::numbers::pi / 180;
    return {100 + distance * std::cos(radians), 100 + distance * std::sin(radians)};
}

TEST(SpaceMapRing, ArcsRunClockwiseFromStraightUpInProportion)
{
    struct Case {
        const char* label;
        std::vector<qint64> bytes;
        std::vector<SpaceMapRing::Arc> arcs;
        qint64 shownTotal;
        qint64 divisor;
    };
    // An arc is its start and end in degrees, from -90 at the top round to 270. For 1, 1, 2 of 4
    // the sweeps are 90, 90 and 180. A slice of 0 bytes keeps its place with equal ends, so arc
    // indexes still match the input, and the divisor is 1 when the total is 0, which keeps the
    // division defined.
    const Case cases[] = {
        {"quarter, quarter, half", {1, 1, 2}, {{-90, 0}, {0, 90}, {90, 270}}, 4, 4},
        {"one slice goes all the way round", {7}, {{-90, 270}}, 7, 7},
        {"a slice of 0 bytes has no sweep", {0, 3, 1}, {{-90, -90}, {-90, 180}, {180, 270}}, 4, 4},
        {"no slices", {}, {}, 0, 1},
        {"nothing but zeros", {0, 0}, {{-90, -90}, {-90, -90}}, 0, 1},
        {"a single byte", {1}, {{-90, 270}}, 1, 1},
    };
    for (const Case& c : cases) {
        const SpaceMapRing ring(c.bytes);
        EXPECT_EQ(ring.arcs(), c.arcs) << c.label;
        EXPECT_EQ(ring.shownTotal(), c.shownTotal) << c.label;
        EXPECT_EQ(ring.divisor(), c.divisor) << c.label;
    }
}

TEST(SpaceMapRing, APointHitsTheSliceUnderItOnTheFullRingOnly)
{
    const std::vector<qint64> bytes{1, 1, 2};
    const SpaceMapRing ring(bytes);
    struct Case {
        const char* label;
        QPointF point;
        std::optional<qsizetype> slice;
    };
    // Both edges belong to the ring: (152, 100) is 52 from the centre and hits, while (140, 100)
    // is 40 away and falls in the hole. The corner point (5, 5) is about 134 away, inside the
    // square but outside the circle. On a shared boundary the slice that starts there wins, so
    // angle 0 belongs to slice 1.
    const Case cases[] = {
        {"right of the centre: the boundary goes to the later slice", {190, 100}, 1},
        {"left of the centre", {40, 100}, 2},
        {"straight up is the first slice", {100, 10}, 0},
        {"just before straight up is the last", ringTestPoint(80, 359.9), 2},
        {"straight down: the boundary of the second and third", {100, 190}, 2},
        {"on the inner edge", {152, 100}, 1},
        {"on the outer edge", {200, 100}, 1},
        {"in the hole", {140, 100}, std::nullopt},
        {"at the centre", {100, 100}, std::nullopt},
        {"in a corner of the square", {5, 5}, std::nullopt},
        {"beyond the square", {250, 100}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ring.sliceAt(c.point, 200), c.slice) << c.label;
}

TEST(SpaceMapRing, EmptyAndZeroSlicesAreNeverHitAndOneSliceIsHitAllRound)
{
    const std::vector<qint64> none;
    const std::vector<qint64> zeros{0, 5, 0};
    const std::vector<qint64> one{42};
    // Sixteen points round the ring, the top included. There the empty slices of {0, 5, 0} have
    // their ends, at -90 and at 270, yet slice 1 must be the answer.
    for (double clock = 0; clock < 360; clock += 22.5) {
        EXPECT_EQ(SpaceMapRing(none).sliceAt(ringTestPoint(80, clock), 200), std::nullopt) << clock;
        EXPECT_EQ(SpaceMapRing(zeros).sliceAt(ringTestPoint(80, clock), 200), std::optional<qsizetype>(1)) << clock;
        EXPECT_EQ(SpaceMapRing(one).sliceAt(ringTestPoint(80, clock), 200), std::optional<qsizetype>(0)) << clock;
    }
}

TEST(SpaceMapRing, SharesRoundHalvesAwayFromZero)
{
    struct Case {
        std::vector<qint64> sliceBytes;
        qint64 bytes;
        int percent;
    };
    // The worked shares are 199 of 200, which is 99.5 and rounds to 100; 1 of 200, which is 0.5
    // and rounds to 1; and 1 of 201, just under a half, which rounds to 0. With no slices the
    // divisor of 1 makes the share 0.
    const Case cases[] = {
        {{1, 1, 2}, 2, 50}, {{1, 199}, 199, 100}, // 99.5 %
        {{1, 199}, 1, 1}, // 0.5 %
        {{1, 200}, 1, 0}, // under half a percent
        {{3}, 3, 100},      {{}, 0, 0},
    };
    for (const Case& c : cases) {
        const SpaceMapRing ring(c.sliceBytes);
        EXPECT_EQ(ring.sharePercent(c.bytes), c.percent) << c.bytes;
        EXPECT_EQ(ring.shareText(c.bytes), QString::number(c.percent) + QStringLiteral("% of this folder"));
    }
}

} // namespace
} // namespace corvane
