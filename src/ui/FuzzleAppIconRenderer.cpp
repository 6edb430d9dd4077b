/*
 * Paints the mascot app icon in stages: a rounded tile with its background, then the figure, then
 * for some looks a small ornament. Geometry is written in points of a 1024 by 1024 canvas, and
 * each layer carries the scale that maps it to the requested pixels. Parts that need their own
 * blur, shadow or mask are drawn on a separate transparent layer and then composited, so the
 * effect touches nothing else. When a tile or figure layer cannot be allocated the result is a
 * null picture; a failed glass pane, fluted background or shadow is merely left out.
 */
#include "ui/FuzzleAppIconRenderer.h"

#include "ui/ContinuousRoundedRect.h"
#include "ui/FlutedStrips.h"
#include "ui/FuzzleFigurePainter.h"
#include "ui/IconVivuvar.h"
#include "ui/PremultipliedBlur.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>

namespace corvane {
namespace {

using Look = FuzzleAppIcon::Look;

constexpr qreal kIconCanvas = 1024;
constexpr QPointF kIconCentre(512, 512);
// Leaves a margin of 100 on each side of the canvas (100 + 824 + 100 = 1024), which gives the
// tile's shadow room to fall.
constexpr QRectF kIconTile(100, 100, 824, 824);
constexpr qreal kIconTileRadius = 185;
constexpr qreal kIconTilt = -8;
constexpr Rgb kIconInk = 0x141416;

QColor iconHex(Rgb hex, qreal opacity = 1)
{
    QColor colour(QRgb(0xFF000000u | hex));
    colour.setAlphaF(float(opacity));
    return colour;
}

// The same colour, fully transparent: gradients towards it fade without darkening.
QColor iconClearOf(QColor colour)
{
    colour.setAlphaF(0);
    return colour;
}

// A point of the tile given in unit coordinates, (0, 0) its top-left corner.
QPointF iconTilePoint(qreal x, qreal y)
{
    // For example (0.5, 0.55) is 100 + 412 = 512 across and 100 + 453.2 = 553.2 down.
    return {kIconTile.left() + x * kIconTile.width(), kIconTile.top() + y * kIconTile.height()};
}

// A square frame of side `side`, centred on the canvas and then moved by `offset`.
QRectF iconFrame(qreal side, QPointF offset)
{
    // For example side 640 with offset (0, -36) starts at 512 - 320 = 192 across and 512 - 320 -
    // 36 = 156 down.
    return {kIconCentre.x() - side / 2 + offset.x(), kIconCentre.y() - side / 2 + offset.y(), side, side};
}

// One offscreen picture the size of the result, and how design points map onto it.
class IconLayer {
public:
    IconLayer(int side, qreal scale)
        : image_(side, side, QImage::Format_ARGB32_Premultiplied)
        , scale_(scale)
    {
        // A new QImage holds uninitialised pixels, so it must be cleared before anything is
        // blended onto it. The image is null when it could not be allocated; callers test for that
        // before painting.
        if (!image_.isNull())
            image_.fill(Qt::transparent);
    }

    bool isNull() const { return image_.isNull(); }
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    qreal scale() const { return scale_; }

    // A painter in design points.
    std::unique_ptr<QPainter> designPainter()
    {
        // On the heap because a QPainter can be neither copied nor moved. It stays active on the
        // image until the pointer is destroyed, so the tile and the glass pane hold it in a block
        // that closes before their shadow replaces the image.
        auto painter = std::make_unique<QPainter>(&image_);
        painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter->scale(scale_, scale_);
        return painter;
    }

    // Another layer drawn over this one, moved by `offset` design points, in `mode`.
    void composite(const QImage& other, QPointF offset = {},
                   QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver)
    {
        // Works in pixels, not design points: the other picture already has the result's size, so
        // only the offset is scaled. At side 512 an offset of 12 points moves it by 6 pixels.
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setCompositionMode(mode);
        painter.drawImage(offset * scale_, other);
    }

    // This layer's shape in one colour: every pixel keeps its coverage.
    QImage silhouette(const QColor& colour) const
    {
        // Painting on the copy detaches it from the shared pixels, so the layer itself stays as it
        // was.
        QImage shape = image_;
        QPainter painter(&shape);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(shape.rect(), colour);
        return shape;
    }

    // The radius is in design points, so the softness keeps its proportion at every size: 40
    // becomes 10 pixels at side 256.
    void blur(qreal radius) { blurPremultiplied(image_, radius * scale_); }

    // A shadow under what is drawn: its shape in `colour`, blurred by `radius`, moved by `offset`.
    // One colour throughout, so only the coverage needs blurring.
    void shadow(const QColor& colour, qreal radius, QPointF offset)
    {
        QImage coverage = image_.convertToFormat(QImage::Format_Alpha8);
        blurPremultiplied(coverage, radius * scale_);
        // Collects the shadow first and the unblurred art second, which puts the art on top; the
        // result then replaces this layer's image. If an allocation fails the layer simply keeps
        // no shadow.
        IconLayer under(image_.width(), scale_);
        if (coverage.isNull() || under.isNull())
            return;
        QImage tinted(coverage.size(), QImage::Format_ARGB32_Premultiplied);
        tinted.fill(colour);
        {
            // Multiplies the flat colour by the blurred coverage: a shadow of opacity 0.28 ends up
            // at 0.14 where the coverage is one half.
            QPainter painter(&tinted);
            painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            painter.drawImage(0, 0, coverage);
        }
        under.composite(tinted, offset);
        under.composite(image_);
        image_ = std::move(under.image_);
    }

private:
    QImage image_;
    qreal scale_;
};

void fillIconPath(QPainter& painter, const QPainterPath& path, const QBrush& brush)
{
    painter.fillPath(path, brush);
}

// A border drawn inside the shape's edge, as wide as the pen.
void strokeIconBorder(QPainter& painter, const QRectF& rect, qreal radius, const QBrush& brush, qreal width)
{
    // A pen straddles its path, so the path moves in by half the width and its radius shrinks to
    // match. A border 4 wide on the tile runs 2 inside the edge with radius 183, and its outer
    // side meets the edge.
    const qreal inset = width / 2;
    QPen pen(brush, width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.strokePath(continuousRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius - inset), pen);
}

QRadialGradient iconGlow(QPointF unitCentre, qreal radius, const QColor& colour)
{
    // The centre is in unit coordinates but the radius is in design points. Past the radius the
    // gradient stays transparent, so filling the whole tile with it leaves the rest of the
    // background visible.
    QRadialGradient glow(iconTilePoint(unitCentre.x(), unitCentre.y()), radius);
    glow.setStops({{0, colour}, {1, iconClearOf(colour)}});
    return glow;
}

QLinearGradient iconVerticalGradient(const QColor& top, const QColor& bottom)
{
    QLinearGradient gradient(kIconTile.topLeft(), kIconTile.bottomLeft());
    gradient.setStops({{0, top}, {1, bottom}});
    return gradient;
}

// The glass pane: a lighter rounded area inset 66 with a bright edge and a faint shadow.
void drawIconGlassPane(IconLayer& tile, const QPainterPath& tileShape)
{
    // Drawn on its own layer so that the shadow follows the pane alone; on the tile itself it
    // would follow the whole tile.
    IconLayer pane(tile.image().width(), tile.scale());
    if (pane.isNull())
        return;
    {
        const auto painter = pane.designPainter();
        const QRectF rect = kIconTile.adjusted(66, 66, -66, -66);
        fillIconPath(*painter, continuousRoundedRect(rect, 140), iconHex(0xFFFFFF, 0.55));
        strokeIconBorder(*painter, rect, 140, iconHex(0xFFFFFF, 0.85), 6);
    }
    pane.shadow(iconHex(0, 0.08), 20, {0, 10});
    QPainter painter(&tile.image());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(tile.scale(), tile.scale());
    // The clip is set while the painter is scaled, because the path is in design points, and it
    // stays in place when the transform is reset. The reset is needed because the pane's picture
    // is already in pixels and would otherwise be scaled twice.
    painter.setClipPath(tileShape);
    painter.resetTransform();
    painter.drawImage(QPointF(0, 0), pane.image());
}

// The fluted background: a warm paper with two coloured glows, all blurred by 40 with its
// edges fading out, before the tile's clip.
void drawIconFlutedBackground(IconLayer& tile, const QPainterPath& tileShape, FuzzleStyle style)
{
    IconLayer stack(tile.image().width(), tile.scale());
    if (stack.isNull())
        return;
    {
        const auto painter = stack.designPainter();
        painter->fillRect(kIconTile, iconHex(0xF5F2EF));
        painter->fillRect(kIconTile,
                          iconGlow({0.4, 0.6}, 500, FuzzleAppIcon::lighten(FuzzleAppIcon::baseHex(style), 0.55)));
        painter->fillRect(kIconTile,
                          iconGlow({0.7, 0.35}, 450, FuzzleAppIcon::lighten(FuzzleAppIcon::deepHex(style), 0.7)));
    }
    // Blurred before it is clipped onto the tile: the other way round the tile's rounded outline
    // would turn soft as well.
    stack.blur(40);
    QPainter painter(&tile.image());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(tile.scale(), tile.scale());
    painter.setClipPath(tileShape);
    painter.resetTransform();
    painter.drawImage(QPointF(0, 0), stack.image());
}

void drawIconBackground(IconLayer& tile, const QPainterPath& tileShape, FuzzleStyle style, Look look)
{
    const Rgb base = FuzzleAppIcon::baseHex(style);
    const Rgb deep = FuzzleAppIcon::deepHex(style);
    // A larger t is paler: with t = 0.86 a channel of 100 becomes 100 + 0.86 * 155, about 233.
    const auto light = [](Rgb hex, qreal t) { return FuzzleAppIcon::lighten(hex, t); };
    // Handled before a painter is opened on the tile, since this path opens its own and an image
    // takes only one painter at a time. The glass pane waits until after the block below for the
    // same reason.
    if (look == Look::fluted) {
        drawIconFlutedBackground(tile, tileShape, style);
        return;
    }
    {
        const auto painter = tile.designPainter();
        painter->setClipPath(tileShape);
        switch (look) {
        case Look::tinted:
            painter->fillRect(kIconTile, iconVerticalGradient(light(base, 0.86), light(base, 0.7)));
            break;
        case Look::flat:
            painter->fillRect(kIconTile, iconHex(0xEEEEEA));
            break;
        case Look::twoTone: {
            // The hard edge crosses this slanted line at 52 percent of its length, near (523.5,
            // 528.5), so it passes just beyond the tile's centre and leans with the gradient.
            QLinearGradient halves(iconTilePoint(0.15, 0), iconTilePoint(0.85, 1));
            // Two stops at one place make the hard edge; the second is nudged so the order holds.
            halves.setStops({{0, light(base, 0.9)},
                             {0.52, light(base, 0.9)},
                             {0.520001, light(base, 0.55)},
                             {1, light(base, 0.55)}});
            painter->fillRect(kIconTile, halves);
            break;
        }
        case Look::glass:
            painter->fillRect(kIconTile, iconHex(0xF3F3F0));
            painter->fillRect(kIconTile, iconGlow({0.3, 0.8}, 460, light(base, 0.35)));
            painter->fillRect(kIconTile, iconGlow({0.8, 0.2}, 420, light(deep, 0.55)));
            break;
        case Look::sticker:
            painter->fillRect(kIconTile, iconVerticalGradient(light(base, 0.55), light(base, 0.35)));
            break;
        case Look::halo: {
            QRadialGradient halo(iconTilePoint(0.5, 0.55), 583);
            halo.setStops({{0, iconHex(0xFFFFFF)}, {0.45, light(base, 0.78)}, {1, light(base, 0.6)}});
            painter->fillRect(kIconTile, halo);
            break;
        }
        case Look::hologram: {
            QLinearGradient sheen(iconTilePoint(0.1, 0), iconTilePoint(0.9, 1));
            sheen.setStops({{0, iconHex(0xB5F2E2)},
                            {0.32, iconHex(0xF6C4E6)},
                            {0.58, iconHex(0xC6CEFF)},
                            {0.8, iconHex(0xBCF0DF)},
                            {1, iconHex(0xFFE2C0)}});
            painter->fillRect(kIconTile, sheen);
            // The ink line's outer side runs from 158 to 866 in both directions, well inside the
            // tile's own edge.
            strokeIconBorder(*painter, kIconTile.adjusted(58, 58, -58, -58), 132, iconHex(kIconInk), 21);
            break;
        }
        case Look::fluted:
            break;
        }
    }
    if (look == Look::glass)
        drawIconGlassPane(tile, tileShape);
}

IconLayer drawIconTile(int side, qreal scale, FuzzleStyle style, Look look)
{
    IconLayer tile(side, scale);
    if (tile.isNull())
        return tile;
    const QPainterPath tileShape = continuousRoundedRect(kIconTile, kIconTileRadius);
    drawIconBackground(tile, tileShape, style, look);
    if (look == Look::flat)
        return tile; // no border, no rim, no shadow
    {
        const auto painter = tile.designPainter();
        strokeIconBorder(*painter, kIconTile, kIconTileRadius, iconHex(0, 0.08), 2);
        // Fades out at half the tile's height, so the bright rim shows only along the upper half.
        QLinearGradient rim(kIconTile.topLeft(), QPointF(kIconTile.left(), kIconTile.center().y()));
        rim.setStops({{0, iconHex(0xFFFFFF, 0.8)}, {1, iconHex(0xFFFFFF, 0)}});
        strokeIconBorder(*painter, kIconTile, kIconTileRadius, rim, 4);
    }
    // Comes last because it takes its shape from everything drawn so far; the border and rim are
    // then part of the art lying over it.
    tile.shadow(iconHex(0, 0.28), 14, {0, 12});
    return tile;
}

// The sleepy figure filling `frame`, turned by `degrees` and stretched across by `stretch`
// about the frame's centre.
void drawIconFigure(QPainter& painter, FuzzleStyle style, const QRectF& frame, qreal degrees, qreal stretch = 1)
{
    painter.save();
    // Painter transforms act on the drawing in reverse order: the figure is first centred on the
    // origin, then stretched, turned, and moved to the frame's centre. Stretching before turning
    // keeps the stretch along the figure's own width.
    painter.translate(frame.center());
    painter.rotate(degrees);
    painter.scale(stretch, 1);
    painter.translate(-frame.width() / 2, -frame.height() / 2);
    FuzzleFigurePainter::draw(painter, frame.size(), FuzzleFigure{CorvaneFigure::Eyes::Sleepy, {}, style});
    painter.restore();
}

std::optional<IconLayer> iconFigureLayer(int side, qreal scale, FuzzleStyle style, const QRectF& frame, qreal degrees,
                                         qreal stretch = 1)
{
    IconLayer layer(side, scale);
    if (layer.isNull())
        return std::nullopt;
    const auto painter = layer.designPainter();
    drawIconFigure(*painter, style, frame, degrees, stretch);
    return layer;
}

// The figure's silhouette grown by `radius` in every direction: 24 copies of it in `colour`
// around a circle, turned with the figure by `degrees`.
std::optional<IconLayer> iconGlowRing(const IconLayer& figure, const QColor& colour, qreal radius, qreal degrees)
{
    IconLayer ring(figure.image().width(), figure.scale());
    if (ring.isNull())
        return std::nullopt;
    // The copies overlap in the middle, so the result is a solid, larger shape and not a hollow
    // ring. The hologram look cuts the figure out of it; the halo look draws the figure over it.
    const QImage shape = figure.silhouette(colour);
    for (int i = 0; i < 24; ++i) {
        // Copies sit 15 degrees apart. At radius 28 neighbours are about 7.3 points from each
        // other, close enough for the edge to read as smooth.
        const qreal angle = 2 * std::numbers::pi * i / 24 + degrees * std::numbers::pi / 180;
        ring.composite(shape, {radius * std::cos(angle), radius * std::sin(angle)});
    }
    return ring;
}

std::optional<IconLayer> drawIconFlutedFigure(int side, qreal scale, FuzzleStyle style)
{
    IconLayer result(side, scale);
    if (result.isNull())
        return std::nullopt;
    // Two versions of the figure share the tile, each visible only in its own set of strips. The
    // first is moved 15 left and widened to 640 * 1.06 = 678.4, the second is moved 15 right and
    // narrowed to 601.6, so outlines jump from strip to strip as through ribbed glass.
    for (const int copy : {0, 1}) {
        const QRectF frame = iconFrame(640, {copy == 0 ? -15.0 : 15.0, -16});
        std::optional<IconLayer> stretched = iconFigureLayer(side, scale, style, frame, 0, copy == 0 ? 1.06 : 0.94);
        if (!stretched)
            return std::nullopt;
        // Softened before the strips mask it, so the blur does not reach the strips' own edges.
        stretched->blur(2.5);
        IconLayer strips(side, scale);
        if (strips.isNull())
            return std::nullopt;
        FlutedStrips::paint(*strips.designPainter(), kIconTile,
                            copy == 0 ? FlutedStrips::Part::even : FlutedStrips::Part::odd);
        stretched->composite(strips.image(), {}, QPainter::CompositionMode_DestinationIn);
        result.composite(stretched->image());
    }
    // Painted once both versions are in, so the ribs lie over the two of them.
    FlutedStrips::paint(*result.designPainter(), kIconTile, FlutedStrips::Part::ribs);
    IconLayer clipped(side, scale);
    if (clipped.isNull())
        return std::nullopt;
    // Trims the finished figure to the tile's rounded outline. As with the glass pane, the clip is
    // set in design points and the transform is then reset for a picture already in pixels.
    const auto painter = clipped.designPainter();
    painter->setClipPath(continuousRoundedRect(kIconTile, kIconTileRadius));
    painter->resetTransform();
    painter->drawImage(QPointF(0, 0), result.image());
    return clipped;
}

std::optional<IconLayer> drawIconHologramFigure(int side, qreal scale, FuzzleStyle style)
{
    const QRectF frame = iconFrame(540, {0, -30});
    // Serves only as a stencil here: the outline is grown from its shape and then its shape is cut
    // out, so none of its own colours reach the icon.
    std::optional<IconLayer> figure = iconFigureLayer(side, scale, style, frame, kIconTilt);
    if (!figure)
        return std::nullopt;
    std::optional<IconLayer> outline = iconGlowRing(*figure, iconHex(kIconInk), 17, kIconTilt);
    if (!outline)
        return std::nullopt;
    // Only the band around the silhouette stays: the figure's inside shows the tile.
    outline->composite(figure->image(), {}, QPainter::CompositionMode_DestinationOut);
    const auto painter = outline->designPainter();
    painter->translate(frame.center());
    painter->rotate(kIconTilt);
    painter->translate(-frame.width() / 2, -frame.height() / 2);
    // Divides the frame into 100 units a side, 5.4 points each for a frame of 540. The pen of 3
    // units is thus 16.2 points wide, close to the outline's 17.
    painter->scale(frame.width() / 100, frame.height() / 100);
    QPen pen(iconHex(kIconInk), 3, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    // The cut-out removed the details inside the figure, so these two strokes are drawn anew. They
    // sit 11.5 units either side of the middle, each 9 wide and dipping from 71 to 73.25.
    for (const qreal x : {38.5, 61.5}) {
        QPainterPath bow;
        bow.moveTo(x - 4.5, 71);
        bow.quadTo(x, 75.5, x + 4.5, 71);
        painter->strokePath(bow, pen);
    }
    return outline;
}

std::optional<IconLayer> drawIconFigureLayer(int side, qreal scale, FuzzleStyle style, Look look)
{
    switch (look) {
    case Look::tinted:
    case Look::twoTone:
    case Look::glass:
    case Look::flat: {
        std::optional<IconLayer> figure = iconFigureLayer(side, scale, style, iconFrame(640, {0, -36}), kIconTilt);
        // The flat look keeps the bare figure, matching its tile, which has no shadow either.
        if (figure && look != Look::flat)
            figure->shadow(iconHex(0, 0.22), 22, {0, 40});
        return figure;
    }
    case Look::sticker: {
        std::optional<IconLayer> figure = iconFigureLayer(side, scale, style, iconFrame(640, {0, -30}), 0);
        if (!figure)
            return figure;
        // Each hard white copy also copies the ones before it: together a white outline.
        for (const QPointF offset : {QPointF(14, 0), QPointF(-14, 0), QPointF(0, 14), QPointF(0, -14)})
            figure->shadow(iconHex(0xFFFFFF), 0, offset);
        // Must follow the white copies: cast earlier, the soft shadow would itself be copied in
        // white. Here it falls from the outline's outer edge.
        figure->shadow(iconHex(0, 0.18), 16, {0, 18});
        return figure;
    }
    case Look::halo: {
        std::optional<IconLayer> figure = iconFigureLayer(side, scale, style, iconFrame(580, {0, -16}), 0);
        if (!figure)
            return figure;
        std::optional<IconLayer> ring = iconGlowRing(*figure, iconHex(0xFFFFFF), 28, 0);
        if (!ring)
            return ring;
        // With no offset the blurred glow spreads evenly around the white ring. The figure is
        // added last so that neither covers it.
        ring->shadow(iconHex(FuzzleAppIcon::haloGlowHex(style)), 34, {0, 0});
        ring->composite(figure->image());
        return ring;
    }
    case Look::fluted:
        return drawIconFlutedFigure(side, scale, style);
    case Look::hologram:
        return drawIconHologramFigure(side, scale, style);
    }
    // Reached only with a value that is none of the named looks; the caller treats it like a
    // failed layer.
    return std::nullopt;
}

bool iconHasVivuvar(Look look)
{
    return look == Look::tinted || look == Look::twoTone || look == Look::glass || look == Look::sticker;
}

} // namespace

QImage FuzzleAppIconRenderer::render(FuzzleStyle style, Look look, int side, Layers layers)
{
    if (side <= 0)
        return {};
    // The canvas size is a floating-point number, so small sides are not rounded to zero: 256
    // gives 0.25.
    const qreal scale = side / kIconCanvas;
    // The figure alone keeps its place on the full canvas, so it lines up with a tile drawn at the
    // same side. It comes without the ornament.
    if (layers == Layers::figure) {
        std::optional<IconLayer> figure = drawIconFigureLayer(side, scale, style, look);
        return figure ? figure->image() : QImage();
    }
    IconLayer art = drawIconTile(side, scale, style, look);
    if (art.isNull() || layers == Layers::tile)
        return art.image();
    std::optional<IconLayer> figure = drawIconFigureLayer(side, scale, style, look);
    // Gives a null picture in place of a bare tile, which lets a caller that tests for null keep
    // the icon it has.
    if (!figure)
        return {};
    art.composite(figure->image());
    if (iconHasVivuvar(look)) {
        // Drawn last, over the figure, in the upper right: its frame starts at 512 - 60.5 + 241 =
        // 692.5 across and 512 - 60.5 - 220 = 231.5 down.
        const auto painter = art.designPainter();
        fillIconPath(*painter, iconVivuvarPath(iconFrame(121, {241, -220})), iconHex(0xF5C55A));
    }
    return art.image();
}

} // namespace corvane
