#include "LFImageView.h"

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
        picture->setOwnsTexture(true);
        picture->setFiltering(QSGTexture::Linear);
        picture->setMipmapFiltering(QSGTexture::None);
        imageChangedSinceDrawn_ = true;
    }
    if (imageChangedSinceDrawn_) {
        picture->setTexture(window()->createTextureFromImage(image_));
        imageChangedSinceDrawn_ = false;
    }
    picture->setRect(shown);
    picture->setSourceRect(QRectF(QPointF(0, 0), image_.size()));
    return picture;
}

} // namespace corvane
