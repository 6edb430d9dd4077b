#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// A tile's picture: asks the shared store for the file at url while it is in a window, from
// scratch at each new URL. A picture still being made when the URL changes or the item goes
// is dropped, so nothing is kept for it. Draws nothing itself.
class LargeOldThumbnailRequest : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QImage image READ image NOTIFY imageChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    // In pixels; empty without a picture.
    Q_PROPERTY(QSize imageSize READ imageSize NOTIFY imageChanged)

public:
    explicit LargeOldThumbnailRequest(QQuickItem* parent = nullptr);

    QUrl url() const { return url_; }
    void setUrl(const QUrl& url);
    QImage image() const { return image_; }
    bool hasImage() const { return !image_.isNull(); }
    QSize imageSize() const { return image_.size(); }

Q_SIGNALS:
    void urlChanged();
    void imageChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void ask();
    void setImage(const QImage& image);

    QUrl url_;
    QImage image_;
    // Stands for the question on its way; deleting it drops the answer.
    QPointer<QObject> question_;
};

} // namespace corvane
