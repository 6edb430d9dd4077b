/*
 * Draws a file page and its folded corner into an image and shows it as a scene graph node. A
 * changed path or size schedules an update; updatePaintNode() then asks picture() for the image,
 * which is looked up by a key made of everything the drawing depends on and drawn through
 * drawPicture().
 */
#include "ui/quick/LFFilePageShape.h"

#include "ui/SvgPathData.h"
#include "ui/quick/SharedPicture.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QQuickWindow>
#include <QRectF>
#include <QSize>

#include <cmath>

namespace corvane {
namespace {

QImage drawPicture(const QString& pagePath, const QString& foldPath, QSizeF size, qreal scale)
{
    if (size.isEmpty() || (pagePath.isEmpty() && foldPath.isEmpty()))
        return {};
    constexpr qreal margin = LFFilePageShape::margin;
    // Rounded up so a fractional pixel isn't cut off: 40 by 50 points at scale 1.25 is 52.5 by 65
    // pixels with the margins, giving 53 by 65.
    QImage picture(QSize(int(std::ceil((size.width() + 2 * margin) * scale)),
                         int(std::ceil((size.height() + 2 * margin) * scale))),
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    painter.translate(margin, margin);
    // As a shape's path draws by default: bevelled joins, square ends.
    const QPainterPath page = svgPathData(pagePath);
    painter.fillPath(page, Qt::white);
    // The line is centred on the outline, so half a point falls outside the page, which the margin
    // leaves room for.
    painter.strokePath(page, QPen(QColor::fromRgbF(0, 0, 0, 0.09f), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.fillPath(svgPathData(foldPath), QColor(0xEC, 0xEC, 0xE8));
    return picture;
}

} // namespace

LFFilePageShape::LFFilePageShape(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void LFFilePageShape::setPagePath(const QString& path)
{
    if (pagePath_ != path) {
        pagePath_ = path;
        update();
        Q_EMIT pageChanged();
    }
}

void LFFilePageShape::setFoldPath(const QString& path)
{
    if (foldPath_ != path) {
        foldPath_ = path;
        update();
        Q_EMIT pageChanged();
    }
}

void LFFilePageShape::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A move alone needs no new picture.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QImage LFFilePageShape::picture(const QString& pagePath, const QString& foldPath, QSizeF size, qreal scale)
{
    // Seventeen digits tell any two doubles apart, so sizes that differ slightly never share a
    // key. The prefix keeps pages apart from other kinds of shared picture.
    const QString key = QStringLiteral("page|%1|%2|%3|%4|%5")
                            .arg(pagePath, foldPath)
                            .arg(size.width(), 0, 'g', 17)
                            .arg(size.height(), 0, 'g', 17)
                            .arg(scale, 0, 'g', 17);
    return sharedPicture(key, [&] { return drawPicture(pagePath, foldPath, size, scale); });
}

QSGNode* LFFilePageShape::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    QQuickWindow* const shown = window();
    const qreal scale = shown ? shown->effectiveDevicePixelRatio() : 1;
    const QImage image = shown ? picture(pagePath_, foldPath_, size(), scale) : QImage();
    // Uses the picture's rounded pixel size, not the item's, so pixels aren't stretched: 53 pixels
    // at 1.25 cover 42.4 points rather than 42.
    return pictureNode(oldNode, shown, image, QRectF(-margin, -margin, image.width() / scale, image.height() / scale),
                       shownKey_);
}

} // namespace corvane
