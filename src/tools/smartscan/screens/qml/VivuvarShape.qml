import QtQuick
import Corvane.UI

// The four-pointed star of the folder's lights and vivuvars: its points 0.05 inside the edges,
// its sides bowed in toward the centre.
LFPaintedPath {
    id: root

    property color color: "white"

    fillColor: root.color
    path: {
        const w = root.width, h = root.height
        const p = (x, y) => (x * w) + " " + (y * h)
        return "M " + p(0.5, 0.05)
            + " C " + p(0.5375, 0.35) + " " + p(0.65, 0.4625) + " " + p(0.95, 0.5)
            + " C " + p(0.65, 0.5375) + " " + p(0.5375, 0.65) + " " + p(0.5, 0.95)
            + " C " + p(0.4625, 0.65) + " " + p(0.35, 0.5375) + " " + p(0.05, 0.5)
            + " C " + p(0.35, 0.4625) + " " + p(0.4625, 0.35) + " " + p(0.5, 0.05)
    }
}
