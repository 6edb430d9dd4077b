import QtQuick
import Corvane.UI

// The raised card tool pages put their panels and lists on: the card colour over two soft
// shadows, what it holds, and a hairline stroked inside its edge in front of that. What it
// holds keeps its own layout: the card adds no padding, clips nothing and, unsized, takes
// its content's size. As a background (holding nothing) the hairline lies on the bare fill.
Item {
    id: root

    default property alias content: holder.data
    property real cornerRadius: 22

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    // Only the card's shape casts the shadows, the faint close one over the wide soft one.
    LFShadow {
        objectName: "cardShadowWide"
        anchors.fill: parent
        cornerRadius: root.cornerRadius
        radius: 20
        offsetY: 14
        color: Qt.rgba(0, 0, 0, 0.10)
    }
    LFShadow {
        objectName: "cardShadowClose"
        anchors.fill: parent
        cornerRadius: root.cornerRadius
        radius: 1
        offsetY: 1
        color: Qt.rgba(0, 0, 0, 0.04)
    }
    Rectangle {
        objectName: "cardFill"
        anchors.fill: parent
        radius: root.cornerRadius
        color: LFTheme.lfCard
    }
    Item {
        id: holder
        anchors.fill: parent
    }
    // A Rectangle's border lies inside its edge: the 1-point line is inset by half its width.
    Rectangle {
        objectName: "cardHairline"
        anchors.fill: parent
        radius: root.cornerRadius
        color: "transparent"
        border.width: 1
        border.color: LFTheme.lfHairline
    }
}
