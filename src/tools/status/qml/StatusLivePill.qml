import QtQuick
import Corvane.UI

// The green "Live" capsule at the right of the Status page's header.
Rectangle {
    id: root

    implicitWidth: row.implicitWidth + 20
    implicitHeight: 24
    radius: height / 2
    color: fill.value

    LFColor { id: fill; light: "#E3F3E9"; dark: "#20362B" }
    LFColor { id: ink; light: "#125C37"; dark: "#94B6A5" }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 6
            height: 6
            radius: 3
            color: "#167A47"
        }
        Text {
            objectName: "statusLiveText"
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Live")
            color: ink.value
            font.pointSize: LFToolPage.pointSize(11.5)
            font.weight: Font.DemiBold
        }
    }
}
