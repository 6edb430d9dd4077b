import QtQuick
import Corvane.UI

// A soft shadow for the rounded shape this item covers (anchor it to the shape).
Item {
    id: root

    property real cornerRadius: 0
    property real radius: 0
    property real offsetX: 0
    property real offsetY: 0
    property color color: Qt.rgba(0, 0, 0, 0.1)

    LFShadowPainter {
        x: -root.radius + root.offsetX
        y: -root.radius + root.offsetY
        width: root.width + 2 * root.radius
        height: root.height + 2 * root.radius
        cornerRadius: root.cornerRadius
        blur: root.radius
        color: root.color
    }
}
