/*
 * Turns drawing calls into one growing string of SVG path commands in absolute coordinates.
 * Drawing calls return the object, so they chain, and their order matters, since a line or curve
 * starts where the last command ended. The shape methods are built from the same few commands.
 */
#include "ui/GlyphPath.h"

#include <algorithm>

namespace corvane {

GlyphPath& GlyphPath::append(QChar command, std::initializer_list<double> values)
{
    if (!svg_.isEmpty())
        svg_ += QLatin1Char(' ');
    svg_ += command;
    for (double value : values) {
        svg_ += QLatin1Char(' ');
        svg_ += QString::number(value, 'g', 6);
    }
    return *this;
}

GlyphPath& GlyphPath::moveTo(double x, double y)
{
    return append(QLatin1Char('M'), {x, y});
}

GlyphPath& GlyphPath::lineTo(double x, double y)
{
    return append(QLatin1Char('L'), {x, y});
}

GlyphPath& GlyphPath::quadTo(double x, double y, double cx, double cy)
{
    // SVG wants the control point before the end point, the reverse of the parameter order here;
    // cubicTo reorders in the same way.
    return append(QLatin1Char('Q'), {cx, cy, x, y});
}

GlyphPath& GlyphPath::cubicTo(double x, double y, double c1x, double c1y, double c2x, double c2y)
{
    return append(QLatin1Char('C'), {c1x, c1y, c2x, c2y, x, y});
}

GlyphPath& GlyphPath::line(double x1, double y1, double x2, double y2)
{
    return moveTo(x1, y1).lineTo(x2, y2);
}

GlyphPath& GlyphPath::polyline(std::initializer_list<Point> points)
{
    bool first = true;
    for (const Point& p : points) {
        if (first)
            moveTo(p.first, p.second);
        else
            lineTo(p.first, p.second);
        first = false;
    }
    return *this;
}

GlyphPath& GlyphPath::roundedRect(double x, double y, double width, double height, double corner)
{
    // Radii above half a side would make the corners overlap: a 4 by 10 box with corner 3 gets 2.
    const double r = std::min({corner, width / 2, height / 2});
    moveTo(x + r, y).lineTo(x + width - r, y);
    append(QLatin1Char('A'), {r, r, 0, 0, 1, x + width, y + r});
    lineTo(x + width, y + height - r);
    append(QLatin1Char('A'), {r, r, 0, 0, 1, x + width - r, y + height});
    lineTo(x + r, y + height);
    append(QLatin1Char('A'), {r, r, 0, 0, 1, x, y + height - r});
    lineTo(x, y + r);
    append(QLatin1Char('A'), {r, r, 0, 0, 1, x + r, y});
    return close();
}

GlyphPath& GlyphPath::ellipse(double x, double y, double width, double height)
{
    const double rx = width / 2;
    const double ry = height / 2;
    moveTo(x, y + ry);
    // Two half arcs are needed, because SVG drops an arc whose start and end points are the same.
    append(QLatin1Char('A'), {rx, ry, 0, 1, 0, x + width, y + ry});
    append(QLatin1Char('A'), {rx, ry, 0, 1, 0, x, y + ry});
    return close();
}

GlyphPath& GlyphPath::close()
{
    return append(QLatin1Char('Z'), {});
}

} // namespace corvane
