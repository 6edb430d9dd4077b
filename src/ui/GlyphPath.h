#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

namespace corvane {

// Builds the outline of a line glyph as SVG path data in the units of a centred 24 × 24
// grid, so one path scales to every drawing size.
class GlyphPath {
public:
    using Point = std::pair<double, double>;

    GlyphPath& moveTo(double x, double y);
    GlyphPath& lineTo(double x, double y);
    GlyphPath& quadTo(double x, double y, double cx, double cy);
    GlyphPath& cubicTo(double x, double y, double c1x, double c1y, double c2x, double c2y);
    GlyphPath& line(double x1, double y1, double x2, double y2);
    // Moves to the first point and draws straight lines through the others; empty draws nothing.
    GlyphPath& polyline(std::initializer_list<Point> points);
    // A rounded rectangle with its top-left grid point at (x, y) and a corner size of 1 unit.
    GlyphPath& roundedRect(double x, double y, double width, double height, double corner = 1.0);
    // The ellipse inscribed in the grid rectangle.
    GlyphPath& ellipse(double x, double y, double width, double height);
    GlyphPath& close();

    const QString& svg() const { return svg_; }

private:
    GlyphPath& append(QChar command, std::initializer_list<double> values);

    QString svg_;
};

} // namespace corvane
