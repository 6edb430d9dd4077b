#pragma once

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// A picture handed over from C++, fitted into the item's frame with its proportions kept and
// centred; nothing is drawn without one.
class LFImageView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    // Where the picture lies in the item, empty without one.
    Q_PROPERTY(QRectF pictureRect READ pictureRect NOTIFY pictureRectChanged)

public:
    explicit LFImageView(QQuickItem* parent = nullptr);

    QImage image() const { return image_; }
    void setImage(const QImage& image);
    bool hasImage() const { return !image_.isNull(); }
    QRectF pictureRect() const;

Q_SIGNALS:
    void imageChanged();
    void pictureRectChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    QImage image_;
    bool imageChangedSinceDrawn_ = true;
};

} // namespace corvane
