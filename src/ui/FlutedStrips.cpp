/*
 * Cuts the rectangle into equal strips and paints them from left to right, either filling
 * alternate ones or shading each alike.
 */
#include "ui/FlutedStrips.h"

#include <QLinearGradient>
#include <QPainter>

namespace corvane {

void FlutedStrips::paint(QPainter& painter, const QRectF& rect, Part part)
{
    const qreal stripWidth = rect.width() / count;
    for (int i = 0; i < count; ++i) {
        const QRectF strip(rect.left() + i * stripWidth, rect.top(), stripWidth, rect.height());
        switch (part) {
        case Part::even:
        case Part::odd:
            // Strip 0 counts as even, so of 25 strips `even` fills 13 and `odd` the other 12.
            if ((i % 2 == 0) == (part == Part::even))
                painter.fillRect(strip, Qt::black);
            break;
        case Part::ribs: {
            // The gradient spans this strip alone. White has faded out at 0.4 and black starts
            // from nothing at 0.7, so the middle stays clear.
            QLinearGradient shade(strip.topLeft(), strip.topRight());
            shade.setStops({{0, QColor::fromRgbF(1, 1, 1, 0.7f)},
                            {0.4, QColor::fromRgbF(1, 1, 1, 0)},
                            {0.7, QColor::fromRgbF(0, 0, 0, 0)},
                            {1, QColor::fromRgbF(0, 0, 0, 0.1f)}});
            painter.fillRect(strip, shade);
            break;
        }
        }
    }
}

} // namespace corvane
