import QtQuick
import Corvane.UI
import Corvane.Tools.Status

// The speed test over the whole page: a dimmed backdrop that closes the panel when clicked,
// and the card in its centre. Escape closes it as the backdrop does.
Item {
    id: root

    required property StatusPageModel pageModel

    Keys.onEscapePressed: (event) => {
        root.pageModel.closeSpeedPanel()
        event.accepted = true
    }

    Rectangle {
        objectName: "speedBackdrop"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.18)

        MouseArea {
            anchors.fill: parent
            onClicked: root.pageModel.closeSpeedPanel()
        }
    }
    StatusSpeedCard {
        id: card
        objectName: "speedCard"
        anchors.centerIn: parent
        pageModel: root.pageModel
        onAgain: root.pageModel.startSpeedTest()
        onClose: root.pageModel.closeSpeedPanel()

        // Tab and Shift+Tab stay on the card while the panel shows. The window's cover leaves
        // the whole panel to the backdrop, which dims it: a hole of the card's own box would
        // show a square less dimmed around the card's rounded corners.
        LFTabFence {
            sheet: card
            backdrop: root
            outsideColor: Qt.rgba(0, 0, 0, 0.18)
            onOutsideClicked: root.pageModel.closeSpeedPanel()
        }
    }
}
