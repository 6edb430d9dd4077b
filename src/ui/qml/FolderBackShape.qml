import QtQuick
import Corvane.UI

// The back panel of a living folder: a body panelHeight high resting on the item's bottom
// edge, corners of 24k, and a tab 100k wide standing 24k above the body at the left with
// top corners of 17k. panelHeight is in points, already scaled.
LFPaintedPath {
    id: root

    property real panelHeight: 160
    property real k: 1
    property color color: "black"

    function roundedRect(x, y, w, h, top, bottom) {
        const t = Math.max(0, Math.min(top, w / 2, h / 2))
        const b = Math.max(0, Math.min(bottom, w / 2, h / 2))
        return "M " + (x + t) + " " + y + " H " + (x + w - t)
            + " A " + t + " " + t + " 0 0 1 " + (x + w) + " " + (y + t)
            + " V " + (y + h - b) + " A " + b + " " + b + " 0 0 1 " + (x + w - b) + " " + (y + h)
            + " H " + (x + b) + " A " + b + " " + b + " 0 0 1 " + x + " " + (y + h - b)
            + " V " + (y + t) + " A " + t + " " + t + " 0 0 1 " + (x + t) + " " + y + " Z"
    }

    readonly property real bodyTop: height - panelHeight

    visible: width > 0 && panelHeight > 0
    fillColor: root.color
    fillRule: Qt.WindingFill
    path: root.roundedRect(0, root.bodyTop, root.width, root.panelHeight, 24 * root.k, 24 * root.k)
        + " " + root.roundedRect(0, root.bodyTop - 24 * root.k, 100 * root.k, 64 * root.k, 17 * root.k, 0)
}
