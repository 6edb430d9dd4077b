#pragma once

#include "ui/Fuzzle.h"

#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

class QPainter;

namespace corvane {

// What one mascot figure shows: its eyes, where the open eyes look (each component used in
// -1...1, +y down) and its style.
struct FuzzleFigure {
    CorvaneFigure::Eyes eyes = CorvaneFigure::Eyes::Sleepy;
    QPointF look;
    FuzzleStyle style = FuzzleStyle::Coral;

    bool operator==(const FuzzleFigure&) const = default;
};

// Draws the mascot from its paths in a 100-unit design space (x right, y down), scaled
// uniformly by min(width, height) / 100 about the top-left corner, so in a canvas that is not
// square it sits in the top-left square. Plain fills and strokes on the painter it is given:
// no images, no offscreen layers.
class FuzzleFigurePainter {
public:
    // saturation below 1 draws every colour that much towards its grey, which is exactly a
    // saturation filter over the finished figure (the sleeping sidebar mascot).
    static void draw(QPainter& painter, const QSizeF& size, const FuzzleFigure& figure, qreal saturation = 1);

    // The scalloped head: a dome from (21, 60) over (50, 51) to (79, 60), down to (84, hem),
    // then eight arcs back to (16, hem) whose control points sit alternately at the outer and
    // inner control height.
    static QPainterPath headOutline(qreal hem, qreal outerControl, qreal innerControl);
    // Eight equal scallops bulging down to y 90; built once and shared.
    static const QPainterPath& standardHeadOutline();
};

} // namespace corvane
