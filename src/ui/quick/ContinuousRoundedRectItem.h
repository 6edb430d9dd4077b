#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// A rounded rectangle with continuous corners filling the item: a plain fill, or a gradient
// from its leading to its trailing edge when `trailingColor` is given, and a stroke laid inside
// its edge. A radius of half the height makes a capsule.
class ContinuousRoundedRectItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shapeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged)
    Q_PROPERTY(QColor trailingColor READ trailingColor WRITE setTrailingColor NOTIFY shapeChanged)
    Q_PROPERTY(QColor strokeColor READ strokeColor WRITE setStrokeColor NOTIFY shapeChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY shapeChanged)

public:
    explicit ContinuousRoundedRectItem(QQuickItem* parent = nullptr);

    qreal radius() const { return radius_; }
    void setRadius(qreal radius);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    QColor trailingColor() const { return trailingColor_; }
    void setTrailingColor(const QColor& color);
    QColor strokeColor() const { return strokeColor_; }
    void setStrokeColor(const QColor& color);
    qreal strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(qreal width);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void shapeChanged();

private:
    template <typename T>
    void change(T& field, const T& value);

    qreal radius_ = 0;
    QColor color_ = Qt::white;
    QColor trailingColor_;
    QColor strokeColor_ = Qt::transparent;
    qreal strokeWidth_ = 0;
};

} // namespace corvane
