#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QSGImageNode;

namespace corvane {

class PhotoThumbnailLoad;
class PhotoThumbnailStore;

// A small picture of one photo file or library photo, filling the item's frame, its corners cut
// round by `cornerRadius`; a flat grey of the same shape while nothing is loaded or when nothing
// can be. It loads while it is in a window, and a new URL drops the load of the old one.
class PhotoThumbnailView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    Q_PROPERTY(QSize imageSize READ imageSize NOTIFY imageChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)

public:
    explicit PhotoThumbnailView(QQuickItem* parent = nullptr);
    ~PhotoThumbnailView() override;

    QUrl url() const { return url_; }
    void setUrl(const QUrl& url);
    bool hasImage() const { return !image_.isNull(); }
    QSize imageSize() const { return image_.size(); }
    bool isLoading() const { return load_ != nullptr; }
    qreal cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(qreal radius);

    // The store the view loads from; the shared one unless set before the view is shown.
    PhotoThumbnailStore& store() const;
    void setStore(PhotoThumbnailStore* store);

Q_SIGNALS:
    void urlChanged();
    void imageChanged();
    void loadingChanged();
    void cornerRadiusChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    void startLoading();
    void cancelLoading();
    void setImage(const QImage& image);
    // The old node when it draws a picture, else a new one that will take the picture anew.
    QSGImageNode* pictureNode(QSGNode* oldNode);

    QUrl url_;
    QImage image_;
    qreal cornerRadius_ = 0;
    // What the drawn texture was made for; a rounded picture is made again when any changes.
    bool imageChangedSinceDrawn_ = true;
    QSize drawnPixelSize_;
    QPointer<PhotoThumbnailStore> store_;
    std::shared_ptr<PhotoThumbnailLoad> load_;
};

} // namespace corvane
