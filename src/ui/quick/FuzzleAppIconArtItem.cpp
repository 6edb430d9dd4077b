/*
 * Draws rendered icon art at the resolution of the window the item is in. The setters reduce their
 * input to a known style and look before comparing it, then request a repaint and emit
 * artChanged().
 */
#include "ui/quick/FuzzleAppIconArtItem.h"

#include "ui/FuzzleAppIconRenderer.h"

#include <QMetaEnum>
#include <QPainter>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace corvane {

FuzzleAppIconArtItem::FuzzleAppIconArtItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void FuzzleAppIconArtItem::setFuzzle(FuzzleStyle fuzzle)
{
    // QML hands enumerations over as plain numbers, which may name no style.
    if (!QMetaEnum::fromType<FuzzleStyle>().valueToKey(int(fuzzle)))
        fuzzle = FuzzleStyle::Coral;
    // Compared after the fallback, so an unknown number set while Coral is showing changes
    // nothing.
    if (fuzzle == fuzzle_)
        return;
    fuzzle_ = fuzzle;
    update();
    Q_EMIT artChanged();
}

void FuzzleAppIconArtItem::setLook(const QString& look)
{
    const FuzzleAppIcon::Look value = FuzzleAppIcon::lookFromRawValue(look).value_or(FuzzleAppIcon::Look::tinted);
    if (value == look_)
        return;
    look_ = value;
    update();
    Q_EMIT artChanged();
}

void FuzzleAppIconArtItem::paint(QPainter* painter)
{
    const qreal side = std::min(width(), height());
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1;
    // Rounded up so the art is not short of device pixels: a side of 33 at ratio 1.25 needs 41.25
    // and renders 42. drawImage() then scales it back to 33 logical units.
    const int pixels = int(std::ceil(side * ratio));
    const QImage art = FuzzleAppIconRenderer::render(fuzzle_, look_, pixels);
    if (art.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(0, 0, side, side), art);
}

} // namespace corvane
