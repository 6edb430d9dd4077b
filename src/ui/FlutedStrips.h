#pragma once

#include <QRectF>

class QPainter;

namespace corvane {

// The reeded glass of the fluted mascot icon: 25 vertical strips of equal width across a
// rectangle. `even` and `odd` fill every other strip with opaque black, to mask the two
// stretched copies of the figure; `ribs` shades every strip from a light left edge to a dark
// right one.
class FlutedStrips {
public:
    enum class Part { even, odd, ribs };

    static constexpr int count = 25;

    static void paint(QPainter& painter, const QRectF& rect, Part part);
};

} // namespace corvane
