#pragma once

#include "tools/aiclutter/AIClutterKind.h"

#include <QColor>
#include <QList>
#include <QPointF>

class QPainter;
class QPainterPath;
class QRectF;

namespace corvane {

// The drawn icon of each kind of AI clutter, in a 40 × 40 design space (origin top left, y
// downward). The colours are fixed: neither the desk theme nor the appearance changes them.
namespace AIClutterKindGlyph {

inline constexpr double kDesignSide = 40;

QColor tint(AIClutterKind kind);
// Outlines and grey lines.
QColor outline();
// The back sheets of the caches glyph.
QColor backSheet();

// A sheet with its top-right corner folded over by fold (0: a plain rectangle).
QPainterPath sheetPath(const QRectF& rect, double fold);
// A rounded speech bubble whose bottom edge runs out through the tail points.
QPainterPath bubblePath(const QRectF& rect, const QList<QPointF>& tail);

// Draws the glyph in design units; scale the painter to the icon's size first.
void draw(QPainter& painter, AIClutterKind kind);

} // namespace AIClutterKindGlyph
} // namespace corvane
