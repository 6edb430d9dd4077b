import QtQuick
import Corvane.UI

// The back of a place icon's folder: a tab over the left of the top and the body below it,
// filled as one outline. The corners follow the width alone, a tenth of it.
LFPaintedPath {
    id: root

    property color color: "black"

    readonly property real cornerSize: 0.1 * width
    readonly property real tabWidth: 0.46 * width
    readonly property real tabHeight: 0.4 * height
    readonly property real bodyTop: 0.16 * height
    readonly property real bodyHeight: 0.84 * height
    readonly property bool isEmpty: width <= 0 || height <= 0

    // A rounded rectangle as a path; a corner never takes more than half a side.
    function roundedRect(x, y, w, h, c) {
        const r = Math.max(0, Math.min(c, w / 2, h / 2))
        return "M " + (x + r) + " " + y + " H " + (x + w - r)
            + " A " + r + " " + r + " 0 0 1 " + (x + w) + " " + (y + r)
            + " V " + (y + h - r) + " A " + r + " " + r + " 0 0 1 " + (x + w - r) + " " + (y + h)
            + " H " + (x + r) + " A " + r + " " + r + " 0 0 1 " + x + " " + (y + h - r)
            + " V " + (y + r) + " A " + r + " " + r + " 0 0 1 " + (x + r) + " " + y + " Z"
    }

    visible: !isEmpty
    Accessible.ignored: true
    fillColor: root.color
    fillRule: Qt.WindingFill
    path: root.isEmpty ? ""
        : root.roundedRect(0, 0, root.tabWidth, root.tabHeight, root.cornerSize) + " "
          + root.roundedRect(0, root.bodyTop, root.width, root.bodyHeight, root.cornerSize)
}
