#pragma once

#include <QFont>
#include <QQuickItem>
#include <QRawFont>

#include <algorithm>

namespace corvane::test {

// The size in pixels a text is drawn at: the size its font is made in (fonts come in whole
// pixels), times the scale it is drawn with. An LFText lays its text out larger and scales it
// down; give it or the text itself.
inline double drawnTextSize(QQuickItem* text)
{
    if (!text->inherits("QQuickText")) {
        const QList<QQuickItem*> children = text->childItems();
        const auto inner = std::find_if(children.begin(), children.end(),
                                        [](QQuickItem* child) { return child->inherits("QQuickText"); });
        if (inner == children.end())
            return 0;
        text = *inner;
    }
    const double scale = text->mapRectToScene(QRectF(0, 0, 100, 100)).height() / 100;
    return QRawFont::fromFont(text->property("font").value<QFont>()).pixelSize() * scale;
}

} // namespace corvane::test
