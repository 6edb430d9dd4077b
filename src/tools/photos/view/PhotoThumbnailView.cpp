#include "PhotoThumbnailView.h"

#include "PhotoThumbnailStore.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRectangleNode>
#include <QSGTexture>

#include <algorithm>

namespace corvane {

namespace {

// The system grey at 16 %: the placeholder of a picture not there (yet).
const QColor photoThumbnailPlaceholderColor(142, 142, 147, 41);

// The part of an image of `imageSize` that fills `frame` when scaled to cover it, centred.
QRectF photoThumbnailSourceRect(const QSize& imageSize, const QSizeF& frame)
{
    const qreal scale = std::max(frame.width() / imageSize.width(), frame.height() / imageSize.height());
    const QSizeF shown(std::min<qreal>(imageSize.width(), frame.width() / scale),
                       std::min<qreal>(imageSize.height(), frame.height() / scale));
    return QRectF(QPointF((imageSize.width() - shown.width()) / 2, (imageSize.height() - shown.height()) / 2), shown);
}

} // namespace

PhotoThumbnailView::PhotoThumbnailView(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

PhotoThumbnailView::~PhotoThumbnailView()
{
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

PhotoThumbnailStore& PhotoThumbnailView::store() const
{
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
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void PhotoThumbnailView::startLoading()
{
    cancelLoading();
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
    if (image.isNull() && image_.isNull())
        return;
    image_ = image;
    imageChangedSinceDrawn_ = true;
    update();
    Q_EMIT imageChanged();
}

QSGNode* PhotoThumbnailView::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    const QRectF frame = boundingRect();
    if (image_.isNull() || frame.isEmpty()) {
        auto* placeholder = dynamic_cast<QSGRectangleNode*>(oldNode);
        if (!placeholder) {
            delete oldNode;
            placeholder = window()->createRectangleNode();
        }
        placeholder->setColor(photoThumbnailPlaceholderColor);
        placeholder->setRect(frame);
        return placeholder;
    }
    auto* picture = dynamic_cast<QSGImageNode*>(oldNode);
    if (!picture) {
        delete oldNode;
        picture = window()->createImageNode();
        picture->setOwnsTexture(true);
        picture->setFiltering(QSGTexture::Linear);
        imageChangedSinceDrawn_ = true;
    }
    if (imageChangedSinceDrawn_) {
        picture->setTexture(window()->createTextureFromImage(image_));
        imageChangedSinceDrawn_ = false;
    }
    picture->setRect(frame);
    picture->setSourceRect(photoThumbnailSourceRect(image_.size(), frame.size()));
    return picture;
}

} // namespace corvane
