import QtQuick
import Corvane.UI

// A titled group of settings rows on a rounded card; the rows go inside as children.
Column {
    id: root

    property string title: ""
    default property alias content: body.data

    spacing: 8

    Text {
        leftPadding: 4
        text: root.title.toUpperCase()
        color: LFTheme.lfTertiaryText
        font.pixelSize: 11
        font.weight: Font.Medium
        font.family: LFTheme.monoFamily
        font.letterSpacing: 1.1
        Accessible.role: Accessible.Heading
    }

    Item {
        width: root.width
        height: body.implicitHeight + 8

        LFShadow {
            anchors.fill: parent
            cornerRadius: 20
            radius: 18
            offsetY: 10
            color: Qt.rgba(0, 0, 0, 0.06)
        }
        Rectangle {
            anchors.fill: parent
            radius: 20
            color: LFTheme.lfCard
        }
        Column {
            id: body
            x: 20
            y: 4
            width: parent.width - 40
        }
    }
}
