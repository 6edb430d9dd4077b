/*
 * Shows one thumbnail as a scene graph item. A change of URL, component completion or entry into a
 * window leads to startLoading, which takes the picture from the store's cache or waits for its
 * callback; setImage then marks the picture as changed and schedules a repaint. updatePaintNode
 * turns that state into nodes: with round corners it paints picture or placeholder into a texture
 * of the frame's pixel size, otherwise it uploads the picture itself or draws a plain rectangle.
 */
#include "PhotoThumbnailView.h"

#include "PhotoThumbnailStore.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGTexture>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

// The system grey at 16 %: the placeholder of a picture not there (yet).
const QColor photoThumbnailPlaceholderColor(142, 142, 147, 41);

// The part of an image of `imageSize` that fills `frame` when scaled to cover it, centred.
QRectF photoThumbnailSourceRect(const QSize& imageSize, const QSizeF& frame)
{
    // The larger ratio makes the image cover both sides. A 400 x 200 image in a 100 x 100 frame
    // has ratios 0.25 and 0.5; with 0.5 the visible part is 200 x 200, starting at (100, 0).
    const qreal scale = std::max(frame.width() / imageSize.width(), frame.height() / imageSize.height());
    // The minimum keeps rounding from pushing the part past the image's edge.
    const QSizeF shown(std::min<qreal>(imageSize.width(), frame.width() / scale),
                       std::min<qreal>(imageSize.height(), frame.height() / scale));
    return QRectF(QPointF((imageSize.width() - shown.width()) / 2, (imageSize.height() - shown.height()) / 2), shown);
}

// The picture as shown in a frame of `pixels`, cut to corners of `radius` pixels (drawn rather
// than clipped by the scene, which the software renderer cannot do with round corners); the
// placeholder's grey when there is no image.
QImage roundedThumbnail(const QImage& image, const QSize& pixels, qreal radius)
{
    QImage shown(pixels, QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF whole(QPointF(0, 0), QSizeF(pixels));
    QPainterPath corners;
    corners.addRoundedRect(whole, radius, radius);
    if (image.isNull()) {
        painter.fillPath(corners, photoThumbnailPlaceholderColor);
        return shown;
    }
    // The shape first, then the picture only where the shape is, its edge antialiased.
    painter.fillPath(corners, Qt::black);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.drawImage(whole, image, photoThumbnailSourceRect(image.size(), whole.size()));
    return shown;
}

} // namespace

PhotoThumbnailView::PhotoThumbnailView(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

PhotoThumbnailView::~PhotoThumbnailView()
{
    // The pending callback holds a bare pointer to this view; cancelling keeps the store from
    // calling it after the view is gone.
    if (load_)
        load_->cancel();
}

void PhotoThumbnailView::setUrl(const QUrl& url)
{
    if (url == url_)
        return;
    url_ = url;
    Q_EMIT urlChanged();
    startLoading();
}

void PhotoThumbnailView::setCornerRadius(qreal radius)
{
    // NaN and infinities become 0, as do negative values.
    radius = std::isfinite(radius) ? std::max<qreal>(radius, 0) : 0;
    // qFuzzyCompare is relative and fails to match near zero, so both sides are shifted by 1.
    if (qFuzzyCompare(radius + 1, cornerRadius_ + 1))
        return;
    cornerRadius_ = radius;
    imageChangedSinceDrawn_ = true;
    update();
    Q_EMIT cornerRadiusChanged();
}

PhotoThumbnailStore& PhotoThumbnailView::store() const
{
    // The QPointer turns null when a set store is destroyed, and the view then falls back to the
    // shared one.
    return store_ ? *store_ : PhotoThumbnailStore::shared();
}

void PhotoThumbnailView::setStore(PhotoThumbnailStore* store)
{
    store_ = store;
}

void PhotoThumbnailView::componentComplete()
{
    QQuickItem::componentComplete();
    startLoading();
}

void PhotoThumbnailView::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    if (value.window)
        startLoading();
    else
        cancelLoading();
}

void PhotoThumbnailView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move needs no new node content, since the nodes are laid out in the item's own
    // coordinates.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void PhotoThumbnailView::startLoading()
{
    // Comes before the early returns, so an old load cannot deliver even when no new one starts.
    cancelLoading();
    // A URL set too early is not lost: componentComplete and itemChange call this again once their
    // condition is met.
    if (!isComponentComplete() || !window())
        return;
    if (url_.isEmpty()) {
        setImage({});
        return;
    }
    // A cached picture shows at once; otherwise the old URL's picture must not stay meanwhile.
    const QImage cached = store().cachedThumbnail(url_);
    if (!cached.isNull()) {
        setImage(cached);
        return;
    }
    setImage({});
    // A miss just now, so the store decodes and answers later, from the event loop.
    load_ = store().thumbnail(url_, [this](const QImage& image) {
        // Cleared before setImage, so handlers of imageChanged already see loading as false.
        load_.reset();
        setImage(image);
        Q_EMIT loadingChanged();
    });
    Q_EMIT loadingChanged();
}

void PhotoThumbnailView::cancelLoading()
{
    if (!load_)
        return;
    load_->cancel();
    load_.reset();
    Q_EMIT loadingChanged();
}

void PhotoThumbnailView::setImage(const QImage& image)
{
    // Going from no picture to no picture emits nothing; a non-null image counts as a change
    // without being compared.
    if (image.isNull() && image_.isNull())
        return;
    image_ = image;
    imageChangedSinceDrawn_ = true;
    update();
    Q_EMIT imageChanged();
}

QSGImageNode* PhotoThumbnailView::pictureNode(QSGNode* oldNode)
{
    // The rounded and the plain path share this node type, so switching between them keeps the
    // node and replaces its texture.
    if (auto* picture = dynamic_cast<QSGImageNode*>(oldNode))
        return picture;
    delete oldNode;
    QSGImageNode* const picture = window()->createImageNode();
    // The node frees its texture, so the view keeps no pointer to it.
    picture->setOwnsTexture(true);
    picture->setFiltering(QSGTexture::Linear);
    // A new node has no texture yet, so one must be made even if the image is the same.
    imageChangedSinceDrawn_ = true;
    return picture;
}

// The scene graph calls this while the GUI thread is blocked, which is why the members are used
// here without a lock.
QSGNode* PhotoThumbnailView::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    const QRectF frame = boundingRect();
    if (frame.isEmpty()) {
        delete oldNode;
        return nullptr;
    }
    if (cornerRadius_ > 0) {
        QSGImageNode* const picture = pictureNode(oldNode);
        const qreal ratio = window()->effectiveDevicePixelRatio();
        // Rounded up to whole device pixels: a width of 33.5 at ratio 1.5 is 50.25, so 51 pixels
        // are drawn.
        const QSize pixels(int(std::ceil(frame.width() * ratio)), int(std::ceil(frame.height() * ratio)));
        // The pixel size also catches a changed device pixel ratio; a changed radius arrives
        // through the flag.
        if (imageChangedSinceDrawn_ || pixels != drawnPixelSize_) {
            picture->setTexture(
                window()->createTextureFromImage(roundedThumbnail(image_, pixels, cornerRadius_ * ratio)));
            imageChangedSinceDrawn_ = false;
            drawnPixelSize_ = pixels;
        }
        picture->setRect(frame);
        picture->setSourceRect(QRectF(QPointF(0, 0), QSizeF(pixels)));
        return picture;
    }
    if (image_.isNull()) {
        auto* placeholder = dynamic_cast<QSGRectangleNode*>(oldNode);
        if (!placeholder) {
            delete oldNode;
            placeholder = window()->createRectangleNode();
        }
        placeholder->setColor(photoThumbnailPlaceholderColor);
        placeholder->setRect(frame);
        return placeholder;
    }
    QSGImageNode* const picture = pictureNode(oldNode);
    if (imageChangedSinceDrawn_) {
        picture->setTexture(window()->createTextureFromImage(image_));
        imageChangedSinceDrawn_ = false;
    }
    picture->setRect(frame);
    // The texture holds the full image here, so a resize needs just a new crop and no upload.
    picture->setSourceRect(photoThumbnailSourceRect(image_.size(), frame.size()));
    return picture;
}

} // namespace corvane
