import QtQuick
import QtQuick.Layouts
import Corvane.UI

// The last error, and Dismiss.
RowLayout {
    id: root

    property string message
    signal dismissed()

    spacing: 12

    LFColor { id: orange; builder: LFColor.DeskTinted; light: "#C2530B" }

    SpaceMapBannerLine {
        objectName: "errorLine"
        Layout.fillWidth: true
        symbol: "exclamationmark.triangle.fill"
        tint: orange.value
        text: root.message
    }
    SpaceMapTextButton {
        objectName: "dismissError"
        Layout.alignment: Qt.AlignVCenter
        text: "Dismiss"
        onClicked: root.dismissed()
    }
}
