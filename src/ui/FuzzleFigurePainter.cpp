/*
 * Paints the mascot back to front in a 100-unit space: body and head, then eyes, then the
 * accessory, each layer covering what lies beneath it. The style is mapped once to a head shape
 * and once to an accessory, so styles without a case of their own get the standard head or no
 * accessory. Colours pass through one FuzzleFigureColours object that draw builds from the
 * saturation, so a colour handed to the painter without it would stay vivid on a toned-down
 * figure. Coordinates are fixed numbers that line up between the helpers, such as the eye
 * positions shared with the spectacles and the hem joints shared with the strands.
 */
#include "ui/FuzzleFigurePainter.h"

#include "ui/ContinuousRoundedRect.h"
#include "ui/FuzzlePalette.h"

#include <QColor>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace corvane {
namespace {

constexpr Rgb kFuzzleInk = 0x141416;
constexpr Rgb kFuzzleWhite = 0xFFFFFF;
constexpr Rgb kMidnightCatchlight = 0x3A3A42;
constexpr qreal kFuzzleLeftEyeX = 38.5;
constexpr qreal kFuzzleRightEyeX = 61.5;

// Every colour of one draw, pulled towards its grey by the same amount. A saturation matrix
// is linear and so is blending, so toning each colour equals toning the finished figure.
class FuzzleFigureColours {
public:
    // Out-of-range saturations are clamped to 0...1, and one that is not finite means full colour.
    explicit FuzzleFigureColours(qreal saturation)
        : saturation_(std::isfinite(saturation) ? std::clamp(saturation, qreal(0), qreal(1)) : qreal(1))
    {
    }

    QColor operator()(Rgb hex, qreal opacity = 1) const
    {
        const qreal red = (hex >> 16) & 0xFF;
        const qreal green = (hex >> 8) & 0xFF;
        const qreal blue = hex & 0xFF;
        // The three weights add up to 1, so a grey input keeps its value at any saturation. For
        // 0xF56A5F (245, 106, 95) the grey is about 134.8; at saturation 0.5 the channels move
        // halfway there and round to 190, 120 and 115.
        const qreal grey = 0.2126 * red + 0.7152 * green + 0.0722 * blue;
        const auto toned = [&](qreal channel) {
            return std::clamp(int(std::lround(grey + saturation_ * (channel - grey))), 0, 255);
        };
        QColor colour(toned(red), toned(green), toned(blue));
        colour.setAlphaF(float(opacity));
        return colour;
    }

private:
    qreal saturation_;
};

// Every stroke of the figure joins with a miter of limit 10.
QPen fuzzleFigurePen(const QColor& colour, qreal width, Qt::PenCapStyle cap)
{
    QPen pen(colour, width, Qt::SolidLine, cap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    return pen;
}

// Takes the path by value so the fill rule can be set on a copy, leaving the shared head outline
// untouched. With the winding rule, overlapping shapes drawn in the same direction fill solid,
// where Qt's default odd-even rule would leave a hole.
void fillFuzzlePath(QPainter& painter, QPainterPath path, const QColor& colour)
{
    path.setFillRule(Qt::WindingFill);
    painter.fillPath(path, colour);
}

void fillFuzzleRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QColor& colour)
{
    fillFuzzlePath(painter, continuousRoundedRect(rect, radius), colour);
}

QPainterPath fuzzleCircles(std::initializer_list<QPointF> centres, qreal radius)
{
    QPainterPath path;
    for (const QPointF& centre : centres)
        path.addEllipse(centre, radius, radius);
    return path;
}

// A look that is not a number looks straight ahead.
qreal clampedFuzzleLook(qreal component)
{
    // NaN needs its own test because std::clamp would hand it back unchanged; infinities clamp to
    // -1 or 1.
    return std::isnan(component) ? qreal(0) : std::clamp(component, qreal(-1), qreal(1));
}

enum class FuzzleHead { standard, duster, broom, ghost };
enum class FuzzleAccessory { none, bandana, specs, bow, pirate };

FuzzleHead fuzzleHeadOf(FuzzleStyle style)
{
    switch (style) {
    case FuzzleStyle::Duster:
        return FuzzleHead::duster;
    case FuzzleStyle::Broom:
        return FuzzleHead::broom;
    case FuzzleStyle::Ghost:
        return FuzzleHead::ghost;
    default:
        return FuzzleHead::standard;
    }
}

FuzzleAccessory fuzzleAccessoryOf(FuzzleStyle style)
{
    switch (style) {
    case FuzzleStyle::Bandana:
        return FuzzleAccessory::bandana;
    case FuzzleStyle::Specs:
        return FuzzleAccessory::specs;
    case FuzzleStyle::Bow:
        return FuzzleAccessory::bow;
    case FuzzleStyle::Pirate:
        return FuzzleAccessory::pirate;
    default:
        return FuzzleAccessory::none;
    }
}

void drawStandardFuzzleHead(QPainter& painter, FuzzleStyle style, const FuzzlePalette& palette,
                            const FuzzleFigureColours& colours)
{
    const QPainterPath& head = FuzzleFigurePainter::standardHeadOutline();
    fillFuzzlePath(painter, head, colours(palette.body.value_or(kFuzzleWhite)));
    if (style == FuzzleStyle::Bubblegum) {
        // The clip holds for the dots alone.
        painter.save();
        // Intersecting keeps whatever clip the painter already had. The clip matters at the hem:
        // the dot at (22, 88) reaches down to 90.6, below the deepest point of the scallops.
        painter.setClipPath(head, Qt::IntersectClip);
        fillFuzzlePath(
            painter,
            fuzzleCircles({{28, 64}, {44, 60}, {62, 63}, {76, 70}, {34, 80}, {54, 76}, {70, 86}, {22, 88}, {46, 90}},
                          2.6),
            colours(kFuzzleWhite, 0.8));
        painter.restore();
    }
    QPainterPath strands;
    for (int i = 1; i <= 7; ++i) {
        // The lower ends, x = 75.5, 67 and so on to 24.5, are the seven joints between the eight
        // scallops of headOutline, so the two formulas must change together. The upper ends lie at
        // 72 % of that distance from the centre line: 75.5 starts at 50 + 0.72 * 25.5 = 68.36.
        const qreal x = 84 - 8.5 * i;
        strands.moveTo(50 + 0.72 * (x - 50), 58);
        strands.lineTo(x, 86);
    }
    painter.strokePath(strands, fuzzleFigurePen(colours(palette.shade.value_or(kFuzzleWhite)), 1.4, Qt::RoundCap));
}

void drawDusterPuffs(QPainter& painter, const FuzzleFigureColours& colours)
{
    struct Puff {
        QPointF centre;
        qreal radius;
        Rgb colour;
    };
    static constexpr std::array<Puff, 7> puffs = {{
        {{30, 66}, 11, 0xFFB3C7},
        {{50, 62}, 12, 0xB9E3FF},
        {{70, 66}, 11, 0xFFE59A},
        {{24, 80}, 10, 0xC9F0D4},
        {{42, 82}, 12, 0xFFB3C7},
        {{60, 82}, 12, 0xB9E3FF},
        {{77, 80}, 10, 0xFFE59A},
    }};
    // Filled one by one in table order, so a later puff covers the edge of an earlier one; a
    // single path could not hold their different colours.
    for (const Puff& puff : puffs)
        fillFuzzlePath(painter, fuzzleCircles({puff.centre}, puff.radius), colours(puff.colour));
}

void drawBroomHead(QPainter& painter, const FuzzlePalette& palette, const FuzzleFigureColours& colours)
{
    QPainterPath head;
    head.moveTo(26, 57);
    head.lineTo(74, 57);
    head.lineTo(84, 93);
    head.lineTo(16, 93);
    head.closeSubpath();
    fillFuzzlePath(painter, head, colours(palette.body.value_or(kFuzzleWhite)));
    QPainterPath straws;
    for (int j = 0; j <= 8; ++j) {
        // The straws fan out evenly about x = 50: the first runs from 24 to 18, the middle one (j
        // = 4) straight down at 50, the last from 76 to 82.
        straws.moveTo(24 + 6.5 * j, 60);
        straws.lineTo(18 + 8 * j, 92);
    }
    painter.strokePath(straws, fuzzleFigurePen(colours(palette.shade.value_or(kFuzzleWhite)), 1.2, Qt::FlatCap));
    // Painted after the straws so that this strap runs across them.
    fillFuzzleRoundedRect(painter, QRectF(22, 64, 56, 5), 2, colours(0xD9483E));
}

void drawGhostHead(QPainter& painter, const FuzzlePalette& palette, const FuzzleFigureColours& colours)
{
    // One control height lies above the hem of 88 and one below, so the edge waves instead of
    // scalloping. A quadratic arc reaches halfway to its control point, which puts the turning
    // points at 85 and 91.5.
    QPainterPath ghost = FuzzleFigurePainter::headOutline(88, 82, 95);
    fillFuzzlePath(painter, ghost, colours(palette.body.value_or(kFuzzleWhite)));
    painter.strokePath(ghost, fuzzleFigurePen(colours(palette.shade.value_or(kFuzzleWhite)), 1.6, Qt::FlatCap));
}

// Handle, cap, highlight, head, ferrule band and cheeks.
void drawFuzzleBody(QPainter& painter, FuzzleStyle style, const FuzzleFigureColours& colours)
{
    const FuzzlePalette palette = fuzzlePalette(style);
    fillFuzzleRoundedRect(painter, QRectF(46, 6, 8, 46), 4, colours(palette.handle));
    // Same top edge, width and radius as the handle, so the cap's upper corners coincide with the
    // handle's.
    fillFuzzleRoundedRect(painter, QRectF(46, 6, 8, 10), 4, colours(palette.capColour()));
    fillFuzzleRoundedRect(painter, QRectF(50.6, 18, 1.8, 26), 0.9, colours(kFuzzleWhite, 0.3));
    switch (fuzzleHeadOf(style)) {
    case FuzzleHead::standard:
        drawStandardFuzzleHead(painter, style, palette, colours);
        break;
    case FuzzleHead::duster:
        drawDusterPuffs(painter, colours);
        break;
    case FuzzleHead::broom:
        drawBroomHead(painter, palette, colours);
        break;
    case FuzzleHead::ghost:
        drawGhostHead(painter, palette, colours);
        break;
    }
    // Comes after the head because it hides the seam: the handle ends at y 52 and the head's dome
    // starts at 51, both inside the band's 45 to 56.
    fillFuzzleRoundedRect(painter, QRectF(35, 45, 30, 11), 5.5, colours(palette.band));
    fillFuzzlePath(painter, fuzzleCircles({{29, 78}, {71, 78}}, 4.2), colours(palette.cheek, 0.3));
}

// A closed eye sags down from 71; a happy one arches up from 74.
void strokeFuzzleEyeArc(QPainter& painter, qreal x, qreal y, qreal controlY, const QColor& ink)
{
    // The curve's middle lies halfway between y and controlY: 73.25 for the closed eye and 71 for
    // the happy one.
    QPainterPath arc;
    arc.moveTo(x - 4.5, y);
    arc.quadTo(x, controlY, x + 4.5, y);
    painter.strokePath(arc, fuzzleFigurePen(ink, 3, Qt::RoundCap));
}

void drawFuzzleEyes(QPainter& painter, const FuzzleFigure& figure, const FuzzleFigureColours& colours)
{
    // Midnight's head is dark, so its ink turns white and the catchlight inside the white eye
    // turns dark.
    const bool midnight = figure.style == FuzzleStyle::Midnight;
    const QColor ink = colours(midnight ? kFuzzleWhite : kFuzzleInk);
    const QColor catchlight = colours(midnight ? kMidnightCatchlight : kFuzzleWhite);
    // Open eyes shift by at most 2.6 sideways and 1.8 up or down. A look of (1, -0.5) moves the
    // left eye from (38.5, 72) to (41.1, 71.1), and its catchlight goes with it to (42.3, 69.9).
    const qreal dx = 2.6 * clampedFuzzleLook(figure.look.x());
    const qreal dy = 1.8 * clampedFuzzleLook(figure.look.y());
    using Eyes = CorvaneFigure::Eyes;
    for (const qreal x : {kFuzzleLeftEyeX, kFuzzleRightEyeX}) {
        // A wink closes the eye at the smaller x and leaves the other to the open branch below.
        // Comparing with == is sound here because x is a copy of that very constant.
        const bool closed = figure.eyes == Eyes::Sleepy || (figure.eyes == Eyes::Wink && x == kFuzzleLeftEyeX);
        if (closed) {
            strokeFuzzleEyeArc(painter, x, 71, 75.5, ink);
        } else if (figure.eyes == Eyes::Happy) {
            strokeFuzzleEyeArc(painter, x, 74, 68, ink);
        } else {
            fillFuzzlePath(painter, fuzzleCircles({{x + dx, 72 + dy}}, 3.3), ink);
            fillFuzzlePath(painter, fuzzleCircles({{x + dx + 1.2, 70.8 + dy}}, 1), catchlight);
        }
    }
    // Worried eyes are open eyes with brows added. The brows climb from 66.5 at the outer ends to
    // 63.5 at the inner ones and do not follow the look.
    if (figure.eyes == Eyes::Worried) {
        QPainterPath brows;
        brows.moveTo(33, 66.5);
        brows.lineTo(41, 63.5);
        brows.moveTo(67, 66.5);
        brows.lineTo(59, 63.5);
        painter.strokePath(brows, fuzzleFigurePen(ink, 2.2, Qt::RoundCap));
    }
}

void drawFuzzleKerchief(QPainter& painter, const QColor& colour, std::initializer_list<QPointF> dots,
                        const FuzzleFigureColours& colours)
{
    // At x = 50 the upper edge passes y = 55 and the lower one y = 62, since a quadratic curve's
    // middle weighs its control point by half. Dots have to fit between the two edges: the
    // bandana's middle one at 56.5 spans 55.3 to 57.7.
    QPainterPath kerchief;
    kerchief.moveTo(21, 61);
    kerchief.quadTo(50, 49, 79, 61);
    kerchief.lineTo(78, 67);
    kerchief.quadTo(50, 57, 22, 67);
    kerchief.closeSubpath();
    fillFuzzlePath(painter, kerchief, colour);
    fillFuzzlePath(painter, fuzzleCircles(dots, 1.2), colours(kFuzzleWhite));
}

QPainterPath fuzzleTriangles(std::initializer_list<std::array<QPointF, 3>> triangles)
{
    QPainterPath path;
    for (const std::array<QPointF, 3>& corners : triangles) {
        path.moveTo(corners[0]);
        path.lineTo(corners[1]);
        path.lineTo(corners[2]);
        path.closeSubpath();
    }
    return path;
}

void drawFuzzleAccessory(QPainter& painter, FuzzleStyle style, const FuzzleFigureColours& colours)
{
    switch (fuzzleAccessoryOf(style)) {
    case FuzzleAccessory::none:
        break;
    case FuzzleAccessory::bandana:
        drawFuzzleKerchief(painter, colours(0x3B6FD8), {{34, 60}, {50, 56.5}, {66, 60}}, colours);
        fillFuzzlePath(painter, fuzzleTriangles({{{{79, 62}, {87, 57}, {85, 64}}}, {{{79, 63}, {86, 68}, {79, 69}}}}),
                       colours(0x2C58B4));
        break;
    case FuzzleAccessory::specs: {
        // The lenses stay on the eye positions whatever the look.
        const QPen rim = fuzzleFigurePen(colours(kFuzzleInk), 2, Qt::FlatCap);
        for (const qreal x : {kFuzzleLeftEyeX, kFuzzleRightEyeX}) {
            const QPainterPath lens = fuzzleCircles({{x, 72}}, 7);
            // Laid over eyes that are already painted, so the lens must stay translucent for them
            // to show through.
            fillFuzzlePath(painter, lens, colours(kFuzzleWhite, 0.25));
            painter.strokePath(lens, rim);
        }
        QPainterPath bridge;
        bridge.moveTo(45.5, 71);
        bridge.quadTo(50, 68.5, 54.5, 71);
        painter.strokePath(bridge, rim);
        break;
    }
    case FuzzleAccessory::bow:
        fillFuzzlePath(painter, fuzzleTriangles({{{{27, 50}, {18, 44}, {18, 57}}}, {{{27, 50}, {36, 44}, {36, 57}}}}),
                       colours(0xF27BA8));
        // The knot covers the point (27, 50) where the two loops meet.
        fillFuzzlePath(painter, fuzzleCircles({{27, 50.5}}, 3.4), colours(0xD9558A));
        break;
    case FuzzleAccessory::pirate: {
        QPainterPath strap;
        strap.moveTo(18, 63);
        strap.lineTo(82, 79);
        painter.strokePath(strap, fuzzleFigurePen(colours(kFuzzleInk), 1.8, Qt::FlatCap));
        QPainterPath patch;
        // The patch is centred on x = 61.5, the right eye's position, and goes over that eye
        // whatever its state.
        patch.addEllipse(QRectF(55.5, 67.1, 12, 10.8));
        fillFuzzlePath(painter, patch, colours(kFuzzleInk));
        // Drawn last so that the kerchief covers the strap where it starts at the left side of the
        // head.
        drawFuzzleKerchief(painter, colours(0xD9483E), {{36, 59}, {52, 55.8}, {68, 59}}, colours);
        break;
    }
    }
}

} // namespace

QPainterPath FuzzleFigurePainter::headOutline(qreal hem, qreal outerControl, qreal innerControl)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(21, 60);
    path.cubicTo(21, 53, 30, 51, 50, 51);
    path.cubicTo(70, 51, 79, 53, 79, 60);
    path.lineTo(84, hem);
    qreal from = 84;
    // Each arc ends 8.5 further left: 75.5 after the first, 75.5 - 59.5 = 16 after the eighth. The
    // control point sits midway between the ends, which keeps a scallop symmetrical, and
    // closeSubpath then adds the left side up to (21, 60).
    for (int arc = 0; arc < 8; ++arc) {
        const qreal to = 75.5 - 8.5 * arc;
        path.quadTo((from + to) / 2, arc % 2 == 0 ? outerControl : innerControl, to, hem);
        from = to;
    }
    path.closeSubpath();
    return path;
}

const QPainterPath& FuzzleFigurePainter::standardHeadOutline()
{
    // A function-local static is initialised once even if several threads arrive together, and
    // callers get a reference to that one path.
    static const QPainterPath outline = headOutline(86, 94, 94);
    return outline;
}

void FuzzleFigurePainter::draw(QPainter& painter, const QSizeF& size, const FuzzleFigure& figure, qreal saturation)
{
    const qreal scale = std::min(size.width(), size.height()) / 100;
    // Written as a negated test so that a NaN scale is turned away as well; `scale <= 0` would let
    // it through. An empty or negative size draws nothing.
    if (!(scale > 0) || !std::isfinite(scale))
        return;
    const FuzzleFigureColours colours(saturation);
    // The render hint and the scale are undone by the restore below, so the caller's painter comes
    // back as it was.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(scale, scale);
    drawFuzzleBody(painter, figure.style, colours);
    drawFuzzleEyes(painter, figure, colours);
    drawFuzzleAccessory(painter, figure.style, colours);
    painter.restore();
}

} // namespace corvane
