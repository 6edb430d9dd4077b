/*
 * Paints a small picture for a clutter kind and supplies the accent colour that goes with it.
 * draw() saves the painter, runs the routine for the kind and restores the painter; the routines
 * build their pictures from the shared sheet, bubble, disc and stroke helpers. Coordinates are
 * fixed and fit a square of 40 units centred on (20, 20), so another size or place needs a
 * transform on the painter beforehand. Later shapes cover earlier ones, which makes the order of
 * calls within a routine part of the picture.
 */
#include "tools/aiclutter/view/AIClutterKindGlyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace corvane::AIClutterKindGlyph {
namespace {

constexpr double kOutlineWidth = 1.2;
constexpr double kMiterLimit = 10;

QPen basePen(const QColor& colour, double width, Qt::PenCapStyle cap, Qt::PenJoinStyle join)
{
    QPen pen(colour, width, Qt::SolidLine, cap, join);
    // Qt's default limit of 2 would cut off sharp mitred corners sooner. Round joins ignore it.
    pen.setMiterLimit(kMiterLimit);
    return pen;
}

QPen outlinePen()
{
    return basePen(outline(), kOutlineWidth, Qt::FlatCap, Qt::RoundJoin);
}

// A straight stroke with round caps and mitred joins.
void line(QPainter& painter, const QColor& colour, double width, QPointF from, QPointF to)
{
    painter.setPen(basePen(colour, width, Qt::RoundCap, Qt::MiterJoin));
    painter.drawLine(from, to);
}

void fillAndOutline(QPainter& painter, QPainterPath path, const QColor& fill)
{
    // Winding fill keeps overlapping parts of a path solid where Qt's default odd-even rule could
    // leave holes. The outline comes after the fill, which would otherwise cover the inner half of
    // its width. The path is a copy, so the caller's keeps its own fill rule.
    path.setFillRule(Qt::WindingFill);
    painter.fillPath(path, fill);
    painter.strokePath(path, outlinePen());
}

void fill(QPainter& painter, QPainterPath path, const QColor& colour)
{
    path.setFillRule(Qt::WindingFill);
    painter.fillPath(path, colour);
}

// Later parts of a glyph draw unturned again, so every turn is undone when this goes.
class Turned {
public:
    Turned(QPainter& painter, double degrees)
        : painter_(painter)
    {
        painter_.save();
        // Moving the centre to the origin and back makes the turn pivot on (20, 20) instead of the
        // painter's origin. Positive degrees turn clockwise on screen.
        painter_.translate(20, 20);
        painter_.rotate(degrees);
        painter_.translate(-20, -20);
    }
    ~Turned() { painter_.restore(); }
    // A copy would restore the painter a second time when destroyed.
    Turned(const Turned&) = delete;
    Turned& operator=(const Turned&) = delete;

private:
    QPainter& painter_;
};

void crease(QPainter& painter, const QRectF& sheet)
{
    QPainterPath path;
    // The 6 must match the fold given to sheetPath, so that these strokes meet the ends of its
    // diagonal. For the page {8, 7, 20, 26} they run from (22, 7) down to (22, 13) and across to
    // (28, 13).
    path.moveTo(sheet.right() - 6, sheet.top());
    path.lineTo(sheet.right() - 6, sheet.top() + 6);
    path.lineTo(sheet.right(), sheet.top() + 6);
    painter.strokePath(path, outlinePen());
}

QPainterPath roundedRect(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath disc(const QRectF& rect)
{
    QPainterPath path;
    path.addEllipse(rect);
    return path;
}

void roundedTile(QPainter& painter, const QRectF& rect, double radius)
{
    QPainterPath path = roundedRect(rect, radius);
    path.setFillRule(Qt::WindingFill);
    painter.fillPath(path, Qt::white);
    painter.strokePath(path, basePen(outline(), kOutlineWidth, Qt::FlatCap, Qt::MiterJoin));
}

// Fans two back sheets out behind an upright white one. Each block ends its turn before the next
// part is drawn; without the blocks the angles would add up and the front sheet would lean by -9 +
// 5 = -4 degrees.
void drawCaches(QPainter& painter, const QColor& accent)
{
    {
        Turned turned(painter, -9);
        fillAndOutline(painter, sheetPath({9, 13, 20, 20}, 0), backSheet());
    }
    {
        Turned turned(painter, 5);
        fillAndOutline(painter, sheetPath({10, 10, 20, 20}, 0), backSheet());
    }
    fillAndOutline(painter, sheetPath({10, 8, 20, 22}, 0), Qt::white);
    line(painter, accent, 1.8, {14, 15}, {26, 15});
    line(painter, accent, 1.8, {14, 19}, {26, 19});
    line(painter, accent, 1.8, {14, 23}, {21, 23});
}

void drawOldVersions(QPainter& painter, const QColor& accent)
{
    const QRectF page(8, 7, 20, 26);
    fillAndOutline(painter, sheetPath(page, 6), Qt::white);
    crease(painter, page);
    line(painter, outline(), 1.7, {12, 14}, {21, 14});
    line(painter, outline(), 1.7, {12, 18}, {18, 18});
    // The disc is centred on (26, 27) with radius 8 and reaches past the page's right edge at 28.
    // The hands bend at (26, 27.3), close to that centre.
    fill(painter, disc({18, 19, 16, 16}), accent);
    QPainterPath hands;
    hands.moveTo(26, 23);
    hands.lineTo(26, 27.3);
    hands.lineTo(28.6, 28.9);
    painter.strokePath(hands, basePen(Qt::white, 1.8, Qt::RoundCap, Qt::RoundJoin));
}

void drawLogs(QPainter& painter, const QColor& accent)
{
    const QRectF page(10, 6, 20, 28);
    fillAndOutline(painter, sheetPath(page, 6), Qt::white);
    crease(painter, page);
    line(painter, accent, 1.7, {14, 14}, {22, 14});
    line(painter, outline(), 1.7, {14, 18}, {26, 18});
    line(painter, outline(), 1.7, {14, 22}, {26, 22});
    line(painter, outline(), 1.7, {14, 26}, {21, 26});
}

void drawTempFiles(QPainter& painter, const QColor& accent)
{
    // Lives until the routine returns, so the zigzag and the dashed lines lean with the sheet.
    Turned turned(painter, -6);
    fillAndOutline(painter, sheetPath({9, 7, 22, 27}, 0), Qt::white);
    QPainterPath zigzag;
    zigzag.moveTo(13, 16);
    for (const QPointF point :
         {QPointF(16.5, 13), QPointF(19, 17), QPointF(22.5, 13), QPointF(25, 17), QPointF(27, 14.5)})
        zigzag.lineTo(point);
    painter.strokePath(zigzag, basePen(accent, 1.8, Qt::RoundCap, Qt::RoundJoin));
    // At width 1.7 the pattern below gives dashes of 2.5 units and gaps of 3. Round caps add 0.85
    // to both ends of a dash, so about 1.3 units of each gap stay visible.
    QPen dashed = basePen(outline(), 1.7, Qt::RoundCap, Qt::MiterJoin);
    // Qt measures dashes in line widths.
    dashed.setDashPattern({2.5 / 1.7, 3 / 1.7});
    painter.setPen(dashed);
    painter.drawLine(QPointF(13, 22), QPointF(26, 22));
    painter.drawLine(QPointF(13, 26), QPointF(21, 26));
}

void drawSessions(QPainter& painter, const QColor& accent)
{
    fillAndOutline(painter, bubblePath({4, 9, 24, 14}, {{15, 23}, {10, 28}, {10, 23}}), Qt::white);
    line(painter, accent, 1.8, {9, 14}, {23, 14});
    line(painter, accent, 1.8, {9, 18}, {18, 18});
    // Overlaps the lower right corner of the first bubble, so it has to be painted after it.
    fill(painter, bubblePath({20, 20, 16, 11}, {{33, 31}, {33, 34}, {29, 31}}), accent);
}

void drawMadeFiles(QPainter& painter, const QColor& accent)
{
    Turned turned(painter, -5);
    roundedTile(painter, {7, 7, 26, 27}, 2);
    fill(painter, roundedRect({10, 10, 20, 16}, 1), accent);
    // The last two points, (30, 26) and (10, 26), are the lower corners of the accent picture, so
    // the closed shape fills the picture from the ridge down to its bottom edge.
    QPainterPath hills;
    hills.moveTo(10, 23);
    for (const QPointF point :
         {QPointF(16, 17), QPointF(21, 22), QPointF(24, 19), QPointF(30, 25), QPointF(30, 26), QPointF(10, 26)})
        hills.lineTo(point);
    hills.closeSubpath();
    // The alpha is 0.85 * 255 = 216.75, rounded to 217, so a little of the accent shows through.
    fill(painter, hills, QColor(255, 255, 255, qRound(0.85 * 255)));
    fill(painter, disc({23, 12.5, 4, 4}), Qt::white);
}

void drawModels(QPainter& painter, const QColor& accent)
{
    // The strokes run from 5 to 35 and the tile painted over them spans 9 to 31, which leaves
    // stubs of about 4 units on each side.
    for (const double at : {15.0, 25.0}) {
        line(painter, outline(), 1.6, {at, 5}, {at, 35});
        line(painter, outline(), 1.6, {5, at}, {35, at});
    }
    roundedTile(painter, {9, 9, 22, 22}, 4);
    fill(painter, roundedRect({14, 14, 12, 12}, 2.5), accent);
}

} // namespace

QColor tint(AIClutterKind kind)
{
    switch (kind) {
    case AIClutterKind::caches:
        // QColor ignores the top byte of a plain RGB number, so these six-digit values are opaque.
        return QColor(0xDA6516);
    case AIClutterKind::oldVersions:
        return QColor(0xC9850F);
    case AIClutterKind::logs:
        return QColor(0x5F5F66);
    case AIClutterKind::tempFiles:
        return QColor(0xB9582E);
    case AIClutterKind::sessions:
        return QColor(0x3470E4);
    case AIClutterKind::madeFiles:
        return QColor(0x1F9257);
    case AIClutterKind::models:
        return QColor(0x8650DE);
    }
    // Catches a value that no case matches, with the same grey as logs. Having no default label
    // lets compilers warn about an enumerator without a case.
    return QColor(0x5F5F66);
}

QColor outline()
{
    return QColor(0xC9C9C3);
}

QColor backSheet()
{
    return QColor(0xF4F4F0);
}

// Cuts the top right corner along a diagonal between the points that lie fold units left of it and
// below it. With a fold of 0 both points fall on the corner and the sheet is a plain rectangle.
QPainterPath sheetPath(const QRectF& rect, double fold)
{
    QPainterPath path;
    path.moveTo(rect.left(), rect.top());
    path.lineTo(rect.right() - fold, rect.top());
    path.lineTo(rect.right(), rect.top() + fold);
    path.lineTo(rect.right(), rect.bottom());
    path.lineTo(rect.left(), rect.bottom());
    path.closeSubpath();
    return path;
}

// The outline runs clockwise, so the tail is inserted from right to left and should start and end
// on the bottom edge. For {4, 9, 24, 14} that edge is at 23: the path goes from (26, 23) to (15,
// 23), out to (10, 28), back to (10, 23) and on to (6, 23). An empty tail leaves a plain bubble.
// The corners are curves that begin 2 units before the true corner and use it as control point.
QPainterPath bubblePath(const QRectF& rect, const QList<QPointF>& tail)
{
    const double minX = rect.left();
    const double maxX = rect.right();
    const double minY = rect.top();
    const double maxY = rect.bottom();
    QPainterPath path;
    path.moveTo(minX + 2, minY);
    path.lineTo(maxX - 2, minY);
    path.quadTo(maxX, minY, maxX, minY + 2);
    path.lineTo(maxX, maxY - 2);
    path.quadTo(maxX, maxY, maxX - 2, maxY);
    for (const QPointF& point : tail)
        path.lineTo(point);
    path.lineTo(minX + 2, maxY);
    path.quadTo(minX, maxY, minX, maxY - 2);
    path.lineTo(minX, minY + 2);
    path.quadTo(minX, minY, minX + 2, minY);
    path.closeSubpath();
    return path;
}

void draw(QPainter& painter, AIClutterKind kind)
{
    // Covers the hint, the brush and the pens the routines set, so the caller gets its painter
    // state back. A kind without a case paints nothing but still reaches the restore.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const QColor accent = tint(kind);
    switch (kind) {
    case AIClutterKind::caches:
        drawCaches(painter, accent);
        break;
    case AIClutterKind::oldVersions:
        drawOldVersions(painter, accent);
        break;
    case AIClutterKind::logs:
        drawLogs(painter, accent);
        break;
    case AIClutterKind::tempFiles:
        drawTempFiles(painter, accent);
        break;
    case AIClutterKind::sessions:
        drawSessions(painter, accent);
        break;
    case AIClutterKind::madeFiles:
        drawMadeFiles(painter, accent);
        break;
    case AIClutterKind::models:
        drawModels(painter, accent);
        break;
    }
    painter.restore();
}

} // namespace corvane::AIClutterKindGlyph
