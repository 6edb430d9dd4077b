import QtQuick
import Corvane.UI

// The standard card a view sits on: the card colour with two soft shadows and a hairline edge.
Item {
    id: root

    property real cornerRadius: 22

    LFShadow {
        anchors.fill: parent
        cornerRadius: root.cornerRadius
        radius: 20
        offsetY: 14
        color: Qt.rgba(0, 0, 0, 0.10)
    }
    LFShadow {
        anchors.fill: parent
        cornerRadius: root.cornerRadius
        radius: 1
        offsetY: 1
        color: Qt.rgba(0, 0, 0, 0.04)
    }
    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: LFTheme.lfCard
        border.width: 1
        border.color: LFTheme.lfHairline
    }
}
