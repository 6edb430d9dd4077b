#pragma once

#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QSize>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// Glyph paths laid out on the 24-unit grid, centred and scaled to fit the item: a stroked outline
// with round ends and joins and an even-odd filled one. lineWidth is in the item's own points,
// whatever the scale. Glyphs alike (paths, colours, line and size) are drawn once into a picture
// every one of them shows, so a list of rows with the same symbols draws each symbol once.
class LFGlyphShape : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString strokePath READ strokePath WRITE setStrokePath NOTIFY glyphChanged)
    Q_PROPERTY(QString fillPath READ fillPath WRITE setFillPath NOTIFY glyphChanged)
    Q_PROPERTY(QColor strokeColor READ strokeColor WRITE setStrokeColor NOTIFY glyphChanged)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor RESET resetFillColor NOTIFY glyphChanged)
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY glyphChanged)

public:
    // What a glyph is drawn from, in the item's own points.
    struct Look {
        QString strokePath;
        QString fillPath;
        QColor strokeColor;
        QColor fillColor;
        qreal lineWidth = 0;
        qreal width = 0;
        qreal height = 0;
    };

    explicit LFGlyphShape(QQuickItem* parent = nullptr);

    QString strokePath() const { return look_.strokePath; }
    void setStrokePath(const QString& path);
    QString fillPath() const { return look_.fillPath; }
    void setFillPath(const QString& path);
    QColor strokeColor() const { return look_.strokeColor; }
    void setStrokeColor(const QColor& colour);
    // The stroke's colour until one of its own is set.
    QColor fillColor() const { return fillColorSet_ ? look_.fillColor : look_.strokeColor; }
    void setFillColor(const QColor& colour);
    void resetFillColor();
    qreal lineWidth() const { return look_.lineWidth; }
    void setLineWidth(qreal width);

    // The glyph drawn at `scale` device pixels to a point over the item's rectangle grown by
    // margin() points on every side; shared by every glyph alike. Null when nothing draws.
    static QImage picture(const Look& look, qreal scale);
    // How far past the item's edges a glyph's line may reach.
    static qreal margin(const Look& look);

Q_SIGNALS:
    void glyphChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    Look currentLook() const;
    void changed();

    Look look_;
    bool fillColorSet_ = false;
    qint64 shownKey_ = 0;
};

} // namespace corvane
