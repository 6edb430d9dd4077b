import QtQuick
import Corvane.UI

// A white sheet of paper width by height base units with a soft shadow; its children are
// laid out from the top-left, inset by padding on every side. White in both appearances.
Item {
    id: root

    property real k: 1
    property real paperWidth: 100
    property real paperHeight: 120
    property real padding: 10
    default property alias content: contentArea.data

    width: paperWidth * k
    height: paperHeight * k

    LFShadow {
        anchors.fill: parent
        cornerRadius: 10 * root.k
        radius: 3 * root.k
        offsetY: 2 * root.k
        color: Qt.rgba(0, 0, 0, 0.13)
    }
    Rectangle {
        anchors.fill: parent
        radius: 10 * root.k
        color: "white"
    }
    Item {
        id: contentArea
        anchors.fill: parent
        anchors.margins: root.padding * root.k
    }
}
