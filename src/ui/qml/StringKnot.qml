import QtQuick
import Corvane.UI

// The knot of a string closure: a grey bead diameter base units across.
Item {
    id: root

    property real k: 1
    property real diameter: 8

    width: diameter * k
    height: diameter * k

    LFShadow {
        anchors.fill: parent
        cornerRadius: width / 2
        radius: 0.6 * root.k
        offsetY: 0.6 * root.k
        color: Qt.rgba(0, 0, 0, 0.2)
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "#6E6E75"
    }
}
