#pragma once

#include "ui/quick/LFPathGradient.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// An outline given as SVG path data, filled (a colour or a gradient) and then stroked, painted
// into a picture the item shows. The path's units are pathScale of the item's points. Shared,
// paths alike (outline, paint, size) are drawn once for all of them; a path that changes from
// frame to frame (a sweeping wedge, a growing line) is better drawn for itself alone.
class LFPaintedPath : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(qreal pathScale READ pathScale WRITE setPathScale NOTIFY pathChanged)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY pathChanged)
    Q_PROPERTY(Qt::FillRule fillRule READ fillRule WRITE setFillRule NOTIFY pathChanged)
    Q_PROPERTY(corvane::LFPathGradient* fillGradient READ fillGradient WRITE setFillGradient NOTIFY pathChanged)
    Q_PROPERTY(QColor strokeColor READ strokeColor WRITE setStrokeColor NOTIFY pathChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY pathChanged)
    Q_PROPERTY(Qt::PenCapStyle capStyle READ capStyle WRITE setCapStyle NOTIFY pathChanged)
    Q_PROPERTY(Qt::PenJoinStyle joinStyle READ joinStyle WRITE setJoinStyle NOTIFY pathChanged)
    Q_PROPERTY(qreal miterLimit READ miterLimit WRITE setMiterLimit NOTIFY pathChanged)
    Q_PROPERTY(QList<qreal> dashPattern READ dashPattern WRITE setDashPattern NOTIFY pathChanged)
    Q_PROPERTY(bool shared READ shared WRITE setShared NOTIFY pathChanged)

public:
    // What a path is drawn from; sizes in the item's points.
    struct Look {
        QString path;
        qreal pathScale = 1;
        QColor fillColor;
        Qt::FillRule fillRule = Qt::OddEvenFill;
        QBrush fillGradient; // none: Qt::NoBrush
        QString gradientKey;
        QColor strokeColor;
        qreal strokeWidth = 1;
        Qt::PenCapStyle capStyle = Qt::SquareCap;
        Qt::PenJoinStyle joinStyle = Qt::BevelJoin;
        qreal miterLimit = 2;
        QList<qreal> dashPattern;
    };

    // A picture and where it lies in the item's points.
    struct Picture {
        QImage image;
        QRectF rect;
    };

    explicit LFPaintedPath(QQuickItem* parent = nullptr);

    QString path() const { return look_.path; }
    void setPath(const QString& path);
    qreal pathScale() const { return look_.pathScale; }
    void setPathScale(qreal scale);
    QColor fillColor() const { return look_.fillColor; }
    void setFillColor(const QColor& colour);
    Qt::FillRule fillRule() const { return look_.fillRule; }
    void setFillRule(Qt::FillRule rule);
    LFPathGradient* fillGradient() const { return gradient_; }
    void setFillGradient(LFPathGradient* gradient);
    QColor strokeColor() const { return look_.strokeColor; }
    void setStrokeColor(const QColor& colour);
    qreal strokeWidth() const { return look_.strokeWidth; }
    void setStrokeWidth(qreal width);
    Qt::PenCapStyle capStyle() const { return look_.capStyle; }
    void setCapStyle(Qt::PenCapStyle style);
    Qt::PenJoinStyle joinStyle() const { return look_.joinStyle; }
    void setJoinStyle(Qt::PenJoinStyle style);
    qreal miterLimit() const { return look_.miterLimit; }
    void setMiterLimit(qreal limit);
    QList<qreal> dashPattern() const { return look_.dashPattern; }
    void setDashPattern(const QList<qreal>& pattern);
    bool shared() const { return shared_; }
    void setShared(bool shared);

    // The path drawn at `scale` device pixels to a point for an item whose origin lies `offset`
    // device pixels past a whole one, so the picture lands on whole pixels; null when nothing
    // draws. `shared`: one picture for every look alike.
    static Picture picture(const Look& look, qreal scale, bool shared, QPointF offset = {});

Q_SIGNALS:
    void pathChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QPointF pixelOffset(qreal scale) const;
    Look currentLook() const;
    void changed();

    Look look_;
    QPointer<LFPathGradient> gradient_;
    QMetaObject::Connection gradientConnection_;
    bool shared_ = true;
    qint64 shownKey_ = 0;
};

} // namespace corvane
