#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace corvane {

class PhotoThumbnailLoad;
class PhotoThumbnailStore;

// A small picture of one photo file or library photo, filling the item's frame (callers clip it
// to their shape); a flat grey while nothing is loaded or when nothing can be. It loads while it
// is in a window, and a new URL drops the load of the old one.
class PhotoThumbnailView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    Q_PROPERTY(QSize imageSize READ imageSize NOTIFY imageChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)

public:
    explicit PhotoThumbnailView(QQuickItem* parent = nullptr);
    ~PhotoThumbnailView() override;

    QUrl url() const { return url_; }
    void setUrl(const QUrl& url);
    bool hasImage() const { return !image_.isNull(); }
    QSize imageSize() const { return image_.size(); }
    bool isLoading() const { return load_ != nullptr; }

    // The store the view loads from; the shared one unless set before the view is shown.
    PhotoThumbnailStore& store() const;
    void setStore(PhotoThumbnailStore* store);

Q_SIGNALS:
    void urlChanged();
    void imageChanged();
    void loadingChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    void startLoading();
    void cancelLoading();
    void setImage(const QImage& image);

    QUrl url_;
    QImage image_;
    bool imageChangedSinceDrawn_ = true;
    QPointer<PhotoThumbnailStore> store_;
    std::shared_ptr<PhotoThumbnailLoad> load_;
};

} // namespace corvane
