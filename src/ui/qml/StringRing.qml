import QtQuick

// The ring of a string closure: a grey circle stroked inside its edge. Its shadow is a
// darker copy of the ring 1.2k lower; a blurred disc would darken the hole.
Item {
    id: root

    property real k: 1
    property real diameter: 12
    property real lineWidth: 2

    width: diameter * k
    height: diameter * k

    Rectangle {
        width: parent.width
        height: parent.height
        y: 1.2 * root.k
        radius: width / 2
        color: "transparent"
        border.color: Qt.rgba(0, 0, 0, 0.22)
        border.width: root.lineWidth * root.k
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.color: "#A9A9AF"
        border.width: root.lineWidth * root.k
    }
}
