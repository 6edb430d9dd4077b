/*
 * Draws one QImage through a scene graph image node. setImage stores the picture and marks it
 * changed, and the next updatePaintNode uploads it as a texture; a mere resize moves the node and
 * keeps the texture. pictureRect is worked out afresh on each call, so its signal goes out
 * whenever the image or the item's size changes.
 */
#include "LFImageView.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

#include <algorithm>

namespace corvane {

LFImageView::LFImageView(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void LFImageView::setImage(const QImage& image)
{
    // Setting null over null is no change; other images are taken without comparing pixels.
    if (image.isNull() && image_.isNull())
        return;
    image_ = image;
    imageChangedSinceDrawn_ = true;
    update();
    Q_EMIT imageChanged();
    Q_EMIT pictureRectChanged();
}

QRectF LFImageView::pictureRect() const
{
    const QRectF frame = boundingRect();
    if (image_.isNull() || frame.isEmpty())
        return {};
    // The tighter side decides: a 400 by 400 image in a 200 by 100 frame gets min(0.5, 0.25) =
    // 0.25, so it shows 100 by 100 at (50, 0).
    const qreal scale = std::min(frame.width() / image_.width(), frame.height() / image_.height());
    const QSizeF shown(image_.width() * scale, image_.height() * scale);
    return QRectF(QPointF((frame.width() - shown.width()) / 2, (frame.height() - shown.height()) / 2), shown);
}

void LFImageView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        update();
        Q_EMIT pictureRectChanged();
    }
}

QSGNode* LFImageView::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    const QRectF shown = pictureRect();
    if (shown.isEmpty()) {
        delete oldNode;
        return nullptr;
    }
    auto* picture = static_cast<QSGImageNode*>(oldNode);
    if (!picture) {
        picture = window()->createImageNode();
        // The node then deletes its texture when a new one replaces it or when it is deleted
        // itself.
        picture->setOwnsTexture(true);
        picture->setFiltering(QSGTexture::Linear);
        picture->setMipmapFiltering(QSGTexture::None);
        // A fresh node has no texture, and the flag may already have been cleared for an earlier
        // node that was deleted while there was nothing to show.
        imageChangedSinceDrawn_ = true;
    }
    // A clear pixel around the picture: filtered against it, the edges stay smooth when the item
    // is turned, which the plain image node does not antialias.
    if (imageChangedSinceDrawn_) {
        QImage padded(image_.width() + 2, image_.height() + 2, QImage::Format_ARGB32_Premultiplied);
        padded.fill(Qt::transparent);
        QPainter painter(&padded);
        painter.drawImage(1, 1, image_);
        painter.end();
        picture->setTexture(window()->createTextureFromImage(padded));
        imageChangedSinceDrawn_ = false;
    }
    // Item units per image pixel. Growing the rectangle by that much on each side puts the clear
    // border outside pictureRect, so the picture itself still fills it exactly.
    const qreal scale = shown.width() / image_.width();
    picture->setRect(shown.adjusted(-scale, -scale, scale, scale));
    picture->setSourceRect(QRectF(0, 0, image_.width() + 2, image_.height() + 2));
    return picture;
}

} // namespace corvane
