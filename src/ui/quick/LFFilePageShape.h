#pragma once

#include <QImage>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// A file icon's page: its outline filled white with a faint edge, and its folded corner's flap,
// both as SVG path data in the item's own points. Pages alike (paths and size) are drawn once into
// a picture every one of them shows.
class LFFilePageShape : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString pagePath READ pagePath WRITE setPagePath NOTIFY pageChanged)
    Q_PROPERTY(QString foldPath READ foldPath WRITE setFoldPath NOTIFY pageChanged)

public:
    explicit LFFilePageShape(QQuickItem* parent = nullptr);

    QString pagePath() const { return pagePath_; }
    void setPagePath(const QString& path);
    QString foldPath() const { return foldPath_; }
    void setFoldPath(const QString& path);

    // The page drawn at `scale` device pixels to a point over the size given grown by margin on
    // every side, shared by every page alike. Null when nothing draws.
    static QImage picture(const QString& pagePath, const QString& foldPath, QSizeF size, qreal scale);
    // How far past the item's edges the page's edge line may reach.
    static constexpr qreal margin = 1;

Q_SIGNALS:
    void pageChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QString pagePath_;
    QString foldPath_;
    qint64 shownKey_ = 0;
};

} // namespace corvane
