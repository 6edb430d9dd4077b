#pragma once

#include <QRectF>
#include <QSizeF>

#include <optional>
#include <span>
#include <vector>

namespace corvane {

// One circle per weight packed into a rectangle: areas grow with the weights, neighbours keep a
// gap of 7 points and the cluster sits in the middle. Built by a small physics simulation with no
// random source, so the same weights and rectangle always give the same bodies.
class BubbleField {
public:
    struct Body {
        double x = 0;
        double y = 0;
        double velocityX = 0;
        double velocityY = 0;
        double radius = 0;

        bool operator==(const Body&) const = default;
    };

    BubbleField() = default;
    // Builds, settles and fits the field in at most seven attempts; when the last one still
    // overlaps, the largest earlier attempt that did not is kept. Without weights, or in a rectangle 40 points wide or
    // high or smaller, the field holds no bodies and the zero rectangle. `size` is the view the
    // field was made for (the rectangle's size when not given); only its users read it.
    BubbleField(std::span<const double> weights, const QRectF& rect, std::optional<QSizeF> size = std::nullopt);

    std::vector<Body> bodies;
    bool isAtRest = true;
    QRectF rect;
    QSizeF size;
    // Consecutive steps that ended with every velocity component below the rest threshold.
    int settledSteps = 0;

    // One step: the pull towards the centre, four separation passes with the walls, the rest test.
    void step();
    // How far the cluster could grow to fill the rectangle with a 5 % margin; 0.8 when two
    // circles overlap, 1 for an empty field.
    double fillRatio() const;
};

} // namespace corvane
