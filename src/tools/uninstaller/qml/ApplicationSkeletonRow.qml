import QtQuick
import Corvane.UI
import Corvane.Tools.Uninstaller

// A row drawn in place of an application while the list is read: a soft icon square and two
// shimmering lines.
Item {
    id: root

    implicitHeight: 38 + 24
    Accessible.ignored: true

    LFColor {
        id: square
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.06)
        dark: Qt.rgba(1, 1, 1, 0.084)
    }

    Row {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        Rectangle {
            width: 38
            height: 38
            radius: 9
            color: square.value
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            ShimmerBar {
                width: 120
                height: 10
            }
            ShimmerBar {
                width: 80
                height: 8
            }
        }
    }
}
