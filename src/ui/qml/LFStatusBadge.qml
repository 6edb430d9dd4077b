import QtQuick
import Corvane.UI

// A small tinted capsule label.
Item {
    id: root

    property string title: ""
    property string systemImage: ""
    property color tint: LFTheme.lfAccent

    implicitWidth: row.implicitWidth + 18
    implicitHeight: row.implicitHeight + 10
    width: implicitWidth
    height: implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: title

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, root.tint.a * 0.12)
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4

        LFSymbol {
            anchors.verticalCenter: parent.verticalCenter
            name: root.systemImage
            color: root.tint
            pointSize: LFTheme.fontCaption
            weight: Font.DemiBold
        }
        Text {
            objectName: "badgeTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            font.pixelSize: LFTheme.fontCaption
            font.weight: Font.DemiBold
            color: root.tint
        }
    }
}
