/*
 * Paints one kind's glyph twice: first into an offscreen alpha image that is blurred and laid down
 * faintly as the shadow, then in colour on top of it. Both passes use the same scale from the
 * design space to the item, so the shadow follows the glyph's shape at any size. setKind schedules
 * the repaint, and a value that names no kind paints nothing.
 */
#include "tools/aiclutter/view/AIClutterKindPainter.h"

#include "tools/aiclutter/AIClutterKind.h"
#include "tools/aiclutter/view/AIClutterKindGlyph.h"
#include "ui/quick/LFShadowPainter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace corvane {
namespace {

// Black at 10 %, blurred by 1, one and a half points down. The glyphs keep 4 points clear of
// every edge, so the shadow stays inside the item.
constexpr double kShadowBlur = 1;
constexpr double kShadowDrop = 1.5;
constexpr double kShadowOpacity = 0.1;

} // namespace

AIClutterKindPainter::AIClutterKindPainter(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void AIClutterKindPainter::setKind(AIClutterViewModel::Kind kind)
{
    if (kind_ == kind)
        return;
    kind_ = kind;
    update();
    Q_EMIT kindChanged();
}

bool AIClutterKindPainter::known() const
{
    return std::find(allAIClutterKinds.cbegin(), allAIClutterKinds.cend(), static_cast<AIClutterKind>(kind_))
        != allAIClutterKinds.cend();
}

void AIClutterKindPainter::paint(QPainter* painter)
{
    // Rounded up so the silhouette covers a fractional item: a width of 40.5 gives 41 pixels,
    // while the scale below keeps using 40.5.
    const QSize size(int(std::ceil(width())), int(std::ceil(height())));
    if (!known() || size.isEmpty())
        return;
    const auto kind = static_cast<AIClutterKind>(kind_);
    const double scaleX = width() / AIClutterKindGlyph::kDesignSide;
    const double scaleY = height() / AIClutterKindGlyph::kDesignSide;

    QImage silhouette(size, QImage::Format_Alpha8);
    silhouette.fill(0);
    {
        // The inner scope ends this painter before the blur works on the image's pixels.
        QPainter shape(&silhouette);
        shape.scale(scaleX, scaleY);
        AIClutterKindGlyph::draw(shape, kind);
    }
    LFShadowPainter::blurAlpha(silhouette, kShadowBlur);
    // An alpha image draws in black.
    painter->save();
    painter->setOpacity(kShadowOpacity);
    painter->drawImage(QPointF(0, kShadowDrop), silhouette);
    painter->restore();

    painter->save();
    painter->scale(scaleX, scaleY);
    AIClutterKindGlyph::draw(*painter, kind);
    painter->restore();
}

} // namespace corvane
