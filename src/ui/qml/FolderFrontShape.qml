import QtQuick
import Corvane.UI

// A rounded rectangle frontWidth by frontHeight (points), centred across the item and
// resting on its bottom edge; wider than the item, it overflows equally on both sides. A
// fillGradient (an LFPathGradient) fills it instead of color.
LFPaintedPath {
    id: root

    property real frontWidth: width
    property real frontHeight: height
    property real topRadius: 0
    property real bottomRadius: 0
    property color color: "black"

    fillColor: root.color
    path: {
        const w = Math.max(0, root.frontWidth)
        const h = Math.max(0, root.frontHeight)
        const x = root.width / 2 - w / 2
        const y = root.height - h
        const t = Math.max(0, Math.min(root.topRadius, w / 2, h / 2))
        const b = Math.max(0, Math.min(root.bottomRadius, w / 2, h / 2))
        return "M " + (x + t) + " " + y + " H " + (x + w - t)
            + " A " + t + " " + t + " 0 0 1 " + (x + w) + " " + (y + t)
            + " V " + (y + h - b) + " A " + b + " " + b + " 0 0 1 " + (x + w - b) + " " + (y + h)
            + " H " + (x + b) + " A " + b + " " + b + " 0 0 1 " + x + " " + (y + h - b)
            + " V " + (y + t) + " A " + t + " " + t + " 0 0 1 " + (x + t) + " " + y + " Z"
    }
}
