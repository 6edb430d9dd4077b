#pragma once

#include <QPainterPath>
#include <QString>

namespace corvane {

// The outline that SVG path data describes: moves, lines (L, H, V), quadratic and cubic curves,
// elliptical arcs and closes, absolute or relative, numbers repeating their command. Data it
// cannot read ends the outline there, as a drawing of it would.
QPainterPath svgPathData(const QString& data);

// svgPathData, read once while it is among the recently drawn; safe from any thread.
QPainterPath cachedSvgPathData(const QString& data);

} // namespace corvane
