#pragma once

#include "ui/FuzzleFigurePainter.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The mascot figure as an item: draws its eyes, look and style scaled to the item's shorter
// side, from the top-left corner. It has no size of its own; callers give it a frame.
// CorvaneFigure.qml wraps it, hidden from accessibility.
class FuzzleFigureItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(corvane::CorvaneFigure::Eyes eyes READ eyes WRITE setEyes NOTIFY figureChanged)
    Q_PROPERTY(QPointF look READ look WRITE setLook NOTIFY figureChanged)
    Q_PROPERTY(corvane::FuzzleLook::Style style READ style WRITE setStyle NOTIFY figureChanged)
    // How far every colour is drawn towards its grey, 0 to 1 (the sleeping sidebar mascot).
    Q_PROPERTY(qreal grey READ grey WRITE setGrey NOTIFY figureChanged)

public:
    explicit FuzzleFigureItem(QQuickItem* parent = nullptr);

    CorvaneFigure::Eyes eyes() const { return figure_.eyes; }
    void setEyes(CorvaneFigure::Eyes eyes);
    QPointF look() const { return figure_.look; }
    void setLook(QPointF look);
    FuzzleStyle style() const { return figure_.style; }
    void setStyle(FuzzleStyle style);
    qreal grey() const { return grey_; }
    void setGrey(qreal grey);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void figureChanged();

private:
    void change(const FuzzleFigure& figure, qreal grey);

    FuzzleFigure figure_;
    qreal grey_ = 0;
};

} // namespace corvane
