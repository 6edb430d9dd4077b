#pragma once

#include <QImage>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// Asks the shared thumbnail store for one file's picture while it is in a window, and says
// what the thumbnail view shows: the placeholder while it waits, the picture, or the file's
// drawn icon when there is no picture. A new URL asks again. Draws nothing itself.
class DuplicateThumbnailRequest : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(Status status READ status NOTIFY answerChanged)
    Q_PROPERTY(QImage image READ image NOTIFY answerChanged)

public:
    enum class Status { Waiting, Picture, Icon };
    Q_ENUM(Status)

    explicit DuplicateThumbnailRequest(QQuickItem* parent = nullptr);

    QUrl url() const { return url_; }
    void setUrl(const QUrl& url);
    Status status() const { return status_; }
    QImage image() const { return image_; }

Q_SIGNALS:
    void urlChanged();
    void answerChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void ask();
    void setAnswer(Status status, const QImage& image);

    QUrl url_;
    Status status_ = Status::Waiting;
    QImage image_;
    quint64 question_ = 0;
};

} // namespace corvane
