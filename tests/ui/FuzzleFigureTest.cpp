/*
 * Draws Fuzzle figures into transparent images and compares single pixels with the colours
 * expected at known points, then probes the outline from continuousRoundedRect with points just
 * inside and outside it. In a typical figure test, drawnFuzzle makes a 200-pixel picture,
 * fuzzlePixel turns a design point into a pixel, and isFuzzleColour judges it; other tests compare
 * whole images or address pixels directly. The sample points depend on the painter's geometry, so
 * moving a shape there means recalculating the coordinates here. Each test draws its own images,
 * so the tests can run in any order.
 */
#include "ui/ColorMath.h"
#include "ui/ContinuousRoundedRect.h"
#include "ui/FuzzleFigurePainter.h"
#include "ui/FuzzlePalette.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

using namespace corvane;

namespace {

using Eyes = CorvaneFigure::Eyes;

// Both inks double as probes: most styles show dark eyes with white catchlights, while Midnight
// turns the contrast round.
constexpr Rgb kInk = 0x141416;
constexpr Rgb kWhite = 0xFFFFFF;

// The default size is what fuzzlePixel relies on; a picture of another size has to be read with
// pixelColor and its own coordinates.
QImage drawnFuzzle(const FuzzleFigure& figure, QSize size = {200, 200}, qreal saturation = 1)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory. Without this fill the alpha 0 checks and the
    // whole-image comparisons would read leftovers.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    FuzzleFigurePainter::draw(painter, QSizeF(size), figure, saturation);
    // Painting ends before the image is handed back, so no active painter refers to it while the
    // caller reads or copies it.
    painter.end();
    return image;
}

// The pixel under a point of the 100-unit design space, in a figure drawn 200 pixels wide.
QColor fuzzlePixel(const QImage& image, qreal x, qreal y)
{
    // Each design unit covers two pixels and the conversion cuts off fractions: (42.1, 68.8)
    // becomes 84.2 and 137.6, which is pixel (84, 137). Points too close to a shape's edge can
    // therefore land on a blended pixel.
    return image.pixelColor(int(x * 2), int(y * 2));
}

// Opaque and each channel within 2 of the expected colour (blending rounds on the way).
::testing::AssertionResult isFuzzleColour(const QColor& actual, Rgb expected)
{
    // An Rgb holds only the three colour channels, so the opaque alpha is put in before the
    // conversion.
    const QColor wanted = QColor::fromRgb(expected | 0xFF000000u);
    // Alpha has to be exactly 255, so a half-covered edge pixel fails even when its colour
    // matches. For 0xF56A5F, red is 245 and anything from 243 to 247 passes.
    if (actual.alpha() == 255 && std::abs(actual.red() - wanted.red()) <= 2
        && std::abs(actual.green() - wanted.green()) <= 2 && std::abs(actual.blue() - wanted.blue()) <= 2)
        return ::testing::AssertionSuccess();
    // The actual colour is printed with its alpha, which tells a wrong colour from a pixel that
    // was not fully painted.
    return ::testing::AssertionFailure() << actual.name(QColor::HexArgb).toStdString() << " is not "
                                         << wanted.name().toStdString();
}

// Where strand 1 (rightmost) to 7 of a standard head runs at height y.
QPointF strandPoint(int strand, qreal y)
{
    // A strand is a straight line from (top, 58) to (x, 86), its upper end drawn in towards the
    // middle at x 50. Strand 2 has x 67 and top 50 + 0.72 * 17 = 62.24, so at y 82 it is 24/28 of
    // the way down, at about 66.32. Strand 4 is vertical at x 50. Heights outside 58 to 86 simply
    // extend the line.
    const qreal x = 84 - 8.5 * strand;
    const qreal top = 50 + 0.72 * (x - 50);
    return {top + (y - 58) / 28 * (x - top), y};
}

TEST(FuzzleFigureTest, EveryStylePaintsItsOwnPaletteOnEveryLayer)
{
    // Holds what the palette alone can't tell: the colour found beneath the blended cheek, and
    // whether this style keeps the standard strands.
    struct Case {
        FuzzleStyle style;
        // What lies under the left cheek and at (46, 80); and whether the standard strands show.
        Rgb underCheek;
        // A row set to true needs a palette with a shade, because the strand check reads that
        // optional directly.
        bool strands;
    };
    const Case cases[] = {
        {FuzzleStyle::Coral, 0xF56A5F, true},     {FuzzleStyle::Mint, 0x6FD3B4, true},
        {FuzzleStyle::Lavender, 0xB9A3F0, true},  {FuzzleStyle::Sunny, 0xFFD45C, true},
        {FuzzleStyle::Sky, 0x7DB4F5, true},       {FuzzleStyle::Midnight, 0x3A3A42, true},
        {FuzzleStyle::Bubblegum, 0xFF9EC4, true}, {FuzzleStyle::Duster, 0xC9F0D4, false},
        {FuzzleStyle::Broom, 0xE9C46A, false},    {FuzzleStyle::Ghost, 0xFFFFFF, false},
        {FuzzleStyle::Bandana, 0xF56A5F, true},   {FuzzleStyle::Specs, 0x6FD3B4, true},
        {FuzzleStyle::Bow, 0xFFB59A, true},       {FuzzleStyle::Pirate, 0xF56A5F, true},
    };
    for (const Case& c : cases) {
        // Names the style in each failure; otherwise a failing pixel would not tell which row it
        // came from.
        SCOPED_TRACE(toString(c.style).toStdString());
        const FuzzlePalette palette = fuzzlePalette(c.style);
        const QImage image = drawnFuzzle({Eyes::Open, {}, c.style});
        EXPECT_TRUE(isFuzzleColour(fuzzlePixel(image, 48, 11), palette.capColour()));
        EXPECT_TRUE(isFuzzleColour(fuzzlePixel(image, 48, 30), palette.handle));
        // The highlight is a narrow bar over the handle, blended with white instead of painted
        // solid. The sample at x 51.5 falls on it, while x 48 in the check above shows the plain
        // handle.
        EXPECT_TRUE(isFuzzleColour(fuzzlePixel(image, 51.5, 30), mixHex(palette.handle, kWhite, 0.3)));
        EXPECT_TRUE(isFuzzleColour(fuzzlePixel(image, 40, 50), palette.band));
        // The cheek is translucent, so the expected colour has to start from what is painted
        // beneath it. That is why each row carries underCheek instead of relying on the palette's
        // body, which may be empty.
        EXPECT_TRUE(isFuzzleColour(fuzzlePixel(image, 29, 78), mixHex(c.underCheek, palette.cheek, 0.3)));
        // A palette without a single body colour skips this check; Duster's puffs are tested one
        // by one further down.
        if (palette.body) {
            EXPECT_TRUE(isFuzzleColour(fuzzlePixel(image, 46, 80), *palette.body));
        }
        // Strand 2 at this height lies near (66.3, 82), away from the eyes and the left cheek, so
        // the pixel shows either the strand or the bare head.
        const QPointF strand = strandPoint(2, 82);
        const QColor onStrand = fuzzlePixel(image, strand.x(), strand.y());
        if (c.strands) {
            EXPECT_TRUE(isFuzzleColour(onStrand, *palette.shade));
        } else if (palette.shade) {
            // A palette may carry a shade even when its style has no standard strands. The shade
            // must then not turn up where strand 2 would run.
            EXPECT_FALSE(isFuzzleColour(onStrand, *palette.shade));
        }
    }
}

TEST(FuzzleFigureTest, WinkClosesTheLeftEyeAndTheRightOneFollowsTheLook)
{
    const QImage image = drawnFuzzle({Eyes::Wink, {1, 0}, FuzzleStyle::Coral});
    // The right eye is centred on (128.2, 144): ink on both sides of that centre, body where
    // a straight-ahead eye would have been.
    EXPECT_TRUE(isFuzzleColour(image.pixelColor(128, 144), kInk));
    EXPECT_TRUE(isFuzzleColour(image.pixelColor(133, 144), kInk));
    // Pixel 120 is 3 pixels left of the unshifted centre at 123, so an eye that ignored the look
    // would have inked it.
    EXPECT_TRUE(isFuzzleColour(image.pixelColor(120, 144), 0xF56A5F));
    // The catchlight moved with it.
    EXPECT_TRUE(isFuzzleColour(image.pixelColor(130, 141), kWhite));
    // The left eye is an arc from (34, 71): inked at its start, body above where an open eye
    // looking right would reach.
    EXPECT_TRUE(isFuzzleColour(fuzzlePixel(image, 34.5, 71), kInk));
    // An open left eye looking right would be centred on (41.1, 72) and would cover this point;
    // the winking arc leaves the body visible.
    EXPECT_TRUE(isFuzzleColour(fuzzlePixel(image, 41, 69), 0xF56A5F));
}

TEST(FuzzleFigureTest, OpenEyesClampTheLookWhileArcsIgnoreIt)
{
    // Whole images are compared below, so even a shift of a fraction of a pixel in an eye would
    // show up as a difference.
    const auto drawn = [](Eyes eyes, QPointF look) { return drawnFuzzle({eyes, look, FuzzleStyle::Sky}); };
    // The look is clamped on each axis separately: (5, -7) becomes (1, -1). Shortening it to unit
    // length would give about (0.58, -0.81) and a different picture.
    EXPECT_EQ(drawn(Eyes::Open, {5, -7}), drawn(Eyes::Open, {1, -1}));
    // Guards the equality above, which would also hold if the look had no effect at all.
    EXPECT_NE(drawn(Eyes::Open, {1, -1}), drawn(Eyes::Open, {0, 0}));
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    // Comparisons with NaN are false, so a plain clamp can let it through into the coordinates. A
    // look that is not a number has to count as straight ahead.
    EXPECT_EQ(drawn(Eyes::Open, {nan, nan}), drawn(Eyes::Open, {0, 0}));
    // These eyes are drawn as arcs with no pupil to move, so the picture must stay identical for
    // looks inside and outside the range.
    for (const Eyes eyes : {Eyes::Sleepy, Eyes::Happy}) {
        const QImage ahead = drawn(eyes, {0, 0});
        for (const QPointF look : {QPointF(1, -1), QPointF(-1, 1), QPointF(5, -7)})
            EXPECT_EQ(drawn(eyes, look), ahead) << int(eyes) << " " << look.x() << "," << look.y();
    }
    // Offset 2.6 right and 1.8 up: the catchlight of the left eye sits on (42.3, 69).
    EXPECT_TRUE(isFuzzleColour(fuzzlePixel(drawn(Eyes::Open, {1, -1}), 42.1, 68.8), kWhite));
}

// Midnight's body is nearly as dark as the ink, so its eyes and brows are white, and the
// catchlight takes the body colour 0x3A3A42.
TEST(FuzzleFigureTest, MidnightDrawsWhiteEyesAndBrowsWithDarkCatchlights)
{
    const QImage image = drawnFuzzle({Eyes::Worried, {}, FuzzleStyle::Midnight});
    // The two eye centres lie 11.5 units either side of the middle at 50, which lets one set of
    // offsets serve both.
    for (const qreal x : {38.5, 61.5}) {
        EXPECT_TRUE(isFuzzleColour(fuzzlePixel(image, x, 73.5), kWhite)) << x;
        EXPECT_TRUE(isFuzzleColour(fuzzlePixel(image, x + 1.2, 70.8), 0x3A3A42)) << x;
    }
    // A quarter along each brow from its outer end.
    EXPECT_TRUE(isFuzzleColour(fuzzlePixel(image, 35, 65.75), kWhite));
    // Mirrors the point above about x 50: 35 on the left becomes 65 on the right.
    EXPECT_TRUE(isFuzzleColour(fuzzlePixel(image, 65, 65.75), kWhite));
    // Open eyes have no brows.
    EXPECT_TRUE(isFuzzleColour(fuzzlePixel(drawnFuzzle({Eyes::Open, {}, FuzzleStyle::Midnight}), 35, 65.75), 0x3A3A42));
}

TEST(FuzzleFigureTest, AccessoriesSitWhereTheyBelongWhateverTheLook)
{
    const QImage bandana = drawnFuzzle({Eyes::Open, {}, FuzzleStyle::Bandana});
    // Given in pixels; in design units this is (83, 62), to the right of the head.
    EXPECT_TRUE(isFuzzleColour(bandana.pixelColor(166, 124), 0x2C58B4));
    // This point and (50, 56.5) below test the cloth and its white pattern separately, so a cloth
    // painted in one flat colour fails.
    EXPECT_TRUE(isFuzzleColour(fuzzlePixel(bandana, 40, 60), 0x3B6FD8));
    EXPECT_TRUE(isFuzzleColour(fuzzlePixel(bandana, 50, 56.5), kWhite));

    const QImage bow = drawnFuzzle({Eyes::Open, {}, FuzzleStyle::Bow});
    EXPECT_TRUE(isFuzzleColour(fuzzlePixel(bow, 20, 50), 0xF27BA8));
    EXPECT_TRUE(isFuzzleColour(fuzzlePixel(bow, 27, 50.5), 0xD9558A));

    // The patch covers the right eye's catchlight; the left eye still shows its own.
    const QImage pirate = drawnFuzzle({Eyes::Open, {}, FuzzleStyle::Pirate});
    // An uncovered eye shows a white catchlight here, 1.2 right of and above its centre. Ink
    // proves that the patch is painted after the eye.
    EXPECT_TRUE(isFuzzleColour(fuzzlePixel(pirate, 62.7, 70.8), kInk));
    EXPECT_TRUE(isFuzzleColour(fuzzlePixel(pirate, 39.7, 70.8), kWhite));
    EXPECT_TRUE(isFuzzleColour(fuzzlePixel(pirate, 40, 60), 0xD9483E));

    // Specs' lenses stay centred on (77, 144) and (123, 144): their rims are inked 14 pixels
    // out in each direction for every look.
    for (const QPointF look : {QPointF(0, 0), QPointF(1, 1), QPointF(-1, -1), QPointF(1, -1)}) {
        // The look moves the eyes behind the glass by up to 2.6 units, so rims that followed the
        // eyes would miss some of these points. Seven units are the 14 pixels named above.
        const QImage specs = drawnFuzzle({Eyes::Open, look, FuzzleStyle::Specs});
        for (const qreal x : {38.5, 61.5}) {
            for (const QPointF rim : {QPointF(x - 7, 72), QPointF(x + 7, 72), QPointF(x, 65), QPointF(x, 79)})
                EXPECT_TRUE(isFuzzleColour(fuzzlePixel(specs, rim.x(), rim.y()), kInk))
                    << look.x() << "," << look.y() << " at " << rim.x() << "," << rim.y();
        }
    }
}

TEST(FuzzleFigureTest, BubblegumDotsStayInsideTheHeadUnderTheStrands)
{
    const QImage image = drawnFuzzle({Eyes::Open, {}, FuzzleStyle::Bubblegum});
    // A strand crosses the dot at (44, 60); beside the strand the dot shows.
    const QPointF strand = strandPoint(5, 60);
    // Strand 5 passes about (43.7, 60), inside the dot, so finding the shade here proves that
    // strands are painted over dots.
    EXPECT_TRUE(isFuzzleColour(fuzzlePixel(image, strand.x(), strand.y()), 0xF27BA8));
    EXPECT_TRUE(isFuzzleColour(fuzzlePixel(image, 45.5, 60), mixHex(0xFF9EC4, kWhite, 0.8)));

    // Below the band nothing but the head is drawn, so any pixel clear of the outline stays
    // empty (dots at (22, 88) and (46, 90) hang past the scallops when unclipped).
    const QPainterPath& head = FuzzleFigurePainter::standardHeadOutline();
    // Counts the pixels actually tested, so the loop can't pass just by skipping them all.
    int checked = 0;
    // Row 114 is design height 57, one unit below the band's lower edge at 45 + 11 = 56.
    for (int y = 114; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // One pixel is a square of half a unit. Testing the whole square instead of its corner
            // also skips edge pixels that antialiasing fills only partly.
            if (head.intersects(QRectF(x / 2.0, y / 2.0, 0.5, 0.5)))
                continue;
            ++checked;
            // Stops at the first stray pixel, as a clipping mistake could otherwise report
            // hundreds of them.
            ASSERT_EQ(image.pixelColor(x, y).alpha(), 0) << x << "," << y;
        }
    }
    EXPECT_GT(checked, 1000);
}

TEST(FuzzleFigureTest, DusterBroomAndGhostDrawTheirOwnHeadsWithoutStrands)
{
    const QImage duster = drawnFuzzle({Eyes::Open, {}, FuzzleStyle::Duster});
    struct Puff {
        QPointF centre;
        Rgb colour;
    };
    // Neighbouring puffs overlap, so each is tested at its centre, where its own colour must
    // remain on top.
    const Puff puffs[] = {{{30, 66}, 0xFFB3C7}, {{50, 62}, 0xB9E3FF}, {{70, 66}, 0xFFE59A}, {{24, 80}, 0xC9F0D4},
                          {{42, 82}, 0xFFB3C7}, {{60, 82}, 0xB9E3FF}, {{77, 80}, 0xFFE59A}};
    for (const Puff& puff : puffs)
        EXPECT_TRUE(isFuzzleColour(fuzzlePixel(duster, puff.centre.x(), puff.centre.y()), puff.colour))
            << puff.centre.x() << "," << puff.centre.y();
    // Listed from strand 1 on the right to strand 7 on the left. At height 65 strand 1 would be
    // near x 70.1, on the yellow puff, and strand 7 near x 29.9, on the pink one.
    const Rgb underStrands[] = {0xFFE59A, 0xFFE59A, 0xB9E3FF, 0xB9E3FF, 0xB9E3FF, 0xFFB3C7, 0xFFB3C7};
    for (int strand = 1; strand <= 7; ++strand) {
        const QPointF at = strandPoint(strand, 65);
        EXPECT_TRUE(isFuzzleColour(fuzzlePixel(duster, at.x(), at.y()), underStrands[strand - 1])) << strand;
    }

    const QImage broom = drawnFuzzle({Eyes::Open, {}, FuzzleStyle::Broom});
    // Straws start 6.5 units apart and fan out by 1.5 * straw - 6 over 32 units of height. At y
    // 90, 30/32 of that spread is reached: straw 0 is at 24 - 5.625 = 18.375, straw 4 at 50 and
    // straw 8 at 81.625.
    for (int straw = 0; straw <= 8; ++straw)
        EXPECT_TRUE(isFuzzleColour(fuzzlePixel(broom, 24 + 6.5 * straw + 30.0 / 32 * (1.5 * straw - 6), 90), 0xC9A04A))
            << straw;
    // Straw 4 runs straight down x 50, so this colour shows that the binding is painted over the
    // straws.
    EXPECT_TRUE(isFuzzleColour(fuzzlePixel(broom, 50, 66), 0xD9483E));
    // Where a strand would run clear of the straws there is only the broom's body.
    for (const QPointF at :
         {strandPoint(1, 88), strandPoint(2, 88), strandPoint(7, 88), strandPoint(1, 84), strandPoint(7, 84)})
        EXPECT_TRUE(isFuzzleColour(fuzzlePixel(broom, at.x(), at.y()), 0xE9C46A)) << at.x() << "," << at.y();

    const QImage ghost = drawnFuzzle({Eyes::Open, {}, FuzzleStyle::Ghost});
    EXPECT_TRUE(isFuzzleColour(fuzzlePixel(ghost, 81.5, 74), 0xD6D6D0));
    for (int strand = 1; strand <= 7; ++strand) {
        const QPointF at = strandPoint(strand, 64);
        EXPECT_TRUE(isFuzzleColour(fuzzlePixel(ghost, at.x(), at.y()), kWhite)) << strand;
    }
    // Every other scallop of the ghost's hem curls up where the standard head hangs down.
    EXPECT_EQ(fuzzlePixel(ghost, 28.75, 87).alpha(), 0);
    // The same point on a standard head is filled, which proves that the gap above belongs to the
    // ghost's hem and not to a badly chosen point.
    EXPECT_TRUE(isFuzzleColour(fuzzlePixel(drawnFuzzle({Eyes::Open, {}, FuzzleStyle::Coral}), 28.75, 87), 0xF56A5F));
}

// The scale is the shorter side divided by the 100 design units, so both oblong sizes give the
// same 0.2 as the square, and the spare room stays at the right or bottom.
TEST(FuzzleFigureTest, TheFigureScalesByTheShorterSideFromTheTopLeft)
{
    const QImage square = drawnFuzzle({Eyes::Open, {}, FuzzleStyle::Coral}, {20, 20});
    for (const QSize size : {QSize(40, 20), QSize(20, 40)}) {
        const QImage wide = drawnFuzzle({Eyes::Open, {}, FuzzleStyle::Coral}, size);
        EXPECT_EQ(wide.copy(0, 0, 20, 20), square) << size.width() << "x" << size.height();
        // For 40 by 20 this is the right half and for 20 by 40 the lower half; a centred figure
        // would spill into it.
        const QImage rest = size.width() > 20 ? wide.copy(20, 0, 20, 20) : wide.copy(0, 20, 20, 20);
        // QImage equality also compares the format, so the blank image needs the one drawnFuzzle
        // uses.
        QImage empty(20, 20, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        EXPECT_EQ(rest, empty) << size.width() << "x" << size.height();
    }
    // At scale 0.2 the band's middle (design 50, 50) is pixel (10, 10).
    EXPECT_TRUE(isFuzzleColour(square.pixelColor(10, 10), 0xB8322C));
    // No room, no figure.
    QImage untouched(20, 20, QImage::Format_ARGB32_Premultiplied);
    untouched.fill(Qt::transparent);
    // The copy shares its pixels only until the painter writes to them, so untouched stays blank
    // for the comparison.
    QImage drawn = untouched;
    QPainter painter(&drawn);
    // Calls the painter directly on a real image, because drawnFuzzle would create an image of
    // width 0, which can't be painted on.
    FuzzleFigurePainter::draw(painter, QSizeF(0, 20), {Eyes::Open, {}, FuzzleStyle::Coral});
    painter.end();
    EXPECT_EQ(drawn, untouched);
}

TEST(FuzzleFigureTest, NoSaturationDrawsEveryColourAsItsGrey)
{
    const QImage grey = drawnFuzzle({Eyes::Open, {}, FuzzleStyle::Bandana}, {200, 200}, 0);
    int painted = 0;
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            const QColor colour = grey.pixelColor(x, y);
            // Edge pixels are stored multiplied by their alpha, and converting them back magnifies
            // rounding errors, so only opaque pixels are held to the tolerance of 1.
            if (colour.alpha() < 255)
                continue;
            ++painted;
            ASSERT_LE(std::abs(colour.red() - colour.green()), 1) << x << "," << y;
            ASSERT_LE(std::abs(colour.green() - colour.blue()), 1) << x << "," << y;
        }
    }
    // An empty picture would pass the loop without testing anything; this makes sure a figure was
    // drawn.
    EXPECT_GT(painted, 5000);
    EXPECT_EQ(drawnFuzzle({Eyes::Open, {}, FuzzleStyle::Bandana}, {200, 200}, 1),
              drawnFuzzle({Eyes::Open, {}, FuzzleStyle::Bandana}));
}

TEST(ContinuousRoundedRectTest, CornersEaseOutOfTheEdgesThroughTheCircularMiddlePoint)
{
    const QRectF box(0, 0, 400, 300);
    const QPainterPath path = continuousRoundedRect(box, 100);
    QPainterPath circular;
    circular.addRoundedRect(box, 100, 100);
    EXPECT_EQ(path.boundingRect(), box);
    // The point of a circular corner on its diagonal is 100 * (1 - 0.7071) = 29.29 from both
    // edges. The two checks below, at 29.59 and 28.99, pin the curve to within 0.3 of it.
    const qreal middle = 100 * (1 - std::sqrt(0.5));
    EXPECT_TRUE(path.contains(QPointF(middle + 0.3, middle + 0.3)));
    EXPECT_FALSE(path.contains(QPointF(middle - 0.3, middle - 0.3)));
    // A circular corner is straight again one radius along the edge; this one still bends
    // there and deeper before it, and has met the edge by 1.6 radii.
    for (const QPointF p : {QPointF(106, 0.4), QPointF(80, 3), QPointF(0.4, 106), QPointF(397, 80)}) {
        // The plain rounded rectangle is the control. At (80, 3) the distance to its corner centre
        // (100, 100) is about 99.04, just inside the radius, while the eased corner has already
        // cut that point away.
        EXPECT_TRUE(circular.contains(p)) << p.x() << "," << p.y();
        EXPECT_FALSE(path.contains(p)) << p.x() << "," << p.y();
    }
    EXPECT_TRUE(path.contains(QPointF(160, 0.4)));
    // The same limit at the opposite corner: 400 - 1.6 * 100 = 240, just above the bottom edge.
    EXPECT_TRUE(path.contains(QPointF(240, 299.6)));
}

TEST(ContinuousRoundedRectTest, ShortSidesAndOddRadiiStayInsideTheRectangle)
{
    struct Case {
        const char* name;
        QRectF rect;
        qreal radius;
        // The corners are cut; a capsule's ends are half circles whose tips are there.
        bool cornersCut;
        bool capsule;
    };
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    // A radius beyond half the shorter side acts as that half, so 40 on a width of 8 still gives a
    // capsule. The binding's radius 2 is less than half its height, 2.5, so it keeps short
    // straight ends. Zero, negative and NaN radii leave square corners.
    const Case cases[] = {
        {"handle", {46, 6, 8, 46}, 4, true, true},
        {"radius past half the side", {46, 6, 8, 46}, 40, true, true},
        {"band", {35, 45, 30, 11}, 5.5, true, true},
        {"highlight", {50.6, 18, 1.8, 26}, 0.9, true, true},
        {"binding", {22, 64, 56, 5}, 2, true, false},
        {"no radius", {0, 0, 10, 10}, 0, false, false},
        {"negative radius", {0, 0, 10, 10}, -3, false, false},
        {"radius not a number", {0, 0, 10, 10}, nan, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPainterPath path = continuousRoundedRect(c.rect, c.radius);
        const QRectF bounds = path.boundingRect();
        // The curves must reach all four sides without bulging past them; the tolerance only
        // absorbs floating-point rounding.
        EXPECT_NEAR(bounds.left(), c.rect.left(), 1e-9);
        EXPECT_NEAR(bounds.top(), c.rect.top(), 1e-9);
        EXPECT_NEAR(bounds.right(), c.rect.right(), 1e-9);
        EXPECT_NEAR(bounds.bottom(), c.rect.bottom(), 1e-9);
        EXPECT_TRUE(path.contains(c.rect.center()));
        const qreal half = std::min(c.rect.width(), c.rect.height()) / 2;
        // The probe lies a tenth of the half side in from both edges. For the handle that is
        // (46.4, 6.4), about 5.1 from the end circle's centre (50, 10) and so outside its radius
        // of 4.
        EXPECT_EQ(path.contains(c.rect.topLeft() + QPointF(half, half) * 0.1), !c.cornersCut);
        if (c.capsule) {
            // A capsule's tip is in the middle of its short end: the top one for a tall shape, the
            // left one for a wide shape. For the handle the probe is (50, 6.2), which a flattened
            // or pointed end would miss.
            const QPointF tip = c.rect.width() < c.rect.height()
                ? QPointF(c.rect.center().x(), c.rect.top() + half * 0.05)
                : QPointF(c.rect.left() + half * 0.05, c.rect.center().y());
            EXPECT_TRUE(path.contains(tip));
        }
    }
    EXPECT_TRUE(continuousRoundedRect(QRectF(0, 0, 0, 10), 4).isEmpty());
}

TEST(FuzzleFigureTest, ContactSheetForAPersonToLookAt)
{
    const int side = 120;
    // Room for 14 styles: seven columns and two bands, each band with five rows of eyes. A
    // fifteenth style would land below the sheet, so the height has to grow with the list.
    QImage sheet(side * 7, side * 2 * 5, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int index = 0;
    for (const FuzzleStyle style : allFuzzleStyles()) {
        int row = 0;
        for (const Eyes eyes : {Eyes::Sleepy, Eyes::Open, Eyes::Happy, Eyes::Worried, Eyes::Wink}) {
            painter.save();
            // Integer division selects the band: index 9 with row 3 goes to column 2 and row 5 + 3
            // = 8, at (240, 960). The save and restore around it keep these shifts from adding up.
            painter.translate((index % 7) * side, (index / 7 * 5 + row) * side);
            FuzzleFigurePainter::draw(painter, QSizeF(side, side), {eyes, QPointF(1, 0.5), style});
            painter.restore();
            ++row;
        }
        ++index;
    }
    painter.end();
    // Kept for a person to look at; the test does not depend on it being written.
    sheet.save(QDir::temp().filePath(QStringLiteral("corvane-fuzzle-figures.png")));
    EXPECT_FALSE(sheet.isNull());
}

} // namespace
